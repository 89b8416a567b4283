"""Where the desktop shows a dialog: centred over the window it was opened over, transient for it, stacked above it
and with the keyboard focus. Judged on records of the windows as the window manager or the compositor left them:
dicts of title, x, y, width, height, active, transient_for (a title) and stack (higher is above)."""

import re
import subprocess

import keyboard as keys

# The player's window is moved here, away from the middle of the screen where a dialog without owner opens.
OFF_CENTRE = (40, 50)
# Half a pixel of rounding each way, and the window manager may round again.
TOLERANCE = 2


def centre(window):
    return window["x"] + window["width"] / 2, window["y"] + window["height"] / 2


def record(windows, title):
    found = [window for window in windows if window["title"] == title]
    if not found:
        raise AssertionError("no window titled %r" % title)
    return found[-1]


def judge(windows, title, owner_title, tolerance):
    """What is right and wrong about the dialog `title` shown over the window `owner_title`: pairs of whether it
    holds and what."""
    dialog = record(windows, title)
    owner = record(windows, owner_title)
    dialog_centre = centre(dialog)
    owner_centre = centre(owner)
    return [
        (all(abs(a - b) <= tolerance for a, b in zip(dialog_centre, owner_centre)),
         "%r is centred over %r: (%g, %g) over (%g, %g)" % (title, owner_title, *dialog_centre, *owner_centre)),
        (dialog["transient_for"] == owner_title, "%r is transient for %r" % (title, owner_title)),
        (dialog["stack"] > owner["stack"], "%r is stacked above %r" % (title, owner_title)),
        (dialog["active"], "%r has the keyboard focus" % title),
    ]


def point_beside(owner, dialog, inset=60):
    """A point inside the window `owner` that the window `dialog` does not cover: near one of the owner's
    corners, but not the bottom right one, where a size grip may be."""
    left, top = owner["x"] + inset, owner["y"] + inset
    right, bottom = owner["x"] + owner["width"] - inset, owner["y"] + owner["height"] - inset
    for x, y in ((left, bottom), (right, top), (left, top)):
        if not (dialog["x"] <= x < dialog["x"] + dialog["width"] and dialog["y"] <= y < dialog["y"] + dialog["height"]):
            return x, y
    raise AssertionError("the dialog covers every corner of its owner")


# -- on the X server

def _run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True, timeout=10).stdout


def _geometry(window):
    shown = _run("xwininfo", "-id", str(window))

    def value(label):
        return int(re.search(r"%s:\s+(-?\d+)" % label, shown).group(1))

    return dict(x=value("Absolute upper-left X"), y=value("Absolute upper-left Y"), width=value("Width"),
                height=value("Height"))


def _stacking():
    """The managed windows, bottom to top."""
    return [int(found, 16) for found in re.findall(r"0x[0-9a-f]+", _run("xprop", "-root",
                                                                        "_NET_CLIENT_LIST_STACKING"))]


def _transient_for(window):
    found = re.search(r"window id # (0x[0-9a-f]+)", _run("xprop", "-id", str(window), "WM_TRANSIENT_FOR"))
    return int(found.group(1), 16) if found else None


def x_records(*titles):
    """Records of the windows `titles` as the X server shows them."""
    ids = {title: int(keys.window_id(title)) for title in titles}
    titles_by_id = {window: title for title, window in ids.items()}
    stacking = _stacking()
    focused = int(keys.xdotool("getwindowfocus"))
    return [dict(_geometry(window), title=title, active=focused == window,
                 transient_for=titles_by_id.get(_transient_for(window)),
                 stack=stacking.index(window) if window in stacking else -1)
            for title, window in ids.items()]


def move_off_centre(title):
    window = keys.window_id(title)
    keys.xdotool("windowmove", "--sync", window, *map(str, OFF_CENTRE))
    return centre(_geometry(window))


def findings(title, owner_title):
    return judge(x_records(title, owner_title), title, owner_title, TOLERANCE)
