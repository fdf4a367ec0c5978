#!/usr/bin/env python3
"""Regenerates the sql-*.txt files of the clipboard corpus that come from Debian packages.

    mkdir debs && cd debs && apt-get download $(cat ../tools/debian-packages.txt)
    for f in *.deb; do n=${f%%_*}; mkdir -p x/$n; dpkg-deb -x $f x/$n; done
    J=x/libquartz2-java/usr/share/java/quartz2.jar; mkdir -p $J.d && (cd $J.d && unzip -q ../quartz2.jar)
    cd .. && python3 tools/gather_sql.py debs/x OUTDIR

Files under /usr (postgresql-15's extension scripts) are read from the machine itself. Python 3,
standard library only; not part of `make test`. The versions in the headers are Debian 12's of the
day the corpus was made: a later version gives somewhat different items. The files taken from
public GitHub repositories were copied by hand (see the README); this tool does not write them.
"""
import glob
import gzip
import html
import os
import re
import sys
import collections

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sqlsplit  # noqa: E402
import oldcorpus  # noqa: E402

X = sys.argv[1] if len(sys.argv) > 1 else 'debs/x'
OUT = sys.argv[2] if len(sys.argv) > 2 else '.'

FIRST = re.compile(r'^\s*(select|insert|update|delete|create|alter|drop|with|merge|exec|execute|call|declare|begin|'
                   r'set|grant|revoke|truncate|pragma|explain|show|comment|replace|values|analy[sz]e|vacuum|commit|'
                   r'rollback|savepoint|reindex|refresh|lock|recreate|dbcc|backup|restore|if|while|use|desc|describe|'
                   r'rename|attach|detach|optimize|check|repair|flush|kill|handler|load|do|prepare|deallocate|'
                   r'cluster|copy|listen|notify|discard|reset|security|import|sp_\w+|checkpoint|shutdown|connect|'
                   r'reorg|runstats|upsert|sync)\b', re.I)
UNWANTED = re.compile(r'\bspec(s|ification|ifications)?\b', re.I)


def read(p):
    with open(p, 'rb') as f:
        b = f.read()
    if p.endswith('.gz'):
        b = gzip.decompress(b)
    return b.decode('utf-8', 'replace').replace('\r\n', '\n')


def files(pattern):
    return sorted(p for p in glob.glob(os.path.join(X, pattern), recursive=True) if os.path.isfile(p))


def acceptable(s, max_lines=60):
    if not s or len(s) > 4000 or s.count('\n') >= max_lines:
        return False
    if UNWANTED.search(s) or re.search(r'^===$', s, re.M):
        return False
    body = re.sub(r'^(\s*--[^\n]*\n|\s*/\*.*?\*/\s*\n)+', '', s, flags=re.S)
    return bool(FIRST.match(body))


# ---- extractors ---------------------------------------------------------------------------

def script(dialect, delim=';'):
    def f(path):
        return sqlsplit.statements(read(path), dialect, delim=delim)
    return f


MYSQLTEST_CMD = re.compile(r'^\s*(--|#|let\b|eval\b|echo\b|source\b|connect\b|connection\b|disconnect\b|send\b|reap\b|'
                           r'error\b|if\b|while\b|}|{|perl\b|EOF|inc\b|dec\b|sleep\b|real_sleep\b|exec\b|remove_file\b|'
                           r'write_file\b|append_file\b|cat_file\b|replace_\w+|disable_\w+|enable_\w+|sync_\w+|'
                           r'save_master_pos|query_vertical|query_get_value|die\b|skip\b|vertical_results|'
                           r'horizontal_results|end\b|shutdown_server|change_user|character_set|copy_file|move_file|'
                           r'list_files|file_exists|mkdir|rmdir|result_format|sorted_result|lowercase_result|'
                           r'send_eval|start_timer|end_timer|wait_for_slave_to_stop|query\b|send_quit)', re.I)


def mysqltest(path):
    lines = read(path).split('\n')
    keep, in_block = [], False
    for l in lines:
        s = l.strip()
        if in_block:
            if s == 'EOF' or s.startswith('EOF'):
                in_block = False
            continue
        if re.match(r'^\s*(--)?\s*(perl|write_file|append_file)\b', l):
            in_block = True
            continue
        if s.lower().startswith('delimiter'):
            keep.append(l)
            continue
        if MYSQLTEST_CMD.match(l) and not re.match(r'^\s*(if|while)\s*\(.*\bselect\b', l, re.I):
            keep.append('')
            continue
        keep.append(l)
    text = '\n'.join(keep)
    # mysqltest writes "delimiter |;" where a MySQL client writes "DELIMITER |"
    text = re.sub(r'^\s*delimiter\s+(\S+?);?\s*$', lambda m: 'DELIMITER ' + m.group(1), text, flags=re.M | re.I)
    out = []
    for s in sqlsplit.statements(text, 'mysql'):
        if '$' in s or re.search(r'\b(t\d|v\d)\b.*\b(t\d)\b', s) and len(s) < 12:
            continue
        out.append(s)
    return out


