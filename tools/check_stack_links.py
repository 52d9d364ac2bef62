#!/usr/bin/env python3
"""Checks the layer stack at link level: what each layer's objects call.

Every name in namespace lor that the objects of a shared layer use but do
not define must be defined by that layer's own objects or by a layer below
it, unless it is a seam (a procedure each program defines, declared in a
shared header under "// Each program defines this: ..."). So a layer that
calls upward without a hook fails here as it would fail to link on its own.

    check_stack_links.py SOURCE_ROOT --layer NAME FILE;FILE... [--layer ...]
    check_stack_links.py --self-test

Layers are given bottom first; a FILE is an object file or an archive.
Exits 1 and prints each upward use when there is one.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_seams  # noqa: E402


def symbols(files, flag):
    """Demangled lor:: names that the files define (--defined-only) or use (-u)."""
    names = set()
    for line in check_seams.nm_lines(files, flag):
        fields = line.split(None, 2) if flag == "--defined-only" else line.split(None, 1)
        if len(fields) < 2:
            continue
        name = fields[-1]
        if name.startswith("lor::"):
            names.add(check_seams.ABI_TAG.sub("", name))
    return names


def seam_names(root):
    names = set()
    for header in check_seams.shared_headers(root):
        found, _ = check_seams.seams_in_header(root, header)
        names.update(seam.qualified for seam in found)
    return names


def base_name(symbol):
    """The qualified name of a function symbol without its parameters."""
    parts = check_seams.call_parts(symbol)
    return parts[0] if parts else symbol


def upward_uses(layers, seams):
    """(layer, symbol) for each use that no layer at or below defines."""
    found, defined_below = [], set()
    for name, files in layers:
        defined_below |= symbols(files, "--defined-only")
        for symbol in sorted(symbols(files, "-u") - defined_below):
            if base_name(symbol) not in seams:
                found.append((name, symbol))
    return found


def self_test():
    sources = {
        "low.cpp": "namespace lor { int Low() { return 1; } int Seam(); int Up(); int Fine() { return Seam(); } }\n",
        "high.cpp": "namespace lor { int Low(); int Up() { return Low(); } }\n",
        "bad.cpp": "namespace lor { int Up(); int Bad() { return Up(); } }\n",
    }
    with tempfile.TemporaryDirectory() as root:
        objects = {}
        for name, text in sources.items():
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
            objects[name] = os.path.join(root, name + ".o")
            subprocess.run(["c++", "-c", os.path.join(root, name), "-o", objects[name]], check=True)
        seams = {"lor::Seam"}
        good = upward_uses([("low", [objects["low.cpp"]]), ("high", [objects["high.cpp"]])], seams)
        bad = upward_uses([("low", [objects["low.cpp"], objects["bad.cpp"]]), ("high", [objects["high.cpp"]])], seams)
    if good or [u for _, u in bad] != ["lor::Up()"]:
        print(f"self-test: found {good} in a sound stack and {bad} in one that calls upward")
        return 1
    print("self-test passed")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) < 5 or (len(argv) - 2) % 3 != 0:
        print(__doc__)
        return 2
    root = argv[1]
    layers = []
    for i in range(2, len(argv), 3):
        if argv[i] != "--layer":
            print(__doc__)
            return 2
        layers.append((argv[i + 1], [f for f in argv[i + 2].split(";") if f]))
    found = upward_uses(layers, seam_names(root))
    for layer, symbol in found:
        print(f"the {layer} layer uses {symbol}, which only a layer above it defines")
    if found:
        return 1
    print("no layer uses a name from a layer above it: " + " < ".join(name for name, _ in layers))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
