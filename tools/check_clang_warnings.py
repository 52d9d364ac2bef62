#!/usr/bin/env python3
"""The clang check: the project's sources compile clean with clang.

GCC builds the programs, and clang, which tools/install-deps.sh installs too,
must take the same sources without a warning: it finds faults that GCC lets
pass (a lambda capture never used, a constant never read). Each batch of
sources (a unity file: sixteen sources read their headers once) and each
source compiled on its own is read by clang (clang_unit.py) under -Wall
-Wextra, with the target's include folders and definitions. Headers outside
the project come in through -isystem, so only the project's own code is
judged; a warning is reported at its source's file and line. A diagnostic
pragma that outlasts its file, and so hides warnings of the sources batched
after it, is reported too (diagnostic_pragmas.py).
tools/check_sources.py runs the check on the build, in the same reading as
the batch check.

  check_clang_warnings.py --self-test
"""
import json
import os
import re
import shlex
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clang_headers  # noqa: E402
import clang_unit  # noqa: E402
import libclang  # noqa: E402
from check_batches import SKIPPED, UNITY_FILE, batch_sources, self_test_verdict, write_made_up_sources  # noqa: E402
from diagnostic_pragmas import mentions_pragmas, unit_pragma_leaks  # noqa: E402

DEFAULT_COMPILER = "clang++-14"
DIAGNOSTIC = re.compile(r"^(.+?):(\d+):(\d+): (warning|error|fatal error): (.*)$")


def entry_path(entry):
    return os.path.normpath(os.path.join(entry["directory"], entry["file"]))


def entry_sources(entry):
    """The sources an entry compiles: a batch's members, or its one file."""
    path = entry_path(entry)
    if UNITY_FILE.search(path):
        return [os.path.normpath(os.path.join(entry["directory"], s)) for s in batch_sources(path)]
    return [path]


def project_units(build_dir, source_dir):
    """The entries to read: every batch of a project source (not one the
    build generates), each with the neighbours its target gives it, and each
    source compiled on its own that no batch holds, once: the programs' and
    the tests' alike."""
    build_dir = os.path.abspath(build_dir) + os.sep
    source_dir = os.path.abspath(source_dir) + os.sep
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)

    def project_sources(entry):
        return {s for s in entry_sources(entry) if s.startswith(source_dir) and not s.startswith(build_dir)}

    batches = sorted((e for e in entries if UNITY_FILE.search(entry_path(e)) and project_sources(e)), key=entry_path)
    batched = set().union(*(project_sources(e) for e in batches))
    lone = {}
    for entry in sorted(entries, key=entry_path):
        sources = project_sources(entry)
        if not UNITY_FILE.search(entry_path(entry)) and sources and not sources & batched:
            lone.setdefault(entry_path(entry), entry)
    return batches + list(lone.values())


def readable(line, source_dir):
    """A diagnostic with its file named from the source root."""
    m = DIAGNOSTIC.match(line)
    if not m:
        return line
    path = os.path.normpath(m.group(1))
    if path.startswith(source_dir + os.sep):
        path = os.path.relpath(path, source_dir)
    return f"{path}:{m.group(2)}: {m.group(4)}: {m.group(5)}"


def unit_warnings(lib, entry, source_dir, build_dir, scanned, compiler=DEFAULT_COMPILER, pch=None):
    """clang's facts of the unit an entry compiles (read on the system
    headers' PCH `pch`, clang_headers.py), and what the clang check reports
    of it: clang's warnings and errors, and the diagnostic pragmas
    that outlast their file in the project's files the unit reads (not those
    the build writes), each file judged once, in `scanned`: where one of
    them might make a diagnostic pragma, as the compiler preprocesses the
    unit (diagnostic_pragmas.py)."""
    facts = clang_headers.read(lib, entry, entry_path(entry), source_dir, pch)
    lines = [readable(line, source_dir) for line in facts.diagnostics]
    project = [path for path in sorted(set(facts.order) | set(entry_sources(entry)))
               if path.startswith(source_dir + os.sep) and not path.startswith(build_dir + os.sep)]
    unjudged = [path for path in project if path not in scanned]
    if not any(path in facts.pragma_macro_files or mentions_pragmas(path) for path in unjudged):
        return facts, lines
    command = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    found, error = unit_pragma_leaks(compiler, clang_unit.unit_arguments(command[1:]), entry_path(entry),
                                     entry["directory"])
    if error:
        lines.append(f"{os.path.relpath(entry_path(entry), source_dir)}: error: {error}")
        return facts, lines
    for path in unjudged:
        scanned.add(path)
        for line, what in found.get(path, []):
            lines.append(f"{os.path.relpath(path, source_dir)}:{line}: warning: {what}")
    return facts, lines


