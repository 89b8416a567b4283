"""Key presses as a keyboard sends them to a Wayland compositor: Linux input key codes, on the US layout that a
fresh session has. A compositor's own input channel sends each code; this turns key names and text into codes."""

import time

SHIFT = 42
ALT = 56
LEFT_BUTTON = 0x110
# Between two events, as xdotool's --delay in the X11 walk.
PAUSE = 0.04

NAMED = {"Escape": 1, "BackSpace": 14, "Tab": 15, "Return": 28, "shift": SHIFT, "alt": ALT, "space": 57}
ROWS = [("1234567890-=", 2), ("qwertyuiop[]", 16), ("asdfghjkl;'`", 30), ("\\zxcvbnm,./", 43)]
SHIFTED_ROWS = [("!@#$%^&*()_+", 2), ("QWERTYUIOP{}", 16), ('ASDFGHJKL:"~', 30), ("|ZXCVBNM<>?", 43)]


def _table(rows):
    return {character: first + index for keys, first in rows for index, character in enumerate(keys)}


PLAIN = _table(ROWS)
WITH_SHIFT = _table(SHIFTED_ROWS)


def code_of(name):
    """The key code of a key name or of a character typed without Shift."""
    if name in NAMED:
        return NAMED[name]
    if name in PLAIN:
        return PLAIN[name]
    raise ValueError("no key code known for %r" % name)


class WaylandKeyboard:
    """The keyboard and the pointer's left button through `send(code, pressed)` and `move(x, y)`, both of which a
    compositor's input channel provides, and `settle()`, which returns once the compositor has taken them."""

    def __init__(self, send, move, settle):
        self._send = send
        self._move = move
        self._settle = settle

    def _tap(self, code):
        self._send(code, True)
        time.sleep(PAUSE)
        self._send(code, False)
        time.sleep(PAUSE)

    def _hold(self, code, action):
        self._send(code, True)
        time.sleep(PAUSE)
        try:
            action()
        finally:
            self._send(code, False)
            self._settle()

    def press(self, *keys):
        for key in keys:
            self._tap(code_of(key))
        self._settle()

    def type_text(self, text):
        for character in text:
            if character in WITH_SHIFT:
                self._hold(SHIFT, lambda: self._tap(WITH_SHIFT[character]))
            else:
                self._tap(code_of(character))
        self._settle()

    def with_alt(self, key):
        # An instant alt+key may open a menu and close it again at once; a held modifier does not.
        self._hold(ALT, lambda: self._tap(code_of(key)))

    def click(self, x, y):
        self._move(x, y)
        time.sleep(PAUSE)
        self._tap(LEFT_BUTTON)
        self._settle()
