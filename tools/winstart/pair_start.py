#!/usr/bin/env python3
"""Pairs the start of Lornum and Lorstaff with MuseScore 3's, to a shown main window.

Runs the programs in turn, round after round (the order rotating each
round), each timed by time_to_window from its start to the first map of its
main window, and prints each program's median with its ratio to MuseScore
3's median. Every run starts from a fresh copy of a settled per-user
folder, so no run sees the state a previous one left behind (a running flag,
a session) and none meets a first-start question.

Needs a running X server in DISPLAY (Xvfb), musescore3 for the pairing
(Debian package musescore3, used only as the yardstick) and a C compiler
with libxcb for the timer.

  tools/winstart/pair_start.py --build build --rounds 21 [--busy 12] [--compare [NAME=]FOLDER]...

--busy N keeps N busy-loop processes running while it measures; --compare
FOLDER adds the Lornum and Lorstaff of another build (a folder holding the
two programs and their fonts, marked with NAME or a prime), so a change is
paired with the programs before it.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def build_timer(work):
    timer = os.path.join(work, "time_to_window")
    subprocess.run(["cc", "-O2", "-Wall", "-Wextra", "-o", timer,
                    os.path.join(HERE, "time_to_window.c"), "-lxcb"], check=True)
    return timer


class Program:
    def __init__(self, name, title, command, env_for, settle):
        self.name = name
        self.title = title          # pattern of the main window's title
        self.command = command      # function(run folder) -> argv
        self.env_for = env_for      # function(run folder) -> extra environment
        self.settle = settle        # function(template folder): first start's files
        self.times = []


def ours(build, exe, title, audio_driver, label=None):
    def env_for(folder):
        env = {"XDG_DATA_HOME": os.path.join(folder, "data"),
               "XDG_CONFIG_HOME": os.path.join(folder, "config")}
        if audio_driver:
            env["LOR_AUDIO_DRIVER"] = audio_driver
        return env
    return Program(label or exe, title, lambda folder: [os.path.join(build, exe)], env_for, None)


def musescore():
    def settle(folder):
        # Past the first-start wizard; no update check (there is no network).
        os.makedirs(os.path.join(folder, "MuseScore"), exist_ok=True)
        with open(os.path.join(folder, "MuseScore", "MuseScore3.ini"), "w") as ini:
            ini.write("[application]\nstartup\\firstStart=false\n"
                      "[ui]\napplication\\startup\\checkUpdate=false\n")
    return Program("MuseScore 3", "^MuseScore 3",
                   lambda folder: ["musescore3", "-c", folder], lambda folder: {}, settle)


def run_once(timer, program, template, work, limit):
    folder = tempfile.mkdtemp(dir=work)
    shutil.rmtree(folder)
    shutil.copytree(template, folder, symlinks=True)
    env = dict(os.environ)
    env.update(program.env_for(folder))
    result = subprocess.run([timer, "-t", str(limit), program.title] + program.command(folder),
                            env=env, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    shutil.rmtree(folder, ignore_errors=True)
    if result.returncode != 0:
        # The timer's own line says why (the program ended, or no window came).
        lines = [l for l in result.stderr.splitlines() if l.startswith("time_to_window")]
        return lines[-1] if lines else f"exit status {result.returncode}"
    return float(result.stdout.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder holding Lornum and Lorstaff")
    parser.add_argument("--rounds", type=int, default=21)
    parser.add_argument("--busy", type=int, default=0, help="busy-loop processes to run meanwhile")
    parser.add_argument("--limit", type=float, default=30, help="seconds to wait for a window")
    parser.add_argument("--audio-driver", default="file",
                        help="our programs' sound output; the default suits a machine without sound, "
                             "where a failing output would stop the start with a question")
    parser.add_argument("--compare", metavar="[NAME=]FOLDER", action="append", default=[],
                        help="another build's Lornum and Lorstaff (with its fonts), paired in the same runs; "
                             "repeatable, each marked with NAME (else a prime)")
    parser.add_argument("--only", action="append", help="Lornum, Lorstaff or musescore3 (repeatable)")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("pair_start: no DISPLAY; start Xvfb first")

    build = os.path.abspath(args.build)
    programs = [ours(build, "Lornum", "^Lorvane2005简谱专业版", args.audio_driver),
                ours(build, "Lorstaff", "^Lorvane2005专业版", args.audio_driver), musescore()]
    for number, compare in enumerate(args.compare):
        mark, _, folder = compare.rpartition("=")
        mark = " " + mark if mark else "'" * (number + 1)
        other = os.path.abspath(folder)
        programs[-1:-1] = [ours(other, "Lornum", "^Lorvane2005简谱专业版", args.audio_driver, "Lornum" + mark),
                           ours(other, "Lorstaff", "^Lorvane2005专业版", args.audio_driver, "Lorstaff" + mark)]
    if args.only:
        programs = [p for p in programs if any(o.lower() in p.name.lower() for o in args.only)]
    work = tempfile.mkdtemp(prefix="pair_start.")
    timer = build_timer(work)
    templates = {}
    for program in programs:
        template = os.path.join(work, "template-" + program.name.replace(" ", "_"))
        os.makedirs(template)
        if program.settle:
            program.settle(template)
        else:
            # A first start writes its once-per-user files; later starts find them.
            env = dict(os.environ)
            env.update(program.env_for(template))
            # It runs on past its window for a while: what a start stores
            # for the next one (the splash picture) is written after it shows.
            subprocess.run([timer, "-t", "3", "^$no window has this title"] + program.command(template),
                           env=env, cwd=template, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for running in ("Lornum", "Lorstaff"):
                # The killed start left its running flag behind: drop that state.
                for root, _, files in os.walk(os.path.join(template, "data", running)):
                    for f in files:
                        if f in ("rira.ini", "temp.mus"):
                            os.remove(os.path.join(root, f))
        templates[program.name] = template

    loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(args.busy)]
    loads = []
    try:
        for round_no in range(args.rounds):
            order = programs[round_no % len(programs):] + programs[:round_no % len(programs)]
            for program in order:
                t = run_once(timer, program, templates[program.name], work, args.limit)
                if isinstance(t, float):
                    program.times.append(t)
                else:
                    print(f"  {program.name}: no window in round {round_no + 1}: {t}", file=sys.stderr)
            loads.append(os.getloadavg()[0])
            print(f"round {round_no + 1}/{args.rounds}: " +
                  ", ".join(f"{p.name} {p.times[-1]:.0f}" for p in programs if p.times) +
                  f" ms (load {loads[-1]:.1f})", file=sys.stderr)
    finally:
        for loop in loops:
            loop.kill()
            loop.wait()
        shutil.rmtree(work, ignore_errors=True)

    theirs = next((p for p in programs if p.name == "MuseScore 3" and p.times), None)
    print(f"load average during the runs: median {statistics.median(loads):.1f} "
          f"(min {min(loads):.1f}, max {max(loads):.1f}); busy loops: {args.busy}")
    for program in programs:
        if not program.times:
            print(f"{program.name}: no run showed its window")
            continue
        median = statistics.median(program.times)
        line = (f"{program.name:16s} median {median:7.1f} ms  (min {min(program.times):.1f}, "
                f"max {max(program.times):.1f}, {len(program.times)} runs)")
        if theirs and program is not theirs:
            line += f"  ratio {median / statistics.median(theirs.times):.3f}"
        print(line)


if __name__ == "__main__":
    main()
