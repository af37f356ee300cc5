#!/usr/bin/env python3
"""The native anchor of the spreadsheet editor's open benchmark: Debian's sqlite3 shell
restores the sheet file into memory and counts its cells; prints the time and the peak
resident size, and an empty shell's, beside the editor's figures."""
import resource
import subprocess
import sys
import time


def run(args):
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    start = time.monotonic()
    out = subprocess.run(args, capture_output=True, text=True, check=False)
    seconds = time.monotonic() - start
    # ru_maxrss of the children is the largest of them so far (KiB on Linux).
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    return seconds, max(peak, before), out.stdout.strip()


def main():
    if len(sys.argv) < 2 or not sys.argv[1]:
        print("sqlite3 anchor: no file")
        return
    path = sys.argv[1]
    empty_s, empty_kib, _ = run(["sqlite3", ":memory:", "select 1;"])
    s, kib, count = run(["sqlite3", ":memory:", f".restore '{path}'", "select count(*) from tabledatatable;"])
    print(f"sqlite3 shell (native): restore into memory and count {count} cells: {s * 1000:.0f} ms; "
          f"peak resident {kib / 1024:.1f} MiB (an empty shell {empty_kib / 1024:.1f} MiB)")


main()
