#!/usr/bin/env python3
"""Writes random problem files inside the entry limits, each with a saw cut, for comparing two
builds of tresvane-batch: many pieces of near lengths on long bars, a few long pieces, quantities
that cap a row, and everything between. Usage: random-saw-cut-problems.py FOLDER COUNT [SEED]
Each problem is FOLDER/NNNN.pro with its options (method, advanced, saw cut) in NNNN.args."""
import os
import random
import sys


def length(rng, low, high):
    return round(rng.uniform(low, high), rng.choice([0, 1, 2]))


def text(x):
    s = ("%.2f" % x).rstrip("0").rstrip(".")
    return s[1:] if s.startswith("0.") else s


def problem(rng):
    count = rng.randint(1, 6)
    top = rng.choice([99999.9, length(rng, 1000, 99999.9), length(rng, 10, 1000)])
    standards = [top]
    for _ in range(count - 1):
        standards.append(rng.choice([round(standards[-1] - 0.1, 2), length(rng, 1, top)]))
    standards = [max(0.01, s) for s in standards]
    priced = rng.random() < 0.6
    shape = rng.random()
    rows = rng.randint(1, 4)
    if shape < 0.4:  # many pieces of near lengths
        base = length(rng, 0.5, max(0.6, top / rng.choice([50, 500, 5000])))
        cuts = [round(base - i * rng.choice([0.01, 0.02, 0.1]), 2) for i in range(rows)]
    elif shape < 0.7:
        cuts = [length(rng, 0.01, top / rng.choice([1, 3, 10, 100, 1000])) for _ in range(rows)]
    else:
        cuts = [length(rng, 0.01, top) for _ in range(rows)]
    cuts = [min(max(0.01, c), top) for c in cuts]
    quantities = [rng.choice([99999, rng.randint(1, 99999), rng.randint(1, 50)]) for _ in cuts]
    lines = []
    for s in standards:
        price = text(length(rng, 0.01, 99999.9)) if priced else "0"
        lines.append("%s,%s" % (text(s), price))
    if len(standards) < 6:
        lines.append(" , ")
    for c, q in zip(cuts, quantities):
        lines.append("%s,%d" % (text(c), q))
    saw = rng.choice([0.01, 0.3, 1, 8.9, round(rng.uniform(0.01, 999.99), 2),
                      round(rng.uniform(0.01, 5), 2)])
    args = ["--method", rng.choice("AB"), "--saw-cut", text(saw)]
    if count > 1 and (count <= 4 or rng.random() < 0.3):
        args.append("--advanced")
    return "\r\n".join(lines) + "\r\n", " ".join(args)


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    os.makedirs(folder, exist_ok=True)
    for n in range(count):
        body, args = problem(rng)
        with open(os.path.join(folder, "%04d.pro" % n), "w", newline="") as f:
            f.write(body)
        with open(os.path.join(folder, "%04d.args" % n), "w") as f:
            f.write(args + "\n")


main()
