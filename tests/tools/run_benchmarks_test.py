#!/usr/bin/env python3
"""tools/wine/run-benchmarks.sh as a developer runs it from a shell without an X display, on a
folder of benchmarks: copies of a stand-in (build/standins/BenchStandin.exe) that makes its
host window as the benchmarks do and fails by its name. Each benchmark runs under the display
the script starts for itself, one that fails is named and fails the run, names pick the
benchmarks, and a benchmark run without any display says that its window cannot be made and
fails.
    run_benchmarks_test.py BUILD_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from wine_test_env import wine_test_environment

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools", "wine")
BUILD = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build"))
STANDIN = os.path.join(BUILD, "standins", "BenchStandin.exe")


def environment():
    """A shell's environment without a display, in a prefix of the test's own."""
    return wine_test_environment("-bench")


def run(args):
    done = subprocess.run(args, capture_output=True, env=environment(), timeout=300)
    return done.returncode, done.stdout + done.stderr


class RunBenchmarks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="zsuite-bench-runner-")
        for name in ("passes_bench.exe", "fails_bench.exe"):
            shutil.copy(STANDIN, os.path.join(cls.folder, name))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def script(self, *names):
        return run([os.path.join(TOOLS, "run-benchmarks.sh"), self.folder, *names])

    def test_every_benchmark_runs_under_a_display_and_the_one_that_fails_is_named(self):
        status, out = self.script()
        self.assertEqual(status, 1, out.decode(errors="replace"))
        for name in (b"passes_bench.exe", b"fails_bench.exe"):
            self.assertIn(name + b": its window made, 1.0 ms", out)
        self.assertIn(b"fails_bench.exe: failed (status 3)", out)
        self.assertNotIn(b"passes_bench.exe: failed", out)
        self.assertTrue(out.rstrip().endswith(b"benchmarks failed: fails_bench.exe"), out.decode(errors="replace"))

    def test_names_pick_the_benchmarks_and_a_name_that_picks_none_fails(self):
        status, out = self.script("passes")
        self.assertEqual(status, 0, out.decode(errors="replace"))
        self.assertIn(b"passes_bench.exe: its window made", out)
        self.assertNotIn(b"fails_bench", out)
        status, out = self.script("nothing_")
        self.assertEqual(status, 1, out.decode(errors="replace"))
        self.assertIn(b"no benchmarks built named nothing_", out)

    def test_a_benchmark_without_a_display_says_its_window_cannot_be_made(self):
        env = environment()
        try:
            status, out = run([os.path.join(TOOLS, "wine-run.sh"), os.path.join(self.folder, "passes_bench.exe")])
        finally:
            subprocess.run(["wineserver", "-k"], env=dict(env, WINEPREFIX=env["ZSUITE_WINEPREFIX"]),
                           capture_output=True, timeout=60)
        self.assertEqual(status, 1, out.decode(errors="replace"))
        self.assertIn(b"bench stand-in: the host window cannot be made", out)
        self.assertNotIn(b"its window made", out)


if __name__ == "__main__":
    unittest.main()
