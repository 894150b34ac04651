#!/usr/bin/env python3
"""A whole session of the program under strace: it must create, write, rename or delete no file outside
its runtime folder, /dev and /proc.  Run under Xvfb: nothing_written.py VELMORA"""
import os
import re
import subprocess
import sys
import tempfile
import time

from desktop import focused, key, save_failure, shown, wait_for, windows

ALLOWED = ("/dev/", "/proc/")
WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")
CALL = re.compile(r'^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)')
UNFINISHED = re.compile(r'^(\d+)\s+(.*) <unfinished \.\.\.>$')
RESUMED = re.compile(r'^(\d+)\s+<\.\.\. \w+ resumed>(.*)$')
PATH = re.compile(r'"((?:[^"\\]|\\.)*)"')
CHANGING = {"creat", "rename", "renameat", "renameat2", "unlink", "unlinkat", "mkdir", "mkdirat", "rmdir",
            "link", "linkat", "symlink", "symlinkat", "truncate", "chmod", "fchmodat", "utimensat"}
OPENING = {"open", "openat", "openat2"}


def visit(keys, title, closing_keys):
    """Opens an information window with keys, waits for it, closes it and waits for the experiment."""
    key(*keys)
    if not wait_for(lambda: focused(title), 30):
        raise RuntimeError(f"{title} did not open")
    key(*closing_keys)
    if not wait_for(lambda: focused("Velmora") and not windows(title), 30):
        raise RuntimeError(f"{title} did not close")


def session():
    """Runs, clears, draws, visits every information window, and quits."""
    key("Right", "Right", "Right", "Right", "Right", "Return", "Delete", "F5")
    visit(["F1"], "Aide", ["Escape"])
    visit(["alt+i", "Down", "Right", "Return"], "FormSchema", ["Escape"])
    visit(["alt+i", "Up", "Return"], "A propos", ["Return"])
    key("alt+F4")


def calls(log):
    """The trace's calls, one a line. strace -f splits a thread's call in two when another thread's call is
    written meanwhile: its start, ending "<unfinished ...>", and later its end, "<... name resumed>"."""
    started = {}
    for line in log.splitlines():
        if match := UNFINISHED.match(line):
            started[match.group(1)] = match.group(2)
        elif (match := RESUMED.match(line)) and match.group(1) in started:
            yield f"{match.group(1)} {started.pop(match.group(1))}{match.group(2)}"
        else:
            yield line


def writes(log, runtime):
    found = []
    for line in calls(log):
        match = CALL.match(line)
        if not match or int(match.group(3)) < 0:
            continue
        call, arguments = match.group(1), match.group(2)
        if call in OPENING and not WRITE_FLAGS.search(arguments):
            continue
        if call not in OPENING and call not in CHANGING:
            continue
        for path in PATH.findall(arguments):
            absolute = os.path.abspath(path)
            if not absolute.startswith(ALLOWED) and not absolute.startswith(runtime + "/"):
                found.append(f"{call}: {absolute}")
    return found


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as runtime, tempfile.NamedTemporaryFile("r") as trace:
        environment = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        traced = subprocess.Popen(["strace", "-f", "-qq", "-o", trace.name,
                                   "-e", "trace=" + ",".join(sorted(OPENING | CHANGING)), program],
                                  env=environment)
        if not wait_for(lambda: shown("Velmora"), 30):
            save_failure()
            traced.kill()
            print("FAIL: the program showed no window")
            return 1
        time.sleep(1)
        try:
            session()
        except RuntimeError as problem:
            save_failure()
            traced.kill()
            print(f"FAIL: {problem}")
            return 1
        try:
            code = traced.wait(timeout=30)
        except subprocess.TimeoutExpired:
            save_failure()
            traced.kill()
            print("FAIL: the program did not end")
            return 1
        found = writes(trace.read(), os.path.realpath(runtime))
    for entry in found:
        print("FAIL: wrote", entry)
    if code != 0:
        print(f"FAIL: exit code {code}")
    ok = not found and code == 0
    print(f"{1 if ok else 0} passed, {0 if ok else 1} failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
