#!/usr/bin/env python3
"""Regenerates the text-*.txt files of the clipboard corpus that come from Debian packages.

    (the same debs/x as gather_sql.py, with the packages of debian-packages.txt, and for Java:)
    mkdir -p debs/x/openjdk-17-source/src && cd debs/x/openjdk-17-source/src
    unzip -q ../usr/lib/jvm/openjdk-17/lib/src.zip 'java.base/java/util/*' 'java.base/java/time/*'
    python3 tools/gather_text.py debs/x OUTDIR [FILE-NAME ...]

Needs man-db and gettext (msgunfmt).
Files under /usr are those of packages installed on the Debian 12 machine the corpus was made
on (named with their versions in the headers). Python 3, standard library only; not part of
`make test`. Items are drawn in a fixed random order; another version gives similar items.
"""
import glob
import gzip
import html
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sqlsplit  # noqa: E402
import oldcorpus  # noqa: E402

X = sys.argv[1] if len(sys.argv) > 1 else 'debs/x'
OUT = sys.argv[2] if len(sys.argv) > 2 else '.'
UNWANTED = re.compile(r'\bspec(s|ification|ifications)?\b', re.I)


def read(p):
    with open(p, 'rb') as f:
        b = f.read()
    if p.endswith('.gz'):
        b = gzip.decompress(b)
    return b.decode('utf-8', 'replace').replace('\r\n', '\n')


def files(pattern):
    base = '' if pattern.startswith('/') else X
    return sorted(p for p in glob.glob(os.path.join(base, pattern), recursive=True)
                  if os.path.isfile(p) and not os.path.islink(p))


def clean(s):
    s = '\n'.join(l.rstrip() for l in s.replace('\t', '    ').split('\n')).strip('\n')
    if not s.strip() or UNWANTED.search(s) or re.search(r'^===$', s, re.M) or s.startswith('## '):
        return ''
    return s


# ---- extractors ---------------------------------------------------------------------------

def paragraphs(text, lo=40, hi=1200):
    out = []
    for p in re.split(r'\n[ \t]*\n', text):
        p = sqlsplit.dedent('\n'.join(l.rstrip() for l in p.split('\n')).strip('\n'))
        if lo <= len(p) <= hi and len(p.split()) >= 6:
            out.append(p)
    return out


TAGS = re.compile(r'<[^>]+>')


def html_paras(tag='p', lo=60, hi=1200):
    rx = re.compile(r'<%s\b[^>]*>(.*?)</%s>' % (tag, tag), re.S | re.I)

    def f(path):
        out = []
        for m in rx.finditer(read(path)):
            t = html.unescape(TAGS.sub('', m.group(1)))
            t = re.sub(r'[ \t]*\n[ \t]*', ' ', t).strip()
            t = re.sub(r' {2,}', ' ', t)
            if lo <= len(t) <= hi and len(t.split()) >= 8 and not t.startswith(('http', '/', 'Title is')):
                out.append(t)
        return out
    return f


def text_paras(path):
    return [p for p in paragraphs(read(path)) if not re.search(r'^\s*[-=*]{4,}\s*$', p, re.M)]


STATEMENT_HEAD = re.compile(r'(select|insert|update|delete|create|alter|recreate|drop|with|merge|execute|declare|'
                            r'begin|set|grant|revoke|commit|rollback|savepoint|connect)\b', re.I)
PROSE_WORD = re.compile(r'\b(the|this|that|is|are|it|it\'s|will|can|should|must|you|we|which|when)\b', re.I)


def statement(p):
    """A paragraph of a manual that is a statement, or a piece of one, and nothing else: SQL
    (the statement tool takes the manual's examples), not text about it. A paragraph that
    names a statement in a sentence ("CREATE GLOBAL TEMPORARY TABLE - usual DDL statement
    and ...") or shows its syntax (<...>, [...], ::=) stays text."""
    if not STATEMENT_HEAD.match(p) or re.search(r'<\w[^>]*>|\[|\{|::=|\.\.\.', p):
        return False
    if p.rstrip().endswith(':') or not re.search(r'[;(=*,]', p):
        return False  # a heading ("Connect via TCP using ...:") or a list of words
    code = re.sub(r"'[^']*'|\"[^\"]*\"", '', sqlsplit.strip_comments(p))
    return not PROSE_WORD.search(code)


