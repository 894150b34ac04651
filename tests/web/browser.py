"""Debian's Chromium, headless, driven through the DevTools protocol on a pipe, and a folder served to it
on 127.0.0.1: what the browser tests and the benchmark share."""
import base64
import fcntl
import functools
import http.server
import json
import math
import os
import shutil
import subprocess
import tempfile
import threading
import time

CHROMIUM = "/usr/bin/chromium"


def result(check, folder):
    """A test's exit code, the screenshots of its folder kept where a check failed, else the folder removed."""
    if check.failures:
        print(f"screenshots kept in {folder}")
    else:
        shutil.rmtree(folder)
    return check.result()


class Server:
    """Serves a folder on 127.0.0.1, as a school's static web space would, and keeps every path asked."""

    def __init__(self, folder):
        self.requests = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

            def log_message(self, *args):
                server.requests.append(self.path)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                     functools.partial(Handler, directory=folder))
        self.url = f"http://127.0.0.1:{self.httpd.server_port}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class PageScript:
    """Waiting on a page through what a browser's driver evaluates in it (evaluate)."""

    def pump(self, seconds):
        """Lets the page run for that long, keeping the events it sends."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.evaluate("0")
            time.sleep(0.02)

    def wait_for(self, expression, seconds=30.0):
        """Evaluates expression until it is true or the time is up; returns its last value. While a page
        loads, what the expression reads may not be there yet: that counts as not yet."""
        deadline = time.time() + seconds
        while True:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value or time.time() > deadline:
                return value
            time.sleep(0.05)


class Browser(PageScript):
    """One Chromium with a profile of its own, and its one tab, spoken to over --remote-debugging-pipe."""
    name = "Chromium"

    def __init__(self, width=1024, height=768, zoom=1.0, desktop=None):
        """zoom: the browser's own zoom of every page, as a user sets it (1.25 for 125 %). With desktop, the
        environment of a desktop session (its display), Chromium runs there in a window of its own, as a
        student has it, where a screen reader reads it; otherwise headless."""
        self.profile = tempfile.mkdtemp(prefix="velmora-chromium-")
        preferences = {}
        if zoom != 1.0:
            # Chromium keeps a zoom as a level: the power of 1.2 that gives it.
            preferences["partition"] = {"default_zoom_level": {"x": math.log(zoom, 1.2)}}
        if desktop is not None:
            # No bar offering to translate the French page: a screen reader would read it out.
            preferences["translate"] = {"enabled": False}
        if preferences:
            os.mkdir(os.path.join(self.profile, "Default"))
            with open(os.path.join(self.profile, "Default", "Preferences"), "w") as file:
                json.dump(preferences, file)
        to_browser, self._write = os.pipe()
        self._read, from_browser = os.pipe()
        arguments = [CHROMIUM, "--headless", "--remote-debugging-pipe", f"--user-data-dir={self.profile}",
                     "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--hide-scrollbars", "--mute-audio", f"--window-size={width},{height}"]
        if desktop is not None:
            # --test-type leaves out the bar about --no-sandbox, which a screen reader would read out too.
            arguments[1:2] = ["--test-type", "--window-position=0,0"]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")  # Chromium's sandbox refuses to run as root

        def protocol_descriptors():
            # The protocol's pipe is the child's descriptors 3 (to it) and 4 (from it).
            ends = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_browser, from_browser)]
            os.dup2(ends[0], 3)
            os.dup2(ends[1], 4)

        self.process = subprocess.Popen(
            arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4), preexec_fn=protocol_descriptors, env=desktop)
        os.close(to_browser)
        os.close(from_browser)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Network", "Log"):
            self.send(f"{domain}.enable")

    def _message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._read, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed the DevTools pipe")
            self._buffer += chunk
        text, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(text)

    def call(self, method, session=None, **params):
        """Runs a protocol command and returns its result; events met meanwhile are kept in order."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._write, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._message()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def send(self, method, **params):
        """A command to the tab."""
        return self.call(method, self.session, **params)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def resize(self, width, height):
        """Gives the page that size."""
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))
        return path

    def key(self, key, code=None, key_code=0, modifiers=0, text=None, keypad=False):
        """A key pressed and released, as the keyboard gives it to the page."""
        press = {"type": "rawKeyDown" if text is None else "keyDown", "key": key, "code": code or key,
                 "windowsVirtualKeyCode": key_code, "modifiers": modifiers, "isKeypad": keypad}
        if text is not None:
            press["text"] = text
        self.send("Input.dispatchKeyEvent", **press)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code or key,
                  windowsVirtualKeyCode=key_code, modifiers=modifiers, isKeypad=keypad)

    def mouse(self, kind, x, y, button="none", clicks=0):
        self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=clicks)

    def move(self, x, y):
        self.mouse("mouseMoved", x, y)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, "left", 1)
        self.mouse("mouseReleased", x, y, "left", 1)

    def page_errors(self):
        """What the page threw and did not catch, and what it logged as errors."""
        errors = [e["params"]["exceptionDetails"] for e in self.events if e["method"] == "Runtime.exceptionThrown"]
        errors += [e["params"]["entry"] for e in self.events
                   if e["method"] == "Log.entryAdded" and e["params"]["entry"]["level"] == "error"]
        errors += [e["params"]["args"] for e in self.events
                   if e["method"] == "Runtime.consoleAPICalled" and e["params"]["type"] == "error"]
        return errors

    def console(self):
        return [" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"])
                for e in self.events if e["method"] == "Runtime.consoleAPICalled"]

    def requested_urls(self):
        return [e["params"]["request"]["url"] for e in self.events if e["method"] == "Network.requestWillBeSent"]

    def cookies(self, url):
        return self.send("Network.getCookies", urls=[url])["cookies"]

    def close(self):
        try:
            self.call("Browser.close")
        except (RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._read)
        os.close(self._write)
        shutil.rmtree(self.profile, ignore_errors=True)
