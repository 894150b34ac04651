"""WebKitGTK, the engine of Safari, in a window on the X display (webkit_shell.py), driven through Debian's
WebKitWebDriver (W3C WebDriver)."""
import base64
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

from webdriver import Session

DRIVER = "/usr/bin/WebKitWebDriver"
SHELL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "webkit_shell.py")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebKit(Session):
    name = "WebKitGTK"

    def __init__(self, width=1024, height=768):
        # The browser listens for the driver on one port, the driver for the test on another.
        inspector, port = free_port(), free_port()
        self.told = tempfile.TemporaryFile(mode="w+")
        self.browser = subprocess.Popen([sys.executable, SHELL], stdin=subprocess.DEVNULL, stdout=self.told,
                                        stderr=subprocess.DEVNULL,
                                        env=dict(os.environ, WEBKIT_INSPECTOR_SERVER=f"127.0.0.1:{inspector}"))
        self.driver = subprocess.Popen([DRIVER, f"--port={port}", f"--target=127.0.0.1:{inspector}"],
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{port}"
        deadline = time.time() + 30
        while True:
            try:
                self.base += "/session/" + self.request("POST", "/session", {"capabilities": {}})["sessionId"]
                break
            except (OSError, RuntimeError):
                if time.time() > deadline or self.driver.poll() is not None or self.browser.poll() is not None:
                    raise RuntimeError("WebKitWebDriver found no WebKitGTK browser to drive")
                time.sleep(0.2)
        self.resize(width, height)

    def request(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as reply:
                return json.loads(reply.read())["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{method} {path}: {error.read().decode(errors='replace')}") from None

    def navigate(self, url):
        self.request("POST", "/url", {"url": url})

    def resize(self, width, height):
        """Gives the page that size, whatever the window holds beside it. The window system may size the
        window a while after the driver answers (on a busy machine, after the page was measured): the
        window is sized again from what the page measures until the page has that size."""
        deadline = time.time() + 30
        while (inner := self.evaluate("[innerWidth, innerHeight]")) != [width, height]:
            if time.time() > deadline:
                raise RuntimeError(f"WebKitGTK kept its page at {inner}, not {width} x {height}")
            window = self.request("GET", "/window/rect")
            self.request("POST", "/window/rect", {"width": window["width"] + width - inner[0],
                                                  "height": window["height"] + height - inner[1]})
            time.sleep(0.1)

    def evaluate(self, expression):
        return self.request("POST", "/execute/sync", {"script": f"return ({expression});", "args": []})

    def perform(self, actions):
        self.request("POST", "/actions", {"actions": actions})

    def screenshot_png(self):
        return base64.b64decode(self.request("GET", "/screenshot"))

    def page_errors(self):
        """What the page threw and did not catch, its unhandled rejections among them, and what it logged
        as errors, as the browser told them."""
        self.told.seek(0)
        return [line.rstrip("\n") for line in self.told]

    def requested_urls(self):
        """The page's own record of what it fetched: WebKit's driver reports no network events."""
        return self.evaluate("[location.href, ...performance.getEntriesByType('resource').map(e => e.name)]")

    def cookies(self, url):
        return self.request("GET", "/cookie")

    def close(self):
        try:
            self.request("DELETE", "")
        except (OSError, RuntimeError):
            pass
        for process in (self.driver, self.browser):
            process.terminate()
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.told.close()
