"""Debian's Firefox ESR, headless, with a profile of its own, driven through WebDriver BiDi, which Firefox
serves itself (--remote-debugging-port): no driver program between them."""
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

import websocket

from webdriver import Session

FIREFOX = "/usr/bin/firefox-esr"


def plain(remote):
    """A BiDi remote value as the Python value it stands for."""
    kind, value = remote["type"], remote.get("value")
    if kind == "array":
        return [plain(v) for v in value]
    if kind == "object":
        return {k if isinstance(k, str) else plain(k): plain(v) for k, v in value}
    return None if kind in ("undefined", "null") else value


class Firefox(Session):
    name = "Firefox ESR"

    def __init__(self, width=1024, height=768):
        self.profile = tempfile.mkdtemp(prefix="velmora-firefox-")
        log_path = os.path.join(self.profile, "stderr.log")
        with open(log_path, "w") as log:
            self.process = subprocess.Popen(
                [FIREFOX, "--headless", "--remote-debugging-port=0", "--profile", self.profile, "--no-remote",
                 "--new-instance"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
        address = None
        deadline = time.time() + 60
        while address is None:
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("Firefox did not start its WebDriver BiDi server")
            time.sleep(0.1)
            with open(log_path) as log:
                found = re.search(r"WebDriver BiDi listening on (ws://\S+)", log.read())
            address = found and found.group(1)
        # Firefox refuses a connection that names an origin it was not told to allow.
        self.socket = websocket.create_connection(address + "/session", suppress_origin=True)
        self._next_id = 0
        self.events = []
        self.call("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
        self.call("session.subscribe", events=["log.entryAdded", "network.beforeRequestSent"])
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.resize(width, height)

    def call(self, method, **params):
        """Runs a command and returns its result; events met meanwhile are kept in order."""
        self._next_id += 1
        self.socket.send(json.dumps({"id": self._next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("type") == "event":
                self.events.append(reply)
            elif reply.get("id") == self._next_id:
                if reply.get("type") == "error":
                    raise RuntimeError(f"{method}: {reply.get('error')}: {reply.get('message')}")
                return reply["result"]

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def resize(self, width, height):
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=1)

    def evaluate(self, expression):
        result = self.call("script.evaluate", expression=expression, target={"context": self.context},
                           awaitPromise=True)
        if result["type"] == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return plain(result["result"])

    def perform(self, actions):
        self.call("input.performActions", context=self.context, actions=actions)

    def screenshot_png(self):
        return base64.b64decode(self.call("browsingContext.captureScreenshot", context=self.context)["data"])

    def page_errors(self):
        """What the page threw and did not catch, its unhandled rejections among them, and what it logged
        as errors, as Firefox's console has them."""
        return [e["params"] for e in self.events
                if e["method"] == "log.entryAdded" and e["params"].get("level") == "error"]

    def requested_urls(self):
        return [e["params"]["request"]["url"] for e in self.events if e["method"] == "network.beforeRequestSent"]

    def cookies(self, url):
        host = url.split("/")[2].split(":")[0]
        return self.call("storage.getCookies", filter={"domain": host})["cookies"]

    def close(self):
        try:
            self.call("browser.close")
        except (RuntimeError, OSError, websocket.WebSocketException):
            pass
        self.socket.close()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
