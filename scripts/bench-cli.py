#!/usr/bin/env python3
"""Whole-process figures of quodra-convert.

Speed: the median ratio of quodra-convert's wall time to one sed pass that doubles
the quotes and wraps every line, the two run alternately on the same input.
Scaling: the 10 MB time over the 1 MB time. Memory: the peak resident size of
every input shape against 6 x the input + 30 MB.

Usage: bench-cli.py CONVERT [RUNS] [--shapes TEXT|...]
  --shapes: only the peak memory of the input shapes whose label holds one of the texts (split by "|")
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

ARGS = sys.argv[1:]
SHAPES = None
if "--shapes" in ARGS:
    at = ARGS.index("--shapes")
    SHAPES = ARGS[at + 1].split("|")
    del ARGS[at:at + 2]
CONVERT = ARGS[0]
RUNS = int(ARGS[1]) if len(ARGS) > 1 else 7
MB = 1 << 20
SED = ["sed", "s/'/''/g; s/^/'/; s/$/ ' +/"]


def ordinary_sql(size):
    lines = [
        "SELECT c.id, c.name /* key */ FROM customers c -- all\n",
        "  WHERE c.city = 'Brno' /* filter */ AND c.active = 1 -- on\n",
        "  ORDER BY c.name /* sort */, c.id -- then by id\n",
    ]
    block = "".join(lines)
    return (block * (size // len(block) + 1))[:size]


def shapes(size):
    """Inputs of about size bytes, each stressing another part of the engine."""
    sql = ordinary_sql(size)
    comments = "a/*c*/--d\n" * (size // 10)  # two comments a line
    delphi_one_line = "'a' (*c*) +'" * (size // 12) + "b';\n"  # a comment stashed per 12 bytes, one line
    csharp_lines = "\"a\" /*c*/ +\"b\" +\n" * (size // 18)
    return [
        ("ordinary SQL", sql, []),
        ("one huge line", sql.replace("\n", " "), []),
        ("only empty lines", "\n" * size, ["--kind", "sql"]),
        ("a million comments", comments, ["--kind", "sql"]),
        ("a million comments, dropped", comments, ["--kind", "sql", "--remove-comments"]),
        ("a million placeholders, Delphi", delphi_one_line, ["--kind", "delphi"]),
        ("a million placeholders, C#", csharp_lines, ["--kind", "csharp"]),
        ("a million placeholders, --smart", csharp_lines, ["--kind", "csharp", "--smart"]),
        # Unterminated literals, one a line: a chain of pieces that never ends.
        ("lone quotes", "'\n" * (size // 2), ["--kind", "delphi"]),
        ("lone double quotes", '"\n' * (size // 2), ["--kind", "csharp"]),
        # One interpolated literal of millions of holes.
        ("a million holes in one C# literal", '$"' + "{a}" * (size // 3) + '";\n', ["--smart", "--kind", "csharp"]),
        # A form file's list property of millions of items, read as Delphi code.
        ("a form file's list", "SQL.Strings = (\n" + "'a'\n" * (size // 4) + ")\n", ["--kind", "delphi"]),
    ]


def style_options():
    """Every style in every language that has it, with a readable name."""
    result = []
    for target, language in (("delphi", "Delphi"), ("csharp", "C#")):
        for style in ("breaks", "lines", "multiline", "verbatim"):
            if style == "verbatim" and target == "delphi":
                continue
            result.append((f"{language}, --style {style}", ["--style", style, "--target", target]))
    return result


def run(args, stdin_path):
    """Wall seconds of one process, its output discarded."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as devnull:
        start = time.perf_counter()
        code = subprocess.call(args, stdin=stdin, stdout=devnull)
        elapsed = time.perf_counter() - start
    if code not in (0, 1):
        sys.exit(f"{' '.join(args)} failed with {code}")
    return elapsed


def peak_kib(args, stdin_path):
    """Peak resident KiB of one process, measured by time(1): a child of this script
    would count the script's own memory, which a fork carries over."""
    with tempfile.NamedTemporaryFile("r") as report, open(stdin_path, "rb") as stdin:
        with open(os.devnull, "wb") as devnull:
            code = subprocess.call(["/usr/bin/time", "-f", "%M", "-o", report.name] + args, stdin=stdin,
                                   stdout=devnull)
        if code not in (0, 1):
            sys.exit(f"{' '.join(args)} failed with {code}")
        return int(report.read().split()[-1])


def ratio_to_sed(options, path):
    """Median of quodra-convert's time over sed's, the two alternating; and both medians."""
    ratios, ours, seds = [], [], []
    run([CONVERT] + options, path)  # warm the page cache
    for _ in range(RUNS):
        t = run([CONVERT] + options, path)
        s = run(SED, path)
        ours.append(t)
        seds.append(s)
        ratios.append(t / s)
    return statistics.median(ratios), statistics.median(ours), statistics.median(seds)


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write(text)
    return path


