"""Diagnostic pragmas that outlast their file. A pragma that turns a warning
off (or on) holds to the end of the unit unless a pop of the same file ends
it: in a batch it reaches the sources compiled after its own, and hides
their warnings from the compiler and from the clang check. So each such
pragma of the project's files must stand between a push and a pop of its
own file.
"""
import re

# A pragma written out or in _Pragma, or through Qt's macros for them.
PRAGMA = re.compile(r'(?:^\s*#\s*pragma\s+|_Pragma\s*\(\s*")(?:GCC|clang)\s+diagnostic\s+(\w+)'
                    r'|\bQT_WARNING_(PUSH|POP|DISABLE)', re.M)
DEFINE = re.compile(r"\s*#\s*define\b")
QT_VERBS = {"PUSH": "push", "POP": "pop", "DISABLE": "ignored"}


def leaking_pragmas(text):
    """[(line, what)] of the diagnostic pragmas of a file's text that reach
    past it: a change of a warning outside a push and pop, a pop of a push
    made elsewhere, a push never popped."""
    leaks = []
    pushes = []
    for m in PRAGMA.finditer(text):
        start = text.rfind("\n", 0, m.start()) + 1
        if DEFINE.match(text, start):
            continue  # a macro's definition: its uses are judged
        line = text.count("\n", 0, m.start()) + 1
        verb = m.group(1) or QT_VERBS[m.group(2)]
        if verb == "push":
            pushes.append(line)
        elif verb == "pop":
            if pushes:
                pushes.pop()
            else:
                leaks.append((line, "pops a push made before its file"))
        elif not pushes:
            leaks.append((line, f"diagnostic {verb} outside a push and a pop of its file"))
    leaks += [(line, "pushes diagnostics that its file never pops") for line in pushes]
    return sorted(leaks)


def file_leaks(path):
    """leaking_pragmas of the file at `path`."""
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return leaking_pragmas(f.read())
