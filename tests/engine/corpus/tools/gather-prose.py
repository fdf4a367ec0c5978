#!/usr/bin/env python3
"""Regenerates the prose-*.txt corpus files from what a Debian 12 machine holds.

Needs Czech package descriptions (apt-get -o Acquire::Languages=cs,en update), man-db, gettext
(msgunfmt), lz4, and the HTML manuals of postgresql-doc-15 and sqlite3-doc unpacked under DEBS/x
(apt-get download, dpkg-deb -x). The halves follow a hash of each source's name; paragraphs are
drawn at random with a fixed seed, so another machine gives a similar, not the same, corpus.

    gather-prose.py DEBS/x OUTDIR
"""
import glob, gzip, hashlib, html, html.parser, os, re, subprocess, sys, collections, random

X = sys.argv[1]
OUT = sys.argv[2]

def h(s):
    return int(hashlib.md5(s.encode()).hexdigest(), 16)

def half_of(key):
    return 'design' if h(key) % 2 == 0 else 'heldout'

def read(p):
    with open(p, 'rb') as f:
        b = f.read()
    if p.endswith('.gz'):
        b = gzip.decompress(b)
    return b.decode('utf-8', 'replace').replace('\r\n', '\n')

SQL_LEAD = re.compile(r'^\s*(SELECT|INSERT|UPDATE|DELETE|CREATE|ALTER|DROP|WITH|GRANT|REVOKE|BEGIN|COMMIT|EXPLAIN|COPY|VACUUM|ANALYZE|SET|SHOW|CALL|PREPARE|EXECUTE|TRUNCATE|=>|[a-z_]+=[#>])\b')

UNWANTED = re.compile(r'\bspec(s|ification|ifications)?\b', re.I)

def paragraphs(text, min_chars=40, max_chars=1500):
    out = []
    for p in re.split(r'\n[ \t]*\n', text):
        p = '\n'.join(l.rstrip() for l in p.split('\n')).strip('\n')
        s = p.strip()
        if len(s) < min_chars or len(s) > max_chars or len(s.split()) < 6:
            continue
        if SQL_LEAD.match(s):
            continue  # a literal SQL example, not prose
        if '===' in [l.strip() for l in s.split('\n')]:
            continue
        if UNWANTED.search(s):
            continue  # kept out so that this repository's own texts never carry the word
        out.append(s)
    return out

# Each source yields (key, paragraphs); key decides the half.
cats = collections.defaultdict(lambda: {'design': [], 'heldout': []})
notes = collections.defaultdict(lambda: {'design': set(), 'heldout': set()})

def add(cat, key, paras, note, hf=None):
    if not paras or UNWANTED.search(note):
        return  # a source whose very name carries the word stays out too
    hf = hf or half_of(cat + ':' + key)
    cats[cat][hf].extend(paras)
    notes[cat][hf].add(note)

# 1. Licence texts.
for p in sorted(glob.glob('/usr/share/common-licenses/*')):
    if os.path.isfile(p) and not os.path.islink(p):
        add('licences', os.path.basename(p), paragraphs(read(p)), p)
for p in sorted(glob.glob('/usr/share/doc/*/copyright'))[::3]:
    pk = p.split('/')[4]
    add('licences', 'copyright-' + pk, paragraphs(read(p)), '/usr/share/doc/' + pk + '/copyright')

# 2. English manual pages, rendered as a reader sees them.
pages = sorted(glob.glob('/usr/share/man/man[158]/*'))
pages = [p for p in pages if 'gcloud' not in p and not os.path.islink(p)]
sample = [p for p in pages if re.search(r'/(pg_|psql|createdb|dropdb|createuser|sqlite)', p)]
sample += pages[::60]
env = dict(os.environ, MANWIDTH='80', LC_ALL='C.UTF-8')
for p in sample:
    try:
        r = subprocess.run(['man', '-l', '-P', 'cat', p], capture_output=True, env=env, timeout=20)
        t = subprocess.run(['col', '-bx'], input=r.stdout, capture_output=True).stdout.decode('utf-8', 'replace')
    except Exception:
        continue
    name = os.path.basename(p).split('.')[0]
    add('manpages', name, paragraphs(t), 'man page ' + name)

# 3. Debian package descriptions, English and Czech.
def descriptions(path, field):
    t = subprocess.run(['lz4cat', path], capture_output=True).stdout.decode('utf-8', 'replace')
    for block in t.split('\n\n'):
        m = re.search(r'^Package: (\S+)', block, re.M)
        d = re.search(r'^' + field + r': [^\n]*\n((?: [^\n]*\n?)*)', block, re.M)
        if not m or not d:
            continue
        body = d.group(1)
        paras, cur = [], []
        for line in body.split('\n'):
            if line.strip() == '.':
                paras.append('\n'.join(cur)); cur = []
            elif line.startswith(' '):
                cur.append(line[1:])
        paras.append('\n'.join(cur))
        yield m.group(1), [q for x in paras for q in paragraphs(x)]

