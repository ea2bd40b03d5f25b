#!/usr/bin/env python3
"""A configure with nothing changed leaves the build as it was: the steps
that `ninja -n` lists after configuring the build folder again are those it
listed before (none, once everything is built). A generated file rewritten
by every configure would add the steps of everything that reads it.

    configure_keeps_build_test.py CMAKE NINJA SOURCE_DIR BUILD_DIR"""
import re
import subprocess
import sys

cmake, ninja, source, build = sys.argv[1:5]


def pending():
    listed = subprocess.run([ninja, "-C", build, "-n"], capture_output=True, text=True, check=True).stdout
    # "[3/25] Building CXX object x.o": the step without its counter.
    return {re.sub(r"^\[\d+/\d+\] ", "", line) for line in listed.splitlines() if line.startswith("[")}


before = pending()
subprocess.run([cmake, "-S", source, "-B", build], capture_output=True, text=True, check=True)
added = sorted(pending() - before)
for step in added:
    print("FAILED: the configure made this step due:", step)
print(f"configure-keeps-build: {len(before)} steps due before, {len(added)} added by the configure")
sys.exit(1 if added else 0)
