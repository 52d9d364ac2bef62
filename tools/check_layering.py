#!/usr/bin/env python3
"""Checks the layering of the includes.

The folders both programs share stand in a stack, each on the ones below
it (STACK, bottom first; the folders of one layer may include each other):
a file includes nothing from a layer above its own. Tests and tools are
not in the stack.

A file outside the edition folders (lornum/, lorstaff/ and their tests in
tests/lornum/, tests/lorstaff/) is in both programs, so it may include
neither edition's headers; an edition's file may not include the other
edition's. The developer tools in tools/ are shared too: what a tool does
the way one program does lives in that edition's tools/ folder.

    check_layering.py SOURCE_ROOT
    check_layering.py --self-test

Prints every include that breaks the rule and exits 1 when there is one.
"""
import os
import re
import sys
import tempfile

EDITIONS = ("lornum", "lorstaff")
# The shared layers, bottom first; the editions stand on all of them.
STACK = (("platform",), ("core",), ("render",), ("marks",), ("playback",), ("edit",), ("midi",),
         ("texts",), ("dialogs",), ("keyboard",), ("mainwin",))
LAYER = {folder: height for height, folders in enumerate(STACK) for folder in folders}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
SKIPPED_FOLDERS = {".git", "Testing"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def edition_of(path):
    """The edition a source or header path belongs to, or None when shared."""
    parts = path.replace(os.sep, "/").split("/")
    if parts[0] == "tests" and len(parts) > 1:
        parts = parts[1:]
    return parts[0] if parts[0] in EDITIONS else None


def layer_of(path):
    """The height of the shared layer a path lies in, or None outside the stack."""
    return LAYER.get(path.replace(os.sep, "/").split("/")[0])


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/")


def violations(root):
    found = []
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            included = INCLUDE.findall(f.read())
        own = edition_of(path)
        height = layer_of(path)
        for target in included:
            target_height = layer_of(target)
            if height is not None and target_height is not None and target_height > height:
                found.append(f"{path}: the {path.split('/')[0]} layer includes {target} from a layer above it")
            edition = edition_of(target)
            if edition is None:
                continue
            if own is None:
                found.append(f"{path}: a file of both programs includes {target}")
            elif edition != own:
                found.append(f"{path}: {own} includes the other edition's {target}")
    return found


def includes(*targets):
    """The text of a source file that includes each target."""
    return "".join(f'#  include "{t}"\n' for t in targets)


def self_test():
    cases = {
        "core/Fine.h": includes("core/Other.h"),
        "core/Bad.cpp": includes("lornum/render/LayoutMetrics.h"),
        "mainwin/AlsoBad.cpp": includes("tests/lornum/Fixture.h"),
        "lornum/Good.cpp": includes("lornum/Good.h", "core/Fine.h"),
        "lornum/Crossing.cpp": includes("lorstaff/render/RedrawPage.h"),
        "tests/core/shared_test.cpp": includes("lornum/core/KeyTables.h"),
        "tests/lornum/own_test.cpp": includes("lornum/core/KeyTables.h"),
        "tools/one/main.cpp": includes("lornum/core/ScoreFileContent.h"),
        "lornum/tools/Dump.cpp": includes("lornum/core/ScoreFileContent.h"),
        "build/generated.cpp": includes("lornum/A.h"),
        "core/Upward.cpp": includes("platform/Surface.h", "render/RedrawPage.h"),
        "marks/Down.cpp": includes("render/Coordinates.h", "core/ScoreGrid.h", "platform/Dialogs.h"),
        "mainwin/Above.cpp": includes("dialogs/VoiceDialog.h", "keyboard/KeyboardWindow.h", "texts/Texts.h"),
        "dialogs/UpToMainWindow.cpp": includes("texts/WindowTexts.h", "mainwin/MainWindow.h"),
        "keyboard/Placement.cpp": includes("dialogs/DialogPlacement.h", "midi/Import.h"),
        "texts/UpToDialogs.cpp": includes("dialogs/DialogPlacement.h"),
        "midi/UpToWindows.cpp": includes("keyboard/KeyboardWindow.h"),
        "platform/Surface.cpp": includes("core/Settings.h"),
        "tests/core/any_test.cpp": includes("mainwin/MainWindow.h"),
    }
    expected = {"core/Bad.cpp", "mainwin/AlsoBad.cpp", "lornum/Crossing.cpp", "tests/core/shared_test.cpp",
                "tools/one/main.cpp", "core/Upward.cpp", "midi/UpToWindows.cpp", "platform/Surface.cpp",
                "dialogs/UpToMainWindow.cpp", "texts/UpToDialogs.cpp"}
    with tempfile.TemporaryDirectory() as root:
        for path, text in cases.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        reported = {line.split(":")[0] for line in violations(root)}
    if reported != expected:
        print(f"self-test: reported {sorted(reported)}, expected {sorted(expected)}")
        return 1
    print("self-test passed")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = violations(argv[1])
    for line in found:
        print(line)
    if found:
        return 1
    print("the includes are layered: " + " < ".join("/".join(f) for f in STACK) + " < editions")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
