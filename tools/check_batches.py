#!/usr/bin/env python3
"""Checks that a source compiled in a batch calls what it calls alone.

Sources compile in batches of up to sixteen (CMakeLists.txt), each batch one
translation unit, so a source sees the declarations of the sources batched
before it: an overload that a neighbour declares can win the call that the
source, alone, sends elsewhere. This check compiles every batch of the build,
and each of the batch's sources alone, without optimisation and with each
function in a section of its own, and compares the names that each function
refers to (the relocations of its section). A function that refers to other
names in the batch than alone is reported with both lists.

  check_batches.py BUILD_DIR WORK_DIR [--shard I/N] [--launcher PROGRAM] [--skip FOLDER]...
  check_batches.py --self-test

The batches are the unity files that compile_commands.json lists, less those
of targets in a FOLDER of the build (the tests' own programs); a shard takes
every Nth of them, so that CTest can run the shards side by side.
"""
import argparse
import collections
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

UNITY_FILE = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
RELOCATION_SECTION = re.compile(r"^Relocation section '\.rela(\.[^']*)'")
# The sections that hold one function or object each under -ffunction-sections
# and -fdata-sections; the rest (string and constant pools) hold no name.
NAMED_SECTION = re.compile(r"^\.(?:text|data\.rel\.ro|data\.rel|data|bss|rodata|tbss|tdata)(?:\.local)?\.(.+)$")
# The functions that run a unit's static initialisers: one a batch, one a
# source alone, so they are compared as one function (clang puts them all in
# the section .text.startup).
STATIC_INIT = re.compile(
    r"^(?:_GLOBAL__sub_I_|_Z41__static_initialization_and_destruction_0|__cxx_global_var_init|startup$)")
STATIC_INITIALISERS = "<static initialisers>"
# The closure type of a lambda in a mangled name. GCC numbers a lambda among
# those of its function (Ul), clang a lambda in a file-local function or
# object among its unit's ($_N).
LAMBDA = re.compile(r"Ul")
UNIT_LAMBDA = re.compile(r"\$_\d+")
# A section of clang's that holds no name of the source: a pool of strings
# or constants, or a constant it made and numbered in its unit (.Lconstinit).
POOL = re.compile(r"^(?:\.L|str\d+\.\d+$|cst\d+$)")
# Called by the compiler's own code for unwinding, not by the source: a
# unit's copy of an inline function may or may not have a cleanup.
COMPILER_HELPERS = {"_Unwind_Resume", "__clang_call_terminate"}
OPTIMISATION = re.compile(r"^-O[0-9sgz]?$")
# A constructor's or destructor's complete and base bodies are one body that
# a unit may emit under either name.
STRUCTOR = re.compile(r"(?<=[A-Za-z0-9_])([CD])[12](?=[EI])")


def batch_sources(unity_file):
    with open(unity_file, encoding="utf-8") as f:
        return INCLUDE.findall(f.read())


def unoptimised(arguments, source, output):
    """The compile command of a batch, turned to compile `source` into `output`."""
    out = []
    skip = False
    for i, a in enumerate(arguments):
        if skip:
            skip = False
            continue
        if a == "-o" or a == "-c":
            skip = True
            continue
        if OPTIMISATION.match(a) or a.startswith("-g"):
            continue
        out.append(a)
    return out + ["-O0", "-g0", "-ffunction-sections", "-fdata-sections", "-o", output, "-c", source]


def entry_arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def symbol_of(target):
    """The name a relocation refers to, or None for a pool without one."""
    name = target.split(" ")[0]
    if name.startswith("."):
        m = NAMED_SECTION.match(name)
        if not m or POOL.match(m.group(1)):
            return None
        name = m.group(1)
    return STRUCTOR.sub(r"\1*", name)


def references(object_file):
    """{function or object name: set of names its section refers to}."""
    text = subprocess.run(["readelf", "-rW", object_file], check=True, capture_output=True).stdout.decode(
        "utf-8", "surrogateescape")
    refs = collections.defaultdict(set)
    owner = None
    for line in text.splitlines():
        m = RELOCATION_SECTION.match(line)
        if m:
            owner = symbol_of(m.group(1))
            if owner is not None and STATIC_INIT.match(owner):
                owner = STATIC_INITIALISERS
            continue
        if owner is None:
            continue
        fields = line.split(None, 4)
        if len(fields) < 5 or not re.fullmatch(r"[0-9a-f]+", fields[0]):
            continue
        name = symbol_of(fields[4])
        if name is not None and name != owner and not STATIC_INIT.match(name) and name not in COMPILER_HELPERS:
            refs[owner].add(name)
    return refs


