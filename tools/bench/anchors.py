#!/usr/bin/env python3
"""Runs the host-side anchors a benchmark asks for and prints them beside its own figures.

A benchmark prints its output as usual and, for each run of an anchor, a line
"ANCHOR <label> <rows> <database> <script>": the sqlite3 shell is run on the database with
the script (on the host, after the benchmark ended), timed, and its peak memory taken.
A line "OURS <label> <rows/s>" gives the benchmark's own best figure for the label, so the
ratio can be shown. Other lines pass through unchanged.
"""
import os
import subprocess
import sys
import time
from collections import OrderedDict


def run_anchor(database, script):
    with open(script, "rb") as commands:
        started = time.monotonic()
        child = subprocess.Popen(["sqlite3", database], stdin=commands, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.monotonic() - started
    child.returncode = os.waitstatus_to_exitcode(status)
    return seconds, usage.ru_maxrss / 1024.0, child.returncode == 0


def main():
    anchors = OrderedDict()
    ours = {}
    for line in sys.stdin:
        words = line.split()
        if words[:1] == ["ANCHOR"] and len(words) == 5:
            anchors.setdefault(words[1], []).append((int(words[2]), words[3], words[4]))
            continue
        if words[:1] == ["OURS"] and len(words) == 3:
            ours[words[1]] = float(words[2])
            continue
        sys.stdout.write(line)
        sys.stdout.flush()
    for label, runs in anchors.items():
        rates, peaks, failed = [], [], 0
        for rows, database, script in runs:
            seconds, peak_mb, ok = run_anchor(database, script)
            if not ok:
                failed += 1
                continue
            rates.append(rows / seconds)
            peaks.append(peak_mb)
        if not rates:
            print(f"anchor {label}: sqlite3 .import failed in every run")
            continue
        best = max(rates)
        ratio = f", ours {ours[label] / best:.2f}x" if label in ours else ""
        print(f"anchor {label}: sqlite3 .import best of {len(rates)}: {best:,.0f} rows/s, "
              f"peak memory {max(peaks):.0f} MB{ratio}" + (f" ({failed} runs failed)" if failed else ""))


if __name__ == "__main__":
    main()
