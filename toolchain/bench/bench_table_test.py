#!/usr/bin/env python3
"""scripts/bench over planted programs: a benchmark that reports an error, a
program that crashes, a row whose benchmark vanished, goals met and missed.
Each planted program writes the JSON a Google Benchmark program writes
(--benchmark_out=FILE) and exits with its planted status."""

import json
import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BENCH = os.path.join(TOP, "scripts", "bench")

# Writes the planted entries to the --benchmark_out file, then exits with the
# planted status; with the status 134 it writes nothing, as a crash does.
PLANTED_PROGRAM = textwrap.dedent("""\
    #!/usr/bin/env python3
    import json, sys
    plan = json.loads({plan!r})
    out = [a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--benchmark_out=")][0]
    if plan["status"] != 134:
        with open(out, "w") as f:
            json.dump({{"context": {{}}, "benchmarks": plan["benchmarks"]}}, f)
    print("planted program ran")
    sys.exit(plan["status"])
    """)


def entry(name, real_time=100.0, unit="ns", error=None, **counters):
    e = {"name": name, "run_name": name, "run_type": "iteration", "iterations": 10,
         "real_time": real_time, "cpu_time": real_time, "time_unit": unit}
    if error:
        e.update(error_occurred=True, error_message=error)
    e.update(counters)
    return e


GOOD = {"status": 0, "benchmarks": [
    entry("BM_Fast/64", over_pixman=0.8),
    entry("BM_Edge", ratio=1.0),
    entry("BM_Rate", calls_per_s=1.2e7),
    entry("BM_Pair", real_time=3.0, unit="us"),
]}

GOOD_ROWS = """\
# comment line
good  BM_Fast/64  over_pixman  <=1.0  a ratio under its goal
good  BM_Edge     ratio        <=1.0  on the goal
good  BM_Rate     calls_per_s  >1e7
good  BM_Pair     real_time    <=3   3 us, in the benchmark's unit
"""


class BenchTable(unittest.TestCase):
    def run_bench(self, programs, rows, args=(), env=None):
        with tempfile.TemporaryDirectory() as build:
            os.mkdir(os.path.join(build, "bench"))
            for name, plan in programs.items():
                path = os.path.join(build, "bench", name)
                with open(path, "w") as f:
                    f.write(PLANTED_PROGRAM.format(plan=json.dumps(plan)))
                os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
            rows_file = os.path.join(build, "rows")
            with open(rows_file, "w") as f:
                f.write(rows)
            run_env = dict(os.environ, BUILD_DIR=build, BENCH_NO_BUILD="1", BENCH_ROWS=rows_file)
            run_env.update(env or {})
            done = subprocess.run(["bash", BENCH, *args], env=run_env, capture_output=True, text=True, timeout=120)
            return done.returncode, done.stdout

    def verdicts(self, out):
        """benchmark -> the rest of its line from the value column on."""
        lines = {}
        for line in out.splitlines()[1:-1]:
            parts = line.split(None, 2)
            lines[parts[1]] = line
        return lines

    def test_good_rows_pass(self):
        status, out = self.run_bench({"good": GOOD}, GOOD_ROWS)
        self.assertEqual(status, 0, out)
        lines = self.verdicts(out)
        for name in ("BM_Fast/64", "BM_Edge", "BM_Rate", "BM_Pair"):
            self.assertTrue(lines[name].endswith(" ok"), lines[name])
        self.assertIn(" 3.000 ", lines["BM_Pair"])
        self.assertIn("4 rows: 0 failed, 0 missed their goal", out)

    def test_failures_fail_the_run(self):
        cases = [
            # (what, planted program, row, verdict expected on the row's line)
            ("a benchmark that reports an error",
             {"status": 0, "benchmarks": [entry("BM_Planted", error="planted failure", ratio=0.5)]},
             "p BM_Planted ratio <=1.0", "FAILED: error: planted failure"),
            ("a program that crashes",
             {"status": 134, "benchmarks": []}, "p BM_Any ratio <=1.0", "FAILED: exited with status 134"),
            ("a program that exits non-zero after writing results",
             {"status": 1, "benchmarks": [entry("BM_Any", ratio=0.5)]}, "p BM_Any ratio <=1.0",
             "FAILED: exited with status 1"),
            ("a benchmark that vanished",
             {"status": 0, "benchmarks": [entry("BM_Other", ratio=0.5)]}, "p BM_Any ratio <=1.0",
             "FAILED: no such benchmark in the results"),
            ("a counter that vanished",
             {"status": 0, "benchmarks": [entry("BM_Any", other=0.5)]}, "p BM_Any ratio <=1.0",
             "FAILED: no value ratio"),
        ]
        for what, plan, row, verdict in cases:
            with self.subTest(what):
                status, out = self.run_bench({"good": GOOD, "p": plan}, GOOD_ROWS + row + "\n")
                self.assertEqual(status, 1, out)
                line = self.verdicts(out)[row.split()[1]]
                self.assertTrue(line.endswith(verdict), line)
                self.assertTrue(self.verdicts(out)["BM_Fast/64"].endswith(" ok"))

    def test_a_failed_program_without_a_row_fails_the_run(self):
        planted = {"status": 0, "benchmarks": [entry("BM_Planted", error="planted failure")]}
        status, out = self.run_bench({"good": GOOD, "unlisted": planted}, GOOD_ROWS)
        self.assertEqual(status, 1, out)
        self.assertIn("FAILED: error in BM_Planted", self.verdicts(out)["(unlisted)"])

    def test_goals_missed_are_shown_and_do_not_fail(self):
        cases = [
            ("good BM_Edge ratio <1.0", "missed"),
            ("good BM_Edge ratio >=1.0", "ok"),
            ("good BM_Rate calls_per_s >2e7", "missed"),
            ("good BM_Fast/64 over_pixman -", "0.800         -  measure"),
        ]
        for row, verdict in cases:
            with self.subTest(row):
                status, out = self.run_bench({"good": GOOD}, row + "\n")
                self.assertEqual(status, 0, out)
                self.assertTrue(out.splitlines()[1].endswith(verdict), out)

    def test_a_ratio_of_two_benchmarks_is_refused(self):
        # Two benchmarks run one after the other, so the machine's load
        # between them decides their ratio.
        status, out = self.run_bench({"good": GOOD}, GOOD_ROWS + "good BM_Pair over:BM_Edge <=1.0\n")
        self.assertEqual(status, 2, out)

    def test_a_partial_run_shows_rows_not_run(self):
        rows = GOOD_ROWS + "absent BM_Any ratio <=1.0\n"
        status, out = self.run_bench({"good": GOOD}, rows, env={"BENCH_PROGRAMS": "good"})
        self.assertEqual(status, 0, out)
        self.assertTrue(self.verdicts(out)["BM_Any"].endswith("not run"), out)
        # The same rows in a whole run: the missing program fails.
        status, out = self.run_bench({"good": GOOD}, rows)
        self.assertEqual(status, 1, out)

    def test_a_bad_row_is_refused(self):
        for row in ("good BM_Edge ratio", "good BM_Edge ratio ~1.0"):
            with self.subTest(row):
                status, _ = self.run_bench({"good": GOOD}, row + "\n")
                self.assertEqual(status, 2)


if __name__ == "__main__":
    sys.exit(unittest.main())