def text_paras_no_statements(path):
    return [p for p in text_paras(path) if not statement(p)]


def gitlog(path):
    """Commit messages of an upstream changelog written by git log."""
    out = []
    for e in re.split(r'\ncommit [0-9a-f]{40}[^\n]*\n', '\n' + read(path)):
        m = re.search(r'\n\n((?:    [^\n]*\n|\n)+)', e + '\n')
        if not m or '\nMerge:' in e[:200]:
            continue
        msg = sqlsplit.dedent(m.group(1)).strip('\n')
        msg = '\n'.join(l for l in msg.split('\n') if not re.match(r'(Signed-off-by|Reviewed-by|Acked-by|Cc|Change-Id):', l))
        msg = msg.strip('\n')
        if 15 <= len(msg) and msg.count('\n') <= 14 and not msg.startswith('Merge '):
            out.append(msg)
    return out


def log_excerpts(path):
    """Runs of one to four consecutive log lines; annotation lines of the test data left out."""
    lines = [l for l in read(path).split('\n') if l.strip() and not l.startswith('#')]
    out, i = [], 0
    while i < len(lines):
        k = 1 + sqlsplit.h(path + str(i)) % 4
        chunk = '\n'.join(lines[i:i + k])
        if len(chunk) <= 1500:
            out.append(chunk)
        i += k
    return out


def tracebacks(path):
    out = []
    for m in re.finditer(r'<pre[^>]*>(.*?)</pre>', read(path), re.S):
        t = html.unescape(TAGS.sub('', m.group(1)))
        k = t.find('Traceback (most recent call last):')
        if k < 0:
            continue
        lines = t[k:].split('\n')
        body = [lines[0]]
        for l in lines[1:]:
            body.append(l)
            if l and not l.startswith(' ') and not l.startswith('Traceback'):
                break  # the exception line ends it
        if len(body) >= 3 and body[1].startswith('  File') and re.match(r'[\w.]+(Error|Exception|Warning|Interrupt|Exit)\b', body[-1]):
            out.append('\n'.join(body))
    return out


def result_errors(path):
    """The error lines a MariaDB client prints, as the test results record them."""
    return [l for l in read(path).split('\n') if re.match(r'ERROR (HY|[0-9A-Z]{5})\w*: \S', l)]


def whole_file(max_lines=45):
    def f(path):
        t = read(path).strip('\n')
        if t.count('\n') < max_lines:
            return [t]
        return ['\n'.join(t.split('\n')[:max_lines])]
    return f


LOG_LINE = re.compile(r'^(DEBUG|INFO|WARNING|ERROR|CRITICAL)[:\s]|^\d{4}-\d\d-\d\d[ T]\d\d:\d\d:\d\d')


def log_pre(path):
    """Log output shown in a manual: preformatted blocks whose lines are mostly log records."""
    out = []
    for m in re.finditer(r'<pre[^>]*>(.*?)</pre>', read(path), re.S):
        t = html.unescape(TAGS.sub('', m.group(1))).strip('\n')
        lines = [l for l in t.split('\n') if l.strip()]
        if lines and sum(bool(LOG_LINE.match(l)) for l in lines) * 4 >= len(lines) * 3 and LOG_LINE.match(lines[0]):
            out.append('\n'.join(lines[:8]))
    return out


BLOCK_START = {
    'go': re.compile(r'^func [^\n]*\{$', re.M),
    'ts': re.compile(r'^(export )?(declare )?(interface|class|function|type|enum) [^\n]*$', re.M),
    'pascal': re.compile(r'^(procedure|function|constructor|destructor) [\w.]+[^\n]*$', re.M | re.I),
    'python': re.compile(r'^(    )?(def|class) \w+[^\n]*:$', re.M),
    'java': re.compile(r'^    (public |protected |private |static |final |synchronized |abstract )+[\w<>\[\], ?]+ \w+\([^)]*\)[^;{]*\{$', re.M),
}
SQL_INSIDE = re.compile(r'\b(SELECT\s+[\w*]|INSERT\s+INTO|UPDATE\s+\w+\s+SET|DELETE\s+FROM|CREATE\s+TABLE)', re.I)