PRE = re.compile(r'<(pre|code)[^>]*>(.*?)</\1>', re.S | re.I)
TAG = re.compile(r'<[^>]+>')


def html_examples(dialect):
    def f(path):
        out = []
        for m in PRE.finditer(read(path)):
            t = html.unescape(TAG.sub('', m.group(2)))
            if not FIRST.match(t):
                continue
            if re.search(r'\.\.\.|\[|\]\s*$|\bexpr\b|<|\{|\|', t):
                continue  # syntax notation, not a statement
            out.extend(sqlsplit.statements(t, dialect))
        return out
    return f


SET_TERM_OPEN = re.compile(r'^([ \t]*)set[ \t]+term[ \t]+(\S+?)[ \t]*;[ \t]*$', re.I | re.M)
ROUTINE_HEAD = re.compile(r'((create|alter|recreate)\s+(or\s+alter\s+)?(procedure|function|trigger)|execute\s+block)\b', re.I)


def set_term_regions(text):
    """Cuts out Firebird's SET TERM regions: from SET TERM x; to SET TERM ;x, or where the
    manual opens one in an indented example and never closes it, to the end of that example."""
    regions, rest, pos = [], [], 0
    for m in SET_TERM_OPEN.finditer(text):
        if m.start() < pos:
            continue
        close = re.compile(r'^[ \t]*set[ \t]+term[ \t]+;[ \t]*' + re.escape(m.group(2)) + r'[ \t]*$', re.I | re.M).search(text, m.end())
        if close:
            end = close.end()
        elif m.group(1):
            indent, end = len(m.group(1)), len(text)
            for k in re.finditer(r'^([ \t]*)\S', text[m.end():], re.M):
                if len(k.group(1)) < indent:
                    end = m.end() + k.start()
                    break
        else:
            continue  # opened and never closed in running text: the blocks are read as they come
        rest.append(text[pos:m.start()])
        regions.append(sqlsplit.dedent(text[m.start():end].rstrip()).strip('\n'))
        pos = end
    rest.append(text[pos:])
    return regions, '\n\n'.join(rest)


def join_routines(blocks):
    """A routine written without SET TERM is one item, not cut at the semicolons of its body, also
    where the manual parts its head and body with a blank line."""
    out, i = [], 0
    while i < len(blocks):
        b = blocks[i]
        j = i + 1
        if ROUTINE_HEAD.match(sqlsplit.dedent(b.strip('\n')).lstrip()) and not re.search(r'\bexternal\b', b, re.I):
            while j < len(blocks) and j - i <= 4 and not (re.search(r'\bbegin\b', b, re.I) and balanced(b)):
                b += '\n\n' + blocks[j]
                j += 1
            if not (re.search(r'\bbegin\b', b, re.I) and balanced(b)):
                b, j = blocks[i], i + 1
            else:
                out.append((b, 'whole'))
                i = j
                continue
        out.append((b, 'run'))
        i = j
    return out


def readme_examples(path):
    """Example statements of Firebird's plain-text READMEs: indented runs of lines that start
    with a statement word, in the Example sections; syntax rules with ... and <...> stay out.
    A SET TERM region is one item, blank lines and all (its statements keep the SET TERM that
    makes their terminator one), and so is a routine whose head a blank line parts from its body."""
    regions, text = set_term_regions(read(path).replace('\t', '    '))
    out = []
    runs = join_routines(re.split(r'\n\s*\n', text)) + [(r, 'region') for r in regions]
    for b, how in runs:
        lines = [re.sub(r'^(\s*)\d+[.)]\s', r'\1', l) for l in b.split('\n')]
        b2 = '\n'.join(lines)
        if how == 'run' and not b2.startswith((' ', '\t')) and not FIRST.match(b2):
            continue
        if re.search(r'\.\.\.|<\w[^>]*>|\[\s*\w|\{|(?<!\|)\|(?!\|)|::=|…', b2):
            continue  # syntax notation (a lone | is an alternative; || joins strings)
        if how == 'run':
            pieces = sqlsplit.statements(sqlsplit.dedent(b2), 'firebird')
        elif b2.count('\n') < 60:
            pieces = [sqlsplit.dedent(b2).strip('\n')]
        else:
            pieces = sqlsplit.statements(sqlsplit.dedent(b2), 'firebird')
        for s in pieces:
            first = s.split('\n')[0]
            if not FIRST.match(first):
                continue
            # the run must read as a statement: ends in a terminator or is one short line
            if how != 'region' and not re.search(r'(;|\^|!!|END)\s*$', s.strip(), re.I) and s.count('\n') > 0:
                continue
            if re.search(r'^[A-Z][a-z]+ [a-z]+ [a-z]+', s, re.M):
                continue  # a line of prose in the run
            if not_a_statement(s):
                continue
            if not balanced(s):
                continue  # a block cut by a blank line
            out.append(s)
    return out


