#!/usr/bin/env python3
"""Checks that a source compiled in a batch calls what it calls alone.

Sources compile in batches of up to sixteen (CMakeLists.txt), each batch one
translation unit, so a source sees the declarations of the sources batched
before it: an overload that a neighbour declares can win the call that the
source, alone, sends elsewhere, and a source may lean on what a neighbour
includes, a macro's value, or a specialisation of a template. The sources
that a neighbour's names can reach (batch_reach.py) are compiled alone: the
batch and each of them without optimisation and with each function and
object in a section of its own, and the sections compared: the names each
refers to (its relocations) and its bytes. A function or object that refers
to other names batched than alone, holds other code or values, or is
emitted alone only, or a source that does not compile alone, is reported.

  check_batches.py --self-test

tools/check_sources.py runs the check on the build.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

import clang_unit
import elf_sections
import libclang
from batch_reach import reached_sources

SKIPPED = 77
UNITY_FILE = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
# The sections that hold one function or object each under -ffunction-sections
# and -fdata-sections; the rest (string and constant pools) hold no name.
NAMED_SECTION = re.compile(r"^\.(?:text|data\.rel\.ro|data\.rel|data|bss|rodata|tbss|tdata)(?:\.local)?\.(.+)$")
# The functions that run a unit's static initialisers: one a batch, one a
# source alone, so they are compared as one function (clang puts them all in
# the section .text.startup); and those a sanitiser adds to a unit, to make
# and unmake its records of the unit's objects.
STATIC_INIT = re.compile(
    r"^(?:_GLOBAL__sub_I_|_Z41__static_initialization_and_destruction_0|__cxx_global_var_init|startup$"
    r"|_sub_[ID]_\d+_\d+$)")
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
# Called by the checks a sanitiser adds: a unit's static initialisers call
# the one that fits their stack frame, whose size batching changes.
SANITISER_HELPER = re.compile(r"^__(?:asan|ubsan)_")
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


class Emitted:
    """What a unit emits under one name: the names its sections refer to, and
    the sections themselves, for their bytes."""
    __slots__ = ("refs", "sections")

    def __init__(self):
        self.refs = set()
        self.sections = []


def emitted(object_file):
    """{function or object name: Emitted} of an object."""
    out = {}
    for section in elf_sections.read_sections(object_file):
        owner = symbol_of(section.name)
        if owner is None:
            continue
        if STATIC_INIT.match(owner):
            owner = STATIC_INITIALISERS
        what = out.setdefault(owner, Emitted())
        what.sections.append(section)
        for _, _, target, _ in section.relocations:
            name = symbol_of(target)
            if (name is not None and name != owner and not STATIC_INIT.match(name) and name not in COMPILER_HELPERS
                    and not SANITISER_HELPER.match(name)):
                what.refs.add(name)
    return out


def has_cleanups(what):
    return any(target in COMPILER_HELPERS for section in what.sections for _, _, target, _ in section.relocations)


def holds_otherwise(batched, alone, batched_names, alone_names):
    """Whether a name's sections hold other bytes batched than alone. A
    compiler learns which calls cannot throw from the functions it has
    emitted before, so a unit's copy of a function with cleanups may have
    more or fewer of them: such copies are compared only where they have the
    same shape (their lengths, and the names at the same places), as copies
    that a value alone sets apart have."""
    b, a = content(batched, alone_names), content(alone, batched_names)
    if b == a:
        return False
    if not (has_cleanups(batched) or has_cleanups(alone)):
        return True
    return shape(b) == shape(a)


def shape(parts):
    return {(len(data), tuple((offset, target) for offset, _, target, _ in relocations))
            for data, relocations in parts}


def content(what, other_names):
    """What a name's sections hold, as far as it is the same in any unit: their
    bytes and their relocations, a pool's place in the unit and a name the
    unit numbers left out. A constructor's or destructor's bodies that a unit
    emits twice, under both names, count once."""
    parts = set()
    for section in what.sections:
        data, relocations_made = section.relaxed()
        relocations = []
        for offset, kind, target, addend in relocations_made:
            name = symbol_of(target)
            if name is None or STATIC_INIT.match(name):
                relocations.append((offset, kind, None, None))
            elif numbered_in_unit(name, other_names):
                relocations.append((offset, kind, None, addend))
            else:
                relocations.append((offset, kind, name, addend))
        parts.add((data, tuple(relocations)))
    return parts


def demangle(names):
    if not names:
        return []
    mangled = [re.sub(r"([CD])\*", r"\g<1>1", n) for n in names]
    # A name may hold bytes that are not UTF-8 (an object's names are read with
    # surrogateescape): they go to c++filt and back as they came.
    out = subprocess.run(["c++filt"], input="\n".join(mangled).encode("utf-8", "surrogateescape"),
                         capture_output=True).stdout
    return out.decode("utf-8", "surrogateescape").splitlines()


def names_of(units):
    return set(units) | set().union(*(what.refs for what in units.values())) if units else set()


def numbered_in_unit(name, other_names):
    """A lambda outside any function is numbered among its unit's lambdas, so
    its name (and the names of what is made for it) may differ batched; one
    that clang numbers in its unit may even be another lambda by the same
    name."""
    if UNIT_LAMBDA.search(name):
        return True
    return LAMBDA.search(name) is not None and name not in other_names


def compare(batched, alone):
    """The names whose references or contents differ: [(name, only batched,
    only alone, what else differs or None)]. Only what the sources compiled
    alone emit is compared; the static initialisers of a batch also hold
    those of its first source, so only the names they refer to are."""
    batched_names, alone_names = names_of(batched), names_of(alone)
    differences = []
    for name in sorted(alone):
        if numbered_in_unit(name, batched_names):
            continue
        what = alone[name]
        if name not in batched and name != STATIC_INITIALISERS:
            # Batched, a neighbour's declaration (a specialisation, an
            # instantiation left to another unit) took its place.
            differences.append((name, [], [], "emitted alone only, not batched"))
            continue
        b = {n for n in batched[name].refs if not numbered_in_unit(n, alone_names)} if name in batched else set()
        a = {n for n in what.refs if not numbered_in_unit(n, batched_names)}
        if name == STATIC_INITIALISERS:
            b = b & a
        if b != a:
            differences.append((name, sorted(b - a), sorted(a - b), None))
        elif name != STATIC_INITIALISERS and holds_otherwise(batched[name], what, batched_names, alone_names):
            # A macro's value or a specialisation's body.
            differences.append((name, [], [], "its code or value differs batched"))
    return differences


def compile_object(launcher, arguments, directory):
    """The compiler's complaint, or None when the object was written."""
    command = launcher + arguments
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    if result.returncode != 0:
        return shlex.join(command) + "\n" + result.stderr
    return None