def code_blocks(lang, max_lines=40):
    """Top-level functions, types and methods as a developer copies them, none holding SQL."""
    def f(path):
        t = read(path).replace('\t', '    ')
        out = []
        starts = [m.start() for m in BLOCK_START[lang].finditer(t)]
        for a in starts:
            if lang == 'go':
                e = t.find('\n}\n', a)
                e = -1 if e < 0 else e + 2
            elif lang == 'ts':
                line_end = t.find('\n', a)
                if t[a:line_end].rstrip().endswith(';'):
                    e = line_end
                else:
                    e = t.find('\n}', a)
                    e = -1 if e < 0 else e + 2
            elif lang == 'java':
                e = t.find('\n    }\n', a)
                e = -1 if e < 0 else e + 6
                # with its doc comment, as a developer copies a method
                c = t.rfind('/**', 0, a)
                if c >= 0 and '*/' in t[c:a] and not t[t.find('*/', c) + 2:a].strip():
                    a = t.rfind('\n', 0, c) + 1
            elif lang == 'pascal':
                m = re.compile(r'^end;', re.M | re.I).search(t, a)
                e = -1 if not m else m.end()
            else:
                ind = len(t[a:]) - len(t[a:].lstrip(' '))
                m = re.compile(r'^ {0,%d}\S' % ind, re.M).search(t, t.find('\n', a) + 1)
                e = m.start() if m else len(t)
            if e < 0:
                continue
            s = sqlsplit.dedent(t[a:e].rstrip())
            if 3 <= s.count('\n') + 1 <= max_lines and not SQL_INSIDE.search(s):
                out.append(s)
        # the head of the file: what a unit or module declares and uses
        head = '\n'.join(t.split('\n')[:30]).strip('\n')
        if lang == 'pascal' and re.search(r'^\s*unit \w', t, re.M | re.I) and not SQL_INSIDE.search(t):
            u = re.search(r'^unit [^\n]*$', t, re.M | re.I)
            impl = re.search(r'^implementation\b', t, re.M | re.I)
            if u and impl and t[u.start():impl.end()].count('\n') <= 60:
                out.append(t[u.start():impl.end()].strip())
        elif lang == 'ts' and re.search(r'^import ', head, re.M):
            out.append('\n'.join(l for l in head.split('\n') if l.startswith('import ')))
        return out
    return f


def pascal_unit(path):
    """The head of an Object Pascal unit as a developer copies it: from `unit` on, whole when it
    is short, else cut at the last blank line within 45 lines. Units that hold SQL stay out."""
    t = read(path).replace('\t', '    ')
    if SQL_INSIDE.search(t):
        return []
    m = re.search(r'^unit \w[^\n]*$', t, re.M | re.I)
    if not m:
        return []
    lines = t[m.start():].rstrip('\n').split('\n')
    if len(lines) > 45:
        cut = max((i for i in range(20, 45) if not lines[i].strip()), default=45)
        lines = lines[:cut]
    return ['\n'.join(lines).rstrip()]


def mallard(path):
    out = []
    for m in re.finditer(r'<p>(.*?)</p>', read(path), re.S):
        t = html.unescape(TAGS.sub('', m.group(1)))
        t = re.sub(r'\s+', ' ', t).strip()
        if 50 <= len(t) <= 1000 and len(t.split()) >= 8:
            out.append(t)
    return out


def man_paras(path):
    env = dict(os.environ, MANWIDTH='80', LC_ALL='C.UTF-8')
    try:
        r = subprocess.run(['man', '-l', '-P', 'cat', path], capture_output=True, env=env, timeout=20)
        t = subprocess.run(['col', '-bx'], input=r.stdout, capture_output=True).stdout.decode('utf-8', 'replace')
    except Exception:
        return []
    out = []
    for p in paragraphs(t, 60):
        first = p.split('\n')[0].strip()
        if first.isupper() or re.search(r'\S\(\d\)\s*$', p) or not re.search('[áčďéěíňóřšťúůýž]', p):
            continue  # a heading, the page's foot, or a paragraph left in English
        out.append(p)
    return out


