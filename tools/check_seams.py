#!/usr/bin/env python3
"""Checks the seams: the procedures that both programs have with bodies of
their own.

A shared header declares a seam below the comment line

    // Each program defines this: lornum/render/RedrawPage.cpp, ...

("this" or "these"), which names the files that hold the bodies; the
declarations that follow it up to the next blank line are the seam block.
For every program built, each seam must be defined exactly once in the
linked program, read from `nm -C`, and that body must come from the
program's own objects; every other name that those objects define in
namespace lor is an error (they live in lor::<edition> or in an anonymous
namespace).

A program that is still growing may name, in a list of its own, the seams
whose bodies come later ("lor::Name arity" per line, "#" starts a
comment). Each of those must then be absent from the program altogether,
so that nothing it links can reach them; a listed seam that the program
defines, or a line that names no seam, is an error, so the list only ever
shrinks.

    check_seams.py SOURCE_ROOT --program NAME FILE [--own NAME OBJECT;OBJECT...]
                   [--not-yet NAME LIST] ...
    check_seams.py --self-test

Exits 1 and prints what is wrong when a check fails.
"""
import os
import re
import subprocess
import sys
import tempfile

MARKER = re.compile(r"^\s*//\s*Each program defines (?:this|these):(.*)$")
EDITION_FOLDERS = ("lornum", "lorstaff", "tests", "tools")
# What ends a seam block: a blank line, the end of a scope, or the start of
# something that is no declaration of a procedure.
BLOCK_END = re.compile(r"^\s*($|}|#|(class|struct|namespace|enum|inline|extern|using|template)\b)")
IDENTIFIER = r"[^\W\d]\w*"
ABI_TAG = re.compile(r"\[abi:\w+\]")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def split_top_level(text, separator=","):
    """Splits at separators outside (), <> and []."""
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch in "(<[":
            depth += 1
        elif ch in ")>]":
            depth -= 1
        if ch == separator and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    parts.append(current)
    return [p.strip() for p in parts]


def parameter_count(parameters):
    items = [p for p in split_top_level(parameters) if p]
    return 0 if items in ([], ["void"]) else len(items)


def call_parts(text):
    """(name before the parameter list, parameters) of a declaration or a
    demangled symbol; None when the text has no parameter list."""
    depth = 0
    for i, ch in enumerate(text):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth == 0:
            close, level = i, 0
            for j in range(i, len(text)):
                level += text[j] == "("
                level -= text[j] == ")"
                if level == 0:
                    close = j
                    break
            return text[:i].strip(), text[i + 1:close]
    return None


class Seam:
    def __init__(self, header, line, qualified, arity, bodies):
        self.header, self.line, self.qualified, self.arity, self.bodies = header, line, qualified, arity, bodies

    def __str__(self):
        return f"{self.qualified} ({self.arity} arguments, {self.header}:{self.line})"


def enclosing_classes(lines, upto):
    """The classes open at line `upto` (inside namespace lor)."""
    stack = []
    text = strip_comments("\n".join(lines[:upto]))
    for token in re.finditer(r"\b(class|struct)\s+(" + IDENTIFIER + r")[^;{()]*\{|[{}]", text):
        if token.group(1):
            stack.append(token.group(2))
        elif token.group(0) == "{":
            stack.append(None)
        elif stack:
            stack.pop()
    return [name for name in stack if name]


def seams_in_header(root, header):
    with open(os.path.join(root, header), encoding="utf-8") as f:
        lines = f.read().split("\n")
    found, problems = [], []
    for i, line in enumerate(lines):
        marker = MARKER.match(line)
        if not marker:
            continue
        named = marker.group(1)
        j = i + 1
        while not named.rstrip().endswith(".") and j < len(lines) and lines[j].strip().startswith("//"):
            named += " " + lines[j].strip()[2:]
            j += 1
        bodies = re.findall(r"[\w/]+\.cpp", named)
        if not bodies:
            problems.append(f"{header}:{i + 1}: the seam comment names no file")
        for body in bodies:
            if not os.path.exists(os.path.join(root, body)):
                problems.append(f"{header}:{i + 1}: the seam comment names {body}, which does not exist")
        block = []
        k = i + 1
        while k < len(lines) and not BLOCK_END.match(lines[k]) and "{" not in strip_comments(lines[k]):
            block.append(lines[k])
            k += 1
        classes = enclosing_classes(lines, i)
        scope = "lor::" + "".join(name + "::" for name in classes)
        declarations = [s.strip() for s in strip_comments("\n".join(block)).split(";") if s.strip()]
        if not declarations:
            problems.append(f"{header}:{i + 1}: the seam comment stands over no declaration")
        for declaration in declarations:
            parts = call_parts(" ".join(declaration.split()))
            if parts is None or "{" in declaration:
                problems.append(f"{header}:{i + 1}: not a declaration of a procedure: {declaration}")
                continue
            name = re.findall(IDENTIFIER, parts[0])[-1]
            found.append(Seam(header, i + 1, scope + name, parameter_count(parts[1]), bodies))
    return found, problems


