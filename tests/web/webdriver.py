"""What Firefox (WebDriver BiDi) and WebKitGTK (WebDriver) are driven with alike: the W3C input actions
for a key or the pointer, and waiting on the page. Each browser gives perform(actions), evaluate() and
screenshot_png(); a session then offers what the Chromium one does (browser.Browser)."""

from browser import PageScript

# The WebDriver code points of the keys the tests press; any other key is its own character.
KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "Delete": "\ue017", "ArrowLeft": "\ue012",
        "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015", "End": "\ue010", "F1": "\ue031",
        "F5": "\ue035"}
# The DevTools protocol's modifier bits, which the tests use, and the keys that hold them.
MODIFIERS = [(1, "\ue00a"), (2, "\ue009"), (8, "\ue008")]  # Alt, Control, Shift


class Session(PageScript):
    def perform(self, actions):
        raise NotImplementedError

    def evaluate(self, expression):
        raise NotImplementedError

    def screenshot_png(self):
        raise NotImplementedError

    def screenshot(self, path):
        with open(path, "wb") as file:
            file.write(self.screenshot_png())
        return path

    def key(self, key, code=None, key_code=0, modifiers=0, text=None):
        """A key pressed and released with its modifiers held, as the keyboard gives it to the page (the
        key's name says it all here: code, key_code and text are the DevTools protocol's)."""
        held = [value for bit, value in MODIFIERS if modifiers & bit]
        value = KEYS.get(key, key)
        steps = ([{"type": "keyDown", "value": v} for v in held] + [{"type": "keyDown", "value": value},
                 {"type": "keyUp", "value": value}] + [{"type": "keyUp", "value": v} for v in reversed(held)])
        self.perform([{"type": "key", "id": "keyboard", "actions": steps}])

    def _pointer(self, steps):
        self.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": steps}])

    def move(self, x, y):
        self._pointer([{"type": "pointerMove", "x": x, "y": y, "origin": "viewport", "duration": 0}])

    def click(self, x, y):
        self._pointer([{"type": "pointerMove", "x": x, "y": y, "origin": "viewport", "duration": 0},
                       {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}])
