#!/usr/bin/python3
"""Searches a keyword list on the design half: weights 0, 1 or 2 (an entry listed twice) for
candidate entries, by coordinate ascent from several starts, maximising the SQL accepted (each
project weighing alike) minus LAMBDA times the prose accepted minus MU per entry. Candidates
are the substrings of design statements that start after a non-letter, end at a word's end,
consist of SQL words, signs, spaces and tabs, and occur in at least MINSRC projects. Needs
python3-numpy (Debian's python3).

    fit-keywords.py LAMBDA MU SEED MINSRC RESTARTS START_LIST OUT_LIST [MARGIN]
    (the shipped list: 2 0.3 313 4 10 PREVIOUS_LIST OUT 0.15, where PREVIOUS_LIST is the list
    of commit 29831fe; cv-keywords.py compared the settings; then eight quote-led statement
    words, 'select  "select  and so on, appended by hand for SQL inside copied code)

MARGIN charges each prose paragraph with a single counting entry that share of a false
accept, so that the list keeps prose away from the threshold instead of just under it.

EXCL=sql-a,sql-b leaves design files out of the fit and reports the share of their statements
the found list accepts (a check of how a fit carries over to projects it has not seen).
"""
import collections
import importlib.util
import os
import random
import re
import sys

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))))
_spec = importlib.util.spec_from_file_location('ks', os.path.join(ROOT, 'scripts', 'keyword-study.py'))
ks = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ks)

SQL_WORDS = set('''select from where and or not null is in into values insert update delete set table index view trigger
procedure function sequence database schema create alter drop rename add column constraint primary key foreign references unique
default cascade restrict on order group by having limit offset join inner left right outer cross full union all distinct as asc desc
exists if between like case when then else end count sum max min avg coalesce nullif cast convert varchar char nvarchar text int integer
bigint smallint tinyint serial bigserial numeric decimal float double real boolean bool date time datetime timestamp interval blob clob
auto_increment engine innodb charset character collate using btree returning with recursive over partition top identity nocheck
lower upper substring trim now current_timestamp true false id modify change after before each row for begin declare return returns
language plpgsql sql grant revoke truncate replace ignore duplicate clustered nonclustered dbo go exec execute call temporary temp'''.split())

EXTRA = ['`', '` from', '`, `', ') from', '* from', 'values', 'sequence ', 'trigger ', 'view ', 'as ', 'by ', 'on ', '(*)',
         'not exists', 'if not exists', 'exists', 'limit ', 'desc', 'asc', 'and ', 'or ', '= ', "= '", '<>', '!=', '>=', '<=',
         'returning', 'cascade', 'procedure ', 'function ', 'references', 'primary key', 'not null', 'default', 'varchar',
         'integer', 'int ', 'int,', 'int(', 'text,', 'text ', 'null', 'null,', 'null)', 'is null', 'join', 'join ', 'inner join', 'left join',
         'order by', 'group by', 'count(', 'sum(', 'max(', 'min(', 'distinct', 'union', 'case when', 'when ', 'then ', 'else ',
         'into', 'set', 'from', 'where', 'table', 'index', 'select', '(select', 'update', 'delete', 'insert', 'with ', 'alter ', 'drop ',
         'create ', 'column ', 'add ', 'key ', 'key(', 'unique', 'constraint', 'engine', 'charset', 'collate', 'default 0', "default '",
         'default null', 'timestamp', 'datetime', 'bigint', 'smallint', 'tinyint', 'serial', 'boolean', 'numeric(', 'decimal(',
         'char(', 'nvarchar(', '[dbo]', 'dbo.', '@', ':', '?', '(', ')', '*', '=', '<', '>', "'", '"', ',', ', ', "', '", "('", "')", "',", ")",
         '= ?', '= :', '=?', '=:', '(?', '?)', '?,', '= $', '= @', '_id', '(id', 'id)', '),', ');', '(\t', ',\t', 'from\t', '\t']


def isalnum(c):
    return c.isascii() and (c.isalnum() or c == '_')


def sqlish(c):
    return all(w in SQL_WORDS for w in re.findall(r'[a-z_]+', c))


def candidates(sql_d, minsrc, start):
    """Substrings of the statements that could be entries, seen in at least minsrc projects."""
    df = collections.defaultdict(set)
    srcs = collections.defaultdict(set)
    for i, (f, t) in enumerate(sql_d):
        n = len(t)
        for p in range(1, n):
            if 'a' <= t[p - 1] <= 'z' or t[p] in ' \r\n':
                continue
            for length in range(1, 17):
                if p + length > n:
                    break
                c = t[p:p + length]
                if '\r' in c or '\n' in c:
                    break
                if not (p + length == n or not isalnum(c[-1]) or not isalnum(t[p + length])):
                    continue
                df[c].add(i)
                srcs[c].add(f)
    cands = [c for c in df if len(df[c]) >= 4 and len(srcs[c]) >= minsrc]
    cands = [c for c in cands if c.strip() and '$' not in c and '%' not in c and '{' not in c and sqlish(c)]
    for e in EXTRA + start:
        if e and e not in cands:
            cands.append(e)
    return cands