def not_a_statement(s):
    """A line of the manual that only starts with a statement word: a heading ("Create metadata:",
    "SET HEADING ON/OFF option."), words without a terminator or operator ("insert speed test"),
    a sentence in capitals, or a syntax rule ("select : select_expr ...", "SET TRANSACTION
    option_list")."""
    if '\n' in s:
        return False
    t = s.strip()
    if t.endswith((':', '.')):
        return True
    if re.fullmatch(r'[A-Za-z_]+( [A-Za-z_]+)+', t) and re.search(r'[a-z]_[a-z]|^[a-z]+( [a-z]+)+$|^[A-Z][a-z]+ ', t):
        return True
    if re.search(r'\s:\s', t):
        return True
    if not t.endswith(';') and re.search(r'\b(the|a|an)\b', re.sub(r'\'[^\']*\'|"[^"]*"', '', t)):
        return True  # an instruction: "grant the user 'firebird' rights to ..."
    return len(re.findall(r'\b[A-Z]{2,}\b', t)) >= 8 and re.search(r'\b(YOU|PLEASE|THE)\b', t) is not None


def balanced(s):
    """A block's BEGINs are closed by as many ENDs (END IF and the like aside)."""
    low = re.sub(r"'[^']*'", '', sqlsplit.strip_comments(s).lower())
    opens = len(re.findall(r'\b(begin|case)\b', low))
    closes = len(re.findall(r'\bend\b(?!\s+(if|loop|while|for)\b)', low))
    return opens == closes


PERL_LIT = re.compile(r'"((?:[^"\\]|\\.)*)"|qq\{([^{}]*)\}', re.S)


def perl_sql(path):
    out = []
    text = read(path)
    for m in PERL_LIT.finditer(text):
        body = m.group(1) if m.group(1) is not None else m.group(2)
        before = text[max(0, m.start() - 3):m.start()].rstrip()
        after = text[m.end():m.end() + 3].lstrip()
        if before.endswith(('.', '.=')) or after.startswith('.'):
            continue  # one piece of a statement that the code puts together
        if re.search(r'\bpg_|::|information_schema', body, re.I):
            continue  # a query on the PostgreSQL side
        if len(body.split()) < 4 or '%s' in body or 'get_sequence_last_values' in body:
            continue
        body = body.replace('\\$', '\x00')
        if '$' in body or '@{' in body or '\\n' in body:
            continue  # interpolated: only a piece of what runs
        body = body.replace('\x00', '$').replace('\\"', '"').strip()
        if not re.match(r'(SELECT|WITH|ALTER|CREATE|DELETE|INSERT|UPDATE|BEGIN|DECLARE)\b', body):
            continue
        if re.search(r'\b(FROM|WHERE|AND|OR|JOIN|ON|IN|,|\()\s*$', body, re.I):
            continue  # code completes it
        if body.startswith('SELECT') and not re.search(r'\bFROM\b', body, re.I):
            continue
        out.append(sqlsplit.dedent(body.strip('\n')))
    return out


PY_EXEC = re.compile(r'execute(?:many|script)?\(\s*(?:"""(.*?)"""|\'\'\'(.*?)\'\'\'|"((?:[^"\\\\]|\\\\.)*)"|\'((?:[^\'\\\\]|\\\\.)*)\')', re.S)


