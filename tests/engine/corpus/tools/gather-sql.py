#!/usr/bin/env python3
"""Regenerates the sql-*.txt corpus files that come from Debian packages.

    mkdir debs && cd debs && apt-get download bacula-director-pgsql digikam-data ejabberd cacti \
        icinga2-ido-pgsql wordpress zabbix-frontend-php freeradius-config roundcube-core zoneminder \
        phpmyadmin gnumed-server postfixadmin adminer mediawiki python3-pgspecial pg-activity \
        request-tracker5 check-postgres pdns-backend-pgsql \
        davical gramps fail2ban sympa kamailio-postgres-modules gajim bucardo python3-django
    for f in *.deb; do mkdir -p x/${f%%_*}; dpkg-deb -x $f x/${f%%_*}; done
    gather-sql.py debs/x OUTDIR

The versions named in the corpus headers are Debian 12's of the day the corpus was made; a
later version gives somewhat different statements. sql-miniflux, sql-ezbob and sql-bitwarden
were copied by hand from the public repositories their headers name.
"""
import glob, gzip, hashlib, html, os, re, sys, collections

X = sys.argv[1]
OUT = sys.argv[2]

def read(p):
    with open(p, 'rb') as f:
        b = f.read()
    if p.endswith('.gz'):
        b = gzip.decompress(b)
    return b.decode('utf-8', 'replace').replace('\r\n', '\n')

LINE_CMD = re.compile(r'[ \t]*(DELIMITER[ \t]+(\S+)|GO)[ \t]*(\n|$)', re.I)
DOLLAR = re.compile(r'\$[A-Za-z_]*\$')

def split_sql(text):
    """Splits a script at ; (or a custom DELIMITER) outside quotes and comments, and at GO lines."""
    out, cur, i, n = [], [], 0, len(text)
    delim = ';'
    line_start = True
    while i < n:
        if line_start:
            m = LINE_CMD.match(text, i)
            if m:
                if m.group(2):
                    delim = m.group(2)
                out.append(''.join(cur)); cur = []
                i = m.end(); line_start = True; continue
            if text[i] == '\\' :  # psql meta command
                j = text.find('\n', i)
                j = n if j < 0 else j + 1
                i = j; continue
        c = text[i]
        line_start = False
        if text.startswith('--', i) or c == '#' and (i == 0 or text[i-1] == '\n'):
            j = text.find('\n', i); j = n if j < 0 else j
            cur.append(text[i:j]); i = j; continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2); j = n if j < 0 else j + 2
            cur.append(text[i:j]); i = j; continue
        if c in '\'"`':
            j = i + 1
            while j < n:
                if text[j] == '\\' and c != '"':
                    j += 2; continue
                if text[j] == c:
                    if j + 1 < n and text[j+1] == c:
                        j += 2; continue
                    break
                j += 1
            cur.append(text[i:j+1]); i = j + 1; continue
        m = DOLLAR.match(text, i) if c == '$' else None
        if m:
            tag = m.group(0)
            j = text.find(tag, i + len(tag)); j = n if j < 0 else j + len(tag)
            cur.append(text[i:j]); i = j; continue
        if text.startswith(delim, i):
            out.append(''.join(cur)); cur = []; i += len(delim); continue
        if c == '\n':
            line_start = True
        cur.append(c); i += 1
    out.append(''.join(cur))
    return out

SKIP = re.compile(r'^(begin|commit|rollback|start\s+transaction|use\s|go$|end$|end\s|prepare\s+\w+\s+from|execute\s+\w+$|deallocate|'
                  r'lock\s+tables|unlock\s+tables|flush\s|vacuum|analyze\s|\\)', re.I)

def clean(stmt):
    lines = stmt.replace('\t', '    ').split('\n')
    # Drop leading blank and comment lines: a developer copies the statement itself.
    while lines:
        s = lines[0].strip()
        if not s or s.startswith('--') or s.startswith('#'):
            lines.pop(0); continue
        if s.startswith('/*'):
            rest = '\n'.join(lines)
            k = rest.find('*/')
            if k < 0:
                return ''
            lines = rest[k+2:].split('\n'); continue
        break
    while lines and not lines[-1].strip():
        lines.pop()
    s = '\n'.join(l.rstrip() for l in lines)
    # common indentation off
    ind = [len(l) - len(l.lstrip()) for l in s.split('\n')[1:] if l.strip()]
    return s.strip()

