#!/usr/bin/env python3
"""The browser program in Debian's Chromium, Firefox ESR or WebKitGTK, from the zip a school gets, served on
127.0.0.1: what the page shows and does, against the Linux program in the same state. Run under Xvfb, for the
Linux program (and WebKitGTK's window): tst_browser.py chromium|firefox|webkit ZIP VELMORA QT_RELEASE"""
import os
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from browser import Browser, result, Server  # noqa: E402
from browser_session import Session  # noqa: E402
from desktop import Checks  # noqa: E402
from firefox import Firefox  # noqa: E402
from program_page import HEIGHT, WIDTH, linux_program  # noqa: E402
from webkit import WebKit  # noqa: E402

BROWSERS = {"chromium": Browser, "firefox": Firefox, "webkit": WebKit}


def main():
    kind, zip_path, velmora, qt_release = sys.argv[1:5]
    check = Checks()
    folder = tempfile.mkdtemp(prefix=f"velmora-web-{kind}-")
    zipfile.ZipFile(zip_path).extractall(folder)
    served = os.path.join(folder, "velmora")
    check(sorted(os.listdir(served)) == ["index.html", "qtloader.js", "velmora.js", "velmora.wasm"],
          "the zip holds one folder: the page, the program's .js and .wasm, Qt's loader")
    linux = linux_program(velmora, folder)
    server = Server(served)
    browser = BROWSERS[kind](WIDTH, HEIGHT)
    print(f"in {browser.name}")
    session = Session(kind, ".".join(qt_release.split(".")[:2]), browser, server, folder, linux, check)
    try:
        # The pointer stays off the window until its own step: the first move into a control is the one
        # that shows the control's cursor.
        for step in (session.start, session.run_at_7, session.visits, session.ready_for_a_screen_reader,
                     session.resizing, session.pointer, session.delete_and_f5, session.tab_in_help,
                     session.nothing_written, session.quit, session.errors):
            step()
    finally:
        browser.close()
        server.close()
    return result(check, folder)


if __name__ == "__main__":
    sys.exit(main())