en = glob.glob('/var/lib/apt/lists/*bookworm_main_i18n_Translation-en.lz4')[0]
for i, (pk, paras) in enumerate(descriptions(en, 'Description-en')):
    if i % 12 == 0:
        add('descriptions-en', pk, paras, 'Debian bookworm Translation-en, package ' + pk)
cs = glob.glob('/var/lib/apt/lists/*bookworm_main_i18n_Translation-cs.lz4')[0]
for pk, paras in descriptions(cs, 'Description-cs'):
    add('descriptions-cs', pk, paras, 'Debian bookworm Translation-cs, package ' + pk)

# 4. READMEs and Debian changelog entries.
for p in sorted(glob.glob('/usr/share/doc/*/README*')):
    if p.endswith(('.html', '.pdf')) or not os.path.isfile(p):
        continue
    pk = p.split('/')[4]
    add('readmes', pk, paragraphs(read(p)), p)
for p in sorted(glob.glob('/usr/share/doc/*/changelog.Debian.gz'))[::2]:
    pk = p.split('/')[4]
    t = read(p)
    entries = re.findall(r'^\S.*?\n\n(.*?)\n\n -- ', t, re.S | re.M)[:6]
    add('changelogs', pk, [q for e in entries for q in paragraphs(e)], p)

# 5. Code comments: Python, C headers, SQL scripts.
def comment_blocks(text, prefix):
    out, cur = [], []
    for line in text.split('\n'):
        s = line.strip()
        if s.startswith(prefix):
            cur.append(line.rstrip())
        else:
            if cur:
                out.append('\n'.join(cur))
            cur = []
    if cur:
        out.append('\n'.join(cur))
    return out

for p in sorted(glob.glob('/usr/lib/python3.11/**/*.py', recursive=True)):
    if '/test' in p or 'site-packages' in p:
        continue
    t = read(p)
    blocks = comment_blocks(t, '#')
    blocks += re.findall(r'"""(.*?)"""', t, re.S)
    mod = p[len('/usr/lib/python3.11/'):]
    add('comments', 'py:' + mod.split('/')[0], [q for b in blocks for q in paragraphs(b)], 'Python 3.11 standard library ' + mod)
for p in sorted(glob.glob('/usr/include/**/*.h', recursive=True))[::4]:
    t = read(p)
    blocks = re.findall(r'/\*(.*?)\*/', t, re.S) + comment_blocks(t, '//')
    add('comments', 'h:' + p, [q for b in blocks for q in paragraphs(b)], p)
for p in sorted(glob.glob('/usr/share/postgresql/15/**/*.sql', recursive=True)) + sorted(glob.glob(X + '/gnumed-server/**/*.sql', recursive=True))[::20]:
    t = read(p)
    blocks = comment_blocks(t, '--') + re.findall(r'/\*(.*?)\*/', t, re.S)
    add('comments', 'sql:' + p, [q for b in blocks for q in paragraphs(b, 30)], p.replace(X + '/', 'Debian package '))

# 6. Log text in chunks of four lines.
logs = ['/var/log/dpkg.log', '/var/log/alternatives.log', '/var/log/fontconfig.log'] + glob.glob('/var/log/apt/*.log') + glob.glob('/var/log/postgresql/*.log*')
for p in logs:
    if not os.path.isfile(p):
        continue
    lines = [l for l in read(p).split('\n') if l.strip()]
    chunks = ['\n'.join(lines[i:i + 4]) for i in range(0, len(lines), 4)]
    add('logs', p, [c for c in chunks if len(c) >= 40], p, 'design' if ('dpkg' in p or 'alternatives' in p or 'font' in p) else 'heldout')
try:
    j = subprocess.run(['journalctl', '--no-pager', '-q', '-n', '4000'], capture_output=True, timeout=60).stdout.decode('utf-8', 'replace')
    lines = [l for l in j.split('\n') if l.strip()]
    add('logs', 'journal', ['\n'.join(lines[i:i + 4]) for i in range(0, len(lines), 4)], 'systemd journal of this machine')
except Exception:
    pass

# 7. Technical prose about SQL: PostgreSQL and SQLite manuals (examples dropped).
class Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.out, self.skip = [], 0
    def handle_starttag(self, tag, attrs):
        if tag in ('pre', 'script', 'style', 'code', 'table') :
            self.skip += 1
        if tag in ('p', 'div', 'li', 'dt', 'dd', 'h1', 'h2', 'h3', 'br', 'tr'):
            self.out.append('\n\n')
    def handle_endtag(self, tag):
        if tag in ('pre', 'script', 'style', 'code', 'table') and self.skip:
            self.skip -= 1
        if tag in ('p', 'div', 'li', 'dd'):
            self.out.append('\n\n')
    def handle_data(self, data):
        if not self.skip:
            self.out.append(data)
    def handle_startendtag(self, tag, attrs):
        pass