def shell_lines(prompt=r'\$ '):
    rx = re.compile(r'^\s*' + prompt + r'(\S[^\n]*)$', re.M)

    def f(path):
        t = read(path)
        if path.endswith('.html'):
            t = re.sub(r'</?(?!(span|a|em|code|strong|b|i|tt|var|kbd)\b)\w+[^>]*>', '\n', t)
            t = html.unescape(TAGS.sub('', t))
        return [re.sub(r'\s+<\d+>$', '', m.group(1)).rstrip() for m in rx.finditer(t) if 8 <= len(m.group(1)) <= 300]
    return f


SQL_WORDS = re.compile(r'^(Select|Update|Delete|Insert|Create|Drop|Set|Order|Join|Alter|Grant|Show|Execute|Group|Replace|Commit)\b')


def sqlwords(fn):
    """Paragraphs of prose that start with a word SQL uses: the hard cases for a recogniser."""
    def f(path):
        return [p for p in fn(path) if SQL_WORDS.match(p) and not re.search(r'\bFROM\b|\bWHERE\b', p)]
    return f


def no_sqlwords(fn):
    def f(path):
        return [p for p in fn(path) if not SQL_WORDS.match(p)]
    return f


def po_msgstr(path):
    """The Czech strings of a translation catalogue: msgstr texts of a compiled .mo file."""
    try:
        t = subprocess.run(['msgunfmt', path], capture_output=True, timeout=60).stdout.decode('utf-8', 'replace')
    except Exception:
        return []
    out = []
    for m in re.finditer(r'^msgstr(?:\[\d+\])? ((?:"(?:[^"\\]|\\.)*"\n?)+)', t, re.M):
        parts = re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(1))
        s = ''.join(parts).replace('\\n', '\n').replace('\\"', '"').replace('\\t', '    ').replace('\\\\', '\\')
        if len(s) >= 25 and len(s.split()) >= 4 and re.search('[áčďéěíňóřšťúůýž]', s) and 'Project-Id-Version' not in s:
            out.append(s.strip())
    return out


def news_debian(path):
    """Entries of a package's NEWS.Debian: notes to the administrator, signed like a mail."""
    out = []
    for e in re.split(r'\n(?=\S[^\n]*\(\S+\) [^\n]*; urgency=)', '\n' + read(path)):
        m = re.search(r'\n\n(.*?)\n -- ([^\n]+)', e, re.S)
        if not m:
            continue
        body = sqlsplit.dedent(m.group(1)).strip('\n') + '\n\n-- ' + m.group(2)
        if 60 <= len(body) <= 2000:
            out.append(body)
    return out


def news_half(half):
    """NEWS.Debian of installed packages, each package in the half its name's hash gives."""
    pk = sorted(p.split('/')[4] for p in glob.glob('/usr/share/doc/*/NEWS.Debian.gz') if not os.path.islink(os.path.dirname(p)))
    return [p for p in pk if (sqlsplit.h(p) % 2 == 0) == (half == 'design')]


# ---- sources ------------------------------------------------------------------------------

