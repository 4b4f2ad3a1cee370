#!/usr/bin/env python3
"""The class-name clash check: no two libraries of the project define a class of the same name.

Two classes of one name in two static libraries link into one program without a word from the
linker: their inline members, constructors, destructors, vtables and typeinfo are weak symbols
of the same mangled name, and the program keeps one of them for both classes, so one class runs
the other's code on its own members. The check reads the symbols each library defines
(nm -C --defined-only, weak and strong) and reports a class (a scope with a constructor,
destructor, vtable or typeinfo) that has symbols in two libraries whose folders both define a
class of that name in their own sources (a definition at the start of a line of a header or
source, not in a source file's anonymous namespace; the folders of other libraries below a
library's folder left out). A class defined once and used by many libraries, or one class whose
members are implemented in two libraries, is no clash.

  check_odr.py SOURCE_ROOT NAME=FOLDER=LIBRARY_FILE...

Prints each clash as "class X: library a (a symbol), library b (a symbol)" and exits 1 when
there is one or when a library file is missing (the check needs every library built).
"""
import os
import re
import subprocess
import sys
from collections import defaultdict

STRONG = set("TDRB")
WEAK = set("WV")
SPECIAL = re.compile(r"^(vtable|typeinfo|typeinfo name|VTT|construction vtable) for (.+?)(-in-.*)?$")


def scope_of(name):
    """The qualifying scope of a demangled function or variable name ('X' of 'X::f(int) const'),
    None when it has none or when it lies in a template or a local (lambda, anonymous) scope."""
    depth = 0
    end = len(name)
    for i, c in enumerate(name):
        if c in "<(":
            if c == "(" and depth == 0:
                end = i
                break
            depth += 1
        elif c in ">)":
            depth -= 1
    head = name[:end]
    # "operator()" and the like: the scope ends at the last "::" before "operator".
    op = head.rfind("::operator")
    cut = op if op >= 0 else head.rfind("::")
    if cut <= 0:
        return None
    scope = head[:cut]
    if any(ch in scope for ch in "<>(){} ") or "anonymous namespace" in scope:
        return None
    return scope


def symbols(path):
    out = subprocess.run(["nm", "-C", "--defined-only", path], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and len(parts[1]) == 1:
            yield parts[1], parts[2]


def read_library(path):
    """(strong, weak, classes): class -> a symbol of it, strong and weak; and the names that are
    classes (they have a constructor, destructor, vtable or typeinfo)."""
    strong, weak, classes = {}, {}, set()
    for kind, name in symbols(path):
        special = SPECIAL.match(name)
        if special:
            cls = special.group(2)
            if any(ch in cls for ch in "<>(){} ") or "anonymous namespace" in cls:
                continue
            classes.add(cls)
        else:
            cls = scope_of(name)
            if cls is None:
                continue
            last = cls.rsplit("::", 1)[-1]
            rest = name[len(cls) + 2:]
            if rest.startswith(last + "(") or rest.startswith("~" + last + "("):
                classes.add(cls)
        if kind in STRONG:
            strong.setdefault(cls, name)
        elif kind in WEAK:
            weak.setdefault(cls, name)
    return strong, weak, classes


DEFINITION = re.compile(r"^(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\b[^;]*$", re.M)


def defined_in_sources(root, folder, others):
    """The names of the classes and structs a library folder defines at the start of a line
    (not nested; in a source file not inside its anonymous namespace); the folders of other
    libraries below it left out."""
    found = set()
    base = os.path.join(root, folder)
    for dirpath, dirnames, files in os.walk(base):
        rel = os.path.relpath(dirpath, root).replace(os.sep, "/")
        dirnames[:] = [d for d in dirnames if f"{rel}/{d}" not in others]
        for f in files:
            if not f.endswith((".h", ".cpp", ".inc")):
                continue
            with open(os.path.join(dirpath, f), encoding="utf-8", errors="replace") as fh:
                text = fh.read()
            for m in DEFINITION.finditer(text):
                if f.endswith(".cpp"):
                    before = text[:m.start()]
                    if before.count("namespace {") > before.count("}  // namespace"):
                        continue
                found.add(m.group(1))
    return found


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[0]
    libs, missing = [], []
    for arg in argv[1:]:
        name, folder, path = arg.split("=", 2)
        (libs if os.path.exists(path) else missing).append((name, folder, path))
    for _, _, path in missing:
        print(f"{path}: missing; build every library before this check")
    # Where each class has symbols: library -> one of them, strong ones first.
    where = defaultdict(dict)
    known = set()
    for name, _, path in libs:
        strong, weak, classes = read_library(path)
        known |= classes
        for table in (strong, weak):
            for cls, sym in table.items():
                where[cls].setdefault(name, sym)
    shared = {cls: libs_of for cls, libs_of in where.items() if cls in known and len(libs_of) > 1}
    by_name = defaultdict(list)  # a class's own name (without its namespace) -> its full names
    for cls in shared:
        by_name[cls.rsplit("::", 1)[-1]].append(cls)
    folders = {folder for _, folder, _ in libs}
    clashes = []
    defined = defaultdict(list)
    for name, folder, _ in libs:
        for own in defined_in_sources(root, folder, folders - {folder}) & by_name.keys():
            for cls in by_name[own]:
                if name in shared[cls]:
                    defined[cls].append(name)
    for cls, names in sorted(defined.items()):
        if len(names) > 1:
            clashes.append(cls)
            print(f"class {cls}: " + ", ".join(f"library {n} ({shared[cls][n]})" for n in names))
    return 1 if clashes or missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
