#!/usr/bin/env python3
"""The handler check: every handler of a window goes through the one guard.

Qt cannot carry an exception through its event loop: one that leaves a handler ends the
program. The widget libraries (the WIDGET calls of quarlo_library in the top CMakeLists.txt)
and the program (app/) therefore connect every handler through QuarloConnect
(ui/QuarloConnect.h), which shows what the handler raises in the error box, and run what the
event loop calls later through QuarloSingleShot and QuarloInvokeMethod (ui/QuarloGuardedCalls.h)
under the same guard. This check lists every `connect(`, `singleShot(` and `invokeMethod(` in
their sources (QObject::connect, a member's connect, QTimer::singleShot,
QMetaObject::invokeMethod, any spelling; comments and string literals left out) and fails for
one that is not on ALLOWED below. It also fails for an entry of ALLOWED that no longer matches,
so the list stays true.

  check_guarded_handlers.py SOURCE_ROOT

Prints each breach as "file:line: what to change" and exits 1 when there is one.
"""
import os
import re
import sys

CALL = re.compile(r"^\s*quarlo_library\(\s*(\S+)\s+(\S+)\s+(MODEL|WIDGET)\b", re.M)
# A call of connect: the word itself (not disconnect, not QuarloConnect, not Connect).
CONNECT = re.compile(r"(?<![A-Za-z0-9_])connect\s*\(")
# A call the event loop runs later: a timer's single shot or an invoked method, any spelling.
LATER = re.compile(r"(?<![A-Za-z0-9_])(singleShot|invokeMethod)\s*\(")
SUFFIXES = (".cpp", ".h", ".inc")
# What a breach of each kind says.
LATER_BREACH = ("a call the event loop runs later past the guard: call QuarloSingleShot( in place of "
                "QTimer::singleShot( and QuarloInvokeMethod( in place of QMetaObject::invokeMethod( with the same "
                "arguments (#include \"ui/QuarloGuardedCalls.h\"), so that what it raises reaches the error box and "
                "the program goes on. A call that must stay plain goes on ALLOWED in "
                "tests/handlers/check_guarded_handlers.py with its reason.")
CONNECT_BREACH = ("a handler connected past the guard: call QuarloConnect( with the same arguments in place of "
                  "this connect( (QObject::connect, connect or another spelling; #include \"ui/QuarloConnect.h\"), "
                  "so that what the handler raises reaches the error box and the program goes on. A connect that "
                  "must stay plain goes on ALLOWED in tests/handlers/check_guarded_handlers.py with its reason.")
PROGRAM_FOLDERS = ["app"]
# Turns every QObject::connect( and plain connect( of a file into QuarloConnect(.
SED_COMMAND = "sed -i -E 's/(^|[^A-Za-z0-9_.>:])(QObject::)?connect\\(/\\1QuarloConnect(/g'"

# The connects that stay plain: (file, a text of the call's first line, why).
ALLOWED = [
    ("ui/QuarloConnect.h", "return QObject::connect(ASender, ASignal, context, TSlot(",
     "the guard itself: it hands Qt the handler wrapped in QuarloGuarded"),
    ("ui/QuarloGuardedCalls.h", "QTimer::singleShot(AMsec, AContext, QuarloConnectDetail::GuardedAction(",
     "the guard of the single shots itself"),
    ("ui/QuarloGuardedCalls.h", "return QMetaObject::invokeMethod(AContext, QuarloConnectDetail::GuardedAction(",
     "the guard of the invoked calls itself"),
    ("controller/ServiceTools.cpp", "QMetaObject::invokeMethod(",
     "the log line written on the main thread for a waiting thread (a blocking call): the call catches "
     "whatever the writing raises itself and hands it back to the waiting thread, which raises it"),
    ("gui/grid/QuarloCxTableView.cpp",
     "connect(FDataSource.get(), signal, this, &TQuarloCxTableView::GroupRowsFollowRecords, Qt::UniqueConnection)",
     "the grid's own model tells its view to rebuild the group rows; Qt::UniqueConnection needs the "
     "member slot itself (a guarded functor is never unique), so GroupRowsFollowRecords guards its body"),
    ("gui/grid/QuarloCxTableView.cpp",
     "connect(FDataSource.get(), &QAbstractItemModel::modelReset, this, &TQuarloCxTableView::GroupRowsFollowRecords,",
     "as above: the model's reset rebuilds the group rows through the unique connection"),
]


def widget_folders(root):
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as fh:
        text = fh.read()
    return [m.group(2) for m in CALL.finditer(text) if m.group(3) == "WIDGET"]


def code_only(text):
    """The text with comments and string and character literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def sources(root, folders):
    seen = set()
    for folder in folders:
        for base, _dirs, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith(SUFFIXES):
                    path = os.path.join(base, name)
                    rel = os.path.relpath(path, root).replace(os.sep, "/")
                    if rel not in seen:
                        seen.add(rel)
                        yield rel, path


def main():
    root = sys.argv[1]
    folders = widget_folders(root)
    if not folders:
        print("check_guarded_handlers: no WIDGET quarlo_library calls found")
        return 1
    used = set()
    breaches = []
    count = 0
    for rel, path in sources(root, folders + PROGRAM_FOLDERS):
        with open(path, encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        raw_lines = text.split("\n")
        code = code_only(text)
        for pattern, breach in ((LATER, LATER_BREACH), (CONNECT, CONNECT_BREACH)):
            for m in pattern.finditer(code):
                count += 1
                line = text.count("\n", 0, m.start()) + 1
                raw = raw_lines[line - 1]
                allowed = [k for k, (f, snippet, _why) in enumerate(ALLOWED) if f == rel and snippet in raw]
                if allowed:
                    used.update(allowed)
                    continue
                breaches.append(f"{rel}:{line}: {breach}\n    {raw.strip()}")
    for k, (f, snippet, _why) in enumerate(ALLOWED):
        if k not in used:
            breaches.append(f"{f}: the ALLOWED entry '{snippet}' matches no call any more: remove it from "
                            f"tests/handlers/check_guarded_handlers.py")
    for b in breaches:
        print(b)
    print(f"check_guarded_handlers: {count} plain connect, single shot and invoke calls, {len(ALLOWED)} allowed, {len(breaches)} breaches")
    if breaches:
        print("To convert the connects of a file at once (then add the include where the file has no "
              "control header of ui/):\n    " + SED_COMMAND + " FILE")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
