#!/usr/bin/env python3
"""Measures keyword lists on the classifier corpora with the engine's "Rozpoznávat SQL" rule.

The rule, as the engine applies it to the trimmed clipboard text: ASCII letters A-Z are
lowered in the text and in every line of the list; for each line of the list, in order, its
first occurrence in the text is found; that occurrence counts when it does not start at the
very first character and the character before it is not a letter a-z. A line listed twice
counts twice, an empty line never counts. The text is taken for SQL at two counts or more.

The corpora are tests/engine/corpus/{design,heldout}/{sql,prose}-*.txt: a header of "##"
lines naming the sources, then items, each after a line holding "===". Items are joined
with CR LF line breaks and trimmed, as the clipboard watcher hands them to the engine.

    scripts/keyword-study.py                       # the shipped list, both halves
    scripts/keyword-study.py --keywords old.txt --keywords data/SQLkeywords.txt
    scripts/keyword-study.py --entries             # what each entry counts on the design half
    scripts/keyword-study.py --misses heldout      # SQL rejected and prose accepted there
"""
import argparse
import collections
import glob
import os
import signal
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOWER = {c: c + 32 for c in range(ord('A'), ord('Z') + 1)}


def lower_ascii(text):
    return text.translate(LOWER)


def trim(text):
    start, end = 0, len(text)
    while start < end and ord(text[start]) <= 0x20:
        start += 1
    while end > start and ord(text[end - 1]) <= 0x20:
        end -= 1
    return text[start:end]


def read_keywords(path):
    """The lines of the list as the engine's string list reads them (BOM-aware, any line break)."""
    with open(path, 'rb') as f:
        data = f.read()
    if data.startswith(b'\xef\xbb\xbf'):
        text = data[3:].decode('utf-8')
    else:
        text = data.decode('utf-8', 'replace')  # the ANSI code page of a Linux build
    lines = text.replace('\r\n', '\n').replace('\r', '\n').split('\n')
    if lines and lines[-1] == '':
        lines.pop()  # a final line break ends the last line, it opens no new one
    return lines


def hits(keywords, text):
    """The entries of keywords that count in text (already lowered), with repeats."""
    out = []
    for keyword in keywords:
        if not keyword:
            continue
        at = text.find(keyword)
        if at > 0 and not ('a' <= text[at - 1] <= 'z'):
            out.append(keyword)
    return out


def accepted(keywords, text):
    return len(hits(keywords, text)) >= 2


def read_corpus(path):
    items, current = [], None
    with open(path, encoding='utf-8') as f:
        for line in f.read().replace('\r\n', '\n').split('\n'):
            if line == '===':
                if current is not None:
                    items.append(current)
                current = []
            elif current is not None:
                current.append(line)
    if current is not None:
        items.append(current)
    return [lower_ascii(trim('\r\n'.join(lines) + '\r\n')) for lines in items]


def load(corpus_dir):
    """{half: {kind: {file: [items]}}} with kind 'sql' or 'prose'."""
    out = collections.defaultdict(lambda: collections.defaultdict(dict))
    for path in sorted(glob.glob(os.path.join(corpus_dir, '*', '*.txt'))):
        half = os.path.basename(os.path.dirname(path))
        name = os.path.basename(path)[:-4]
        kind = name.split('-', 1)[0]
        out[half][kind][name] = read_corpus(path)
    return out


def rate(keywords, items):
    return 100.0 * sum(accepted(keywords, t) for t in items) / max(1, len(items))


def report(lists, corpus, halves, detail):
    for half in halves:
        for kind in ('sql', 'prose'):
            files = corpus[half][kind]
            every = [t for items in files.values() for t in items]
            print('%-8s %-6s %5d items   ' % (half, kind, len(every))
                  + '   '.join('%s %6.2f %%' % (name, rate(kw, every)) for name, kw in lists))
            if detail:
                for fname, items in files.items():
                    print('    %-28s %4d   ' % (fname, len(items))
                          + '   '.join('%6.2f %%' % rate(kw, items) for _, kw in lists))


def entries(keywords, corpus, half):
    sql = [t for items in corpus[half]['sql'].values() for t in items]
    prose = [t for items in corpus[half]['prose'].values() for t in items]
    counts = collections.Counter(keywords)
    print('entry                 listed   SQL %   prose %   (share of items where it counts, ' + half + ')')
    for keyword in dict.fromkeys(keywords):
        if not keyword:
            continue
        s = 100.0 * sum(keyword in hits([keyword], t) for t in sql) / max(1, len(sql))
        p = 100.0 * sum(keyword in hits([keyword], t) for t in prose) / max(1, len(prose))
        print('%-22r %4d   %6.2f   %6.2f' % (keyword, counts[keyword], s, p))


def misses(keywords, corpus, half):
    for kind, want in (('sql', False), ('prose', True)):
        print('--- %s %s' % (kind, 'accepted' if want else 'rejected'))
        for fname, items in corpus[half][kind].items():
            for t in items:
                if accepted(keywords, t) == want:
                    first = t.split('\r\n', 1)[0][:90]
                    print('%-24s %r  hits=%r' % (fname, first, hits(keywords, t)))


def main():
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quiet when piped into head
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--keywords', action='append', help='keyword list (repeatable); default data/SQLkeywords.txt')
    parser.add_argument('--corpus', default=os.path.join(ROOT, 'tests', 'engine', 'corpus'))
    parser.add_argument('--half', choices=('design', 'heldout', 'both'), default='both')
    parser.add_argument('--detail', action='store_true', help='rates per corpus file too')
    parser.add_argument('--entries', action='store_true', help='per-entry counts on --half (design by default)')
    parser.add_argument('--misses', choices=('design', 'heldout'), help='list the wrong verdicts of the first list')
    args = parser.parse_args()
    paths = args.keywords or [os.path.join(ROOT, 'data', 'SQLkeywords.txt')]
    lists = [(os.path.basename(p) if len(paths) == 1 else p, [lower_ascii(k) for k in read_keywords(p)]) for p in paths]
    corpus = load(args.corpus)
    if not corpus:
        sys.exit('no corpus files under ' + args.corpus)
    if args.entries:
        entries(lists[0][1], corpus, 'heldout' if args.half == 'heldout' else 'design')
    elif args.misses:
        misses(lists[0][1], corpus, args.misses)
    else:
        report(lists, corpus, ('design', 'heldout') if args.half == 'both' else (args.half,), args.detail)


if __name__ == '__main__':
    main()
