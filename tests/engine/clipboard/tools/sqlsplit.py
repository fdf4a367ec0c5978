"""Splits SQL scripts of several dialects into the statements a developer copies.

Standard library only. Knows comments, quoted strings and names ('', "", ``, [] in T-SQL),
PostgreSQL dollar quoting, MySQL's DELIMITER, Firebird's SET TERM, T-SQL's GO batches and
Oracle's PL/SQL blocks ended by a line holding only '/'. Every piece keeps its terminator as
written, so an item reads as it was copied from the script.
"""
import hashlib
import re

DOLLAR = re.compile(r'\$[A-Za-z_]*\$')
GO_LINE = re.compile(r'[ \t]*GO[ \t]*(\d+)?[ \t]*(--[^\n]*)?(\n|$)', re.I)
SLASH_LINE = re.compile(r'[ \t]*/[ \t]*(\n|$)')
DELIMITER_LINE = re.compile(r'[ \t]*DELIMITER[ \t]+(\S+)[ \t]*(\n|$)', re.I)
PLSQL_HEAD = re.compile(r'(CREATE\s+(OR\s+REPLACE\s+)?(EDITIONABLE\s+|NONEDITIONABLE\s+)?'
                        r'(PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE\s+BODY|TYPE)\b|DECLARE\b|BEGIN\b)', re.I)


def h(s):
    return int(hashlib.md5(s.encode('utf-8', 'replace')).hexdigest(), 16)


def split(text, dialect, delim=';', tsql_semicolons=False):
    """Returns the pieces of a script: each a statement with its terminator, or a T-SQL batch
    with the GO that ends it. dialect is one of tsql, oracle, postgres, mysql, sqlite, firebird,
    db2."""
    text = text.replace('\r\n', '\n').replace('\t', '    ')
    out, start, i, n = [], 0, 0, len(text)
    line_start = True
    plsql = False  # inside an Oracle block: ';' does not end the piece, a '/' line does
    depth = 0  # T-SQL cut at semicolons and Db2 SQL PL: BEGIN ... END and CASE ... END stay whole
    track = tsql_semicolons or (dialect == 'db2' and delim == ';')
    routine = tsql_semicolons and re.match(r'\s*(CREATE|ALTER)\s+(OR\s+ALTER\s+)?(PROC|PROCEDURE|FUNCTION|TRIGGER|VIEW)\b',
                                         strip_comments(text), re.I)

    def emit(end):
        out.append(text[start:end])

    while i < n:
        if line_start:
            if dialect == 'tsql':
                m = GO_LINE.match(text, i)
                if m:
                    emit(m.end()); start = i = m.end(); continue
            if dialect in ('oracle', 'db2'):
                m = SLASH_LINE.match(text, i)
                if m:
                    emit(m.end()); start = i = m.end(); plsql = False; continue
            if dialect == 'mysql':
                m = DELIMITER_LINE.match(text, i)
                if m:
                    delim = m.group(1)
                    start = i = m.end(); continue
            if dialect == 'oracle' and not plsql and not has_code(text[start:i]):
                j = i
                while j < n and text[j] in ' \n':
                    j += 1
                if PLSQL_HEAD.match(text, j):
                    plsql = True
            if dialect == 'firebird':
                m = re.compile(r'[ \t]*SET[ \t]+TERM[ \t]+(\S+?)[ \t]*' + re.escape(delim), re.I).match(text, i)
                if m and not has_code(text[start:i]):
                    new = m.group(1)
                    k = m.end()
                    if start < i:
                        emit(i)
                    out.append(('SET TERM', text[i:k], new))
                    delim = new
                    start = i = k
                    continue
        c = text[i]
        line_start = False
        if text.startswith('--', i) or (c == '#' and dialect == 'mysql'):
            j = text.find('\n', i)
            i = n if j < 0 else j
            continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
            continue
        if c in '\'"`' or (c == '[' and dialect == 'tsql'):
            close = ']' if c == '[' else c
            j = i + 1
            while j < n:
                if text[j] == '\\' and dialect in ('mysql',) and c != '`':
                    j += 2
                    continue
                if text[j] == close:
                    if j + 1 < n and text[j + 1] == close:
                        j += 2
                        continue
                    break
                j += 1
            i = j + 1
            continue
        if c == '$' and dialect == 'postgres':
            m = DOLLAR.match(text, i)
            if m:
                tag = m.group(0)
                j = text.find(tag, i + len(tag))
                i = n if j < 0 else j + len(tag)
                continue
        if track and (c.isalpha() or c == '_') and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] in '_@#')):
            m = re.compile(r'\w+').match(text, i)
            w = m.group(0).upper()
            if w == 'CASE' or (w == 'BEGIN' and not re.compile(r'BEGIN\s+(TRAN|TRANSACTION|DISTRIBUTED)\b', re.I).match(text, i)):
                depth += 1
            elif w == 'END':
                depth = max(0, depth - 1)
            i = m.end()
            continue
        if not plsql and depth == 0 and (dialect != 'tsql' or (tsql_semicolons and not routine)) and text.startswith(delim, i):
            emit(i + len(delim))
            i += len(delim)
            start = i
            continue
        if c == '\n':
            line_start = True
        i += 1
    emit(n)
    return out