def keep(s):
    if len(s) < 12 or len(s.split()) < 3:
        return False
    if SKIP.match(s):
        return False
    first = s.split()[0].lower()
    if first == 'set' and 'select' not in s.lower():
        return False
    if first not in ('select', 'insert', 'update', 'delete', 'create', 'alter', 'drop', 'with', 'replace',
                     'set', 'truncate', 'merge', 'if', 'declare', '(select', 'exec',
                     'execute', 'call', 'rename', 'upsert'):
        return False
    return True

def statements_of_script(text):
    return [c for c in (clean(s) for s in split_sql(text)) if keep(c)]

STATEMENT = re.compile(r'^(select\s.+\sfrom\s+\S+|select\s+[\w.]+\(|select\s.*@@|'
    r'insert\s+(ignore\s+)?into\s+\S+.*\b(values|select|set)\b|update\s+\S+\s+set\s+\S|delete\s+from\s+\S+|replace\s+into\s|'
    r'create\s+(or\s+replace\s+)?(temporary\s+|unique\s+|fulltext\s+)?(table|index|view|trigger|procedure|function|sequence|database|schema)\s+\S|'
    r'alter\s+(table|database|user|view|sequence)\s+\S|drop\s+(table|index|view|trigger|procedure|function|sequence|database)\s|'
    r'truncate\s|with\s)', re.S)
PHP_LIT = re.compile(r'"((?:[^"\\]|\\.)*)"|\'((?:[^\'\\]|\\.)*)\'', re.S)
SQL_START = re.compile(r'^\s*(SELECT|INSERT|UPDATE|DELETE|REPLACE|CREATE|ALTER|DROP)\s', re.I)

TRIPLE = re.compile(r'(?:"""(.*?)"""|\'\'\'(.*?)\'\'\')', re.S)
PERL_Q = re.compile(r'\bqq?\{([^{}]*)\}', re.S)

def literals_of_code(text):
    out = []
    bodies = []
    for m in TRIPLE.finditer(text):
        bodies.append((m.group(1) if m.group(1) is not None else m.group(2), ''))
    text2 = TRIPLE.sub('', text)
    for m in PERL_Q.finditer(text2):
        bodies.append((m.group(1), ''))
    text2 = PERL_Q.sub('', text2)
    for m in PHP_LIT.finditer(text2):
        q = '"' if m.group(1) is not None else "'"
        after = text2[m.end():m.end()+3].lstrip()
        if after.startswith('.'):
            continue  # only a part of the statement; the rest is code
        bodies.append((m.group(1) if m.group(1) is not None else m.group(2), q))
    for body, q in bodies:
        if body is None or not SQL_START.match(body):
            continue
        if q:
            body = body.replace('\\' + q, q)
        s = clean(body)
        low = s.lower()
        if re.search(r'[.?!:]$|\.\.\.|\b(the|your|these|this|you|please|will|would|are|is being)\b', low):
            continue  # a message to the user that starts with an SQL word
        if not STATEMENT.match(low) or re.search(r'(\bfrom|,|\()\s*$', low):
            continue  # a message to the user, or a piece of a statement that code completes
        first = low.split()[0] if low.split() else ''
        whole = {'select': r'\bfrom\b|\(|@@', 'update': r'\bset\b', 'delete': r'\bfrom\b', 'insert': r'\binto\b|\bvalues\b',
                 'replace': r'\binto\b'}
        if first in whole and not re.search(whole[first], low):
            continue  # a piece of a statement that code completes
        if keep(s) and len(s) >= 25:
            out.append(s)
    return out

def digikam(path):
    t = read(path)
    out = []
    for m in re.finditer(r'<statement mode="(\w+)">(.*?)</statement>', t, re.S):
        s = html.unescape(m.group(2))
        for part in statements_of_script(s):
            out.append(part)
    return out

