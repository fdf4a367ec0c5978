#!/usr/bin/env python3
"""Two builds of quodra-convert give the same bytes and exit status on every test text.

The texts: every file whole, and every item of the corpora (the "===" corpus files, the
clipboard corpora, the reader's code and SQL), the real SQL, the style examples and
the fuzzer's corpus, with CR LF line breaks and with LF and no final one (the small
corpora's also with LF and with CR); one text in five written as Delphi and as C# code
by the first build; and the bench's large inputs (with --large). The smart reading's option
sets below (as C#, as Delphi, telling the language; comments dropped; recognising SQL)
run on every text, the classic ones on the whole files and the large inputs.

Usage: compare-outputs.py BEFORE AFTER [--large] [--quick] [--jobs N]
  --quick: only the small corpora (the reader's, the real SQL, the styles, the fuzzer's)
"""

import concurrent.futures
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OPTION_SETS = [
    ["--smart", "--kind", "csharp"],
    ["--smart", "--kind", "delphi"],
    ["--smart"],
    ["--smart", "--remove-comments"],
    ["--smart", "--kind", "csharp", "--remove-comments"],
    ["--smart", "--kind", "delphi", "--remove-comments"],
    ["--smart", "--recognize-sql"],
    ["--smart", "--recognize-sql", "--classify"],
    [],
    ["--kind", "sql", "--target", "csharp", "--remove-comments"],
]


def items_of(path):
    """The texts of one file: its items when it is a corpus file, else the whole file."""
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("utf-8", errors="surrogateescape")
    lines = text.split("\n")
    if any(line.rstrip("\r") == "===" for line in lines):
        items, current = [], None
        for line in lines:
            if line.rstrip("\r") == "===":
                if current is not None:
                    items.append("\n".join(current))
                current = []
            elif current is not None:
                current.append(line.rstrip("\r"))
        if current is not None:
            items.append("\n".join(current))
        return items
    if any(line.startswith("@@@ ") for line in lines):
        # The reader's corpus: "@@@ name", the code, "---", the SQL it builds.
        items, current = [], None
        for line in lines:
            if line.startswith("@@@ ") or line == "---":
                if current is not None:
                    items.append("\n".join(current))
                current = []
            elif current is not None:
                current.append(line)
        if current is not None:
            items.append("\n".join(current))
        return items
    return [text]


def variants(text, every):
    """The text with CR LF line breaks and with LF and no final one; with every, also
    with LF and with CR line breaks."""
    body = text.replace("\r\n", "\n").replace("\r", "\n")
    stripped = body.rstrip("\n")
    if not every:
        return [body.replace("\n", "\r\n"), stripped]
    return [body, body.replace("\n", "\r"), body.replace("\n", "\r\n"), stripped]


def gather(before, folder, large, quick):
    sources = []
    subs = ["tests/engine/reader/corpus", "tests/engine/realsql", "tests/engine/styles", "fuzz/corpus"]
    if not quick:
        subs += ["tests/engine/corpus", "tests/engine/clipboard"]
    for sub in subs:
        for dirpath, _, names in os.walk(os.path.join(ROOT, sub)):
            for name in sorted(names):
                if not name.endswith(".py") and not name.endswith(".md"):
                    sources.append(os.path.join(dirpath, name))
    wholes, texts = [], []
    for path in sorted(sources):
        with open(path, "rb") as f:
            wholes.append(f.read())  # the file as it stands
        # The large corpora's items in two forms, the others' in all four.
        every = "/corpus/" not in path.replace(os.sep, "/") or "/reader/" in path.replace(os.sep, "/")
        every = every and "/clipboard/" not in path.replace(os.sep, "/")
        for item in items_of(path):
            if item.strip():
                texts += [v.encode("utf-8", errors="surrogateescape") for v in variants(item, every)]
    # Code as the converter writes it from one text in five, in both languages.
    for k in range(0, len(texts), 5):
        for target in ("delphi", "csharp"):
            made = subprocess.run([before, "--kind", "sql", "--target", target], input=texts[k],
                                  capture_output=True).stdout
            if made:
                texts.append(made)
    paths = []
    for k, data in enumerate(wholes + texts):
        path = os.path.join(folder, f"{'whole' if k < len(wholes) else 'item'}-{k}.txt")
        with open(path, "wb") as f:
            f.write(data)
        paths.append(path)
    if large:
        # The bench's own inputs, made by its script (which reads its arguments on loading).
        import importlib.util
        found = importlib.util.spec_from_file_location("benchcli", os.path.join(ROOT, "scripts", "bench-cli.py"))
        bench = importlib.util.module_from_spec(found)
        sys.argv = [sys.argv[0], before]
        found.loader.exec_module(bench)
        mb = 1 << 20
        sql = bench.ordinary_sql(10 * mb)
        bigs = [("sql", sql)] + [(name.replace(" ", "_").replace(",", ""), text)
                                 for name, text, _ in bench.shapes(10 * mb)]
        for name, text in bigs:
            path = os.path.join(folder, f"large-{name}.txt")
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
            paths.append(path)
        for target in ("delphi", "csharp"):
            path = os.path.join(folder, f"large-code.{target}")
            with open(os.path.join(folder, "large-sql.txt"), "rb") as stdin, open(path, "wb") as out:
                subprocess.run([before, "--kind", "sql", "--target", target], stdin=stdin, stdout=out, check=True)
            paths.append(path)
    return paths


def outcome(binary, options, path):
    result = subprocess.run([binary] + options + [path], capture_output=True)
    return result.returncode, result.stdout


def compare(before, after, options, path):
    first = outcome(before, options, path)
    second = outcome(after, options, path)
    return None if first == second else (options, path)


def main():
    args = sys.argv[1:]
    large = "--large" in args
    quick = "--quick" in args
    jobs = 2
    if "--jobs" in args:
        jobs = int(args[args.index("--jobs") + 1])
        del args[args.index("--jobs"):args.index("--jobs") + 2]
    args = [a for a in args if a not in ("--large", "--quick")]
    before, after = (os.path.abspath(a) for a in args[:2])
    with tempfile.TemporaryDirectory() as folder:
        paths = gather(before, folder, large, quick)
        # The classic conversion shares only the input and output with the reading: it
        # runs on the whole files and the large inputs.
        runs = [(options, path) for path in paths for options in OPTION_SETS
                if "--smart" in options or "item-" not in os.path.basename(path)]
        differences = []
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for found in pool.map(lambda run: compare(before, after, *run), runs, chunksize=64):
                if found:
                    differences.append(found)
                    print("DIFFERENT:", " ".join(found[0]), found[1], flush=True)
        print(f"{len(paths)} texts, {len(OPTION_SETS)} option sets (the classic ones on whole files only): {len(runs)} runs, "
              f"{len(differences)} different")
        if differences:
            keep = os.path.join(tempfile.gettempdir(), "compare-outputs-differences")
            os.makedirs(keep, exist_ok=True)
            for _, path in differences:
                subprocess.run(["cp", path, keep])
            print("the different texts are kept in", keep)
            sys.exit(1)


if __name__ == "__main__":
    main()