class Compiled:
    """A batch compiled, and some of its sources alone: what the batch emits
    (or why it does not compile), and for each source what it emits alone
    (or the compiler's complaint)."""
    __slots__ = ("failure", "batched", "alone")

    def __init__(self, failure=None, batched=None):
        self.failure = failure
        self.batched = batched
        self.alone = {}


def compile_batch(entry, work, launcher, alone_sources):
    """The batch of `entry` compiled without optimisation, and each of its
    sources `alone_sources` (paths as the batch names them) alone."""
    unity = entry["file"]
    arguments = entry_arguments(entry)
    stem = re.sub(r"[^A-Za-z0-9_.]", "_", os.path.relpath(unity, entry["directory"]))
    batched_object = os.path.join(work, stem + ".o")
    failure = compile_object(launcher, unoptimised(arguments, unity, batched_object), entry["directory"])
    if failure:
        return Compiled(failure=failure)
    compiled = Compiled(batched=emitted(batched_object))
    os.remove(batched_object)
    for i, source in enumerate(batch_sources(unity)):
        if source not in alone_sources:
            continue
        alone_object = os.path.join(work, f"{stem}.{i}.o")
        failure = compile_object(launcher, unoptimised(arguments, source, alone_object), entry["directory"])
        if failure:
            compiled.alone[source] = failure
            continue
        compiled.alone[source] = emitted(alone_object)
        os.remove(alone_object)
    return compiled


