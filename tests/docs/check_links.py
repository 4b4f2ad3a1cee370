#!/usr/bin/env python3
"""Every relative link of the notes names a file that exists.

The notes are the Markdown files of docs/, the top README.md and the README.md of every folder
(the libraries' notes beside their code). A link is relative when it has no scheme
("https:", "mailto:") and does not start with "#"; its part before "#" must name a file or
folder that exists, taken from the folder of the file that links it. Links inside code spans
and fenced code blocks are not links. Prints each broken link and ends with 1, else 0.

    check_links.py SOURCE_ROOT
"""
import os
import re
import sys

SKIP_DIRS = {'.git', 'build', 'node_modules'}
LINK = re.compile(r'!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)')
REFDEF = re.compile(r'^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+"[^"]*")?\s*$')
SCHEME = re.compile(r'^[A-Za-z][A-Za-z0-9+.-]*:')


def notes(root):
    docs = os.path.join(root, 'docs')
    for base, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith('.'))
        for name in sorted(files):
            path = os.path.join(base, name)
            if name == 'README.md' or (name.endswith('.md') and
                                       os.path.commonpath([path, docs]) == docs):
                yield path


def links(text):
    in_fence = False
    for number, line in enumerate(text.split('\n'), 1):
        if re.match(r'^\s*(```|~~~)', line):
            in_fence = not in_fence
            continue
        if in_fence:
            continue
        plain = re.sub(r'`[^`]*`', '', line)
        for m in LINK.finditer(plain):
            yield number, m.group(1)
        m = REFDEF.match(plain)
        if m:
            yield number, m.group(1)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else '.')
    broken = 0
    checked = 0
    for path in notes(root):
        with open(path, encoding='utf-8') as f:
            text = f.read()
        for number, target in links(text):
            if SCHEME.match(target) or target.startswith('#'):
                continue
            checked += 1
            file_part = target.split('#', 1)[0]
            if file_part.startswith('/'):
                resolved = os.path.join(root, file_part.lstrip('/'))
            else:
                resolved = os.path.join(os.path.dirname(path), file_part)
            if not os.path.exists(resolved):
                print('%s:%d: the link "%s" names no file' % (os.path.relpath(path, root), number, target))
                broken += 1
    print('%d relative links checked, %d broken' % (checked, broken))
    return 1 if broken else 0


if __name__ == '__main__':
    sys.exit(main())
