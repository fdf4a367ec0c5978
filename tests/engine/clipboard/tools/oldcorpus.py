"""The sources that the older corpus in tests/engine/corpus puts in each half, read from the
headers of its files, so that a page used there in one half never lands in the other half here."""
import glob
import os
import re

OLD = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'corpus')


def names(half, pattern):
    """The names an older header line matching pattern (one group) gives in that half."""
    rx = re.compile(pattern)
    out = set()
    for p in glob.glob(os.path.join(OLD, half, '*.txt')):
        with open(p, encoding='utf-8') as f:
            for line in f:
                if not line.startswith('##'):
                    break
                m = rx.search(line)
                if m:
                    out.add(m.group(1))
    return out


def other_half(half):
    return 'heldout' if half == 'design' else 'design'


def keep_path(path, half):
    """False for a sqlite3-doc page or a Czech man page that the older corpus has in the other half."""
    base = os.path.basename(path)
    other = other_half(half)
    if '/sqlite3-doc/' in path and base in names(other, r'Debian package sqlite3-doc, (\S+)'):
        return False
    if '/man/cs/' in path and base.split('.')[0] in names(other, r'Czech man page (\S+)'):
        return False
    return True