def batch_report(entry, compiled, alone_sources):
    """The differences of one batch, as report lines, between the batch and
    its sources `alone_sources` compiled alone (compile_batch)."""
    unity = entry["file"]
    if compiled.failure:
        return [f"{unity} does not compile:", compiled.failure]
    sources = batch_sources(unity)
    # A source that does not compile alone leans on what its neighbours
    # include: the build a source at a time would fail, so it is reported
    # as a difference.
    lines = []
    differences = {}
    for source in sources:
        if source not in alone_sources:
            continue
        alone = compiled.alone[source]
        if isinstance(alone, str):
            lines += [f"{source} does not compile alone:", alone]
            continue
        for difference in compare(compiled.batched, alone):
            differences.setdefault(difference[0], difference)
    if lines:
        return lines
    for name, only_batched, only_alone, other in differences.values():
        if not lines:
            lines.append(f"{unity} ({', '.join(os.path.basename(s) for s in sources)}):")
        lines.append(f"  {demangle([name])[0]}" + (f": {other}" if other else ""))
        for label, names in (("batched only", only_batched), ("alone only", only_alone)):
            for n in demangle(names):
                lines.append(f"    {label}: {n}")
    return lines


def check_batch(entry, work, launcher, alone_sources):
    """The differences of one batch, as report lines, with the batch's
    sources `alone_sources` (paths as the batch names them) compiled alone."""
    return batch_report(entry, compile_batch(entry, work, launcher, alone_sources), alone_sources)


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


