#!/usr/bin/env python3
"""Checks that the project's sources compile clean with clang.

GCC builds the programs, and clang, which tools/install-deps.sh installs too,
must take the same sources without a warning: it finds faults that GCC lets
pass (a lambda capture never used, a constant never read). This check reads
the build's compile_commands.json and checks each batch of sources (a unity
file: sixteen sources read their headers once) and each source compiled on
its own with clang under -Wall -Wextra -Werror, with the target's include
folders and definitions. A source compiled by several targets is checked
once. Headers outside the project come in through -isystem, so only the
project's own code is judged; a warning is reported at its source's file and
line.

  check_clang_warnings.py BUILD_DIR [--compiler NAME] [--shard I/N] [--skip FOLDER]...
  check_clang_warnings.py --self-test [--compiler NAME]

A shard takes every Nth batch, so that CTest can run the shards side by
side; the targets in a FOLDER of the build (tests) can be left out. Where the
compiler is not installed, the check says so and exits with 77, which CTest
counts as skipped.
"""
import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_batches import UNITY_FILE, batch_sources, entry_arguments, self_test_verdict  # noqa: E402

SKIPPED = 77
DEFAULT_COMPILER = "clang++-14"
DIAGNOSTIC = re.compile(r"^(.+?):(\d+):(\d+): (warning|error|fatal error): (.*)$")
# A warning that -Werror turned into an error.
WERROR = re.compile(r"^(.*) \[-Werror,(-W[^\]]+)\]$")
# What a compile command names besides the flags that decide how a source
# reads: its output, its input and how it is optimised.
WITH_VALUE = {"-o", "-c", "-MF", "-MT", "-MQ"}
DROPPED = re.compile(r"^(?:-O[0-9sgz]?|-g.*|-MD|-MMD)$")
CHECK_FLAGS = ["-fsyntax-only", "-Wall", "-Wextra", "-Werror"]


def entry_path(entry):
    return os.path.normpath(os.path.join(entry["directory"], entry["file"]))


def entry_sources(entry):
    """The sources an entry compiles: a batch's members, or its one file."""
    path = entry_path(entry)
    if UNITY_FILE.search(path):
        return [os.path.normpath(os.path.join(entry["directory"], s)) for s in batch_sources(path)]
    return [path]


def syntax_check_command(compiler, entry):
    """An entry's compile command, turned to check its file with `compiler`."""
    out = [compiler]
    skip = False
    for a in entry_arguments(entry)[1:]:
        if skip:
            skip = False
            continue
        if a in WITH_VALUE:
            skip = True
            continue
        if not DROPPED.match(a):
            out.append(a)
    return out + CHECK_FLAGS + [entry_path(entry)]


def project_units(build_dir, source_dir, skipped):
    """The entries to check: every batch and lone source that compiles a
    source of the project (not one the build generates), less the targets in
    a skipped folder of the build and an entry whose sources an earlier one
    already checks."""
    build_dir = os.path.abspath(build_dir) + os.sep
    source_dir = os.path.abspath(source_dir) + os.sep
    skipped = [os.path.join(build_dir, folder) + os.sep for folder in skipped]
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = sorted(json.load(f), key=entry_path)
    checked = set()
    units = []
    for entry in entries:
        if any(entry_path(entry).startswith(s) for s in skipped):
            continue
        sources = {s for s in entry_sources(entry) if s.startswith(source_dir) and not s.startswith(build_dir)}
        if sources - checked:
            units.append(entry)
            checked |= sources
    return units


def check_unit(compiler, entry):
    """The diagnostics of one batch or source, as its compiler printed them."""
    command = syntax_check_command(compiler, entry)
    result = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
    found = [line for line in result.stderr.splitlines() if DIAGNOSTIC.match(line)]
    if result.returncode != 0 and not found:
        found = [f"{entry_path(entry)}: {shlex.join(command)} failed: {result.stderr.strip() or result.returncode}"]
    return found


def readable(line, source_dir):
    """A diagnostic with its file named from the source root, and a warning
    that -Werror made an error named a warning again."""
    m = DIAGNOSTIC.match(line)
    if not m:
        return line
    path = os.path.normpath(m.group(1))
    if path.startswith(source_dir + os.sep):
        path = os.path.relpath(path, source_dir)
    kind, message = m.group(4), m.group(5)
    w = WERROR.match(message)
    if w:
        kind, message = "warning", f"{w.group(1)} [{w.group(2)}]"
    return f"{path}:{m.group(2)}: {kind}: {message}"