def shape_peaks(folder, selected):
    """Peak memory of every input shape (those whose label holds a selected text)."""
    help_text = subprocess.run([CONVERT, "--help"], capture_output=True).stdout
    styles = style_options() if b"--style" in help_text else []
    for name, text, options in shapes(10 * MB):
        # The styles read SQL: each is measured on the shapes of SQL.
        variants = [("", options)]
        if "--kind" not in options or options[options.index("--kind") + 1] == "sql":
            variants += [(f", {style}", options + style_args) for style, style_args in styles]
        # The smart reading reads every shape as code of both languages.
        if b"--smart" in help_text and "--smart" not in options:
            dropped = ["--remove-comments"] if "--remove-comments" in options else []
            variants += [(f", read as {language} code (--smart)", ["--smart", "--kind", kind] + dropped)
                         for language, kind in (("Delphi", "delphi"), ("C#", "csharp"))]
        variants = [(suffix, args) for suffix, args in variants
                    if selected is None or any(part in name + suffix for part in selected)]
        if not variants:
            continue
        path = write(folder, "shape", text)
        size = os.path.getsize(path)
        limit = 6 * size / MB + 30
        for suffix, args in variants:
            peak_mb = peak_kib([CONVERT] + args, path) / 1024
            mark = "ok" if peak_mb <= limit else "ABOVE LIMIT"
            label = name + suffix
            print(f"  {label:56} input {size / MB:5.1f} MB, peak {peak_mb:6.1f} MB, limit {limit:5.0f} MB  {mark}")


def main():
    if SHAPES is not None:
        with tempfile.TemporaryDirectory() as folder:
            print("Peak memory by input shape (limit 6 x input + 30 MB):")
            shape_peaks(folder, SHAPES)
        return
    with tempfile.TemporaryDirectory() as folder:
        sql10 = write(folder, "10mb.sql", ordinary_sql(10 * MB))
        sql1 = write(folder, "1mb.sql", ordinary_sql(1 * MB))
        # The code inputs are what the converter writes from the same SQL.
        codes = {}
        for target in ("delphi", "csharp"):
            path = os.path.join(folder, f"10mb.{target}")
            with open(sql10, "rb") as stdin, open(path, "wb") as out:
                subprocess.run([CONVERT, "--kind", "sql", "--target", target], stdin=stdin, stdout=out, check=True)
            codes[target] = path

        print(f"Speed on 10 MB against one sed pass (median of {RUNS} alternating runs):")
        directions = [
            ("SQL to Delphi (--recognize-sql)", ["--recognize-sql", "--kind", "auto"], sql10),
            ("SQL to C#", ["--recognize-sql", "--target", "csharp"], sql10),
            ("SQL to Delphi, comments dropped", ["--remove-comments"], sql10),
            ("Delphi to SQL", ["--kind", "delphi"], codes["delphi"]),
            ("C# to SQL", ["--kind", "csharp"], codes["csharp"]),
        ]
        help_text = subprocess.run([CONVERT, "--help"], capture_output=True).stdout
        styles = style_options() if b"--style" in help_text else []
        directions += [(f"SQL to {name}", options, sql10) for name, options in styles]
        directions += [(f"SQL to {name}, comments dropped", options + ["--remove-comments"], sql10)
                       for name, options in styles if "breaks" in options]
        if b"--smart" in help_text:
            directions += [
                ("Delphi to SQL, smart reading (--smart)", ["--smart", "--kind", "delphi"], codes["delphi"]),
                ("C# to SQL, smart reading (--smart)", ["--smart", "--kind", "csharp"], codes["csharp"]),
                ("auto, smart reading (--smart), Delphi input", ["--smart"], codes["delphi"]),
                ("auto, smart reading (--smart), C# input", ["--smart"], codes["csharp"]),
            ]
        for name, options, path in directions:
            ratio, ours, sed = ratio_to_sed(options, path)
            mark = "ok" if ratio <= 3 else "ABOVE 3x"
            print(f"  {name:56} {ours * 1000:7.0f} ms, sed {sed * 1000:5.0f} ms, ratio {ratio:5.2f}x  {mark}")

        print("Scaling, SQL to Delphi:")
        times1 = sorted(run([CONVERT, "--recognize-sql"], sql1) for _ in range(RUNS))
        times10 = sorted(run([CONVERT, "--recognize-sql"], sql10) for _ in range(RUNS))
        scale = statistics.median(times10) / statistics.median(times1)
        print(f"  1 MB {statistics.median(times1) * 1000:.0f} ms, 10 MB {statistics.median(times10) * 1000:.0f} ms,"
              f" 10 MB / 1 MB = {scale:.1f}x  {'ok' if scale <= 11 else 'ABOVE 11x'}")

        print("Peak memory by input shape (limit 6 x input + 30 MB):")
        if b"--smart" in help_text:
            for target, path in codes.items():
                size = os.path.getsize(path)
                limit = 6 * size / MB + 30
                for label, args in ((f"the {target} code written from ordinary SQL, --smart", ["--smart", "--kind", target]),
                                    (f"the {target} code written from ordinary SQL, --smart --classify", ["--smart", "--classify"])):
                    peak_mb = peak_kib([CONVERT] + args, path) / 1024
                    mark = "ok" if peak_mb <= limit else "ABOVE LIMIT"
                    print(f"  {label:56} input {size / MB:5.1f} MB, peak {peak_mb:6.1f} MB, limit {limit:5.0f} MB  {mark}")
        shape_peaks(folder, None)

if __name__ == "__main__":
    main()