# Made-up sources that a batch of two can change, a neighbour's name
# reaching the second: a header's macro or declaration (one converted to the
# type a function takes, which libclang does not walk into), a type or a
# base of a class a neighbour's header
# completes (and one that the second only names by reference, which it may
# do incomplete), a namespace a neighbour's using-directive opens, a function of a
# neighbour's that a template's call or a standard algorithm finds by the
# argument's type.
SELF_TEST_REACHING = {
    "inner.h": "#pragma once\nnamespace lor::inner { inline int Deep(int x) { return x; } }\n",
    "g.cpp": '#include "inner.h"\nnamespace lor {\nusing namespace inner;\nint UseG() { return Deep(1); }\n}\n',
    "h.cpp": '#include "inner.h"\nnamespace lor {\nint UseH() { return Deep(2); }\n}\n',
    "shape_fwd.h": "#pragma once\nnamespace lor { struct Shape; Shape& TheShape(); Shape MakeShape(); }\n",
    "shape.h": '#pragma once\n#include "shape_fwd.h"\n'
               "namespace lor { struct Shape { int Sides() const { return 3; } }; }\n",
    "i.cpp": '#include "shape.h"\nnamespace lor { Shape& TheShape() { static Shape s; return s; } }\n',
    "j.cpp": '#include "shape_fwd.h"\nnamespace lor { int UseJ() { return TheShape().Sides(); } }\n',
    "q.cpp": '#include "shape_fwd.h"\nnamespace lor {\nstruct Holder { Shape shape; };\n'
             "int UseQ() { return static_cast<int>(sizeof(Holder)); }\n}\n",
    "r.cpp": '#include "shape_fwd.h"\nnamespace lor { Shape& Again() { return TheShape(); } }\n',
    "corners.h": "#pragma once\nnamespace lor::geometry { int Corners(int sides); }\n",
    "s.cpp": '#include "corners.h"\nnamespace lor { int UseS() { return geometry::Corners(3); } }\n',
    "t.cpp": "namespace lor {\nint geometry::Corners(int sides) { return sides; }\n}\n",
    "name.h": '#pragma once\n#include <string>\nnamespace lor { inline std::string Name = "stone"; }\n',
    "u.cpp": '#include "name.h"\nnamespace lor { std::size_t UseU() { return Name.size(); } }\n',
    "v.cpp": "#include <string>\n#include <string_view>\nnamespace lor {\n"
             "std::size_t Length(std::string_view s) { return s.size(); }\n"
             "std::size_t UseV() { return Length(Name); }\n}\n",
    "widget.h": "#pragma once\nnamespace lor { struct Widget { void Hide() {} }; }\n",
    "button.h": '#pragma once\n#include "widget.h"\nnamespace lor { struct Button : Widget {}; }\n',
    "panel.h": "#pragma once\nnamespace lor { struct Button; struct Panel { Button* ok = nullptr; }; }\n",
    "w.cpp": '#include "button.h"\nnamespace lor { Button& TheButton() { static Button b; return b; } }\n',
    "x.cpp": '#include "panel.h"\n#include "widget.h"\n'
             "namespace lor { void HideOk(Panel& panel) { panel.ok->Hide(); } }\n",
    "top.h": "#pragma once\nnamespace lor { int Top(int column); }\n",
    "y.cpp": '#include "top.h"\nnamespace lor { int UseY() { return Top(1); } }\n',
    "z.cpp": "namespace lor {\nint UseZ() { return Top(2); }\nint Top(int column) { return column; }\n}\n",
    "twice.h": "#pragma once\n#define LOR_TWICE(x) (2 * (x))\n",
    "k.cpp": '#include "twice.h"\nint UseK(int x) { return LOR_TWICE(x); }\n',
    "l.cpp": "int UseL(int x) { return LOR_TWICE(x) + 1; }\n",
    "stone.h": "#pragma once\nnamespace lor { struct Stone { int grams; }; }\n",
    "weigh.h": "#pragma once\nnamespace lor {\ntemplate <typename T> int Mass(const T&) { return 1; }\n"
               "template <typename T> int Weigh(const T& t) { return Mass(t); }\n}\n",
    "m.cpp": '#include "stone.h"\nnamespace lor { int Mass(const Stone& s) { return s.grams; } }\n',
    "n.cpp": '#include "stone.h"\n#include "weigh.h"\nnamespace lor { int UseN() { return Weigh(Stone{5}); } }\n',
    "o.cpp": '#include "stone.h"\n'
             "namespace lor { bool operator<(const Stone& a, const Stone& b) { return a.grams < b.grams; } }\n",
    "p.cpp": '#include <algorithm>\n#include <vector>\n#include "stone.h"\n'
             "namespace lor { void SortStones(std::vector<Stone>& v) { std::sort(v.begin(), v.end()); } }\n",
    "case.h": "#pragma once\n#define LOR_CASE(name) struct name { int Run(); }; int name::Run()\n",
    "case_first.cpp": '#include "case.h"\nLOR_CASE(First) { return 1; }\n',
    "case_second.cpp": '#include "case.h"\nLOR_CASE(Second) { return 2; }\n',
    "ring_a.cpp": '#include "inner.h"\nusing lor::inner::Deep;\nint RingA() { return Deep(1); }\n',
    "ring_b.cpp": "namespace lor {\nstruct Ring { int at; bool operator==(const Ring&) const = default; };\n"
                  "bool Same(Ring a, Ring b) { return a == b; }\n}\n",
    "step.cpp": "#define LOR_STEP 2\nnamespace lor { int Step() { return LOR_STEP; } }\n",
    "stride.cpp": "#ifndef LOR_STEP\n#define LOR_STEP 5\n#endif\nnamespace lor { int Stride() { return LOR_STEP; } }\n",
    "pace.cpp": "namespace lor {\n#ifdef LOR_STEP\nint Pace() { return 1; }\n"
                "#else\nint Pace() { return 0; }\n#endif\n}\n",
    "gait.cpp": "namespace lor {\n#if LOR_STEP > 1\nconst int kGait[] = {1, 2};\n"
                "#else\nconst int kGait[] = {3, 4};\n#endif\n"
                "int Gait(int i) { return kGait[i & 1]; }\n}\n",
    "scale.h": "#pragma once\n#ifndef LOR_SCALE\n#define LOR_SCALE 3\n#endif\n"
               "namespace lor { inline int Scale() { return LOR_SCALE; } }\n",
    "scale_wide.cpp": '#define LOR_SCALE 2\n#include "scale.h"\nnamespace lor { int Wide() { return Scale(); } }\n',
    "scale_narrow.cpp": '#include "scale.h"\nnamespace lor { int Narrow() { return Scale() + 1; } }\n',
    "size.h": '#pragma once\n#include "stone.h"\nnamespace lor {\ntemplate <typename T> int Size() { return 1; }\n'
              "template <typename T> int Bulk() { return Size<T>() + 1; }\n}\n",
    "size_stone.cpp": '#include "size.h"\nnamespace lor { template <> int Size<Stone>() { return 5; } }\n',
    "size_declared.cpp": '#include "size.h"\nnamespace lor { template <> int Size<Stone>(); }\n',
    "size_use.cpp": '#include "size.h"\nnamespace lor { int StoneSize() { return Size<Stone>(); } }\n',
    "bulk_use.cpp": '#include "size.h"\nnamespace lor { int StoneBulk() { return Bulk<Stone>(); } }\n',
    "traits.h": '#pragma once\n#include "stone.h"\nnamespace lor {\n'
                "template <typename T> struct Traits { static int Width() { return 1; } };\n"
                "template <typename T> struct Box { T t; };\n}\n",
    "traits_stone.cpp": '#include "traits.h"\n'
                        "namespace lor { template <> struct Traits<Stone> { static int Width() { return 4; } }; }\n",
    "width_stone.cpp": '#include "traits.h"\nnamespace lor { template <> int Traits<Stone>::Width() { return 4; } }\n',
    "width_use.cpp": '#include "traits.h"\nnamespace lor { int StoneWidth() { return Traits<Stone>::Width(); } }\n',
    "box_stone.cpp": '#include "traits.h"\nnamespace lor { template <> struct Box<Stone> { int a, b; }; }\n',
    "box_pointer.cpp": '#include "traits.h"\n'
                       "namespace lor { template <typename T> struct Box<T*> { int a, b, c; }; }\n",
    "box_use.cpp": '#include "traits.h"\n'
                   "namespace lor { int Boxes() { return sizeof(Box<Stone>) + sizeof(Box<int*>); } }\n",
    "hash_stone.cpp": '#include <functional>\n#include "stone.h"\n'
                      "template <> struct std::hash<lor::Stone> {\n"
                      "  std::size_t operator()(const lor::Stone& s) const { return s.grams; }\n};\n",
    "hash_use.cpp": '#include <unordered_set>\n#include "stone.h"\n'
                    "namespace lor { bool operator==(const Stone& a, const Stone& b) { return a.grams == b.grams; }\n"
                    "std::size_t Stones() { return std::unordered_set<Stone>{Stone{1}}.size(); } }\n",
}
# (what the batch shows, its sources, the one a neighbour's names reach)
SELF_TEST_BATCHES = (
    ("a source of its own", ["a.cpp", "b.cpp"], None),
    ("sources of their own with lambdas and constants", ["e.cpp", "f.cpp"], None),
    ("an overload seen first", ["b.cpp", "c.cpp"], "c.cpp"),
    ("a source leaning on its neighbour", ["a.cpp", "d.cpp"], "d.cpp"),
    ("a namespace a neighbour's using-directive opens", ["g.cpp", "h.cpp"], "h.cpp"),
    ("a type only a neighbour's header completes", ["i.cpp", "j.cpp"], "j.cpp"),
    ("a member of a type only a neighbour's header completes", ["i.cpp", "q.cpp"], "q.cpp"),
    ("a type named by reference beside a neighbour that completes it", ["i.cpp", "r.cpp"], None),
    ("a base's member reached through a class only a neighbour's header completes", ["w.cpp", "x.cpp"], "x.cpp"),
    ("a macro of a neighbour's header", ["k.cpp", "l.cpp"], "l.cpp"),
    ("a neighbour's header's name converted to the type called for", ["u.cpp", "v.cpp"], "v.cpp"),
    ("a definition named by its scope that only a neighbour's header declares", ["s.cpp", "t.cpp"], "t.cpp"),
    ("a function its own source defines below its use, declared above only by a neighbour's header",
     ["y.cpp", "z.cpp"], "z.cpp"),
    ("a template's call that a neighbour's overload answers", ["m.cpp", "n.cpp"], "n.cpp"),
    ("an operator a neighbour declares for a standard algorithm", ["o.cpp", "p.cpp"], "p.cpp"),
    ("sources of their own whose macro declares a class and defines its member", ["case_first.cpp",
                                                                                  "case_second.cpp"], None),
    ("a defaulted comparison beside a neighbour's using-declaration", ["ring_a.cpp", "ring_b.cpp"], None),
    ("a neighbour's macro that a source's own default gives way to", ["step.cpp", "stride.cpp"], "stride.cpp"),
    ("a neighbour's macro that a source asks whether it is defined", ["step.cpp", "pace.cpp"], "pace.cpp"),
    ("a neighbour's macro's value that chooses a source's table", ["step.cpp", "gait.cpp"], "gait.cpp"),
    ("a neighbour's macro that a header's default gives way to", ["scale_wide.cpp", "scale_narrow.cpp"],
     "scale_narrow.cpp"),
    ("a neighbour's specialisation of a function template a source calls", ["size_stone.cpp", "size_use.cpp"],
     "size_use.cpp"),
    ("a neighbour's specialisation of a function template that a template calls", ["size_stone.cpp", "bulk_use.cpp"],
     "bulk_use.cpp"),
    ("a specialisation of a function template that only a neighbour declares", ["size_declared.cpp", "size_use.cpp"],
     "size_use.cpp"),
    ("a neighbour's specialisation of a class template", ["traits_stone.cpp", "width_use.cpp"], "width_use.cpp"),
    ("a neighbour's specialisation of a class template's member", ["width_stone.cpp", "width_use.cpp"],
     "width_use.cpp"),
    ("a neighbour's specialisation of a class template whose size a source takes", ["box_stone.cpp", "box_use.cpp"],
     "box_use.cpp"),
    ("a neighbour's partial specialisation of a class template", ["box_pointer.cpp", "box_use.cpp"], "box_use.cpp"),
    ("a neighbour's specialisation of a standard template for a source's type", ["hash_stone.cpp", "hash_use.cpp"],
     "hash_use.cpp"),
)