def demangle(names):
    if not names:
        return []
    mangled = [re.sub(r"([CD])\*", r"\g<1>1", n) for n in names]
    # A name may hold bytes that are not UTF-8 (readelf's text is read with
    # surrogateescape): they go to c++filt and back as they came.
    out = subprocess.run(["c++filt"], input="\n".join(mangled).encode("utf-8", "surrogateescape"),
                         capture_output=True).stdout
    return out.decode("utf-8", "surrogateescape").splitlines()


def names_of(refs):
    return set(refs) | set().union(*refs.values()) if refs else set()


def numbered_in_unit(name, other_names):
    """A lambda outside any function is numbered among its unit's lambdas, so
    its name (and the names of what is made for it) may differ batched; one
    that clang numbers in its unit may even be another lambda by the same
    name."""
    if UNIT_LAMBDA.search(name):
        return True
    return LAMBDA.search(name) is not None and name not in other_names


def compare(batched, alone):
    """The functions whose references differ: [(name, only batched, only alone)].
    Only the functions of the sources compiled alone are compared; the
    static initialisers of a batch also hold those of its first source."""
    batched_names, alone_names = names_of(batched), names_of(alone)
    differences = []
    for name in sorted(alone):
        if numbered_in_unit(name, batched_names):
            continue
        b = {n for n in batched.get(name, set()) if not numbered_in_unit(n, alone_names)}
        a = {n for n in alone[name] if not numbered_in_unit(n, batched_names)}
        if name == STATIC_INITIALISERS:
            b = b & a
        if b != a:
            differences.append((name, sorted(b - a), sorted(a - b)))
    return differences


def compile_object(launcher, arguments, directory):
    """The compiler's complaint, or None when the object was written."""
    command = launcher + arguments
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    if result.returncode != 0:
        return shlex.join(command) + "\n" + result.stderr
    return None


def check_batch(entry, work, launcher):
    """The differences of one batch, as report lines."""
    unity = entry["file"]
    arguments = entry_arguments(entry)
    sources = batch_sources(unity)
    stem = re.sub(r"[^A-Za-z0-9_.]", "_", os.path.relpath(unity, entry["directory"]))
    batched_object = os.path.join(work, stem + ".o")
    failure = compile_object(launcher, unoptimised(arguments, unity, batched_object), entry["directory"])
    if failure:
        return [f"{unity} does not compile:", failure]
    batched = references(batched_object)
    os.remove(batched_object)
    # The first source of a batch sees what it sees alone. A later one that
    # does not compile alone leans on what its neighbours include: the build
    # a source at a time would fail, so it is reported as a difference.
    alone = collections.defaultdict(set)
    lines = []
    for i, source in enumerate(sources[1:], 1):
        alone_object = os.path.join(work, f"{stem}.{i}.o")
        failure = compile_object(launcher, unoptimised(arguments, source, alone_object), entry["directory"])
        if failure:
            lines += [f"{source} does not compile alone:", failure]
            continue
        for name, refs in references(alone_object).items():
            alone[name] |= refs
        os.remove(alone_object)
    if lines:
        return lines
    for name, only_batched, only_alone in compare(batched, alone):
        if not lines:
            lines.append(f"{unity} ({', '.join(os.path.basename(s) for s in sources)}):")
        lines.append(f"  {demangle([name])[0]}")
        for label, names in (("batched only", only_batched), ("alone only", only_alone)):
            for n in demangle(names):
                lines.append(f"    {label}: {n}")
    return lines


def run(build_dir, work, shard, shards, launcher, skipped):
    skipped = [os.path.join(os.path.abspath(build_dir), folder) + os.sep for folder in skipped]
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = [e for e in json.load(f)
                   if UNITY_FILE.search(e["file"]) and not any(e["file"].startswith(s) for s in skipped)]
    entries.sort(key=lambda e: e["file"])
    mine = entries[shard::shards]
    os.makedirs(work, exist_ok=True)
    report = []
    for entry in mine:
        report += check_batch(entry, work, launcher)
    if report:
        print("A batched source refers to other names than alone, or does not compile alone:")
        print("\n".join(report))
        return 1
    print(f"{len(mine)} batches call what their sources call alone")
    return 0


