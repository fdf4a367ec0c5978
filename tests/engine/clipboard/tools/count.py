#!/usr/bin/env python3
"""Counts the items of the clipboard corpus per dialect or kind and half, and checks the format:
every file starts with a `## Source:` header, every item follows a line `===`, no source file
name is in both halves.

    python3 count.py [--sources] [CORPUS_DIR]      (default: the folder above this one)

With --sources it lists every file of each half with the source its header names, as Markdown.
"""
import collections
import glob
import os
import sys

ARGS = [a for a in sys.argv[1:] if a != '--sources']
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')


def items(path):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    if not text.startswith('## Source:'):
        raise SystemExit(path + ': no "## Source:" header')
    parts = ('\n' + text).split('\n===\n')
    return [p.rstrip('\n') for p in parts[1:]]


def sources():
    for half in ('design', 'heldout'):
        print('### ' + half + '\n')
        for path in sorted(glob.glob(os.path.join(ROOT, half, '*.txt'))):
            with open(path, encoding='utf-8') as f:
                head = f.readline()[len('## Source: '):].strip()
            print('- `%s` (%d): %s' % (os.path.basename(path), len(items(path)), head))
        print()


def main():
    table = collections.defaultdict(collections.Counter)
    seen = collections.defaultdict(set)
    for half in ('design', 'heldout'):
        for path in sorted(glob.glob(os.path.join(ROOT, half, '*.txt'))):
            name = os.path.basename(path)[:-4]
            kind, rest = name.split('-', 1)
            group = kind + '-' + rest.split('-')[0]
            source = rest.split('-', 1)[1] if '-' in rest else rest
            seen[source].add(half)
            its = items(path)
            if any(not s.strip() for s in its):
                raise SystemExit(path + ': an empty item')
            table[group][half] += len(its)
            if kind == 'sql':
                table[group][half + '-1line'] += sum('\n' not in s for s in its)
    both = [s for s, h in seen.items() if len(h) > 1]
    if both:
        print('sources in both halves:', ', '.join(sorted(both)))
    total = collections.Counter()
    print('%-22s %7s %7s %9s %9s' % ('dialect or kind', 'design', 'heldout', 'd 1-line', 'h 1-line'))
    for g in sorted(table):
        c = table[g]
        print('%-22s %7d %7d %9s %9s' % (g, c['design'], c['heldout'],
                                           c['design-1line'] if g.startswith('sql') else '',
                                           c['heldout-1line'] if g.startswith('sql') else ''))
        k = g.split('-')[0]
        for key in ('design', 'heldout', 'design-1line', 'heldout-1line'):
            total[k + ' ' + key] += c[key]
    for k in ('sql', 'text'):
        print('%-22s %7d %7d %9s %9s' % (k + ' total', total[k + ' design'], total[k + ' heldout'],
                                           total[k + ' design-1line'] if k == 'sql' else '',
                                           total[k + ' heldout-1line'] if k == 'sql' else ''))


if __name__ == '__main__':
    if '--sources' in sys.argv:
        sources()
    else:
        main()