def py_doc_sql(path):
    """Statements a Python manual passes to sqlite3's execute(): string literals in its examples."""
    out = []
    for m in PRE.finditer(read(path)):
        code = html.unescape(TAG.sub('', m.group(2)))
        for e in PY_EXEC.finditer(code):
            body = next(g for g in e.groups() if g is not None)
            body = sqlsplit.dedent(body.strip('\n')).strip()
            if '{' in body or '%' in body:
                continue  # a template the code fills in
            if e.group(1) is not None or e.group(2) is not None:
                out.extend(sqlsplit.statements(body, 'sqlite'))
            else:
                out.append(body)
    return out


PY_LIT = re.compile(r'"""(.*?)"""|\'\'\'(.*?)\'\'\'|"((?:[^"\\\\\n]|\\\\.)*)"|\'((?:[^\'\\\\\n]|\\\\.)*)\'', re.S)
PY_SQL = re.compile(r'(SELECT|WITH|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|PRAGMA|VACUUM|ATTACH|SAVEPOINT|RELEASE|BEGIN|REINDEX|ANALYZE)\b')


def py_sql(path):
    """Whole statements written as string literals in Python code (none pieced together)."""
    text = read(path)
    out = []
    for m in PY_LIT.finditer(text):
        body = next(g for g in m.groups() if g is not None)
        before = text[max(0, m.start() - 2):m.start()].rstrip()
        after = text[m.end():m.end() + 2].lstrip()
        if before.endswith(('+', '%')) or after.startswith(('+', '%', '.format', '[')) or re.match(r'\s*\n\s*["\']', text[m.end():m.end() + 40]):
            continue  # a piece that the code joins to others
        body = sqlsplit.dedent(body.strip('\n')).strip()
        if not PY_SQL.match(body) or re.search(r'%[sd(]|\{|\\n', body) or body.count('(') != body.count(')'):
            continue
        if re.search(r'[(,]\s*$|\b(FROM|WHERE|AND|OR|ON|SET|VALUES|INTO|TABLE)\s*$', body, re.I) or '...' in body:
            continue
        words = body.split()
        if words[0].upper() == 'WITH' and not re.search(r'\bSELECT\b', body, re.I):
            continue  # WITH TIES and the like: a clause, not a statement
        if len(words) == 1 and words[0].upper() not in ('VACUUM', 'ANALYZE', 'REINDEX'):
            continue  # UPDATE, DELETE, BEGIN alone are words the code builds on
        out.append(body)
    return out


# ---- sources ------------------------------------------------------------------------------

FB = 'firebird3.0-examples/usr/share/doc/firebird3.0-common-doc/examples/'
QZ = 'libquartz2-java/usr/share/java/quartz2.jar.d/org/quartz/impl/jdbcjobstore/'
PG = '/usr/share/postgresql/15/extension/'

