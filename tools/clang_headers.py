"""The system headers that clang reads once for many units of the build.

Most of what clang reads of a unit are the system's headers (the standard
library, Qt, GoogleTest), the same in many units. Units compiled with the
same flags are gathered in groups that include the same system headers (the
names their project files include in angle brackets), and each group's
shared headers are read once into a precompiled header (a PCH), which clang
then reads each unit of the group on top of. A group's headers are ones that
every unit of it includes anyway, so a unit read on its PCH sees only
declarations it would see without it: the PCH takes nothing in that the unit
does not take in itself, which clang_unit.py checks on each reading (and
reads the unit without the PCH otherwise).

  plan_groups(units, source_dir) -> [Group]
  make(lib, group, folder) -> the PCH's file, or None where it fails
  read(lib, entry, project_dir, pch) -> the unit's facts (clang_unit.UnitFacts)
"""
import ctypes
import hashlib
import itertools
import json
import os
import re
import shlex

import clang_unit

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
# libclang's options for reading a header to be saved as a PCH: the
# inclusions and macros kept, as the units' readings keep them.
INCOMPLETE, FOR_SERIALIZATION = 0x02, 0x10
PCH_OPTIONS = clang_unit.DETAILED_PREPROCESSING_RECORD | INCOMPLETE | FOR_SERIALIZATION
DIAGNOSTIC_ERROR = 3
# What a PCH saves clang, in seconds of reading a unit, roughly: GoogleTest
# and Qt's headers are heavy, a standard header light. Making a PCH costs
# about as much as reading its headers once more.
MAKING = 1.2


def saving(names):
    qt = sum(1 for n in names if n.startswith("Q"))
    return (0.6 * any(n.startswith(("gtest/", "gmock/")) for n in names)
            + (1.5 + 0.05 * qt if qt else 0.0) + 0.04 * (len(names) - qt))


class Group:
    """Units read with the same flags on one PCH of the system headers
    (`names`, as they are included) that each of them includes."""
    __slots__ = ("arguments", "directory", "names", "units")

    def __init__(self, arguments, directory, names, units):
        self.arguments = arguments
        self.directory = directory
        self.names = sorted(names)
        self.units = units

    def key(self):
        return hashlib.sha1(json.dumps([self.arguments, self.directory, self.names]).encode()).hexdigest()[:16]


def unit_arguments(entry):
    command = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    return clang_unit.unit_arguments(command[1:])


def include_folders(arguments, directory):
    """The folders a unit's flags name for its includes, in their order."""
    folders = []
    value_next = False
    for a in arguments:
        if value_next:
            folders.append(a)
            value_next = False
        elif a in ("-I", "-isystem", "-iquote"):
            value_next = True
        else:
            prefix = next((p for p in ("-isystem", "-iquote", "-I") if a.startswith(p) and len(a) > len(p)), None)
            if prefix:
                folders.append(a[len(prefix):])
    return [os.path.normpath(os.path.join(directory, f)) for f in folders]


class _Names:
    """The system headers that a unit's project files include by name: the
    project files found from its sources through their quoted includes (and
    angle-bracket ones that name a project file), each read once."""

    def __init__(self, source_dir, build_dir):
        self.source_dir = source_dir + os.sep
        self.build_dir = build_dir + os.sep
        self.texts = {}

    def project(self, path):
        return path.startswith(self.source_dir) and not path.startswith(self.build_dir) and os.path.isfile(path)

    def includes(self, path):
        if path not in self.texts:
            try:
                with open(path, encoding="utf-8", errors="surrogateescape") as f:
                    self.texts[path] = INCLUDE.findall(f.read())
            except OSError:
                self.texts[path] = []
        return self.texts[path]

    def of(self, sources, folders):
        names = set()
        seen = set(sources)
        todo = list(sources)
        while todo:
            path = todo.pop()
            for bracket, name in self.includes(path):
                candidates = ([os.path.join(os.path.dirname(path), name)] if bracket == '"' else []) + [
                    os.path.join(f, name) for f in folders]
                found = next((os.path.normpath(c) for c in candidates if self.project(os.path.normpath(c))), None)
                if found is None:
                    if bracket == "<":
                        names.add(name)
                elif found not in seen:
                    seen.add(found)
                    todo.append(found)
        return frozenset(names)