def hitvec(c, texts):
    out = np.zeros(len(texts), dtype=np.int16)
    for j, t in enumerate(texts):
        a = t.find(c)
        if a > 0 and not ('a' <= t[a - 1] <= 'z'):
            out[j] = 1
    return out


def fit(sql_d, prose_d, lam, mu, seed, minsrc, restarts, start, log=sys.stderr, margin=0.0):
    """The list of entries (an entry twice for weight 2) found for (project, statement) pairs and prose."""
    cands = candidates(sql_d, minsrc, start)
    texts = [t for _, t in sql_d]
    hs = np.array([hitvec(c, texts) for c in cands])
    hp = np.array([hitvec(c, prose_d) for c in cands])
    keep = [k for k in range(len(cands)) if hs[k].sum() >= 4]
    print('candidates', len(cands), 'kept', len(keep), file=log)
    rnd = random.Random(seed)
    cnt = collections.Counter(f for f, _ in sql_d)
    ws = np.array([len(sql_d) / len(cnt) / cnt[f] for f, _ in sql_d])

    def val(ss, sp, nent, alpha, beta):
        return (ws * ((ss >= 2) + alpha * (ss == 1))).sum() - lam * ((sp >= 2).sum() + beta * (sp == 1).sum()) - mu * nent

    def ascend(w, alpha, beta, passes=10):
        ss, sp = w @ hs, w @ hp
        nent = int((w > 0).sum())
        best = val(ss, sp, nent, alpha, beta)
        for _ in range(passes):
            order = keep[:]
            rnd.shuffle(order)
            improved = False
            for k in order:
                for nw in (0, 1, 2):
                    if nw == w[k]:
                        continue
                    d = nw - w[k]
                    ss2, sp2 = ss + d * hs[k], sp + d * hp[k]
                    n2 = nent + (1 if nw > 0 and w[k] == 0 else 0) - (1 if nw == 0 and w[k] > 0 else 0)
                    v = val(ss2, sp2, n2, alpha, beta)
                    if v > best + 1e-9:
                        best, ss, sp, nent = v, ss2, sp2, n2
                        w[k] = nw
                        improved = True
            if not improved:
                break
        return w

    bestw, bestv = None, -1e18
    for restart in range(restarts):
        w = np.zeros(len(cands), dtype=np.int16)
        for k in keep:
            if cands[k] in start and rnd.random() < 0.8:
                w[k] = 1
        w = ascend(w, 0.35, 0.08)
        w = ascend(w, 0.0, margin)
        ss, sp = w @ hs, w @ hp
        v = val(ss, sp, int((w > 0).sum()), 0, margin)
        print('restart', restart, 'obj %.1f sql %.4f prose %.4f n %d' % (v, (ss >= 2).mean(), (sp >= 2).mean(), (w > 0).sum()), file=log)
        if v > bestv:
            bestv, bestw = v, w.copy()
    chosen = sorted([(cands[k], int(bestw[k])) for k in range(len(cands)) if bestw[k] > 0], key=lambda x: (-int(hs[cands.index(x[0])].sum()), x[0]))
    return [c for c, n in chosen for _ in range(n)]


def main():
    lam, mu, seed, minsrc, restarts = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
    start = [ks.lower_ascii(k) for k in ks.read_keywords(sys.argv[6])]
    corpus = ks.load(os.path.join(ROOT, 'tests', 'engine', 'corpus'))
    excl = set(os.environ.get('EXCL', '').split(',')) - {''}
    sql_x = [t for f, items in corpus['design']['sql'].items() if f in excl for t in items]
    sql_d = [(f, t) for f, items in corpus['design']['sql'].items() if f not in excl for t in items]
    prose_d = [t for items in corpus['design']['prose'].values() for t in items]
    margin = float(sys.argv[8]) if len(sys.argv) > 8 else 0.0
    lines = fit(sql_d, prose_d, lam, mu, seed, minsrc, restarts, start, margin=margin)
    if sql_x:
        print('left-out projects: sql %.2f%%' % (100 * np.mean([ks.accepted(lines, t) for t in sql_x])), end='  ')
    print('LAM %.2f MU %.2f seed %d design sql %.2f%% prose %.2f%%  entries %d' % (
        lam, mu, seed, 100 * np.mean([ks.accepted(lines, t) for _, t in sql_d]),
        100 * np.mean([ks.accepted(lines, t) for t in prose_d]), len(set(lines))))
    with open(sys.argv[7], 'w') as f:
        for c in lines:
            f.write(c + '\n')


if __name__ == '__main__':
    main()
