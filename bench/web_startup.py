#!/usr/bin/env python3
"""The browser program against a Qt Widgets hello-world built for the browser in the same run: the
download (the .wasm, gzipped as a web server sends it) and the time from navigation to the first frame
that shows the program's window, in Debian's Chromium with a fresh profile each run, alternated.

  web_startup.py RUNS PROGRAM_FOLDER FLOOR_FOLDER [REFERENCE_FOLDER...]"""
import base64
import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402

SIZE_GOAL, TIME_GOAL = 1.15, 1.2
# A point that both windows cover with their grey ground: neither the black page nor the canvas's white.
PROBE = (292, 297)


def gzipped_wasm(folder):
    wasm = [name for name in os.listdir(folder) if name.endswith(".wasm")][0]
    with open(os.path.join(folder, wasm), "rb") as file:
        return len(gzip.compress(file.read(), compresslevel=9))


def first_frame(folder):
    """Seconds from navigation to the first frame the browser drew where the probe shows a window's ground:
    the time of the frame itself, as the browser's screencast stamps it, not of a screenshot asked after."""
    server = Server(folder)
    browser = Browser()
    try:
        browser.send("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=1,
                     mobile=False)
        browser.send("Page.startScreencast", format="png")
        browser.send("Page.navigate", url=server.url)
        navigation, seen = None, 0
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            browser.evaluate("0")  # lets the browser's events in
            events, seen = browser.events[seen:], len(browser.events)
            for event in events:
                params = event["params"]
                if event["method"] == "Network.requestWillBeSent" and params["request"]["url"] == server.url:
                    navigation = params["wallTime"]
                elif event["method"] == "Page.screencastFrame":
                    browser.send("Page.screencastFrameAck", sessionId=params["sessionId"])
                    shown = probe(base64.b64decode(params["data"])) not in ((0, 0, 0), (255, 255, 255))
                    if navigation and shown:
                        return params["metadata"]["timestamp"] - navigation
            time.sleep(0.005)
        raise RuntimeError(f"{folder}: no window within a minute")
    finally:
        browser.close()
        server.close()


def probe(png):
    """The colour of the probe's pixel in a frame."""
    rgb = subprocess.run(["convert", "png:-", "-crop", f"1x1+{PROBE[0]}+{PROBE[1]}", "-depth", "8", "rgb:-"],
                         input=png, capture_output=True, check=True).stdout
    return tuple(rgb[:3])


def main():
    runs, folders = int(sys.argv[1]), sys.argv[2:]
    program, floor = folders[0], folders[1]
    times = {folder: [] for folder in folders}
    for _ in range(runs):
        for folder in folders:
            times[folder].append(first_frame(folder))
    sizes = {folder: gzipped_wasm(folder) for folder in folders}
    print(f"\nIn the browser: the gzipped .wasm, and navigation to the first frame with the window "
          f"(median of {runs} alternated runs)")
    print(f"{'program':<36} {'download':>10} {'ratio':>8} {'time':>10} {'ratio':>8}")
    for folder in folders:
        t = statistics.median(times[folder])
        print(f"{folder:<36} {sizes[folder] / 1e6:7.2f} MB {sizes[folder] / sizes[floor]:8.2f} "
              f"{t * 1000:7.0f} ms {t / statistics.median(times[floor]):8.2f}")
    size_ratio = sizes[program] / sizes[floor]
    time_ratio = statistics.median(times[program]) / statistics.median(times[floor])
    met = size_ratio <= SIZE_GOAL and time_ratio <= TIME_GOAL
    print(f"goal: both ratios of the first program to the floor (the second): download <= {SIZE_GOAL}, "
          f"time <= {TIME_GOAL}: {'met' if met else 'MISSED'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
