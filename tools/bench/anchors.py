#!/usr/bin/env python3
"""Runs the host-side anchors a benchmark asks for and prints them beside its own figures.

A benchmark prints its output as usual and, for each run of an anchor, a line
"ANCHOR <label> <rows> <database> <script>": the sqlite3 shell is run on the database with
the script on the host at once, timed, and its peak memory taken; then the file
"<script>.done" is left, which the benchmark waits for (ZSUITE_BENCH_ANCHORS is set for it),
so its runs and the anchor's alternate under the same load of the machine.
A line "OURS <label> <rows/s> [<best rows/s>]" gives the benchmark's own median (and
best run) for the label, so the ratios can be shown: median to median, best to best. Other
lines pass through unchanged, byte for byte: the benchmarks print Shift-JIS (the programs'
code page), which no text decoding of this host reads. The load average is shown at the
start and at the end.
"""
import os
import statistics
import subprocess
import sys
import time
from collections import OrderedDict


def load_average():
    return " ".join(f"{x:.2f}" for x in os.getloadavg())


def run_anchor(database, script):
    with open(script, "rb") as commands:
        started = time.monotonic()
        child = subprocess.Popen(["sqlite3", database], stdin=commands, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.monotonic() - started
    child.returncode = os.waitstatus_to_exitcode(status)
    return seconds, usage.ru_maxrss / 1024.0, child.returncode == 0


def main():
    print(f"load average at the start: {load_average()}", flush=True)
    runs = OrderedDict()
    ours = {}
    # Bytes in and out: a benchmark's line is passed on as it came, whatever its code page.
    for line in iter(sys.stdin.buffer.readline, b""):
        words = line.split()
        if words[:1] == [b"ANCHOR"] and len(words) == 5:
            label, rows = words[1].decode("ascii", "replace"), int(words[2])
            database, script = os.fsdecode(words[3]), os.fsdecode(words[4])
            seconds, peak_mb, ok = run_anchor(database, script)
            runs.setdefault(label, []).append((rows / seconds, peak_mb) if ok else None)
            with open(script + ".done", "w"):
                pass
            continue
        if words[:1] == [b"OURS"] and len(words) in (3, 4):
            ours[words[1].decode("ascii", "replace")] = [float(w) for w in words[2:]]
            continue
        sys.stdout.flush()
        sys.stdout.buffer.write(line)
        sys.stdout.buffer.flush()
    for label, results in runs.items():
        good = [r for r in results if r]
        failed = len(results) - len(good)
        if not good:
            print(f"anchor {label}: sqlite3 .import failed in every run")
            continue
        median = statistics.median(rate for rate, _ in good)
        best = max(rate for rate, _ in good)
        ratio = ""
        if label in ours:
            ratio = f", ours {ours[label][0]:,.0f} rows/s = {ours[label][0] / median:.2f}x"
            if len(ours[label]) > 1:
                ratio += f"; best run {best:,.0f}, ours {ours[label][1]:,.0f} = {ours[label][1] / best:.2f}x"
        print(f"anchor {label}: sqlite3 .import median of {len(good)}: {median:,.0f} rows/s, "
              f"peak memory {max(peak for _, peak in good):.0f} MB{ratio}"
              + (f" ({failed} runs failed)" if failed else ""))
    print(f"load average at the end: {load_average()}")


if __name__ == "__main__":
    main()