def run(build_dir, source_dir, compiler, shard, shards, skipped):
    source_dir = os.path.abspath(source_dir)
    units = project_units(build_dir, source_dir, skipped)[shard::shards]
    report = []
    for entry in units:
        for line in check_unit(compiler, entry):
            line = readable(line, source_dir)
            if line not in report:
                report.append(line)
    if report:
        print(f"Sources that do not compile clean with {compiler} -Wall -Wextra:")
        print("\n".join(report))
        return 1
    print(f"{len(units)} batches and sources compile clean with {compiler} -Wall -Wextra")
    return 0


SELF_TEST_FILES = {
    "clean.h": "#include <vector>\nnamespace lor { inline int Twice(int n) { return 2 * n; } }\n",
    "clean.cpp": '#include "clean.h"\nnamespace lor { int UseTwice(int n) { return [n] { return Twice(n); }(); } }\n',
    "capture.cpp": '#include "clean.h"\nnamespace lor {\nint UseCapture(int n) { return [n] { return Twice(1); }(); }\n}\n',
    "undeclared.cpp": "namespace lor {\nint UseUndeclared() { return Thrice(3); }\n}\n",
}
# The made-up build: its targets' folders and the sources each one batches.
SELF_TEST_TARGETS = {
    "lib": ["clean.cpp"],
    "again": ["clean.cpp"],
    "faulty": ["capture.cpp", "undeclared.cpp"],
}


def self_test(compiler):
    """Proves on a made-up build that a warning and an error are reported at
    their source's file and line, that a source two targets compile is
    checked once, and that clean sources pass."""
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        source_dir = os.path.join(tmp, "src")
        build_dir = os.path.join(tmp, "build")
        os.makedirs(source_dir)
        for name, text in SELF_TEST_FILES.items():
            with open(os.path.join(source_dir, name), "w", encoding="utf-8") as f:
                f.write(text)
        entries = []
        for target, members in SELF_TEST_TARGETS.items():
            unity = os.path.join(build_dir, target, "Unity", "unity_0_cxx.cxx")
            os.makedirs(os.path.dirname(unity))
            with open(unity, "w", encoding="utf-8") as f:
                f.write("".join(f'#include "{os.path.join(source_dir, m)}"\n' for m in members))
            entries.append({"directory": build_dir, "file": unity,
                            "command": shlex.join(["c++", "-I" + source_dir, "-std=c++20", "-O2", "-g",
                                                   "-o", f"{target}.o", "-c", unity])})
        with open(os.path.join(build_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(entries, f)

        targets = [os.path.relpath(entry_path(e), build_dir).split(os.sep)[0]
                   for e in project_units(build_dir, source_dir, [])]
        if targets != ["again", "faulty"]:
            failures.append(f"each source once: expected the batches of again and faulty, found {targets}")
        faulty = [e for e in entries if "/faulty/" in e["file"]]
        lines = [readable(line, source_dir) for line in check_unit(compiler, faulty[0])]
        for expect in ("capture.cpp:3: warning: lambda capture 'n' is not used [-Wunused-lambda-capture]",
                       "undeclared.cpp:2: error: use of undeclared identifier 'Thrice'"):
            if not any(line.startswith(expect) for line in lines):
                failures.append(f"expected a line starting {expect!r}, found {lines}")
        if run(build_dir, source_dir, compiler, 0, 1, ["faulty"]) != 0:
            failures.append("the clean sources, the faulty target left out, did not pass")
        if run(build_dir, source_dir, compiler, 1, 2, []) == 0:
            failures.append("the shard of the faulty batch passed")
    return self_test_verdict(failures)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir", nargs="?")
    parser.add_argument("--source-dir", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--compiler", default=DEFAULT_COMPILER)
    parser.add_argument("--shard", default="0/1")
    parser.add_argument("--skip", action="append", default=[])
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    compiler = shutil.which(args.compiler)
    if compiler is None:
        print(f"{args.compiler} is not installed (tools/install-deps.sh installs it): not checked")
        return SKIPPED
    if args.self_test:
        return self_test(compiler)
    if not args.build_dir:
        parser.error("BUILD_DIR is needed")
    shard, shards = (int(x) for x in args.shard.split("/"))
    return run(args.build_dir, args.source_dir, compiler, shard, shards, args.skip)


if __name__ == "__main__":
    sys.exit(main())