PYDOC = 'python3.11-doc/usr/share/doc/python3.11/html/'
MTR = 'mariadb-test-data/usr/share/mysql/mysql-test/'
SOURCES = [
    ('text-log-fail2ban', 'design', 75,
     'Debian package fail2ban 1.0.2-2: sample logs of many services in '
     'usr/lib/python3/dist-packages/fail2ban/tests/files/logs/* (one to four consecutive lines)',
     [(log_excerpts, 'fail2ban/usr/lib/python3/dist-packages/fail2ban/tests/files/logs/*')]),
    ('text-commit-fontconfig', 'design', 60,
     'Debian package fontconfig 2.14.1-4 (installed): usr/share/doc/fontconfig/changelog.gz, upstream git log (commit messages)',
     [(gitlog, '/usr/share/doc/fontconfig/changelog.gz')]),
    ('text-commit-xz', 'design', 50,
     'Debian package liblzma5 5.4.1-1 (installed): usr/share/doc/liblzma5/changelog.gz, upstream git log (commit messages)',
     [(gitlog, '/usr/share/doc/liblzma5/changelog.gz')]),
    ('text-commit-cairo', 'heldout', 60,
     'Debian package libcairo2 1.16.0-7 (installed): usr/share/doc/libcairo2/changelog.gz, upstream git log (commit messages)',
     [(gitlog, '/usr/share/doc/libcairo2/changelog.gz')]),
    ('text-commit-harfbuzz', 'heldout', 50,
     'Debian package libharfbuzz0b 6.0.0+dfsg-3 (installed): usr/share/doc/libharfbuzz0b/changelog.gz, upstream git log (commit messages)',
     [(gitlog, '/usr/share/doc/libharfbuzz0b/changelog.gz')]),
    ('text-trace-python-pydoc', 'heldout', 25,
     'Debian package python3.11-doc 3.11.2-6+deb12u9: tracebacks shown in usr/share/doc/python3.11/html/**/*.html',
     [(tracebacks, PYDOC + '**/*.html')]),
    ('text-dberror-mariadbtest', 'heldout', 45,
     'Debian package mariadb-test-data 1:10.11.19-0+deb12u1: error lines of the client in '
     'usr/share/mysql/mysql-test/main/*.result',
     [(result_errors, MTR + 'main/*.result')]),
    ('text-dbdoc-sqlitedoc', 'design', 70,
     'Debian package sqlite3-doc 3.40.1-2+deb12u2: paragraphs of the HTML manual usr/share/doc/sqlite3/**/*.html',
     [(no_sqlwords(html_paras()), 'sqlite3-doc/usr/share/doc/**/*.html')]),
    ('text-dbdoc-fbdoc', 'heldout', 70,
     'Debian package firebird3.0-doc 3.0.11.33637.ds4-2+deb12u1: paragraphs of usr/share/doc/firebird3.0-common-doc/doc/**/README*',
     [(text_paras_no_statements, 'firebird3.0-doc/usr/share/doc/firebird3.0-common-doc/doc/**/README*')]),
    ('text-prose-en-gnomehelp', 'design', 70,
     'Debian package gnome-user-docs 43.0-2: paragraphs of usr/share/help/C/gnome-help/*.page',
     [(no_sqlwords(mallard), 'gnome-user-docs/usr/share/help/C/gnome-help/*.page')]),
    ('text-sqlwords-en-gnomehelp', 'design', 60,
     'Debian package gnome-user-docs 43.0-2: paragraphs of usr/share/help/C/gnome-help/*.page that begin with a word SQL uses',
     [(sqlwords(mallard), 'gnome-user-docs/usr/share/help/C/gnome-help/*.page')]),
    ('text-prose-en-lohelp', 'heldout', 70,
     'Debian package libreoffice-help-en-us 4:7.4.7-1+deb12u14: paragraphs of usr/share/libreoffice/help/en-US/text/**/*.html '
     '(Base, the database part, among them)',
     [(no_sqlwords(html_paras()), 'libreoffice-help-en-us/usr/share/libreoffice/help/en-US/text/**/*.html')]),
    ('text-sqlwords-en-lohelp', 'heldout', 60,
     'Debian package libreoffice-help-en-us 4:7.4.7-1+deb12u14: paragraphs of usr/share/libreoffice/help/en-US/text/**/*.html '
     'that begin with a word SQL uses',
     [(sqlwords(html_paras()), 'libreoffice-help-en-us/usr/share/libreoffice/help/en-US/text/**/*.html')]),
    ('text-prose-cs-lohelp', 'design', 90,
     'Debian package libreoffice-help-cs 4:7.4.7-1+deb12u14: Czech paragraphs of usr/share/libreoffice/help/cs/text/**/*.html '
     '(Base, the database part, among them)',
     [(html_paras(), 'libreoffice-help-cs/usr/share/libreoffice/help/cs/text/**/*.html')]),
    ('text-prose-cs-manpages', 'heldout', 90,
     'Debian package manpages-cs 4.18.1-1: Czech man pages usr/share/man/cs/man*/*, rendered by man -l (paragraphs)',
     [(man_paras, 'manpages-cs/usr/share/man/cs/man1/[a-m]*')]),
    ('text-code-go-golang', 'heldout', 60,
     'Debian package golang-1.19-src 1.19.8-2: functions of usr/share/go-1.19/src/{net/http,encoding/json,strings,bufio}/*.go',
     [(code_blocks('go'), 'golang-1.19-src/usr/share/go-1.19/src/net/http/*.go'),
      (code_blocks('go'), 'golang-1.19-src/usr/share/go-1.19/src/encoding/json/*.go'),
      (code_blocks('go'), 'golang-1.19-src/usr/share/go-1.19/src/strings/*.go'),
      (code_blocks('go'), 'golang-1.19-src/usr/share/go-1.19/src/bufio/*.go')]),
    ('text-code-typescript-tslib', 'design', 60,
     'Debian package node-typescript 4.8.4+ds1-2: declarations in usr/share/nodejs/typescript/lib/lib.es20*.d.ts and typescript.d.ts',
     [(code_blocks('ts'), 'node-typescript/usr/share/nodejs/typescript/lib/lib.es20*.d.ts'),
      (code_blocks('ts'), 'node-typescript/usr/share/nodejs/typescript/lib/typescript.d.ts')]),
    ('text-code-delphi-fpc', 'design', 60,
     'Debian package fpc-source-3.2.2 3.2.2+dfsg-20: Object Pascal units (Delphi mode among them) and their routines in '
     'usr/share/fpcsrc/3.2.2/packages/fcl-base/src/*.pp, fcl-json/src/*.pp, rtl-objpas/src/inc/*.pp (none holding SQL)',
     [(code_blocks('pascal'), 'fpc-source-3.2.2/usr/share/fpcsrc/3.2.2/packages/fcl-base/src/*.pp'),
      (code_blocks('pascal'), 'fpc-source-3.2.2/usr/share/fpcsrc/3.2.2/packages/fcl-json/src/*.pp'),
      (code_blocks('pascal'), 'fpc-source-3.2.2/usr/share/fpcsrc/3.2.2/packages/rtl-objpas/src/inc/*.pp')]),
    ('text-unit-delphi-fpc', 'design', 30,
     'Debian package fpc-source-3.2.2 3.2.2+dfsg-20: Object Pascal units of usr/share/fpcsrc/3.2.2/packages/fcl-base/src/*.pp '
     'and fcl-json/src/*.pp, from `unit` on (whole when short, else their first lines; none holding SQL)',
     [(pascal_unit, 'fpc-source-3.2.2/usr/share/fpcsrc/3.2.2/packages/fcl-base/src/*.pp'),
      (pascal_unit, 'fpc-source-3.2.2/usr/share/fpcsrc/3.2.2/packages/fcl-json/src/*.pp')]),
    ('text-unit-delphi-lazarus', 'heldout', 30,
     'Debian package lazarus-src-2.2 2.2.6+dfsg2-2: Object Pascal units of usr/lib/lazarus/2.2.6/lcl/*.pas and '
     'components/lazutils/*.pas, from `unit` on (whole when short, else their first lines; none holding SQL)',
     [(pascal_unit, 'lazarus-src-2.2/usr/lib/lazarus/2.2.6/lcl/*.pas'),
      (pascal_unit, 'lazarus-src-2.2/usr/lib/lazarus/2.2.6/components/lazutils/*.pas')]),
    ('text-code-python-fail2ban', 'design', 50,
     'Debian package fail2ban 1.0.2-2: functions and classes of usr/lib/python3/dist-packages/fail2ban/{client,server}/*.py (none holding SQL)',
     [(code_blocks('python'), 'fail2ban/usr/lib/python3/dist-packages/fail2ban/client/*.py'),
      (code_blocks('python'), 'fail2ban/usr/lib/python3/dist-packages/fail2ban/server/*.py')]),
    ('text-json-qt6', 'design', 30,
     'Debian package qt6-base-dev 6.4.2+dfsg-10 (installed): usr/share/qt6/modules/*.json and usr/lib/x86_64-linux-gnu/metatypes/*.json',
     [(whole_file(), '/usr/share/qt6/modules/*.json')]),
    ('text-json-golang', 'heldout', 25,
     'Debian package golang-1.19-src 1.19.8-2: usr/share/go-1.19/src/**/testdata/*.json',
     [(whole_file(), 'golang-1.19-src/usr/share/go-1.19/src/**/testdata/*.json')]),
    ('text-xml-mime', 'design', 30,
     'Debian package shared-mime-info 2.2-1 (installed): usr/share/mime/application/*.xml, text/*.xml',
     [(whole_file(), '/usr/share/mime/text/*.xml'), (whole_file(), '/usr/share/mime/application/x-*.xml')]),
    ('text-xml-mariadbtest', 'heldout', 25,
     'Debian package mariadb-test-data 1:10.11.19-0+deb12u1: usr/share/mysql/mysql-test/plugin/connect/connect/std_data/*.xml and *.json',
     [(whole_file(), MTR + 'plugin/connect/connect/std_data/*.xml'), (whole_file(), MTR + 'plugin/connect/connect/std_data/*.json')]),
    ('text-yaml-netplan', 'design', 30,
     'Debian package netplan.io 0.106-2+deb12u1: usr/share/doc/netplan/examples/*.yaml',
     [(whole_file(), 'netplan.io/usr/share/doc/netplan*/examples/*.yaml')]),
    ('text-yaml-cloudinit', 'heldout', 30,
     'Debian package cloud-init 22.4.2-1+deb12u4: usr/share/doc/cloud-init/examples/cloud-config-*.txt',
     [(whole_file(), 'cloud-init/usr/share/doc/cloud-init/examples/cloud-config-*.txt')]),
    ('text-shell-gitdoc', 'design', 60,
     'Debian package git-doc 1:2.39.5-0+deb12u3: command lines after a $ prompt in usr/share/doc/git/html/**/*.html',
     [(shell_lines(), 'git-doc/usr/share/doc/git/html/**/*.html')]),
    ('text-shell-debref', 'heldout', 60,
     'Debian package debian-reference-en 2.100: command lines after a $ or # prompt in usr/share/debian-reference/*.en.html',
     [(shell_lines(r'[$#] '), 'debian-reference-en/usr/share/debian-reference/*.html')]),
    ('text-log-pydoc', 'heldout', 40,
     'Debian package python3.11-doc 3.11.2-6+deb12u9: log output shown in usr/share/doc/python3.11/html/**/*.html (logging HOWTO and cookbook)',
     [(log_pre, PYDOC + '**/*.html')]),
    ('text-sqlwords-en-sqlitedoc', 'design', 60,
     'Debian package sqlite3-doc 3.40.1-2+deb12u2: paragraphs of the HTML manual usr/share/doc/sqlite3/**/*.html that begin with a word SQL uses',
     [(sqlwords(html_paras()), 'sqlite3-doc/usr/share/doc/**/*.html')]),
    ('text-json-tsnode', 'heldout', 20,
     'Debian package ts-node 10.9.1+~cs8.8.29-1: usr/share/nodejs/**/package.json and @tsconfig/*/tsconfig.json',
     [(whole_file(), 'ts-node/usr/share/nodejs/**/package.json'), (whole_file(), 'ts-node/usr/share/nodejs/@tsconfig/*/tsconfig.json')]),
    ('text-code-java-openjdk', 'design', 60,
     'Debian package openjdk-17-source 17.0.21.1+2-1~deb12u1: methods of java.base/java/util/*.java and java.base/java/time/*.java in '
     'usr/lib/jvm/openjdk-17/lib/src.zip (none holding SQL)',
     [(code_blocks('java'), 'openjdk-17-source/src/java.base/java/util/*.java'),
      (code_blocks('java'), 'openjdk-17-source/src/java.base/java/time/*.java')]),
    ('text-po-cs-django', 'design', 80,
     'Debian package python3-django 3:3.2.25-0+deb12u7: Czech translation catalogues '
     'usr/lib/python3/dist-packages/django/**/locale/cs/LC_MESSAGES/*.mo (msgstr texts, by msgunfmt)',
     [(po_msgstr, 'python3-django/usr/lib/python3/dist-packages/django/**/locale/cs/LC_MESSAGES/*.mo')]),
    ('text-po-cs-mutt', 'heldout', 60,
     'Debian package mutt 2.2.12-0.1~deb12u2: usr/share/locale/cs/LC_MESSAGES/mutt.mo (msgstr texts, by msgunfmt)',
     [(po_msgstr, 'mutt/usr/share/locale/cs/LC_MESSAGES/*.mo')]),
    ('text-po-cs-nano', 'heldout', 30,
     'Debian package nano 7.2-1+deb12u1: usr/share/locale/cs/LC_MESSAGES/nano.mo (msgstr texts, by msgunfmt)',
     [(po_msgstr, 'nano/usr/share/locale/cs/LC_MESSAGES/*.mo')]),
    ('text-trace-python-djangodoc', 'design', 40,
     'Debian package python-django-doc 3:3.2.25-0+deb12u7: tracebacks shown in usr/share/doc/python-django-doc/html/**/*.html',
     [(tracebacks, 'python-django-doc/usr/share/doc/python-django-doc/html/**/*.html')]),
    ('text-code-delphi-lazarus', 'heldout', 60,
     'Debian package lazarus-src-2.2 2.2.6+dfsg2-2: Object Pascal units and routines of usr/lib/lazarus/2.2.6/lcl/*.pas and '
     'components/lazutils/*.pas (none holding SQL)',
     [(code_blocks('pascal'), 'lazarus-src-2.2/usr/lib/lazarus/2.2.6/lcl/*.pas'),
      (code_blocks('pascal'), 'lazarus-src-2.2/usr/lib/lazarus/2.2.6/components/lazutils/*.pas')]),
    ('text-code-python-stdlib', 'heldout', 50,
     'Debian package libpython3.11-stdlib 3.11.2-6+deb12u6 (installed): functions and classes of usr/lib/python3.11/'
     '{json,argparse,shutil,tarfile,zipfile,configparser,csv}*.py (none holding SQL)',
     [(code_blocks('python'), '/usr/lib/python3.11/json/*.py')] +
     [(code_blocks('python'), '/usr/lib/python3.11/%s.py' % m) for m in
      ('argparse', 'shutil', 'tarfile', 'configparser', 'csv', 'zipfile')]),
    ('text-code-typescript-tsnode', 'heldout', 60,
     'Debian package ts-node 10.9.1+~cs8.8.29-1: declarations in usr/share/nodejs/**/*.d.ts',
     [(code_blocks('ts'), 'ts-node/usr/share/nodejs/**/*.d.ts')]),
]
SOURCES += [
    ('text-mail-newsdebian' + k, half, 60,
     'Debian 12 packages installed here: the entries of usr/share/doc/PACKAGE/NEWS.Debian.gz (notes to the administrator, '
     'signed like a mail) of ' + ', '.join(news_half(half)),
     [(news_debian, '/usr/share/doc/%s/NEWS.Debian.gz' % p) for p in news_half(half)])
    for k, half in (('a', 'design'), ('b', 'heldout'))]