def self_test():
    """Proves on made-up batches that clang's reading finds the sources a
    neighbour's names reach, and only those; that a call changed by batching
    is found, as is a source that compiles only after its neighbour, when
    the reached source is compiled alone; and that batches whose calls stay
    are passed even with every source compiled alone: with the build's
    compiler and with clang, which names what it numbers in a unit
    otherwise, and with the build's compiler under the sanitisers, which add
    functions of their own to a unit."""
    lib = libclang.load_beside("clang++-14")
    if lib is None:
        return SKIPPED
    compiler = os.environ.get("CXX", "c++")
    compilers = [[compiler], ["clang++-14"]]
    sanitised = [compiler, "-fsanitize=address,undefined"]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        files = {"a.h": SELF_TEST_HEADER_A, "a.cpp": SELF_TEST_A, "b.cpp": SELF_TEST_B, "c.cpp": SELF_TEST_C,
                 "d.cpp": SELF_TEST_D, "e.cpp": SELF_TEST_E, "f.cpp": SELF_TEST_F, **SELF_TEST_REACHING}
        for name, text in files.items():
            with open(os.path.join(tmp, name), "w", encoding="utf-8") as f:
                f.write(text)
        for number, (label, members, reaching) in enumerate(SELF_TEST_BATCHES):
            unity = os.path.join(tmp, "Unity", f"unity_{number}_cxx.cxx")
            os.makedirs(os.path.dirname(unity), exist_ok=True)
            sources = [os.path.join(tmp, m) for m in members]
            with open(unity, "w", encoding="utf-8") as f:
                f.write("".join(f'#include "{s}"\n' for s in sources))
            command = ["-I" + tmp, "-std=c++20", "-O2", "-o", "x.o", "-c", unity]
            facts = clang_unit.read_unit(lib, clang_unit.unit_arguments(command), unity, tmp, tmp)
            reached = reached_sources(facts, sources, tmp)
            expected = {os.path.join(tmp, reaching)} if reaching else set()
            if set(reached) != expected:
                failures.append(f"{label}: expected {reaching or 'no source'} reached, found {reached or 'none'}")
            for compiler in compilers + ([] if reaching else [sanitised]):
                entry = {"directory": tmp, "file": unity, "arguments": compiler + command}
                compiled = compile_batch(entry, tmp, [], set(sources))
                for alone, what in ((set(sources), "every source alone"), (set(reached), "the reached alone")):
                    found = bool(batch_report(entry, compiled, alone))
                    if found != bool(reaching):
                        failures.append(f"{label} ({' '.join(compiler)}, {what}): expected "
                                        f"{'a difference' if reaching else 'none'}, found {'one' if found else 'none'}")
    return self_test_verdict(failures)


def write_made_up_sources(tmp, files):
    """Writes a self-test's made-up sources (name: text) into a source
    folder under tmp; returns it and the made-up build's folder beside it."""
    source_dir = os.path.join(tmp, "src")
    build_dir = os.path.join(tmp, "build")
    os.makedirs(source_dir)
    for name, text in files.items():
        with open(os.path.join(source_dir, name), "w", encoding="utf-8") as f:
            f.write(text)
    return source_dir, build_dir


def self_test_verdict(failures):
    """Prints a self-test's failures, or that it passed; its exit code."""
    for f in failures:
        print("self-test:", f)
    if not failures:
        print("self-test: passed")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--self-test", action="store_true", required=True)
    parser.parse_args()
    return self_test()


if __name__ == "__main__":
    sys.exit(main())
