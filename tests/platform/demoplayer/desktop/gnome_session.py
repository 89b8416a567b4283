"""GNOME Shell without a screen: its virtual monitor, keys and clicks through mutter's remote-desktop interface
(with PipeWire and WirePlumber running), its view of the windows through its Eval interface, pictures through its
Screenshot interface. GNOME Shell needs a system bus, which is a private one here."""

import json
import os
import signal
import stat
import subprocess
import time

from gi.repository import GLib

from desktop_session import DesktopError, wait_until
from wayland_keys import WaylandKeyboard
from wayland_session import SCREEN, WaylandDesktop

COMPOSITOR = "gnome-shell"
SOCKET = "kesh-gnome"
X_SOCKETS = "/tmp/.X11-unix"
# Started on a loaded machine, GNOME Shell sometimes hangs for good before it answers: it is started again.
START_SECONDS = 40
START_ATTEMPTS = 3
SYSTEM_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""
LEAVE_OVERVIEW = """(() => {
    if (Main.layoutManager._startingUp) return false;
    // Its notifications (no screen lock in a session without a display manager) would cover the pictures.
    Main.messageTray.bannerBlocked = true;
    if (Main.overview.visible) Main.overview.hide();
    return !Main.overview.visible && Main.modalCount === 0;
})()"""
WINDOWS_SCRIPT = """(() => {
    const windows = global.get_window_actors().map(actor => actor.meta_window)
        .filter(window => window.get_window_type() !== Meta.WindowType.DESKTOP);
    const stacking = global.display.sort_windows_by_stacking(windows);
    return windows.map(window => {
        const frame = window.get_frame_rect();
        const owner = window.get_transient_for();
        return {title: window.get_title(), x: frame.x, y: frame.y, width: frame.width, height: frame.height,
                active: window.has_focus(), transient_for: owner ? owner.get_title() : null,
                stack: stacking.indexOf(window), native: window.get_client_type() === Meta.WindowClientType.WAYLAND,
                attached: window.is_attached_dialog(), modal: window.get_window_type() === Meta.WindowType.MODAL_DIALOG};
    });
})()"""
MOVE_SCRIPT = """global.get_window_actors().map(actor => actor.meta_window)
    .filter(window => window.get_title() === %s).forEach(window => window.move_frame(true, %d, %d)); true"""
ACTIVATE_SCRIPT = """global.get_window_actors().map(actor => actor.meta_window)
    .filter(window => window.get_title() === %s).forEach(window => window.activate(global.get_current_time())); true"""