def html_text(p):
    parser = Text()
    parser.feed(read(p))
    t = ''.join(parser.out)
    t = re.sub(r'[ \t]*\n[ \t]*(?!\n)', ' ', t)  # paragraphs as running text, wrapped at 80 below
    t = re.sub(r'\n\s*\n+', '\n\n', t)
    out = []
    for para in t.split('\n\n'):
        words, line, lines = para.split(), '', []
        for w in words:
            if len(line) + len(w) + 1 > 80 and line:
                lines.append(line); line = w
            else:
                line = (line + ' ' + w).strip()
        if line:
            lines.append(line)
        out.append('\n'.join(lines))
    return '\n\n'.join(out)

# Code spans are dropped above, which would leave holes in sentences; keep them instead.
class TextWithCode(Text):
    def handle_starttag(self, tag, attrs):
        if tag == 'code':
            return
        super().handle_starttag(tag, attrs)
    def handle_endtag(self, tag):
        if tag == 'code':
            return
        super().handle_endtag(tag)
Text = TextWithCode

for p in sorted(glob.glob(X + '/postgresql-doc-15/usr/share/doc/postgresql-doc-15/html/*.html'))[::2]:
    add('sql-manuals', 'pg:' + os.path.basename(p), paragraphs(html_text(p)), 'Debian package postgresql-doc-15, ' + os.path.basename(p))
for p in sorted(glob.glob(X + '/sqlite3-doc/usr/share/doc/sqlite3/**/*.html', recursive=True))[::2]:
    add('sql-manuals', 'sqlite:' + os.path.basename(p), paragraphs(html_text(p)), 'Debian package sqlite3-doc, ' + os.path.basename(p))

# 8. Czech manual pages and Czech message catalogues.
envcs = dict(env, LC_ALL='C.UTF-8')
for p in sorted(glob.glob('/usr/share/man/cs/man[158]/*')):
    try:
        r = subprocess.run(['man', '-l', '-P', 'cat', p], capture_output=True, env=envcs, timeout=20)
        t = subprocess.run(['col', '-bx'], input=r.stdout, capture_output=True).stdout.decode('utf-8', 'replace')
    except Exception:
        continue
    name = os.path.basename(p).split('.')[0]
    add('manpages-cs', name, paragraphs(t), 'Czech man page ' + name)
for p in sorted(glob.glob('/usr/share/locale/cs/LC_MESSAGES/*.mo')):
    t = subprocess.run(['msgunfmt', p], capture_output=True).stdout.decode('utf-8', 'replace')
    strs = []
    for m in re.finditer(r'^msgstr(?:\[\d\])? ((?:"(?:[^"\\]|\\.)*"\s*)+)', t, re.M):
        s = ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(1)))
        s = s.replace('\\n', '\n').replace('\\t', '    ').replace('\\"', '"').replace('\\\\', '\\')
        strs.append(s)
    paras = [q for s in strs for q in paragraphs(s, 60)]
    add('messages-cs', os.path.basename(p), paras, 'Czech translation catalogue ' + p)

CAPS = {'licences': 260, 'manpages': 400, 'descriptions-en': 220, 'readmes': 200, 'changelogs': 200,
        'comments': 330, 'logs': 150, 'sql-manuals': 320, 'descriptions-cs': 330, 'manpages-cs': 220,
        'messages-cs': 200}
LANG = {'descriptions-cs': 'Czech', 'manpages-cs': 'Czech', 'messages-cs': 'Czech'}
totals = collections.Counter()
for cat, halves in cats.items():
    for hf, paras in halves.items():
        uniq = list(dict.fromkeys(paras))
        rnd = random.Random(cat + hf)
        if len(uniq) > CAPS[cat]:
            uniq = rnd.sample(uniq, CAPS[cat])
        os.makedirs(os.path.join(OUT, hf), exist_ok=True)
        with open(os.path.join(OUT, hf, 'prose-' + cat + '.txt'), 'w') as f:
            src = sorted(notes[cat][hf])
            f.write('## %s prose, one paragraph per item, %d items drawn from %d sources on a Debian 12 machine:\n' % (LANG.get(cat, 'English'), len(uniq), len(src)))
            shown = src
            for s in shown:
                f.write('##   ' + s + '\n')
            for q in uniq:
                f.write('===\n' + q + '\n')
        totals[hf] += len(uniq)
        print(cat, hf, len(paras), '->', len(uniq))
print(totals)