SELF_TEST_FILES = {
    "clean.h": "#pragma once\n#include <vector>\nnamespace lor { inline int Twice(int n) { return 2 * n; } }\n",
    "clean.cpp": '#include "clean.h"\nnamespace lor { int UseTwice(int n) { return [n] { return Twice(n); }(); } }\n',
    "capture.cpp": '#include "clean.h"\n'
                   "namespace lor {\nint UseCapture(int n) { return [n] { return Twice(1); }(); }\n}\n",
    "undeclared.cpp": "namespace lor {\nint UseUndeclared() { return Thrice(3); }\n}\n",
    "alone.cpp": '#include "clean.h"\nnamespace lor { int UseAlone() { return Twice(3); } }\n',
    "lone.cpp": '#include "clean.h"\nnamespace lor { int UseLone() { return Twice(4); } }\n',
    "quiet.cpp": '#include "clean.h"\n#pragma GCC diagnostic ignored "-Wunused-lambda-capture"\n'
                 "namespace lor { int Quiet() { return Twice(5); } }\n",
    "hush.h": '#pragma once\n#pragma clang diagnostic push\n'
              '#pragma clang diagnostic ignored "-Wunused-lambda-capture"\n'
              "namespace lor { inline int Hush() { return 0; } }\n",
    "hushing.cpp": '#include "hush.h"\nnamespace lor { int Hushing() { return Hush(); } }\n',
    # Qt's macros for diagnostic pragmas, as its headers define them.
    "muffle.h": "#pragma once\n#define QT_DO_PRAGMA(text) _Pragma(#text)\n"
                "#define QT_WARNING_DISABLE_CLANG(text) QT_DO_PRAGMA(clang diagnostic ignored text)\n",
    "muffled.cpp": '#include "muffle.h"\nQT_WARNING_DISABLE_CLANG("-Wunused-lambda-capture")\n'
                   "namespace lor { int Muffled() { return 6; } }\n",
    "popped.cpp": '#include "clean.h"\n#pragma GCC diagnostic pop\nnamespace lor { int Popped() { return 7; } }\n',
    "kept.cpp": '#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored "-Wunused-lambda-capture"\n'
                "namespace lor { int Kept(int n) { return [n] { return 8; }(); } }\n#pragma GCC diagnostic pop\n",
    # A macro of the project's own around Qt's, named nowhere near a pragma.
    "quieting.h": '#pragma once\n#include "muffle.h"\n#define LOR_QUIETLY(warning) QT_WARNING_DISABLE_CLANG(warning)\n',
    "wrapped.cpp": '#include "quieting.h"\nLOR_QUIETLY("-Wunused-lambda-capture")\n'
                   "namespace lor { int Wrapped() { return 9; } }\n",
    # A pragma the preprocessor leaves out hides nothing.
    "dormant.cpp": '#if 0\n#pragma GCC diagnostic ignored "-Wunused-lambda-capture"\n#endif\n'
                   "namespace lor { int Dormant() { return 10; } }\n",
}
CAPTURE = "capture.cpp:3: warning: lambda capture 'n' is not used [-Wunused-lambda-capture]"
# The made-up build: its targets' folders, the sources each one compiles,
# whether it batches them, and the start of each line the check must report
# of them; a batched source also compiled on its own (alone.cpp), and a
# source on its own in two targets (lone.cpp). A neighbour's pragma that
# outlasts its file, which hides the warning of the source after it, is
# reported where it stands, also one that a macro of the project's own makes
# through Qt's; one between a push and a pop of its file is not, nor one
# that the preprocessor leaves out.
SELF_TEST_TARGETS = {
    "lib": (["clean.cpp"], True, []),
    "again": (["clean.cpp"], True, []),
    "faulty": (["capture.cpp", "undeclared.cpp"], True,
               [CAPTURE, "undeclared.cpp:2: error: use of undeclared identifier 'Thrice'"]),
    "batched": (["alone.cpp", "clean.cpp"], True, []),
    "single": (["alone.cpp"], False, []),
    "one": (["lone.cpp"], False, []),
    "two": (["lone.cpp"], False, []),
    "quieted": (["quiet.cpp", "capture.cpp"], True,
                ["quiet.cpp:2: warning: diagnostic ignored outside a push and a pop of its file"]),
    "hushed": (["hushing.cpp", "capture.cpp"], True,
               ["hush.h:2: warning: pushes diagnostics that its file never pops"]),
    "muffled": (["muffled.cpp", "capture.cpp"], True,
                ["muffled.cpp:2: warning: diagnostic ignored outside a push and a pop of its file"]),
    "popped": (["hushing.cpp", "popped.cpp"], True, ["hush.h:2: warning: pushes diagnostics that its file never pops",
                                                     "popped.cpp:2: warning: pops a push made before its file"]),
    "kept": (["kept.cpp", "capture.cpp"], True, [CAPTURE]),
    "wrapped": (["wrapped.cpp", "capture.cpp"], True,
                ["wrapped.cpp:2: warning: diagnostic ignored outside a push and a pop of its file"]),
    "dormant": (["dormant.cpp", "capture.cpp"], True, [CAPTURE]),
}


