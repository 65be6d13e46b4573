#!/usr/bin/env python3
"""Whole-process wall and CPU time of tresvane-batch: --help, a plain and an Advanced Find.

  scripts/time-find.py BUILD [BUILD ...]   (each a build folder holding src/app/tresvane-batch)

Each figure is the median of 25 runs in a scratch folder, on examples/timber-battens.pro with the
default settings. The gap between wall and CPU time is mostly what the process waits for the disk.
"""
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROBLEM = os.path.join(ROOT, "examples", "timber-battens.pro")


def run(binary, args, runs=25):
    walls, cpus = [], []
    for _ in range(runs):
        if os.path.exists("last.sol"):
            os.remove("last.sol")
        start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            null = os.open(os.devnull, os.O_WRONLY)
            os.dup2(null, 1)
            os.dup2(null, 2)
            os.execv(binary, [binary] + args)
        _, _, usage = os.wait4(pid, 0)
        walls.append((time.perf_counter() - start) * 1000)
        cpus.append((usage.ru_utime + usage.ru_stime) * 1000)
    return statistics.median(walls), statistics.median(cpus)


def main():
    builds = [os.path.abspath(b) for b in sys.argv[1:]]
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        with open("tv3.cnf", "w", newline="") as settings:
            settings.write("#FALSE#,#FALSE#,66\r\n")
        for build in builds:
            binary = os.path.join(build, "src", "app", "tresvane-batch")
            for name, args in (("--help", ["--help"]), ("plain Find", [PROBLEM]),
                               ("Advanced Find", [PROBLEM, "--advanced"])):
                wall, cpu = run(binary, args)
                print(f"{build}: {name:14s} wall {wall:6.2f} ms  cpu {cpu:6.2f} ms")


if __name__ == "__main__":
    main()