SOURCES = [
    # file name, half, cap, header, [(extractor, glob)]
    ('sql-firebird-employee', 'design', 140,
     'Debian package firebird3.0-examples 3.0.11.33637.ds4-2+deb12u1: usr/share/doc/firebird3.0-common-doc/examples/'
     'employee.sql.gz, package/fbout-header.sql, package/fbout-body.sql, package/fbout-test.sql, api/api9f.sql, udf/udf.sql',
     [(script('firebird'), FB + 'employee.sql.gz'), (script('firebird'), FB + 'package/*.sql'),
      (script('firebird'), FB + 'api/api9f.sql'), (script('firebird'), FB + 'udf/udf.sql')]),
    ('sql-firebird-fbdoc', 'heldout', 140,
     'Debian package firebird3.0-doc 3.0.11.33637.ds4-2+deb12u1: the example statements of '
     'usr/share/doc/firebird3.0-common-doc/doc/sql.extensions/README.* and doc/README.*',
     [(readme_examples, 'firebird3.0-doc/usr/share/doc/firebird3.0-common-doc/doc/sql.extensions/README*'),
      (readme_examples, 'firebird3.0-doc/usr/share/doc/firebird3.0-common-doc/doc/README*')]),
    ('sql-firebird-fbserver', 'heldout', 40,
     'Debian package firebird3.0-server 3.0.11.33637.ds4-2+deb12u1: usr/share/firebird/3.0/security.sql',
     [(script('firebird'), 'firebird3.0-server/usr/share/firebird/3.0/security.sql')]),
    ('sql-mysql-mariadbtest', 'heldout', 160,
     'Debian package mariadb-test-data 1:10.11.19-0+deb12u1: the SQL statements of '
     'usr/share/mysql/mysql-test/main/*.test (mysqltest commands left out)',
     [(mysqltest, 'mariadb-test-data/usr/share/mysql/mysql-test/main/*.test')]),
    ('sql-mysql-mariadbcore', 'design', 120,
     'Debian package mariadb-server-core 1:10.11.19-0+deb12u1: usr/share/mysql/mysql_system_tables.sql, '
     'mysql_system_tables_data.sql, mysql_performance_tables.sql, mysql_sys_schema.sql, mysql_test_db.sql',
     [(script('mysql'), 'mariadb-server-core/usr/share/mysql/mysql_system_tables*.sql'),
      (script('mysql'), 'mariadb-server-core/usr/share/mysql/mysql_performance_tables.sql'),
      (script('mysql'), 'mariadb-server-core/usr/share/mysql/mysql_sys_schema.sql'),
      (script('mysql'), 'mariadb-server-core/usr/share/mysql/mysql_test_db.sql')]),
    ('sql-sqlite-sqlitedoc', 'design', 130,
     'Debian package sqlite3-doc 3.40.1-2+deb12u2: example statements in the HTML manual, usr/share/doc/sqlite3/**/*.html',
     [(html_examples('sqlite'), 'sqlite3-doc/usr/share/doc/**/*.html')]),
    ('sql-sqlite-pdns', 'heldout', 60,
     'Debian package pdns-backend-sqlite3 4.7.3-2: usr/share/pdns-backend-sqlite3/schema/*.sqlite3.sql',
     [(script('sqlite'), 'pdns-backend-sqlite3/usr/share/pdns-backend-sqlite3/schema/*.sql')]),
    ('sql-sqlite-fail2ban', 'design', 40,
     'Debian package fail2ban 1.0.2-2: the statements written whole in usr/lib/python3/dist-packages/fail2ban/server/database.py (SQLite)',
     [(py_sql, 'fail2ban/usr/lib/python3/dist-packages/fail2ban/server/database.py')]),
    ('sql-sqlite-django', 'design', 40,
     'Debian package python3-django 3:3.2.25-0+deb12u7: the statements written whole in '
     'usr/lib/python3/dist-packages/django/db/backends/sqlite3/*.py (SQLite)',
     [(py_sql, 'python3-django/usr/lib/python3/dist-packages/django/db/backends/sqlite3/*.py')]),
    ('sql-sqlite-pydoc', 'heldout', 70,
     'Debian package python3.11-doc 3.11.2-6+deb12u9: the SQL passed to execute() in the examples of '
     'usr/share/doc/python3.11/html/library/sqlite3.html and the other pages of the manual',
     [(py_doc_sql, 'python3.11-doc/usr/share/doc/python3.11/html/**/*.html')]),
    ('sql-tsql-sqlalchemy', 'heldout', 40,
     'Debian package python3-sqlalchemy 1.4.46+ds1-1: the statements written whole in '
     'usr/lib/python3/dist-packages/sqlalchemy/dialects/mssql/*.py (SQL Server)',
     [(py_sql, 'python3-sqlalchemy/usr/lib/python3/dist-packages/sqlalchemy/dialects/mssql/*.py')]),
    ('sql-oracle-sqlalchemy', 'heldout', 40,
     'Debian package python3-sqlalchemy 1.4.46+ds1-1: the statements written whole in '
     'usr/lib/python3/dist-packages/sqlalchemy/dialects/oracle/*.py (Oracle)',
     [(py_sql, 'python3-sqlalchemy/usr/lib/python3/dist-packages/sqlalchemy/dialects/oracle/*.py')]),
    ('sql-oracle-ora2pg', 'design', 90,
     'Debian package ora2pg 23.2-1: the Oracle dictionary queries written whole in usr/share/perl5/Ora2Pg/Oracle.pm and '
     'usr/share/perl5/Ora2Pg.pm (Perl string literals, no interpolated piece)',
     [(perl_sql, 'ora2pg/usr/share/perl5/Ora2Pg/Oracle.pm'), (perl_sql, 'ora2pg/usr/share/perl5/Ora2Pg.pm')]),
    ('sql-postgres-pgext', 'design', 140,
     'Debian package postgresql-15 15.18-0+deb12u1 (installed): extension scripts '
     'usr/share/postgresql/15/extension/*.sql (psql \\echo guards left out)',
     [(script('postgres'), PG + '*.sql')]),
    ('sql-postgres-orafce', 'heldout', 120,
     'Debian package postgresql-15-orafce 4.1.1-1: usr/share/postgresql/15/extension/orafce*.sql',
     [(script('postgres'), 'postgresql-15-orafce/usr/share/postgresql/15/extension/orafce*.sql')]),
    ('sql-tsql-ejabberd', 'design', 60,
     'Debian package ejabberd 23.01-1: usr/share/ejabberd/sql/mssql.sql (SQL Server schema)',
     [(script('tsql'), 'ejabberd/usr/share/ejabberd/sql/mssql.sql')]),
    ('sql-tsql-freeradius', 'design', 40,
     'Debian package freeradius-config 3.2.1+dfsg-4+deb12u1: etc/freeradius/3.0/mods-config/sql/*/mssql/*.sql (SQL Server schemas and procedures)',
     [(script('tsql'), 'freeradius-config/etc/freeradius/3.0/mods-config/sql/*/mssql/*.sql')]),
    ('sql-oracle-freeradius', 'design', 40,
     'Debian package freeradius-config 3.2.1+dfsg-4+deb12u1: etc/freeradius/3.0/mods-config/sql/*/oracle/*.sql (Oracle schemas and PL/SQL)',
     [(script('oracle'), 'freeradius-config/etc/freeradius/3.0/mods-config/sql/*/oracle/*.sql')]),
    ('sql-all-quartz', 'heldout', 0,
     'Debian package libquartz2-java 2.3.2-4: org/quartz/impl/jdbcjobstore/tables_*.sql inside usr/share/java/quartz2.jar',
     []),
]

