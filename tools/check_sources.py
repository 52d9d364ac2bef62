#!/usr/bin/env python3
"""Reads each unit of the build once with clang and checks it two ways: the
clang check, that clang finds nothing to warn of under -Wall -Wextra
(check_clang_warnings.py), and the batch check, that each source of a batch
that a neighbour's names reach calls, compiled alone, what it calls batched
(check_batches.py). A batch that no neighbour's name reaches is not compiled
again.

  check_sources.py BUILD_DIR WORK_DIR [--source-dir DIR] [--shard I/N] [--launcher PROGRAM]
                   [--headers FOLDER]
  check_sources.py BUILD_DIR FOLDER --make-headers [--source-dir DIR]

The units are the batches and the sources compiled on their own that
compile_commands.json lists, the programs' and the tests' alike; a shard
takes every Nth of them, so that CTest can run the shards side by side.
--make-headers reads the system headers that groups of units include into
one PCH a group, in FOLDER (clang_headers.py), and the shards given
--headers FOLDER read each unit of a group on its group's PCH.
Where clang++-14 is not installed, the check says so and exits with 77,
which CTest counts as skipped.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clang_headers  # noqa: E402
import libclang  # noqa: E402
from batch_reach import reached_sources, short  # noqa: E402
from check_batches import SKIPPED, UNITY_FILE, batch_sources, check_batch  # noqa: E402
from check_clang_warnings import (DEFAULT_COMPILER, entry_path, entry_sources, project_units,  # noqa: E402
                                  unit_warnings)

HEADERS_PLAN = "units.json"


def make_headers(build_dir, source_dir, folder):
    """Makes the PCHs of the groups of units and writes which unit is read
    on which ({unit: PCH}) into `folder`."""
    lib = libclang.load_beside(DEFAULT_COMPILER)
    if lib is None:
        return SKIPPED
    source_dir = os.path.abspath(source_dir)
    groups = clang_headers.plan_groups(project_units(build_dir, source_dir), source_dir, os.path.abspath(build_dir),
                                       entry_sources)
    plan = {}
    for group in groups:
        pch = clang_headers.make(lib, group, folder)
        for entry in group.units:
            plan[entry_path(entry)] = pch
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, HEADERS_PLAN), "w", encoding="utf-8") as f:
        json.dump(plan, f, indent=1)
    made = sum(1 for group in groups if plan[entry_path(group.units[0])])
    print(f"{made} PCHs of system headers for {sum(1 for pch in plan.values() if pch)} units")
    return 0


def headers_plan(folder):
    """{unit: PCH} that make_headers wrote in `folder`, or {}."""
    try:
        with open(os.path.join(folder, HEADERS_PLAN), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def run(build_dir, source_dir, work, shard, shards, launcher, headers=None):
    lib = libclang.load_beside(DEFAULT_COMPILER)
    if lib is None:
        return SKIPPED
    source_dir = os.path.abspath(source_dir)
    units = project_units(build_dir, source_dir)[shard::shards]
    plan = headers_plan(headers) if headers else {}
    os.makedirs(work, exist_ok=True)
    warnings, batching = [], []
    batches = sources = alone = 0
    scanned = set()
    for entry in units:
        facts, lines = unit_warnings(lib, entry, source_dir, os.path.abspath(build_dir), scanned,
                                     pch=plan.get(entry_path(entry)))
        for line in lines:
            if line not in warnings:
                warnings.append(line)
        if not UNITY_FILE.search(entry_path(entry)):
            continue
        members = batch_sources(entry_path(entry))
        batches += 1
        sources += len(members)
        reached = reached_sources(facts, members, source_dir)
        for source, why in reached.items():
            print(f"compiled alone: {short(source, source_dir)}: {why}")
        if reached:
            alone += len(reached)
            batching += check_batch(entry, work, launcher, set(reached))
    failed = False
    if warnings:
        print(f"Sources that do not compile clean with {DEFAULT_COMPILER} -Wall -Wextra:")
        print("\n".join(warnings))
        failed = True
    else:
        print(f"{len(units)} batches and sources compile clean with {DEFAULT_COMPILER} -Wall -Wextra")
    if batching:
        print("A batched source refers to other names than alone, or does not compile alone:")
        print("\n".join(batching))
        failed = True
    else:
        print(f"{batches} batches call what their sources call alone "
              f"({alone} of {sources} sources reached by a neighbour's names, and compiled alone)")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("work")
    parser.add_argument("--source-dir", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--shard", default="0/1")
    parser.add_argument("--launcher", default="")
    parser.add_argument("--headers", default=None)
    parser.add_argument("--make-headers", action="store_true")
    args = parser.parse_args()
    if args.make_headers:
        return make_headers(args.build_dir, args.source_dir, args.work)
    shard, shards = (int(x) for x in args.shard.split("/"))
    launcher = [args.launcher] if args.launcher else []
    return run(args.build_dir, args.source_dir, args.work, shard, shards, launcher, args.headers)


if __name__ == "__main__":
    sys.exit(main())
