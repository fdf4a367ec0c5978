#!/usr/bin/env python3
"""Searches a keyword list on the design half: weights 0, 1 or 2 (an entry listed twice) for
candidate entries, by coordinate ascent from several starts, maximising the SQL accepted (each
project weighing alike) minus LAMBDA times the prose accepted minus MU per entry. Candidates
are the substrings of design statements that start after a non-letter, end at a word's end,
consist of SQL words and signs, and occur in at least MINSRC projects. Needs python3-numpy.

    fit-keywords.py LAMBDA MU SEED MINSRC RESTARTS START_LIST OUT_LIST
    (the shipped list: 1.3 0.3 313 6 10, started from the list it replaced)

EXCL=sql-a,sql-b leaves design files out of the fit and reports the share of their statements
the found list accepts (a check of how a fit carries over to projects it has not seen).
"""
import sys, re, collections, random, importlib.util, numpy as np
import os
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))))
spec = importlib.util.spec_from_file_location('ks', os.path.join(ROOT, 'scripts', 'keyword-study.py'))
ks = importlib.util.module_from_spec(spec); spec.loader.exec_module(ks)
corpus = ks.load(os.path.join(ROOT, 'tests', 'engine', 'corpus'))

LAM = float(sys.argv[1]) if len(sys.argv) > 1 else 5.0
MU = float(sys.argv[2]) if len(sys.argv) > 2 else 0.3
SEED = int(sys.argv[3]) if len(sys.argv) > 3 else 1
MINSRC = int(sys.argv[4]) if len(sys.argv) > 4 else 3

import os
EXCL = set(os.environ.get('EXCL', '').split(',')) - {''}
sql_x = [t for f, items in corpus['design']['sql'].items() if f in EXCL for t in items]
sql_d = [(f, t) for f, items in corpus['design']['sql'].items() if f not in EXCL for t in items]
prose_d = [t for items in corpus['design']['prose'].values() for t in items]
sql_h = [t for items in corpus['heldout']['sql'].values() for t in items]
prose_h = [t for items in corpus['heldout']['prose'].values() for t in items]

def isalnum(c):
    return c.isascii() and (c.isalnum() or c == '_')

df = collections.defaultdict(set)
srcs = collections.defaultdict(set)
for i, (f, t) in enumerate(sql_d):
    n = len(t)
    for p in range(1, n):
        if 'a' <= t[p - 1] <= 'z' or t[p] in ' \r\n\t':
            continue
        for L in range(1, 17):
            if p + L > n:
                break
            c = t[p:p + L]
            if '\r' in c or '\n' in c or '\t' in c:
                break
            end_ok = p + L == n or not isalnum(c[-1]) or not isalnum(t[p + L])
            if not end_ok:
                continue
            df[c].add(i); srcs[c].add(f)
cands = [c for c in df if len(df[c]) >= 4 and len(srcs[c]) >= MINSRC]
# drop candidates ending with a space unless they contain a letter (keep "from ", drop "  ")
cands = [c for c in cands if c.strip() and '$' not in c and '%' not in c and '{' not in c]
SQL_WORDS = set('''select from where and or not null is in into values insert update delete set table index view trigger
procedure function sequence database schema create alter drop rename add column constraint primary key foreign references unique
default cascade restrict on order group by having limit offset join inner left right outer cross full union all distinct as asc desc
exists if between like case when then else end count sum max min avg coalesce nullif cast convert varchar char nvarchar text int integer
bigint smallint tinyint serial bigserial numeric decimal float double real boolean bool date time datetime timestamp interval blob clob
auto_increment engine innodb charset character collate using btree returning with recursive over partition top identity nocheck
lower upper substring trim now current_timestamp true false id modify change after before each row for begin declare return returns
language plpgsql sql grant revoke truncate replace ignore duplicate clustered nonclustered dbo go exec execute call temporary temp'''.split())
def sqlish(c):
    words = re.findall(r'[a-z_]+', c)
    return all(w in SQL_WORDS for w in words)