def plan_groups(entries, source_dir, build_dir, sources_of):
    """The groups of units (compile entries) worth a PCH each: within the
    units of the same flags, clusters merged while a PCH of the headers all
    their units include saves more than it costs."""
    names = _Names(os.path.abspath(source_dir), os.path.abspath(build_dir))
    by_flags = {}
    for entry in entries:
        arguments = unit_arguments(entry)
        key = (entry["directory"], tuple(arguments))
        folders = include_folders(arguments, entry["directory"])
        by_flags.setdefault(key, []).append((names.of(sources_of(entry), folders), entry))
    groups = []
    for (directory, arguments), units in by_flags.items():
        for shared, members in _clusters(units):
            if len(members) > 1 and shared:
                groups.append(Group(list(arguments), directory, shared, members))
    return groups


def _benefit(names, count):
    worth = count * saving(names) - MAKING * saving(names)
    return worth if count > 1 and worth > 0 else 0.0


def _clusters(units):
    """[(names, entries)]: units merged, best merge first, into clusters
    whose shared names are worth a PCH."""
    clusters = {i: (names, [entry]) for i, (names, entry) in enumerate(units)}

    def gain(i, j):
        (a, first), (b, second) = clusters[i], clusters[j]
        shared = a & b
        return (_benefit(shared, len(first) + len(second)) - _benefit(a, len(first))
                - _benefit(b, len(second)))

    gains = {(i, j): gain(i, j) for i, j in itertools.combinations(clusters, 2)}
    made = len(clusters)
    while gains:
        (i, j), best = max(gains.items(), key=lambda item: item[1])
        if best <= 0:
            break
        (a, first), (b, second) = clusters.pop(i), clusters.pop(j)
        gains = {pair: g for pair, g in gains.items() if i not in pair and j not in pair}
        clusters[made] = (a & b, first + second)
        gains.update({(k, made): gain(k, made) for k in clusters if k != made})
        made += 1
    return list(clusters.values())


def make(lib, group, folder):
    """Reads the group's headers once and saves them as a PCH in `folder`;
    its file, or None where clang cannot read them on their own."""
    os.makedirs(folder, exist_ok=True)
    header = os.path.join(folder, group.key() + ".h")
    pch = header[:-2] + ".pch"
    with open(header, "w", encoding="utf-8") as f:
        f.write("".join(f"#include <{name}>\n" for name in group.names))
    arguments = ["-x", "c++-header"] + group.arguments
    argv = (ctypes.c_char_p * len(arguments))(*[a.encode("utf-8", "surrogateescape") for a in arguments])
    index = lib.clang_createIndex(0, 0)
    unit = ctypes.c_void_p()
    cwd = os.getcwd()
    os.chdir(group.directory)
    try:
        status = lib.clang_parseTranslationUnit2(index, header.encode("utf-8", "surrogateescape"), argv,
                                                 len(arguments), None, 0, PCH_OPTIONS, ctypes.byref(unit))
        if status != 0 or not unit.value:
            return None
        for i in range(lib.clang_getNumDiagnostics(unit)):
            diagnostic = lib.clang_getDiagnostic(unit, i)
            failed = lib.clang_getDiagnosticSeverity(diagnostic) >= DIAGNOSTIC_ERROR
            lib.clang_disposeDiagnostic(diagnostic)
            if failed:
                return None
        return pch if lib.clang_saveTranslationUnit(unit, pch.encode("utf-8", "surrogateescape"), 0) == 0 else None
    finally:
        if unit.value:
            lib.clang_disposeTranslationUnit(unit)
        lib.clang_disposeIndex(index)
        os.chdir(cwd)


def _closure(includes, start, leaving=None):
    seen = {start}
    todo = [start]
    while todo:
        for included in includes.get(todo.pop(), ()):
            if included not in seen and included != leaving:
                seen.add(included)
                todo.append(included)
    return seen


def read(lib, entry, file, project_dir, pch):
    """clang's facts of the unit an entry compiles (`file`, its path), read
    on the PCH `pch` where it takes in only headers that the unit includes
    itself, else read alone; the PCH's own header left out of them."""
    arguments = unit_arguments(entry)
    if pch:
        facts = clang_unit.read_unit(lib, arguments + ["-include-pch", pch], file, entry["directory"], project_dir)
        header = pch[:-4] + ".h"
        if not facts.errors and header in facts.includes:
            taken = _closure(facts.includes, header) - {header}
            if taken <= _closure(facts.includes, file, leaving=header):
                del facts.includes[header]
                facts.order.pop(header, None)
                facts.on_pch = True
                return facts
    return clang_unit.read_unit(lib, arguments, file, entry["directory"], project_dir)


