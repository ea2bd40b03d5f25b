#!/usr/bin/env python3
"""Every script of scripts/ answers --help with its usage and does nothing
else: no set-up, no configure, no build (the tools it could start are shims
that note being called), no build folder made."""
import os
import pathlib
import subprocess
import sys
import tempfile

top = pathlib.Path(__file__).resolve().parents[2]
failures = []
with tempfile.TemporaryDirectory() as scratch:
    scratch = pathlib.Path(scratch)
    shims = scratch / "shims"
    shims.mkdir()
    called = scratch / "called"
    for tool in ("cmake", "ninja", "ctest", "apt-get", "sudo", "git", "make"):
        shim = shims / tool
        shim.write_text(f"#!/bin/sh\necho {tool} >> '{called}'\nexit 1\n")
        shim.chmod(0o755)
    env = dict(os.environ, PATH=f"{shims}:{os.environ['PATH']}")
    scripts = sorted(p for p in (top / "scripts").iterdir() if p.is_file())
    if not scripts:
        failures.append("no scripts found")
    for script in scripts:
        build = scratch / f"build-{script.name}"
        env.update(BUILD_DIR=str(build), MEASURE_DIR=str(scratch / f"measure-{script.name}"))
        try:
            done = subprocess.run(["bash", str(script), "--help"], env=env, cwd=scratch, capture_output=True,
                                  text=True, timeout=60)
        except subprocess.TimeoutExpired:
            failures.append(f"{script.name} --help did not end")
            continue
        if done.returncode != 0:
            failures.append(f"{script.name} --help exits {done.returncode}: {done.stderr.strip()}")
        if not done.stdout.startswith("usage:"):
            failures.append(f"{script.name} --help prints no usage: {done.stdout[:80]!r}")
        if called.exists():
            failures.append(f"{script.name} --help started {called.read_text().split()}")
            called.unlink()
        for made in (build, scratch / f"measure-{script.name}"):
            if made.exists():
                failures.append(f"{script.name} --help made {made.name}")
for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