def pick(items, cap, seed):
    seen, uniq = set(), []
    for s in items:
        s = clean(s)
        k = re.sub(r'\s+', ' ', s.lower())
        if not s or k in seen:
            continue
        seen.add(k)
        uniq.append(s)
    uniq.sort(key=lambda s: sqlsplit.h(seed + s))
    return uniq[:cap]


def main():
    only = set(sys.argv[3:])
    for name, half, cap, header, parts in SOURCES:
        if only and name not in only:
            continue
        items = []
        for fn, pattern in parts:
            for p in files(pattern):
                if not oldcorpus.keep_path(p, half):
                    continue  # the older corpus has this page in the other half
                try:
                    items += fn(p)
                except Exception as e:
                    print('skip', p, e, file=sys.stderr)
        chosen = pick(items, cap, name)
        os.makedirs(os.path.join(OUT, half), exist_ok=True)
        with open(os.path.join(OUT, half, name + '.txt'), 'w') as f:
            f.write('## Source: ' + header + '.\n')
            f.write('## One item per paragraph, message, excerpt or unit, as written there.\n')
            for s in chosen:
                f.write('===\n' + s + '\n')
        print('%-30s %-8s found %6d kept %4d' % (name, half, len(items), len(chosen)))


if __name__ == '__main__':
    main()