SELF_TEST_FILES = {
    "shapes.h": "#pragma once\n#include <string>\n#include <vector>\n"
                "namespace lor { struct Shape { std::vector<int> sides; std::string name; }; }\n",
    "a.cpp": '#include "shapes.h"\n#include <map>\nnamespace lor { int A() { return int(std::map<int, int>().size()); } }\n',
    "b.cpp": '#include "shapes.h"\n#include <map>\n'
             "namespace lor {\nint B(int n) { return [n] { return 1; }(); }\n}\n",
    "c.cpp": '#include "shapes.h"\nnamespace lor { int C() { return int(std::map<int, Shape>().size()); } }\n',
    "d.cpp": '#include "shapes.h"\n#include <map>\nnamespace lor { int D() { return int(std::map<Shape*, int>().size()); } }\n',
    "e.cpp": "#if 0\n#include <list>\n#endif\nnamespace lor { int E() { return 5; } }\n",
    "f.cpp": "#if 0\n#include <list>\n#endif\nnamespace lor { int F() { return 6; } }\n",
}
CAPTURE = "b.cpp:4: warning: lambda capture 'n' is not used [-Wunused-lambda-capture]"
# The made-up build's batches: whether each is read on its group's PCH, and
# what the checks must report of it.
SELF_TEST_BATCHES = {
    "warned": (["a.cpp", "b.cpp"], True, [CAPTURE]),
    # The first source leans on its neighbour's <map>, which the PCH holds
    # before either: the batch is compiled again, and found.
    "leaning": (["c.cpp", "d.cpp"], True, ["unity_0_cxx.cxx does not compile:"]),
    # Their PCH would take in <list>, which neither includes: read alone.
    "unread": (["e.cpp"], False, []),
    "unread_too": (["f.cpp"], False, []),
}


def self_test(compiler):
    """Proves on a made-up build that the units sharing system headers are
    read on a PCH of them, that a warning is still reported there, that a
    batch's first source leaning on a header only its neighbour includes
    is compiled alone and found, and that a unit is read without a PCH
    that would take in a header it does not include."""
    import tempfile

    import libclang
    from batch_reach import reached_sources
    from check_batches import SKIPPED, batch_sources, check_batch, self_test_verdict, write_made_up_sources
    from check_clang_warnings import entry_sources, unit_warnings

    lib = libclang.load_beside(compiler)
    if lib is None:
        return SKIPPED
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        source_dir, build_dir = write_made_up_sources(tmp, SELF_TEST_FILES)
        entries = {}
        for target, (members, _, _) in SELF_TEST_BATCHES.items():
            unity = os.path.join(build_dir, target, "Unity", "unity_0_cxx.cxx")
            os.makedirs(os.path.dirname(unity))
            with open(unity, "w", encoding="utf-8") as f:
                f.write("".join(f'#include "{os.path.join(source_dir, m)}"\n' for m in members))
            entries[target] = {"directory": build_dir, "file": unity,
                               "arguments": ["c++", "-I" + source_dir, "-std=c++20", "-O2", "-o", f"{target}.o",
                                             "-c", unity]}
        pchs = {}
        for group in plan_groups(list(entries.values()), source_dir, build_dir, entry_sources):
            pch = make(lib, group, os.path.join(build_dir, "headers"))
            if pch is None:
                failures.append(f"no PCH made of {group.names}")
            for entry in group.units:
                pchs[entry["file"]] = pch
        for target, (members, on_pch, expected) in SELF_TEST_BATCHES.items():
            entry = entries[target]
            if entry["file"] not in pchs:
                failures.append(f"{target}: in no group")
                continue
            facts, lines = unit_warnings(lib, entry, source_dir, build_dir, set(), pch=pchs[entry["file"]])
            if facts.on_pch != on_pch:
                failures.append(f"{target}: expected it read {'on' if on_pch else 'without'} its PCH")
            sources = batch_sources(entry["file"])
            reached = reached_sources(facts, sources, source_dir)
            if reached:
                lines += check_batch(entry, build_dir, [], set(reached))
            lines = [os.path.relpath(line, source_dir) if line.startswith(source_dir) else line for line in lines]
            for expect in expected:
                if not any(expect in line for line in lines):
                    failures.append(f"{target}: expected a line with {expect!r}, found {lines}")
            if not expected and lines:
                failures.append(f"{target}: expected nothing reported, found {lines}")
    return self_test_verdict(failures)


if __name__ == "__main__":
    import sys

    if sys.argv[1:] != ["--self-test"]:
        sys.exit("usage: clang_headers.py --self-test")
    sys.exit(self_test("clang++-14"))