class GnomeDesktop(WaylandDesktop):
    DESKTOP = {"XDG_CURRENT_DESKTOP": "GNOME"}

    def __init__(self, log_folder):
        super().__init__(log_folder)
        self.socket = SOCKET
        self.shell = None
        self.session = None

    def start_compositor(self):
        self._check_x_sockets()
        self._start_system_bus()
        self.start_process(["pipewire"], "PipeWire", "pipewire.log")
        self.start_process(["wireplumber"], "WirePlumber", "wireplumber.log")
        for attempt in range(1, START_ATTEMPTS + 1):
            if self._start_shell(attempt):
                break
        else:
            raise DesktopError("GNOME Shell did not answer in %d starts (see gnome-shell-*.log)" % START_ATTEMPTS)
        # It opens the overview once it has started, and the overview keeps the keyboard from every window.
        wait_until(lambda: self.evaluate(LEAVE_OVERVIEW), 30, "GNOME Shell to leave the overview", pause=0.2)
        self._start_remote_desktop()

    def stop(self):
        if self.session is not None:
            try:
                self.call("org.gnome.Mutter.RemoteDesktop", self.session, "org.gnome.Mutter.RemoteDesktop.Session",
                          "Stop", None, seconds=5)
            except GLib.Error:
                pass
        self._stop_shell()
        super().stop()

    @staticmethod
    def _check_x_sockets():
        # Mutter starts Xwayland and aborts unless it may put its socket here; a folder it made itself under
        # the umask would not do for the next one.
        if not os.path.isdir(X_SOCKETS):
            os.mkdir(X_SOCKETS)
            os.chmod(X_SOCKETS, 0o1777)
        mode = stat.S_IMODE(os.stat(X_SOCKETS).st_mode)
        if mode != 0o1777:
            raise DesktopError("%s has mode %o; mutter needs 1777" % (X_SOCKETS, mode))

    def _start_system_bus(self):
        configuration = os.path.join(self.runtime, "system-bus.conf")
        folder = os.path.join(self.runtime, "system-bus")
        os.makedirs(folder)
        with open(configuration, "w") as written:
            written.write(SYSTEM_BUS % folder)
        reading, writing = os.pipe()
        self.start_process(["dbus-daemon", "--config-file", configuration, "--nofork", "--print-address=%d" % writing],
                           "the system bus", "system-bus.log", pass_fds=(writing,))
        os.close(writing)
        with os.fdopen(reading) as answer:
            address = answer.readline().strip()
        if not address:
            raise DesktopError("the private system bus said no address (see system-bus.log)")
        os.environ["DBUS_SYSTEM_BUS_ADDRESS"] = address

    def _start_shell(self, attempt):
        environment = dict(os.environ, XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="wayland")
        # Its own process group: Xwayland and whatever else it starts end with it.
        self.shell = subprocess.Popen(
            [COMPOSITOR, "--headless", "--wayland", "--virtual-monitor", "%dx%d" % SCREEN, "--wayland-display",
             SOCKET, "--unsafe-mode"], env=environment, stdout=subprocess.DEVNULL,
            stderr=self.log_file("gnome-shell-%d.log" % attempt), start_new_session=True)
        started = time.monotonic()
        try:
            wait_until(self._answers, START_SECONDS, "GNOME Shell to answer", pause=0.2)
            print("GNOME Shell answers after %.1f s (start %d)" % (time.monotonic() - started, attempt))
            return True
        except DesktopError:
            print("GNOME Shell did not answer within %d s (start %d); ended" % (START_SECONDS, attempt))
            self._stop_shell()
            return False

    def _answers(self):
        if self.shell.poll() is not None:
            raise DesktopError("GNOME Shell ended at start with %s (see gnome-shell-*.log)" % self.shell.returncode)
        try:
            return self.evaluate("true", seconds=2) is True
        except (GLib.Error, DesktopError):
            return False

    def _stop_shell(self):
        if self.shell is None or self.shell.poll() is not None:
            return
        os.killpg(self.shell.pid, signal.SIGTERM)
        try:
            self.shell.wait(timeout=10)
        except subprocess.TimeoutExpired:
            print("GNOME Shell did not end on SIGTERM; killed")
            os.killpg(self.shell.pid, signal.SIGKILL)
            self.shell.wait(timeout=10)

    def _start_remote_desktop(self):
        """One session for the whole walk: ending a session drops the toolkit's keyboard focus."""
        self.session = self.call("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                                 "org.gnome.Mutter.RemoteDesktop", "CreateSession", None)[0]
        self._session_call("Start", None)
        self.keyboard = WaylandKeyboard(self._send_key, self._move_pointer, lambda: time.sleep(0.1))
        # Mutter adds the session's keyboard and pointer to the seat as they are first used, and a seat that
        # gains a device takes the keyboard from the focused window for good: both are used before any opens.
        self.keyboard.press("shift")
        self._move_pointer(SCREEN[0] - 1, SCREEN[1] - 1)

    def _session_call(self, method, parameters):
        return self.call("org.gnome.Mutter.RemoteDesktop", self.session, "org.gnome.Mutter.RemoteDesktop.Session",
                         method, parameters)

    # -- input

    def _send_key(self, code, pressed):
        if code >= 0x110:
            self._session_call("NotifyPointerButton", GLib.Variant("(ib)", (code, pressed)))
        else:
            self._session_call("NotifyKeyboardKeycode", GLib.Variant("(ub)", (code, pressed)))

    def _move_pointer(self, x, y):
        # Absolute moves need a screen-cast stream; relative ones from a corner, where the pointer stops, do not.
        # Not the top left one: it opens the overview.
        self._session_call("NotifyPointerMotionRelative", GLib.Variant("(dd)", (2 * SCREEN[0], 2 * SCREEN[1])))
        self._session_call("NotifyPointerMotionRelative",
                           GLib.Variant("(dd)", (x - SCREEN[0] + 1, y - SCREEN[1] + 1)))

    # -- the compositor's view

    def evaluate(self, script, seconds=20):
        """The value of a script in GNOME Shell, which hands it back as JSON."""
        succeeded, answer = self.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                                      GLib.Variant("(s)", (script,)), seconds=seconds)
        if not succeeded:
            raise DesktopError("GNOME Shell could not evaluate %r: %s" % (script, answer))
        return json.loads(answer) if answer else None

    def windows(self):
        return self.evaluate(WINDOWS_SCRIPT)

    def move_window(self, title, x, y):
        self.evaluate(MOVE_SCRIPT % (json.dumps(title), x, y))

    def activate_window(self, title):
        self.evaluate(ACTIVATE_SCRIPT % json.dumps(title))

    def own_findings(self, windows, title, owner_title):
        dialog = [window for window in windows if window["title"] == title][-1]
        return super().own_findings(windows, title, owner_title) + [
            (dialog["modal"] and dialog["attached"], "%r is a modal dialog attached to %r" % (title, owner_title))]

    def frame_findings(self, title, width, height):
        frame = self.window(title)
        return super().frame_findings(title, width, height) + [
            ((frame["width"], frame["height"]) == (width, height),
             "%r has no title bar of the toolkit's own, which would offer Minimize and Maximize" % title)]

    def screen_reader_environment(self):
        """Orca reads the keyboard's layout from an X server at start: GNOME's Xwayland."""
        display, authority = self.evaluate('[GLib.getenv("DISPLAY"), GLib.getenv("XAUTHORITY")]')
        return dict(DISPLAY=display, XAUTHORITY=authority)

    def picture(self, title, file):
        self._capture(self.window(title), file, title)

    def picture_around(self, title, file):
        self.picture(title, file)

    def _capture(self, frame, file, title):
        succeeded, _ = self.call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                 "org.gnome.Shell.Screenshot", "ScreenshotArea",
                                 GLib.Variant("(iiiibs)", (frame["x"], frame["y"], frame["width"], frame["height"],
                                                           False, os.path.abspath(file))))
        if not succeeded:
            raise DesktopError("GNOME Shell took no picture of %r" % title)