def self_test(compiler):
    """Proves on a made-up build that a warning and an error are reported at
    their source's file and line, as is a diagnostic pragma that outlasts
    its file, that clean sources pass, that every batch is read and a source
    compiled on its own once, and none that a batch holds."""
    lib = libclang.load_beside(compiler)
    if lib is None:
        return SKIPPED
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        source_dir, build_dir = write_made_up_sources(tmp, SELF_TEST_FILES)
        entries = []
        for target, (members, batched, _) in SELF_TEST_TARGETS.items():
            unit = os.path.join(source_dir, members[0])
            if batched:
                unit = os.path.join(build_dir, target, "Unity", "unity_0_cxx.cxx")
                os.makedirs(os.path.dirname(unit))
                with open(unit, "w", encoding="utf-8") as f:
                    f.write("".join(f'#include "{os.path.join(source_dir, m)}"\n' for m in members))
            entries.append({"directory": build_dir, "file": unit,
                            "command": shlex.join(["c++", "-I" + source_dir, "-std=c++20", "-O2", "-g",
                                                   "-o", f"{target}.o", "-c", unit])})
        with open(os.path.join(build_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(entries, f)

        units = [os.path.relpath(entry_path(e), tmp).split(os.sep)[1] for e in project_units(build_dir, source_dir)]
        expected_units = sorted([t for t, (_, batched, _) in SELF_TEST_TARGETS.items() if batched] + ["lone.cpp"])
        if sorted(units) != expected_units:
            failures.append(f"units: expected the batches of {', '.join(expected_units)}, found {units}")
        for entry, (members, _, expected) in zip(entries, SELF_TEST_TARGETS.values()):
            # Each unit's files are scanned afresh, as if it were the build's first.
            lines = unit_warnings(lib, entry, source_dir, build_dir, set(), compiler)[1]
            for expect in expected:
                if not any(line.startswith(expect) for line in lines):
                    failures.append(f"{members}: expected a line starting {expect!r}, found {lines}")
            unexpected = [line for line in lines if not any(line.startswith(e) for e in expected)]
            if unexpected:
                failures.append(f"{members}: expected only {expected}, found {unexpected}")
    return self_test_verdict(failures)


def main():
    if sys.argv[1:] != ["--self-test"]:
        sys.exit("usage: check_clang_warnings.py --self-test")
    return self_test(DEFAULT_COMPILER)


if __name__ == "__main__":
    sys.exit(main())