cands = [c for c in cands if sqlish(c)]
EXTRA = ['`', '` from', '`, `', ') from', '* from', 'values', 'sequence ', 'trigger ', 'view ', 'as ', 'by ', 'on ', '(*)',
         'not exists', 'if not exists', 'exists', 'limit ', 'desc', 'asc', 'and ', 'or ', '= ', "= '", '<>', '!=', '>=', '<=',
         'returning', 'cascade', 'procedure ', 'function ', 'references', 'primary key', 'not null', 'default', 'varchar',
         'integer', 'int ', 'int,', 'int(', 'text,', 'text ', 'null', 'null,', 'null)', 'is null', 'join', 'join ', 'inner join', 'left join',
         'order by', 'group by', 'count(', 'sum(', 'max(', 'min(', 'distinct', 'union', 'case when', 'when ', 'then ', 'else ',
         'into', 'set', 'from', 'where', 'table', 'index', 'select', '(select', 'update', 'delete', 'insert', 'with ', 'alter ', 'drop ',
         'create ', 'column ', 'add ', 'key ', 'key(', 'unique', 'constraint', 'engine', 'charset', 'collate', 'default 0', "default '",
         'default null', 'timestamp', 'datetime', 'bigint', 'smallint', 'tinyint', 'serial', 'boolean', 'numeric(', 'decimal(',
         'char(', 'nvarchar(', '[dbo]', 'dbo.', '@', ':', '?', '(', ')', '*', '=', '<', '>', "'", '"', ',', ', ', "', '", "('", "')", "',", ")"]
for e in EXTRA:
    if e not in cands:
        cands.append(e)
V1 = [l.rstrip('\n') for l in open(sys.argv[6])]
for v in V1:
    if v not in cands:
        cands.append(v)
print('candidates', len(cands), file=sys.stderr)

def hitvec(c, texts):
    out = np.zeros(len(texts), dtype=np.int16)
    for j, t in enumerate(texts):
        a = t.find(c)
        if a > 0 and not ('a' <= t[a - 1] <= 'z'):
            out[j] = 1
    return out

S = [t for _, t in sql_d]
Hs = np.array([hitvec(c, S) for c in cands])
Hp = np.array([hitvec(c, prose_d) for c in cands])
# prune dominated: candidates hitting many prose and few sql
keep = [k for k in range(len(cands)) if Hs[k].sum() >= 4]
print('kept', len(keep), file=sys.stderr)

def objective(w):
    ss = w @ Hs; sp = w @ Hp
    return (ss >= 2).sum() - LAM * (sp >= 2).sum() - MU * (w > 0).sum(), ss, sp

rnd = random.Random(SEED)
ALPHA, BETA = 0.35, 0.08
cnt = collections.Counter(f for f, _ in sql_d)
WS = np.array([len(sql_d) / len(cnt) / cnt[f] for f, _ in sql_d])
def val(ss, sp, nent, alpha, beta):
    return (WS * ((ss >= 2) + alpha * (ss == 1))).sum() - LAM * ((sp >= 2).sum() + beta * (sp == 1).sum()) - MU * nent

def ascend(w, alpha, beta, passes=10):
    ss = w @ Hs; sp = w @ Hp
    nent = int((w > 0).sum())
    best = val(ss, sp, nent, alpha, beta)
    for it in range(passes):
        order = keep[:]; rnd.shuffle(order)
        improved = False
        for k in order:
            for nw in (0, 1, 2):
                if nw == w[k]:
                    continue
                d = nw - w[k]
                ss2 = ss + d * Hs[k]; sp2 = sp + d * Hp[k]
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
for restart in range(int(sys.argv[5]) if len(sys.argv) > 5 else 6):
    w = np.zeros(len(cands), dtype=np.int16)
    for k in keep:
        if cands[k] in V1 and rnd.random() < 0.8:
            w[k] = 1
    w = ascend(w, ALPHA, BETA)
    w = ascend(w, 0.0, 0.0)
    ss = w @ Hs; sp = w @ Hp
    v = val(ss, sp, int((w > 0).sum()), 0, 0)
    print('restart', restart, 'obj', v, 'sql %.4f prose %.4f n %d' % ((ss >= 2).mean(), (sp >= 2).mean(), (w > 0).sum()), file=sys.stderr)
    if v > bestv:
        bestv, bestw = v, w.copy()
w = bestw
entries = []
for k in np.argsort([cands[k] for k in range(len(cands))]):
    pass
chosen = sorted([(cands[k], int(w[k])) for k in range(len(cands)) if w[k] > 0], key=lambda x: -Hs[cands.index(x[0])].sum())
lines = []
for c, n in chosen:
    lines += [c] * n
sql_acc_d = np.mean([ks.accepted(lines, t) for t in S]); pr_acc_d = np.mean([ks.accepted(lines, t) for t in prose_d])
if sql_x:
    print('left-out projects: sql %.2f%%' % (100 * np.mean([ks.accepted(lines, t) for t in sql_x])), end='  ')
print('LAM %.2f MU %.2f seed %d design sql %.2f%% prose %.2f%%  entries %d' % (LAM, MU, SEED, 100*sql_acc_d, 100*pr_acc_d, len(chosen)))
with open(sys.argv[7], 'w') as f:
    for c in lines:
        f.write(c + '\n')
