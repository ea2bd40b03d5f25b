#!/usr/bin/env python3
"""Runs a command as a terminal's foreground job would start: SIGINT and
SIGQUIT at their defaults (a script's background job starts with them
ignored, and a shell cannot trap a signal ignored at its start) and a
session and process group of its own, whose id is the command's pid.

    as_terminal_job.py COMMAND [ARGUMENT...]"""
import os
import signal
import sys

signal.signal(signal.SIGINT, signal.SIG_DFL)
signal.signal(signal.SIGQUIT, signal.SIG_DFL)
os.setsid()
os.execvp(sys.argv[1], sys.argv[1:])