def strip_comments(s):
    s = re.sub(r'/\*.*?\*/', '', s, flags=re.S)
    return re.sub(r'--[^\n]*', '', s)


def strip_lead(s, keep_comment):
    """Drops blank lines and, unless keep_comment, comments before the statement; drops what
    follows the terminator on its last line when it is a comment."""
    lines = s.split('\n')
    while lines and not lines[-1].strip():
        lines.pop()
    out = []
    i = 0
    while i < len(lines):
        t = lines[i].strip()
        if not t:
            out = []
            i += 1
            continue
        if t.startswith('--'):
            out.append(lines[i])
            i += 1
            continue
        if t.startswith('/*'):
            j = i
            while j < len(lines) and '*/' not in lines[j]:
                j += 1
            if j < len(lines) and lines[j].strip().endswith('*/'):
                out.extend(lines[i:j + 1])
                i = j + 1
                continue
        break
    body = lines[i:]
    if not keep_comment or len(out) > 3:
        out = []
    r = '\n'.join(l.rstrip() for l in out + body)
    return dedent(r).strip('\n')


def dedent(s):
    lines = s.split('\n')
    ind = [len(l) - len(l.lstrip(' ')) for l in lines if l.strip()]
    k = min(ind) if ind else 0
    return '\n'.join(l[k:] for l in lines)


def statements(text, dialect, comment_share=4, delim=';', max_lines=60):
    """The statements of a script as a developer copies them. One piece in comment_share keeps
    the comment lines written right above it. A T-SQL batch longer than max_lines is cut at its
    semicolons."""
    pieces = []
    for p in split(text, dialect, delim):
        if dialect == 'tsql' and p.count('\n') > max_lines:
            pieces.extend(split(p, dialect, delim, tsql_semicolons=True))
        else:
            pieces.append(p)
    res = []
    i = 0
    while i < len(pieces):
        p = pieces[i]
        if isinstance(p, tuple):
            # Firebird: a SET TERM region becomes one item when short, else its statements.
            _, head, new = p
            j = i + 1
            body = []
            while j < len(pieces) and not isinstance(pieces[j], tuple):
                body.append(pieces[j])
                j += 1
            tail = pieces[j][1] if j < len(pieces) else ''
            region = head + ''.join(body) + tail
            if region.count('\n') <= 45 and len([b for b in body if b.strip()]) <= 3:
                res.append(strip_lead(region, h(region) % comment_share == 0))
            else:
                res.extend(strip_lead(b, h(b) % comment_share == 0) for b in body)
            i = j + 1
            continue
        res.append(strip_lead(p, h(p) % comment_share == 0))
        i += 1
    return [r for r in res if r.strip() and has_code(r)]


def has_code(s):
    """True when something other than comments and terminators is there."""
    t = re.sub(r'/\*.*?\*/', '', s, flags=re.S)
    t = re.sub(r'--[^\n]*', '', t)
    t = re.sub(r'^\s*(GO|/)\s*$', '', t, flags=re.M | re.I)
    return len(re.sub(r'[\s;]', '', t)) > 0