def radius_conf(path):
    t = read(path)
    out = []
    for m in re.finditer(r'^\s*\w+\s*=\s*"((?:[^"\\]|\\.)*)"', t, re.S | re.M):
        s = m.group(1)
        s = re.sub(r'[ \t]*\\\n', '\n', s)
        s = clean(s.replace('\\"', '"'))
        if keep(s):
            out.append(s)
    return out

def pick(items, cap, seed):
    """Unique items, spread over their leading two words, at most cap."""
    seen, uniq = set(), []
    for s in items:
        k = re.sub(r'\s+', ' ', s.lower())
        if k in seen:
            continue
        seen.add(k); uniq.append(s)
    # A uniform sample, with no kind of statement (its two leading words) over 25 % of it.
    uniq.sort(key=lambda s: hashlib.md5((seed + s).encode()).hexdigest())
    per, out = collections.Counter(), []
    for s in uniq:
        g = ' '.join(w.split('(')[0] for w in s.lower().split()[:2])
        if per[g] < max(3, cap * 25 // 100) and len(out) < cap:
            per[g] += 1
            out.append(s)
    return out

def files(pattern):
    return sorted(glob.glob(os.path.join(X, pattern), recursive=True))

SOURCES = {
    # name: (half, description, list of (kind, glob))
    'bacula': ('design', 'Debian package bacula-director-pgsql 9.6.7-7 (Bacula backup catalogue, PostgreSQL): dbconfig-common install and upgrade scripts',
               [('script', 'bacula-director-pgsql/usr/share/dbconfig-common/data/**/*'), ('shell', 'bacula-director-pgsql/usr/share/bacula-director/*_tables')]),
    'digikam': ('design', 'Debian package digikam-data 4:7.9.0-1 (digiKam photo manager): usr/share/digikam/database/dbconfig.xml, SQLite and MySQL statements',
                [('digikam', 'digikam-data/usr/share/digikam/database/dbconfig.xml')]),
    'ejabberd': ('design', 'Debian package ejabberd 23.01-1 (XMPP server): usr/share/ejabberd/sql/*.sql, MySQL, PostgreSQL, SQLite and SQL Server schemas',
                 [('script', 'ejabberd/usr/share/ejabberd/sql/*.sql')]),
    'cacti': ('design', 'Debian package cacti 1.2.24+ds1-1+deb12u5 (network graphing): SQL literals in usr/share/cacti/site/**/*.php and conf_templates/cacti.sql, MySQL',
              [('code', 'cacti/usr/share/cacti/**/*.php'), ('script', 'cacti/usr/share/cacti/conf_templates/cacti.sql')]),
    'icinga2': ('design', 'Debian package icinga2-ido-pgsql 2.13.6-2+deb12u2 (monitoring data output): schema/pgsql.sql and schema/upgrade/*.sql, PostgreSQL',
                [('script', 'icinga2-ido-pgsql/usr/share/icinga2-ido-pgsql/schema/**/*.sql')]),
    'wordpress': ('design', 'Debian package wordpress 6.1.9+dfsg1-0+deb12u1 (web publishing): SQL literals in usr/share/wordpress/**/*.php, MySQL',
                  [('code', 'wordpress/usr/share/wordpress/**/*.php')]),
    'zabbix': ('design', 'Debian package zabbix-frontend-php 1:6.0.14+dfsg-1 (monitoring web front end): SQL literals in usr/share/zabbix/**/*.php, MySQL and PostgreSQL',
               [('code', 'zabbix-frontend-php/usr/share/zabbix/**/*.php')]),
    'adminer': ('heldout', 'Debian package adminer 4.8.1-1 (database administration in one PHP file): SQL literals in usr/share/adminer/**/*.php, MySQL, PostgreSQL, SQLite, SQL Server, Oracle',
                [('code', 'adminer/usr/share/adminer/**/*.php')]),
    'mediawiki': ('heldout', 'Debian package mediawiki 1:1.39.17-1+deb12u2 (wiki engine): usr/share/mediawiki/**/*.sql and SQL literals in its PHP code, MySQL, PostgreSQL, SQLite',
                  [('script', 'mediawiki/usr/share/mediawiki/**/*.sql'), ('code', 'mediawiki/usr/share/mediawiki/includes/**/*.php'), ('code', 'mediawiki/usr/share/mediawiki/maintenance/**/*.php')]),
    'pgspecial': ('heldout', 'Debian package python3-pgspecial 2.0.1-2 (psql backslash commands for pgcli): SQL literals in pgspecial/*.py, PostgreSQL',
                  [('code', 'python3-pgspecial/usr/lib/python3/dist-packages/pgspecial/**/*.py')]),
    'pgactivity': ('heldout', 'Debian package pg-activity 3.0.3-1 (PostgreSQL activity monitor): pgactivity/queries/*.sql, PostgreSQL',
                   [('script', 'pg-activity/**/*.sql')]),
    'rt': ('heldout', 'Debian package request-tracker5 5.0.3+dfsg-3~deb12u7 (ticket tracker): etc/schema.* and etc/upgrade/*/schema.*, and SQL literals in its Perl modules, MySQL, PostgreSQL, SQLite, Oracle',
           [('script', 'request-tracker5/usr/share/request-tracker5/etc/**/schema.*'), ('code', 'request-tracker5/usr/share/request-tracker5/lib/**/*.pm')]),
    'checkpostgres': ('heldout', 'Debian package check-postgres 2.25.0-5 (monitoring checks): SQL literals in usr/bin/check_postgres (Perl), PostgreSQL',
                      [('code', 'check-postgres/usr/bin/check_postgres')]),
    'pdns': ('heldout', 'Debian package pdns-backend-pgsql 4.7.3-2 (DNS server back end): schema/*.sql, PostgreSQL',
             [('script', 'pdns-backend-pgsql/usr/share/pdns-backend-pgsql/schema/*.sql')]),
    'freeradius': ('design', 'Debian package freeradius-config 3.2.1+dfsg-4+deb12u1 (RADIUS server): mods-config/sql/**/queries.conf and *.sql, MySQL, PostgreSQL, SQLite, SQL Server, Oracle',
                   [('radius', 'freeradius-config/etc/freeradius/3.0/mods-config/sql/**/queries.conf'), ('script', 'freeradius-config/etc/freeradius/3.0/mods-config/sql/**/*.sql')]),
    'roundcube': ('design', 'Debian package roundcube-core 1.6.5+dfsg-1+deb12u14 (webmail): usr/share/roundcube/SQL/**/*.sql and SQL literals in program/lib/Roundcube/*.php',
                  [('script', 'roundcube-core/usr/share/roundcube/SQL/**/*.sql'), ('code', 'roundcube-core/usr/share/roundcube/program/**/*.php')]),
    'zoneminder': ('design', 'Debian package zoneminder 1.36.33+dfsg1-1 (video surveillance): usr/share/zoneminder/db/*.sql and SQL literals in www/**/*.php, MySQL',
                   [('script', 'zoneminder/usr/share/zoneminder/db/*.sql'), ('code', 'zoneminder/usr/share/zoneminder/www/**/*.php')]),
    'phpmyadmin': ('design', 'Debian package phpmyadmin 4:5.2.1+dfsg-1+deb12u1: usr/share/phpmyadmin/sql/*.sql and SQL literals in libraries/classes/**/*.php, MySQL',
                   [('script', 'phpmyadmin/usr/share/phpmyadmin/sql/*.sql'), ('code', 'phpmyadmin/usr/share/phpmyadmin/libraries/classes/**/*.php')]),
    'gnumed': ('design', 'Debian package gnumed-server 22.19-1 (medical practice records): var/lib/gnumed/server/sql/**/*.sql, PostgreSQL',
               [('script', 'gnumed-server/var/lib/gnumed/server/sql/**/*.sql')]),
    'postfixadmin': ('design', 'Debian package postfixadmin 3.3.13-1+deb12u1 (mail domain administration): SQL literals in usr/share/postfixadmin/**/*.php',
                     [('code', 'postfixadmin/usr/share/postfixadmin/**/*.php')]),
    'davical': ('design', 'Debian package davical 1.1.12-2 (CalDAV and CardDAV server): usr/share/davical/dba/**/*.sql and SQL literals in its PHP code, PostgreSQL',
                [('script', 'davical/usr/share/davical/dba/**/*.sql'), ('code', 'davical/usr/share/davical/**/*.php')]),
    'gramps': ('design', 'Debian package gramps 5.1.5-1 (genealogy): SQL literals in gramps/**/*.py, SQLite and PostgreSQL',
               [('code', 'gramps/usr/lib/python3/dist-packages/gramps/**/*.py')]),
    'fail2ban': ('design', 'Debian package fail2ban 1.0.2-2 (intrusion prevention): SQL literals in fail2ban/**/*.py, SQLite',
                 [('code', 'fail2ban/usr/lib/python3/dist-packages/fail2ban/**/*.py')]),
    'sympa': ('design', 'Debian package sympa 6.2.70~dfsg-2+deb12u2 (mailing list manager): SQL literals in usr/share/sympa/lib/**/*.pm (Perl), MySQL, PostgreSQL, SQLite, Oracle',
              [('code', 'sympa/usr/share/sympa/lib/**/*.pm')]),
    'kamailio': ('design', 'Debian package kamailio-postgres-modules 5.6.3-2 (SIP server): usr/share/kamailio/postgres/*.sql, PostgreSQL',
                 [('script', 'kamailio-postgres-modules/usr/share/kamailio/postgres/*.sql')]),
    'gajim': ('design', 'Debian package gajim 1.7.3-2 (XMPP client): SQL literals in gajim/**/*.py, SQLite',
              [('code', 'gajim/usr/lib/python3/dist-packages/gajim/**/*.py')]),
    'bucardo': ('design', 'Debian package bucardo 5.6.0-4 (PostgreSQL replication): usr/share/bucardo/bucardo.schema and SQL literals in usr/bin/bucardo and Bucardo.pm (Perl), PostgreSQL',
                [('script', 'bucardo/usr/share/bucardo/bucardo.schema'), ('code', 'bucardo/usr/bin/bucardo'), ('code', 'bucardo/usr/share/perl5/Bucardo.pm')]),
    'django': ('design', 'Debian package python3-django 3:3.2.25-0+deb12u7 (web framework): SQL literals in django/**/*.py, PostgreSQL, MySQL, SQLite, Oracle',
               [('code', 'python3-django/usr/lib/python3/dist-packages/django/**/*.py')]),
}

CAP = 110
total = collections.Counter()
for name, (half, desc, parts) in SOURCES.items():
    items, code_items = [], []
    for kind, pattern in parts:
        for p in files(pattern):
            if not os.path.isfile(p):
                continue
            try:
                t = read(p)
            except Exception:
                continue
            if kind == 'script':
                items += statements_of_script(t)
            elif kind == 'shell':
                m = re.findall(r'<<\s*END-OF-DATA\n(.*?)\nEND-OF-DATA', t, re.S)
                for block in m:
                    items += statements_of_script(block)
            elif kind == 'code':
                code_items += literals_of_code(t)
            elif kind == 'digikam':
                code_items += digikam(p)
            elif kind == 'radius':
                code_items += radius_conf(p)
    if code_items:
        chosen = pick(code_items, 80, name)
        chosen += pick(items, CAP - len(chosen), name)
    else:
        chosen = pick(items, 60, name)
    os.makedirs(os.path.join(OUT, half), exist_ok=True)
    with open(os.path.join(OUT, half, 'sql-' + name + '.txt'), 'w') as f:
        f.write('## Source: ' + desc + '.\n')
        f.write('## Statements as written there, leading comments dropped; one item per statement.\n')
        for s in chosen:
            assert '\n===\n' not in '\n' + s + '\n'
            f.write('===\n' + s + '\n')
    print(name, half, len(items), '->', len(chosen))
    total[half] += len(chosen)
print(total)
