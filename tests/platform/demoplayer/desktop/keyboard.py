"""Real key presses through the X server's test extension, as a keyboard would send them."""

import re
import subprocess


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True,
                          timeout=30).stdout.strip()


def press(*keys):
    xdotool("key", "--delay", "40", *keys)


def type_text(text):
    xdotool("type", "--delay", "40", text)


def with_alt(key):
    # An instant alt+key may open a menu and close it again at once; a held modifier does not.
    xdotool("keydown", "alt")
    try:
        press(key)
    finally:
        xdotool("keyup", "alt")


def give_input_focus(title):
    """Without a window manager nobody gives the main window the keyboard; new dialogs then get it from Qt."""
    window = xdotool("search", "--sync", "--onlyvisible", "--name", "^%s$" % re.escape(title)).split()[0]
    xdotool("windowfocus", "--sync", window)


def window_id(title):
    found = xdotool("search", "--onlyvisible", "--name", "^%s$" % re.escape(title)).split()
    return found[0] if found else None
