#!/usr/bin/env python3
"""The clang check: the project's sources compile clean with clang.

GCC builds the programs, and clang, which tools/install-deps.sh installs too,
must take the same sources without a warning: it finds faults that GCC lets
pass (a lambda capture never used, a constant never read). Each batch of
sources (a unity file: sixteen sources read their headers once) and each
source compiled on its own is read by clang (clang_unit.py) under -Wall
-Wextra, with the target's include folders and definitions. Headers outside
the project come in through -isystem, so only the project's own code is
judged; a warning is reported at its source's file and line.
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
import clang_unit  # noqa: E402
import libclang  # noqa: E402
from check_batches import SKIPPED, UNITY_FILE, batch_sources, self_test_verdict  # noqa: E402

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


def project_units(build_dir, source_dir, skipped):
    """The entries to read: every batch of a project source (not one the
    build generates), each with the neighbours its target gives it, and each
    source compiled on its own that no batch holds, once; less the targets
    in a skipped folder of the build."""
    build_dir = os.path.abspath(build_dir) + os.sep
    source_dir = os.path.abspath(source_dir) + os.sep
    skipped = [os.path.join(build_dir, folder) + os.sep for folder in skipped]
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = [e for e in json.load(f) if not any(entry_path(e).startswith(s) for s in skipped)]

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


def unit_facts(lib, entry, project_dir):
    """clang's facts of the unit an entry compiles."""
    command = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    return clang_unit.read_unit(lib, clang_unit.unit_arguments(command[1:]), entry_path(entry), entry["directory"],
                                project_dir)


SELF_TEST_FILES = {
    "clean.h": "#pragma once\n#include <vector>\nnamespace lor { inline int Twice(int n) { return 2 * n; } }\n",
    "clean.cpp": '#include "clean.h"\nnamespace lor { int UseTwice(int n) { return [n] { return Twice(n); }(); } }\n',
    "capture.cpp": '#include "clean.h"\n'
                   "namespace lor {\nint UseCapture(int n) { return [n] { return Twice(1); }(); }\n}\n",
    "undeclared.cpp": "namespace lor {\nint UseUndeclared() { return Thrice(3); }\n}\n",
    "alone.cpp": '#include "clean.h"\nnamespace lor { int UseAlone() { return Twice(3); } }\n',
    "lone.cpp": '#include "clean.h"\nnamespace lor { int UseLone() { return Twice(4); } }\n',
}
# The made-up build: its targets' folders, the sources each one compiles and
# whether it batches them; a batched source also compiled on its own
# (alone.cpp), and a source on its own in two targets (lone.cpp).
SELF_TEST_TARGETS = {
    "lib": (["clean.cpp"], True),
    "again": (["clean.cpp"], True),
    "faulty": (["capture.cpp", "undeclared.cpp"], True),
    "batched": (["alone.cpp", "clean.cpp"], True),
    "single": (["alone.cpp"], False),
    "one": (["lone.cpp"], False),
    "two": (["lone.cpp"], False),
}


def self_test(compiler):
    """Proves on a made-up build that a warning and an error are reported at
    their source's file and line, that clean sources pass, that every batch
    is read and a source compiled on its own once, and none that a batch
    holds."""
    lib = libclang.load_beside(compiler)
    if lib is None:
        return SKIPPED
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        source_dir = os.path.join(tmp, "src")
        build_dir = os.path.join(tmp, "build")
        os.makedirs(source_dir)
        for name, text in SELF_TEST_FILES.items():
            with open(os.path.join(source_dir, name), "w", encoding="utf-8") as f:
                f.write(text)
        entries = []
        for target, (members, batched) in SELF_TEST_TARGETS.items():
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

        units = [os.path.relpath(entry_path(e), tmp).split(os.sep)[1] for e in project_units(build_dir, source_dir, [])]
        if sorted(units) != ["again", "batched", "faulty", "lib", "lone.cpp"]:
            failures.append(f"units: expected the batches of again, batched, faulty and lib, and lone.cpp, "
                            f"found {units}")
        for entry in entries:
            lines = [readable(line, source_dir) for line in unit_facts(lib, entry, source_dir).diagnostics]
            if "/faulty/" not in entry["file"]:
                if lines:
                    failures.append(f"{entry['file']}: expected no warning, found {lines}")
                continue
            for expect in ("capture.cpp:3: warning: lambda capture 'n' is not used [-Wunused-lambda-capture]",
                           "undeclared.cpp:2: error: use of undeclared identifier 'Thrice'"):
                if not any(line.startswith(expect) for line in lines):
                    failures.append(f"expected a line starting {expect!r}, found {lines}")
    return self_test_verdict(failures)


def main():
    if sys.argv[1:] != ["--self-test"]:
        sys.exit("usage: check_clang_warnings.py --self-test")
    return self_test(DEFAULT_COMPILER)


if __name__ == "__main__":
    sys.exit(main())
