"""Where the window manager shows a dialog: centred over the window it was opened over, transient for it,
stacked above it and with the keyboard focus. Read from the X server, as the window manager left it."""

import re
import subprocess

import keyboard as keys

# The player's window is moved here, away from the middle of the screen where a dialog without owner opens.
OFF_CENTRE = (40, 50)
# Half a pixel of rounding each way, and the window manager may round again.
TOLERANCE = 2


def _run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True, timeout=10).stdout


def _centre(window):
    shown = _run("xwininfo", "-id", str(window))

    def value(label):
        return int(re.search(r"%s:\s+(-?\d+)" % label, shown).group(1))

    return (value("Absolute upper-left X") + value("Width") / 2,
            value("Absolute upper-left Y") + value("Height") / 2)


def _stacking():
    """The managed windows, bottom to top."""
    return [int(found, 16) for found in re.findall(r"0x[0-9a-f]+", _run("xprop", "-root",
                                                                        "_NET_CLIENT_LIST_STACKING"))]


def _transient_for(window):
    found = re.search(r"window id # (0x[0-9a-f]+)", _run("xprop", "-id", str(window), "WM_TRANSIENT_FOR"))
    return int(found.group(1), 16) if found else None


def move_off_centre(title):
    window = keys.window_id(title)
    keys.xdotool("windowmove", "--sync", window, *map(str, OFF_CENTRE))
    return _centre(window)


def findings(title, owner_title):
    """What is right and wrong about the dialog `title` shown over the window `owner_title`: pairs of whether it
    holds and what."""
    dialog = int(keys.window_id(title))
    owner = int(keys.window_id(owner_title))
    centre = _centre(dialog)
    owner_centre = _centre(owner)
    stacking = _stacking()
    focused = int(keys.xdotool("getwindowfocus"))
    return [
        (all(abs(a - b) <= TOLERANCE for a, b in zip(centre, owner_centre)),
         "%r is centred over %r: (%g, %g) over (%g, %g)" % (title, owner_title, *centre, *owner_centre)),
        (_transient_for(dialog) == owner, "%r is transient for %r" % (title, owner_title)),
        (dialog in stacking and owner in stacking and stacking.index(dialog) > stacking.index(owner),
         "%r is stacked above %r" % (title, owner_title)),
        (focused == dialog, "%r has the keyboard focus" % title),
    ]
