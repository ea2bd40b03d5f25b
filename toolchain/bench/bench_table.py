#!/usr/bin/env python3
"""The table of scripts/bench: one line per row, its value beside its goal.

A row names a program, a benchmark, a value and a goal:

    program  benchmark  value  goal  [what the row shows]

`value` is a counter the benchmark reports or `real_time`. A ratio of two
sides is a counter of the benchmark that timed both in one loop; a row that
divides the times of two benchmarks (`over:<benchmark>`) is refused, since
they ran apart. `goal` is `<=N`, `<N`, `>=N`, `>N` or `-`: a measure, shown
as such, without a goal.

Every program run leaves <results>/<program>.json (Google Benchmark's JSON
output) and <results>/<program>.status (its exit status). A row fails when
its program exited non-zero, left no readable output, or reported an error
for the benchmark, and when the benchmark or the value is missing; the
table then ends with the failures and the exit status is 1. A goal missed
is shown as such and leaves the status 0. With --partial (a filter or a
choice of programs) rows that were not run are shown as not run.
"""

import argparse
import json
import math
import os
import re
import sys

_GOAL = re.compile(r"^(<=|>=|<|>)(-?[0-9.]+(?:e[+-]?[0-9]+)?)$", re.IGNORECASE)
NOT_RUN = "not run"


class Row:
    def __init__(self, line_number, fields, what):
        self.line_number = line_number
        self.program, self.benchmark, self.value, self.goal = fields
        self.what = what


def parse_rows(text):
    """Rows of the row text; blank lines and # comments are skipped."""
    rows = []
    for number, line in enumerate(text.splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split(None, 4)
        if len(parts) < 4:
            raise ValueError(f"row {number}: needs program, benchmark, value and goal: {line!r}")
        if parts[2].startswith("over:"):
            raise ValueError(f"row {number}: {parts[2]!r} divides two benchmarks timed apart; "
                             "report the ratio as a counter of one loop timing both")
        goal = parts[3]
        if goal != "-" and not _GOAL.match(goal):
            raise ValueError(f"row {number}: goal {goal!r} is not <=N, <N, >=N, >N or -")
        rows.append(Row(number, parts[:4], parts[4] if len(parts) > 4 else ""))
    return rows


def meets(value, goal):
    if goal == "-":
        return True
    op, limit = _GOAL.match(goal).groups()
    limit = float(limit)
    return {"<=": value <= limit, "<": value < limit, ">=": value >= limit, ">": value > limit}[op]


class ProgramResult:
    """One program's run: its exit status and its benchmarks by name."""

    def __init__(self, results_dir, program):
        self.problem = None
        self.benchmarks = {}
        status_file = os.path.join(results_dir, program + ".status")
        json_file = os.path.join(results_dir, program + ".json")
        if not os.path.exists(status_file):
            self.problem = NOT_RUN
            return
        with open(status_file) as f:
            status = f.read().strip()
        if status != "0":
            self.problem = f"exited with status {status}"
        try:
            with open(json_file) as f:
                data = json.load(f)
        except (OSError, ValueError) as error:
            self.problem = self.problem or f"no readable results ({error.__class__.__name__})"
            return
        for entry in data.get("benchmarks", []):
            # With repetitions the median stands for the benchmark.
            if entry.get("run_type") == "aggregate":
                if entry.get("aggregate_name") == "median":
                    self.benchmarks[entry.get("run_name", entry["name"])] = entry
                continue
            self.benchmarks.setdefault(entry["name"], entry)


def row_value(result, row, partial=False):
    """(value, None) or (None, reason the row failed). In a partial run (a
    filter or a choice of programs) a row that was not run is NOT_RUN."""
    if partial and (result.problem == NOT_RUN or (not result.problem and row.benchmark not in result.benchmarks)):
        return None, NOT_RUN
    if result.problem:
        return None, result.problem
    entry = result.benchmarks.get(row.benchmark)
    if entry is None:
        return None, "no such benchmark in the results"
    if entry.get("error_occurred"):
        return None, "error: " + str(entry.get("error_message", "")).strip()
    if row.value not in entry:
        return None, f"no value {row.value}"
    try:
        value = float(entry[row.value])
    except (TypeError, ValueError):
        return None, f"value {row.value} is not a number"
    if math.isnan(value) or math.isinf(value):
        return None, f"value {row.value} is {value}"
    return value, None


def format_value(value):
    if value is None:
        return "-"
    if value != 0 and (abs(value) >= 1e6 or abs(value) < 1e-3):
        return f"{value:.3g}"
    return f"{value:.3f}"


def table(rows, results_dir, out, partial=False):
    """Prints the table; returns the number of failed rows."""
    programs = {}
    failed = missed = 0
    out.write(f"{'program':<24} {'benchmark':<44} {'value':<26} {'result':>10} {'goal':>9}  verdict\n")
    for row in rows:
        if row.program not in programs:
            programs[row.program] = ProgramResult(results_dir, row.program)
        value, reason = row_value(programs[row.program], row, partial)
        if reason == NOT_RUN and partial:
            verdict = NOT_RUN
        elif reason:
            failed += 1
            verdict = "FAILED: " + reason
        elif meets(value, row.goal):
            verdict = "ok" if row.goal != "-" else "measure"
        else:
            missed += 1
            verdict = "missed"
        line = f"{row.program:<24} {row.benchmark:<44} {row.value:<26} {format_value(value):>10} {row.goal:>9}  {verdict}"
        out.write(line.rstrip() + "\n")
    # A program that failed without a row of its own still fails the run.
    for name in sorted(os.listdir(results_dir)) if os.path.isdir(results_dir) else []:
        if not name.endswith(".status"):
            continue
        program = name[:-len(".status")]
        if program in programs:
            continue
        result = ProgramResult(results_dir, program)
        errors = [n for n, e in result.benchmarks.items() if e.get("error_occurred")]
        if result.problem or errors:
            failed += 1
            reason = result.problem or "error in " + ", ".join(errors)
            out.write(f"{program:<24} {'(unlisted)':<44} {'-':<26} {'-':>10} {'-':>9}  FAILED: {reason}\n")
    out.write(f"{len(rows)} rows: {failed} failed, {missed} missed their goal\n")
    return failed


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", required=True, help="the row file")
    parser.add_argument("--results", required=True, help="folder of <program>.json and <program>.status")
    parser.add_argument("--partial", action="store_true",
                        help="only some programs or benchmarks were run: rows not run are shown, not failed")
    args = parser.parse_args(argv)
    with open(args.rows) as f:
        try:
            rows = parse_rows(f.read())
        except ValueError as error:
            sys.stderr.write(f"{args.rows}: {error}\n")
            return 2
    return 1 if table(rows, args.results, sys.stdout, args.partial) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
