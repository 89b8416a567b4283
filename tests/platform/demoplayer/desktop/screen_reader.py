"""What a screen reader learns from the accessibility bus: the program's tree, and the events it speaks from.
Import it only once the accessibility bus is up."""

import time
from dataclasses import dataclass, field

import pyatspi
from gi.repository import GLib

from desktop_session import wait_until


class CheckFailed(Exception):
    pass


def pump(seconds=0.0):
    """Lets the bus deliver events for a while; events reach the listener only here."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, seconds, what):
    """As wait_until, with the bus's events delivered before each try."""
    return wait_until(condition, seconds, what, error=CheckFailed, before_each_try=pump, pause=0.03)


def role_of(node):
    return node.getRoleName()


def states_of(node):
    return node.getState()


def has_state(node, state):
    try:
        return node.getState().contains(state)
    except Exception:  # an object gone from the bus has no state
        return False


def describe(node):
    """Roughly what a screen reader says for a control that gains the focus."""
    words = [node.name, role_of(node)]
    if node.description:
        words.append(node.description)
    return ", ".join(word for word in words if word)


def children(node):
    return [node.getChildAtIndex(index) for index in range(node.childCount)]


def descendants(node):
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def extents(node):
    """On Wayland these are within the node's window: only the compositor knows where windows are."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def selection_of(node):
    """(start, end, length) of the first selection of a text, or None."""
    text = node.queryText()
    if text.getNSelections() == 0:
        return None
    start, end = text.getSelection(0)
    return start, end, text.characterCount


@dataclass
class Event:
    kind: str
    source: object
    role: str
    name: str
    description: str
    detail1: int
    data: object
    at: float = field(default_factory=time.monotonic)

    def says(self):
        text = "%s: %s (%s)" % (self.kind, self.name or "-", self.role)
        if self.description:
            text += " description %r" % self.description
        if isinstance(self.data, str):
            text += " data %r" % self.data
        return text


class Listener:
    """Records the events screen readers act on, with the source's role, name and description as they were."""

    KINDS = [
        "object:state-changed:focused",
        "object:property-change:accessible-name",
        "object:property-change:accessible-description",
        "object:text-changed:insert",
        "object:text-changed:delete",
        "object:state-changed:showing",
        "window:activate",
    ]

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self._record, *self.KINDS)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._record, *self.KINDS)

    def mark(self):
        pump()
        return len(self.events)

    def since(self, mark, kind=None):
        return [event for event in self.events[mark:] if kind is None or event.kind.startswith(kind)]

    def focus_gains(self, mark):
        return [event for event in self.since(mark, "object:state-changed:focused") if event.detail1 == 1]

    def _record(self, event):
        source = event.source
        try:
            role, name, description = role_of(source), source.name, source.description
        except Exception:  # gone before it could be asked
            role, name, description = "?", "?", ""
        data = event.any_data if isinstance(event.any_data, str) else None
        self.events.append(Event(event.type, source, role, name, description, event.detail1, data))


def find_application(name, seconds=30):
    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.name == name:
                return app
        return None

    return wait_for(application, seconds, "the application %r on the accessibility bus" % name)


def find_window(app, title, seconds=20):
    """The showing top-level window (frame or dialog) with that title."""

    def window():
        for child in children(app):
            if child is not None and child.name == title and has_state(child, pyatspi.STATE_SHOWING):
                return child
        return None

    return wait_for(window, seconds, "the window %r" % title)


def focused_in(window):
    for node in descendants(window):
        if has_state(node, pyatspi.STATE_FOCUSED):
            return node
    return None


def focusable_controls(window):
    """The controls a keyboard can reach now: focusable, showing and enabled."""
    return [node for node in descendants(window)
            if has_state(node, pyatspi.STATE_FOCUSABLE) and has_state(node, pyatspi.STATE_SHOWING)
            and has_state(node, pyatspi.STATE_SENSITIVE)]


def reading_order(nodes):
    """Top to bottom by rows, left to right within a row; a row holds what overlaps its first control
    vertically by at least half the smaller height."""
    boxes = sorted(((extents(node), node) for node in nodes), key=lambda pair: (pair[0][1], pair[0][0]))
    rows = []
    for box, node in boxes:
        x, y, width, height = box
        row = rows[-1] if rows else None
        if row is not None:
            top, bottom = row["top"], row["bottom"]
            overlap = min(bottom, y + height) - max(top, y)
            if overlap >= min(bottom - top, height) / 2:
                row["members"].append((x, node))
                continue
        rows.append({"top": y, "bottom": y + height, "members": [(x, node)]})
    return [node for row in rows for _, node in sorted(row["members"], key=lambda pair: pair[0])]