def shared_headers(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        if relative == ".":
            subfolders[:] = sorted(d for d in subfolders
                                   if d not in EDITION_FOLDERS and not d.startswith((".", "build", "Testing")))
        else:
            subfolders.sort()
        for name in sorted(files):
            if name.endswith(".h"):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def nm_lines(files, flag):
    """The lines `nm -C flag` prints for the files, read by a few nm runs
    rather than one a file: starting nm for each of a thousand objects costs
    more than reading them. A file's lines follow a line naming the file."""
    files = list(files)
    lines = []
    for start in range(0, len(files), 256):
        batch = files[start:start + 256]
        out = subprocess.run(["nm", "-C", flag, *batch], capture_output=True, text=True, check=True).stdout
        lines += out.splitlines()
    return lines


def defined_symbols(files):
    """(type, demangled name) of every symbol that the files define."""
    result = []
    for line in nm_lines(files, "--defined-only"):
        fields = line.split(" ", 2)
        if len(fields) == 3:
            result.append((fields[1], fields[2]))
    return result


def functions_of(symbols, types):
    """(qualified name, arity) of the functions among the symbols."""
    for kind, name in symbols:
        if kind not in types or "[clone" in name:
            continue
        parts = call_parts(name)
        if parts is not None:
            # A function returning std::string carries the ABI tag on its name.
            yield ABI_TAG.sub("", parts[0]), parameter_count(parts[1])


def read_not_yet(path):
    """(qualified name, arity) of each line of a not-yet list."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                entries.append((words[0], int(words[1]) if len(words) > 1 and words[1].isdigit() else -1))
    return entries


def check_program(name, program, own_objects, seams, not_yet=()):
    problems = []
    defined = list(functions_of(defined_symbols([program]), {"T"}))
    known = {(seam.qualified, seam.arity) for seam in seams}
    later = set(not_yet)
    for entry in not_yet:
        if entry not in known:
            problems.append(f"{name}: the not-yet list names {entry[0]} ({entry[1]} arguments), which is no seam")
    for seam in seams:
        count = sum(1 for qualified, arity in defined if qualified == seam.qualified and arity == seam.arity)
        expected = 0 if (seam.qualified, seam.arity) in later else 1
        if count != expected and expected == 0:
            problems.append(f"{name}: {seam} is on the not-yet list but defined {count} times")
        elif count != expected:
            problems.append(f"{name}: {seam} is defined {count} times")
    if own_objects:
        edition = name.lower()
        own = defined_symbols(own_objects)
        own_functions = list(functions_of(own, {"T"}))
        for seam in seams:
            if (seam.qualified, seam.arity) in later:
                continue
            if (seam.qualified, seam.arity) not in own_functions:
                problems.append(f"{name}: {seam} has no body in the program's own code")
        for qualified, arity in own_functions:
            if outside_edition(qualified, edition) and (qualified, arity) not in known:
                problems.append(f"{name}: its own code defines {qualified} in namespace lor without a seam comment")
        for kind, data in own:
            if kind in "DBRGS" and call_parts(data) is None and " for " not in data and outside_edition(data, edition):
                problems.append(f"{name}: its own code defines {data} in namespace lor, not in lor::{edition}")
    return problems


def outside_edition(qualified, edition):
    """A name of namespace lor that is neither the edition's nor hidden."""
    return (qualified.startswith("lor::") and not qualified.startswith(f"lor::{edition}::")
            and "(anonymous namespace)" not in qualified)


def check(root, programs, owns, not_yet=None):
    not_yet = not_yet or {}
    seams, problems = [], []
    for header in shared_headers(root):
        found, wrong = seams_in_header(root, header)
        seams += found
        problems += wrong
    if not programs:
        problems.append("no program to check")
    for name, program in programs:
        problems += check_program(name, program, owns.get(name, []), seams, not_yet.get(name, []))
    return seams, problems


def self_test():
    header = """#pragma once
namespace lor {
// Each program defines these: lornum/a.cpp,
// lornum/b.cpp.
int Twice(int a, int b);
void Missing();
class Window {
 public:
  // Each program defines this: lornum/a.cpp.
  void Handler();

  void Shared();
};
// Each program defines this: lornum/gone.cpp.
void Gone(const char* text);

void NotASeam();
// Each program defines this: lornum/a.cpp.
void SharedBody();

// Each program defines this: lornum/a.cpp.
std::string Named(int a);
}  // namespace lor
"""
    source = """#include <string>
#include "../core/Seams.h"
namespace lor {
int Twice(int a, int b) { return a + b; }
std::string Named(int a) { return std::string(static_cast<std::size_t>(a), 'x'); }
void Window::Handler() {}
void Gone(const char*) {}
void Stray() {}
int strayCount = 1;
namespace lornum { void Own() {} }
namespace { void Hidden() {} }
}  // namespace lor
int main() { lor::Stray(); lor::lornum::Own(); return lor::Twice(1, 2); }
"""
    shared = """#include <string>
#include "../core/Seams.h"
void lor::SharedBody() {}
"""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "core"))
        os.makedirs(os.path.join(root, "lornum"))
        for path, text in (("core/Seams.h", header), ("lornum/a.cpp", source), ("lornum/b.cpp", ""),
                           ("core/Shared.cpp", shared)):
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        objects = os.path.join(root, "a.o")
        shared_object = os.path.join(root, "shared.o")
        program = os.path.join(root, "program")
        subprocess.run(["c++", "-c", os.path.join(root, "lornum/a.cpp"), "-o", objects], check=True)
        subprocess.run(["c++", "-c", os.path.join(root, "core/Shared.cpp"), "-o", shared_object], check=True)
        subprocess.run(["c++", objects, shared_object, "-o", program], check=True)
        seams, problems = check(root, [("Lornum", program)], {"Lornum": [objects]})
        # A program that lists Missing and Twice as not linked yet: Missing
        # passes, Twice is linked after all, and Absent is no seam.
        later = [("lor::Missing", 0), ("lor::Twice", 2), ("lor::Absent", 0)]
        _, later_problems = check(root, [("Lorstaff", program)], {}, {"Lorstaff": later})
    names = sorted(str(seam).split(" ")[0] for seam in seams)
    expected_later = [
        "core/Seams.h:14: the seam comment names lornum/gone.cpp, which does not exist",
        "Lorstaff: the not-yet list names lor::Absent (0 arguments), which is no seam",
        "Lorstaff: lor::Twice (2 arguments, core/Seams.h:3) is on the not-yet list but defined 1 times",
    ]
    if sorted(later_problems) != sorted(expected_later):
        print("self-test: not-yet list problems", later_problems)
        return 1
    expected_seams = ["lor::Gone", "lor::Missing", "lor::Named", "lor::SharedBody", "lor::Twice", "lor::Window::Handler"]
    expected = [
        "core/Seams.h:14: the seam comment names lornum/gone.cpp, which does not exist",
        "Lornum: lor::Missing (0 arguments, core/Seams.h:3) is defined 0 times",
        "Lornum: lor::Missing (0 arguments, core/Seams.h:3) has no body in the program's own code",
        "Lornum: lor::SharedBody (0 arguments, core/Seams.h:18) has no body in the program's own code",
        "Lornum: its own code defines lor::Stray in namespace lor without a seam comment",
        "Lornum: its own code defines lor::strayCount in namespace lor, not in lor::lornum",
    ]
    if names != expected_seams or sorted(problems) != sorted(expected):
        print("self-test: seams", names, "problems", problems)
        return 1
    print("self-test passed")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) < 2:
        print(__doc__)
        return 2
    root, programs, owns, not_yet, rest = argv[1], [], {}, {}, argv[2:]
    while rest:
        if rest[0] == "--program" and len(rest) >= 3:
            programs.append((rest[1], rest[2]))
            rest = rest[3:]
        elif rest[0] == "--own" and len(rest) >= 3:
            owns[rest[1]] = [p for p in rest[2].split(";") if p]
            rest = rest[3:]
        elif rest[0] == "--not-yet" and len(rest) >= 3:
            not_yet[rest[1]] = read_not_yet(rest[2])
            rest = rest[3:]
        else:
            print(__doc__)
            return 2
    seams, problems = check(root, programs, owns, not_yet)
    for line in problems:
        print(line)
    if problems:
        return 1
    print(f"{len(seams)} seams, each defined once in {', '.join(name for name, _ in programs)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