QUARTZ = [('db2', 'tables_db2*.sql', 'db2', ';'), ('oracle', 'tables_oracle.sql', 'oracle', ';'),
          ('tsql', 'tables_sqlServer.sql', 'tsql', ';'), ('firebird', 'tables_firebird.sql', 'firebird', ';'),
          ('postgres', 'tables_postgres.sql', 'postgres', ';'), ('mysql', 'tables_mysql_innodb.sql', 'mysql', ';')]


def pick(items, cap, seed, one_line_share=0.45):
    """Unique items in a fixed random order, no kind (two leading words) over a fifth of them,
    one-line statements given their share first."""
    seen, uniq = set(), []
    for s in items:
        k = re.sub(r'\s+', ' ', s.lower())
        if k in seen:
            continue
        seen.add(k)
        uniq.append(s)
    uniq.sort(key=lambda s: sqlsplit.h(seed + s))
    per, out = collections.Counter(), []
    ones = [s for s in uniq if '\n' not in s]
    many = [s for s in uniq if '\n' in s]

    def take(group, limit):
        for s in group:
            if len(out) >= limit:
                return
            g = ' '.join(w.split('(')[0] for w in s.lower().split()[:2])
            if s not in out and per[g] < max(4, cap // 5):
                per[g] += 1
                out.append(s)
    take(ones, int(cap * one_line_share))
    take(many, cap)
    take(ones, cap)
    return out


def write(half, name, header, items):
    os.makedirs(os.path.join(OUT, half), exist_ok=True)
    with open(os.path.join(OUT, half, name + '.txt'), 'w') as f:
        f.write('## Source: ' + header + '.\n')
        f.write('## One item per statement (or T-SQL batch, Oracle block, Firebird SET TERM region), '
                'as written there with its terminator.\n')
        for s in items:
            f.write('===\n' + s + '\n')


def main():
    summary = []
    for name, half, cap, header, parts in SOURCES:
        items = []
        for fn, pattern in parts:
            for p in files(pattern):
                if not oldcorpus.keep_path(p, half):
                    continue  # the older corpus has this page in the other half
                try:
                    items += [s for s in fn(p) if acceptable(s)]
                except Exception as e:  # a file the extractor cannot read is left out
                    print('skip', p, e, file=sys.stderr)
        if not parts:
            continue
        chosen = pick(items, cap, name)
        write(half, name, header, chosen)
        summary.append((name, half, len(items), len(chosen), sum('\n' not in s for s in chosen)))
    for d, pattern, dialect, delim in QUARTZ:
        items = []
        for p in files(QZ + pattern):
            items += [s for s in sqlsplit.statements(read(p), dialect, delim=delim) if acceptable(s)]
        chosen = pick(items, 40, 'quartz' + d)
        write('heldout', 'sql-%s-quartz' % d,
              'Debian package libquartz2-java 2.3.2-4: org/quartz/impl/jdbcjobstore/%s inside usr/share/java/quartz2.jar' % pattern,
              chosen)
        summary.append(('sql-%s-quartz' % d, 'heldout', len(items), len(chosen), sum('\n' not in s for s in chosen)))
    for s in summary:
        print('%-28s %-8s found %5d kept %4d one-line %4d' % s)


if __name__ == '__main__':
    main()