SELF_TEST_HEADER_A = """namespace lor { inline int Pick(int) { return 1; } }
"""
SELF_TEST_A = """#include "a.h"
namespace lor { int UseA() { return Pick(2); } }
"""
SELF_TEST_B = """namespace lor { int Pick(short); int UseB(short s) { return Pick(s); } }
namespace lor { int Pick(short s) { return s; } }
"""
SELF_TEST_C = """#include "a.h"
namespace lor { int UseC(short s) { return Pick(s); } }
"""
SELF_TEST_D = """namespace lor { int UseD() { return Pick(3); } }
"""
# Two sources of their own with what a compiler numbers in its unit: lambdas,
# a constant array behind an initialiser list, a table of strings and a
# constant set before main.
SELF_TEST_E = """#include <functional>
#include <vector>
namespace lor {
struct Step { int a; double b; };
namespace {
int Total(const std::function<int(int)>& f) { std::vector<Step> v{{1, 2.0}, {3, 4.0}}; return f(v[0].a); }
const int kFirst = Total([](int x) { return x + 1; });
const char* const kNames[] = {"one", "two"};
}  // namespace
int UseE(int i) { return kFirst + Total([](int x) { return x; }) + kNames[i & 1][0]; }
}  // namespace lor
"""
SELF_TEST_F = """#include <functional>
#include <vector>
namespace lor {
struct Leap { int a; double b; };
namespace {
int Sum(const std::function<int(int)>& f) { std::vector<Leap> v{{5, 6.0}, {7, 8.0}}; return f(v[1].a); }
const int kSecond = Sum([](int x) { return x - 1; });
const char* const kWords[] = {"three", "four"};
}  // namespace
int UseF(int i) { return kSecond + Sum([](int x) { return 2 * x; }) + kWords[i & 1][0]; }
}  // namespace lor
"""


def self_test():
    """Proves on made-up batches that a call changed by batching is found,
    as is a source that compiles only after its neighbour, and that batches
    whose calls stay are passed; with the build's compiler and, where it is
    installed, with clang, which names what it numbers in a unit otherwise."""
    compilers = [os.environ.get("CXX", "c++")]
    if shutil.which("clang++-14"):
        compilers.append("clang++-14")
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        files = {"a.h": SELF_TEST_HEADER_A, "a.cpp": SELF_TEST_A, "b.cpp": SELF_TEST_B, "c.cpp": SELF_TEST_C,
                 "d.cpp": SELF_TEST_D, "e.cpp": SELF_TEST_E, "f.cpp": SELF_TEST_F}
        for name, text in files.items():
            with open(os.path.join(tmp, name), "w", encoding="utf-8") as f:
                f.write(text)
        for label, members, expect in (("a source of its own", ["a.cpp", "b.cpp"], False),
                                       ("sources of their own with lambdas and constants", ["e.cpp", "f.cpp"], False),
                                       ("an overload seen first", ["b.cpp", "c.cpp"], True),
                                       ("a source leaning on its neighbour", ["a.cpp", "d.cpp"], True)):
            unity = os.path.join(tmp, "Unity", f"unity_{len(label)}_cxx.cxx")
            os.makedirs(os.path.dirname(unity), exist_ok=True)
            with open(unity, "w", encoding="utf-8") as f:
                f.write("".join(f'#include "{os.path.join(tmp, m)}"\n' for m in members))
            for compiler in compilers:
                entry = {"directory": tmp, "file": unity,
                         "arguments": [compiler, "-I" + tmp, "-std=c++20", "-O2", "-o", "x.o", "-c", unity]}
                found = bool(check_batch(entry, tmp, []))
                if found != expect:
                    failures.append(f"{label} ({compiler}): expected {'a difference' if expect else 'none'}, "
                                    f"found {'one' if found else 'none'}")
    return self_test_verdict(failures)


def self_test_verdict(failures):
    """Prints a self-test's failures, or that it passed; its exit code."""
    for f in failures:
        print("self-test:", f)
    if not failures:
        print("self-test: passed")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir", nargs="?")
    parser.add_argument("work", nargs="?")
    parser.add_argument("--shard", default="0/1")
    parser.add_argument("--launcher", default="")
    parser.add_argument("--skip", action="append", default=[])
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if not args.build_dir or not args.work:
        parser.error("BUILD_DIR and WORK_DIR are needed")
    shard, shards = (int(x) for x in args.shard.split("/"))
    launcher = [args.launcher] if args.launcher else []
    return run(args.build_dir, args.work, shard, shards, launcher, args.skip)


if __name__ == "__main__":
    sys.exit(main())
