"""KWin (Plasma's compositor) without a screen: its virtual output, keys and clicks through its fake-input protocol
(the small client the build makes, tests/platform/demoplayer/desktop/kwin-fake-input.c), its view of the windows
through a KWin script loaded over D-Bus, and pictures through its ScreenShot2 interface."""

import itertools
import json
import os
import shutil
import subprocess
import threading
import time

from gi.repository import Gio, GLib

from desktop_session import DesktopError, wait_until
from wayland_keys import WaylandKeyboard
from wayland_session import SCREEN, WaylandDesktop

COMPOSITOR = "kwin_wayland"
SOCKET = "kesh-kwin"
# A script prints one line of JSON after a marker of its own into KWin's log.
WINDOWS_SCRIPT = """
var found = workspace.clientList().map(function (c) {
    var g = c.frameGeometry;
    return {title: c.caption, x: g.x, y: g.y, width: g.width, height: g.height, active: c.active,
            transient_for: c.transientFor ? c.transientFor.caption : null, stack: c.stackingOrder,
            native: c.windowId === undefined || c.windowId === 0, handle: c.internalId.toString(),
            modal: c.modal, minimizable: c.minimizable, maximizable: c.maximizable};
});
print("%s" + JSON.stringify(found));
"""
MOVE_SCRIPT = """
workspace.clientList().forEach(function (c) {
    if (c.caption === %s) {
        c.frameGeometry = {x: %d, y: %d, width: c.frameGeometry.width, height: c.frameGeometry.height};
    }
});
print("%s");
"""
# The window as a user sees it: with its title bar, without its shadow.
DECORATED = {"include-decoration": GLib.Variant("b", True), "include-shadow": GLib.Variant("b", False)}
ACTIVATE_SCRIPT = """
workspace.clientList().forEach(function (c) {
    if (c.caption === %s) {
        workspace.activeClient = c;
    }
});
print("%s");
"""


class KWinDesktop(WaylandDesktop):
    DESKTOP = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}

    def __init__(self, log_folder, fake_input):
        super().__init__(log_folder)
        self.fake_input_client = fake_input
        self.socket = SOCKET
        self.scripts = itertools.count(1)
        self.compositor_log = os.path.join(log_folder, "kwin.log")
        self.input = None

    def start_compositor(self):
        # The packaged binary carries a file capability that an unprivileged container cannot grant, and the
        # kernel refuses to run it there: a plain copy has none.
        binary = os.path.join(self.runtime, COMPOSITOR)
        shutil.copy(shutil.which(COMPOSITOR), binary)
        environment = dict(os.environ, KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1",
                           KWIN_WAYLAND_NO_PERMISSION_CHECKS="1")
        self.start_process([binary, "--virtual", "--width", str(SCREEN[0]), "--height", str(SCREEN[1]), "--socket",
                            SOCKET, "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"], "KWin",
                           "kwin.log", env=environment)
        wait_until(lambda: os.path.exists(os.path.join(self.runtime, SOCKET)), 30, "KWin's Wayland socket")
        wait_until(self._scripting_answers, 30, "KWin's scripting on the session bus")
        self.input = subprocess.Popen([self.fake_input_client], env=dict(os.environ, WAYLAND_DISPLAY=SOCKET),
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                      stderr=self.log_file("kwin-fake-input.log"))
        self.processes.append((self.input, "the fake-input client"))
        self.keyboard = WaylandKeyboard(self._send_key, self._move_pointer, self._settle)
        self._settle()

    def _scripting_answers(self):
        try:
            self.call("org.kde.KWin", "/Scripting", "org.freedesktop.DBus.Peer", "Ping", None)
            return True
        except GLib.Error:
            return False

    # -- input

    def _command(self, line):
        if self.input.poll() is not None:
            raise DesktopError("the fake-input client ended (see kwin-fake-input.log)")
        self.input.stdin.write(line + "\n")
        self.input.stdin.flush()

    def _send_key(self, code, pressed):
        self._command("%s %d %d" % ("button" if code >= 0x110 else "key", code, int(pressed)))

    def _move_pointer(self, x, y):
        self._command("move %g %g" % (x, y))

    def _settle(self):
        self._command("sync")
        # The answer comes once KWin has handled everything sent before.
        answer = self.input.stdout.readline().strip()
        if answer != "ok":
            raise DesktopError("the fake-input client answered %r (see kwin-fake-input.log)" % answer)

    # -- scripts

    def run_script(self, source, marker):
        """Runs a KWin script and returns what it printed after `marker` in KWin's log."""
        name = "kesh-%d" % next(self.scripts)
        path = os.path.join(self.runtime, name + ".js")
        with open(path, "w") as script:
            script.write(source)
        with open(self.compositor_log, errors="replace") as log:
            log.seek(0, os.SEEK_END)
            start = log.tell()
        number = self.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                           GLib.Variant("(ss)", (path, name)))[0]
        try:
            self.call("org.kde.KWin", "/%d" % number, "org.kde.kwin.Script", "run", None)
            return wait_until(lambda: self._printed(start, marker), 10, "KWin's script %s" % name)
        finally:
            self.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                      GLib.Variant("(s)", (name,)))

    def _printed(self, start, marker):
        with open(self.compositor_log, errors="replace") as log:
            log.seek(start)
            for line in log:
                if marker in line:
                    return line.split(marker, 1)[1].strip() or True
        return None

    # -- the compositor's view

    def windows(self):
        marker = "kesh-windows-%d:" % time.monotonic_ns()
        return json.loads(self.run_script(WINDOWS_SCRIPT % marker, marker))

    def move_window(self, title, x, y):
        marker = "kesh-moved-%d" % time.monotonic_ns()
        self.run_script(MOVE_SCRIPT % (json.dumps(title), x, y, marker), marker)

    def activate_window(self, title):
        marker = "kesh-activated-%d" % time.monotonic_ns()
        self.run_script(ACTIVATE_SCRIPT % (json.dumps(title), marker), marker)

    def picture(self, title, file):
        window = self.window(title)
        self._capture("CaptureWindow", "(sa{sv}h)", (window["handle"], DECORATED, 0), file, title)

    def picture_around(self, title, file):
        frame = self.window(title)
        self._capture("CaptureArea", "(iiuua{sv}h)", (frame["x"], frame["y"], frame["width"], frame["height"], {}, 0),
                      file, title)

    def _capture(self, method, signature, arguments, file, title):
        """KWin writes the pixels into a pipe, while the call is under way, and says their format."""
        reading, writing = os.pipe()
        fds = Gio.UnixFDList()
        fds.append(writing)
        os.close(writing)
        pixels = []
        reader = threading.Thread(target=lambda: pixels.append(os.fdopen(reading, "rb").read()))
        reader.start()
        answer, _ = self.bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", method,
            GLib.Variant(signature, arguments), None, Gio.DBusCallFlags.NONE, 20000, fds, None)
        del fds
        reader.join(timeout=20)
        if reader.is_alive() or not pixels:
            raise DesktopError("KWin sent no picture of %r" % title)
        form = answer.unpack()[0]
        width, height, stride = form["width"], form["height"], form["stride"]
        rows = b"".join(pixels[0][row * stride:row * stride + width * 4] for row in range(height))
        # QImage's 32-bit formats hold each pixel as one native integer, 0xAARRGGBB: blue first on this machine.
        subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "bgra:-", file], input=rows,
                       check=True, timeout=30, capture_output=True)
