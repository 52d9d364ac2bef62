"""Diagnostic pragmas that outlast their file. A pragma that turns a warning
off (or on) holds to the end of the unit unless a pop of the same file ends
it: in a batch it reaches the sources compiled after its own, and hides
their warnings from the compiler and from the clang check. So each such
pragma of the project's files must stand between a push and a pop of its
own file.

The pragmas are the compiler's: what clang++ -E makes of the unit, each
pragma at the line of the file whose text or macro makes it, through
_Pragma, Qt's QT_WARNING_ macros or a macro of the project's own around
them, at any depth; none that a conditional leaves out. Only a unit whose
project files might make one is preprocessed: a file whose text names a
diagnostic pragma or _Pragma, or one that expands a macro whose definition
leads to _Pragma (clang_unit.py finds those).
"""
import os
import re
import subprocess

# A diagnostic pragma as the preprocessor writes it out.
PRAGMA = re.compile(r"^\s*#\s*pragma\s+(?:GCC|clang)\s+diagnostic\s+(\w+)")
# A line marker of the preprocessor's output: the line after it is `line`
# of `file`.
MARKER = re.compile(r'^#\s*(?:line\s+)?(\d+)\s+"((?:[^"\\]|\\.)*)"')
# Text that may make a diagnostic pragma by itself.
MENTION = re.compile(r"#\s*pragma\s+(?:GCC|clang)\s+diagnostic|\b_Pragma\b|\b__pragma\b")

_mentions = {}


def mentions_pragmas(path):
    """Whether the text of the file at `path` names a diagnostic pragma or
    _Pragma (read once a run)."""
    found = _mentions.get(path)
    if found is None:
        try:
            with open(path, encoding="utf-8", errors="surrogateescape") as f:
                found = MENTION.search(f.read()) is not None
        except OSError:
            found = False
        _mentions[path] = found
    return found


def preprocessed_pragmas(output, directory):
    """{file: [(line, verb)]}: the diagnostic pragmas of a unit as clang++ -E
    wrote it out (run in `directory`), by the file and line that make each,
    in the order the compiler meets them."""
    pragmas = {}
    current, line = None, 0
    for text in output.splitlines():
        marker = MARKER.match(text)
        if marker:
            name = re.sub(r"\\(.)", r"\1", marker.group(2))
            current = os.path.normpath(os.path.join(directory, name))
            line = int(marker.group(1))
            continue
        pragma = PRAGMA.match(text)
        if pragma and current is not None:
            pragmas.setdefault(current, []).append((line, pragma.group(1)))
        line += 1
    return pragmas


def leaks(pragmas):
    """[(line, what)] of a file's diagnostic pragmas [(line, verb)] that reach
    past it: a change of a warning outside a push and pop, a pop of a push
    made elsewhere, a push never popped."""
    found = []
    pushes = []
    for line, verb in pragmas:
        if verb == "push":
            pushes.append(line)
        elif verb == "pop":
            if pushes:
                pushes.pop()
            else:
                found.append((line, "pops a push made before its file"))
        elif not pushes:
            found.append((line, f"diagnostic {verb} outside a push and a pop of its file"))
    found += [(line, "pushes diagnostics that its file never pops") for line in pushes]
    return sorted(found)


def unit_pragma_leaks(compiler, arguments, file, directory):
    """{file: [(line, what)]} of the pragmas that outlast their file in the
    unit `file` compiled with `arguments` in `directory`, as `compiler`
    preprocesses it, and the preprocessor's complaint when it fails."""
    run = subprocess.run([compiler, "-E", file] + arguments, cwd=directory, capture_output=True)
    if run.returncode != 0:
        error = run.stderr.decode("utf-8", "surrogateescape").strip().splitlines()
        return {}, error[0] if error else f"{compiler} -E failed"
    pragmas = preprocessed_pragmas(run.stdout.decode("utf-8", "surrogateescape"), directory)
    return {path: leaks(found) for path, found in pragmas.items()}, None
