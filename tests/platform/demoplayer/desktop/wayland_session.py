"""A private Wayland desktop for one run: a compositor without a screen, its own input and its own view of the
windows, with the accessibility bus on the session bus this process runs in. Each compositor is a subclass
(kwin_session, gnome_session); every process started is stopped by its process id, every wait has a deadline."""

import os
import shutil
import subprocess
import tempfile

from gi.repository import Gio, GLib

import placement
from desktop_session import DesktopError, registry_process, stop, stop_registry, wait_until

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SCREEN = (1280, 800)
# The compositor's own figures for frames that it rounds itself, with decorations of its own or the toolkit's.
TOLERANCE = 3


class WaylandDesktop:
    """start() inside a private session bus (dbus-run-session), stop() always. A subclass starts the compositor
    and answers for its windows, input and pictures."""


    def __init__(self, log_folder):
        self.log_folder = log_folder
        self.runtime = None
        self.home = None
        self.launcher = None
        self.registry_pid = None
        self.keyboard = None
        self.processes = []

    # -- starting and stopping

    def start(self):
        # The compositor, the accessibility bus and the screen reader put their sockets and settings there; the
        # user's own must not be touched.
        self.runtime = tempfile.mkdtemp(prefix="kesh-wayland-")
        self.home = os.path.join(self.runtime, "home")
        os.makedirs(self.home)
        os.environ.update(XDG_RUNTIME_DIR=self.runtime, HOME=self.home,
                          XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                          XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                          XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        os.environ.pop("DISPLAY", None)
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        # Before the compositor, which would otherwise start its own through the session bus.
        self._start_accessibility_bus()
        self.start_compositor()

    def stop(self):
        stop_registry(self.registry_pid)
        for process, name in reversed(self.processes):
            stop(process, name)
        stop(self.launcher, "the accessibility bus launcher")
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)

    def start_process(self, command, name, log, **options):
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=self.log_file(log), **options)
        self.processes.append((process, name))
        return process

    def log_file(self, name):
        return open(os.path.join(self.log_folder, name), "w")

    def _start_accessibility_bus(self):
        self.launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                         stderr=self.log_file("at-spi-bus-launcher.log"))
        self.bus_address = wait_until(self._accessibility_bus_address, 20, "the accessibility bus")
        # Qt 6 switches its bridge on only when the session says assistive technology is running.
        self.call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))))

    def _accessibility_bus_address(self):
        try:
            return self.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                             flags=Gio.DBusCallFlags.NO_AUTO_START)[0]
        except GLib.Error:
            return None

    def remember_registry(self):
        self.registry_pid = registry_process(self.bus_address)

    def call(self, name, path, interface, method, parameters, seconds=20, flags=Gio.DBusCallFlags.NONE):
        return self.bus.call_sync(name, path, interface, method, parameters, None, flags, int(seconds * 1000),
                                  None).unpack()

    @staticmethod
    def screen_reader_environment():
        return {}

    def application_environment(self):
        """What a native Wayland Qt program of this desktop has: no X display, the desktop's name, which picks the
        toolkit's platform theme, and accessibility on."""
        environment = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=self.socket,
                           XDG_SESSION_TYPE="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **self.DESKTOP)
        environment.pop("DISPLAY", None)
        return environment

    # -- the walk's keyboard and pointer

    def press(self, *keys):
        self.keyboard.press(*keys)

    def type_text(self, text):
        self.keyboard.type_text(text)

    def with_alt(self, key):
        self.keyboard.with_alt(key)

    def give_input_focus(self, title):
        """The compositor gives a window the keyboard when the dialog over it closes; one that opened without
        the keyboard, as a window started from a terminal may, is given it as a user's click would."""
        def active():
            if self.window(title)["active"]:
                return True
            self.activate_window(title)
            return False

        wait_until(active, 10, "%r to be the active window" % title, pause=0.3)

    def click_at(self, x, y):
        self.keyboard.click(x, y)

    def content_origin(self, title, width, height):
        """Where the toolkit's window `title` of that size starts on the screen: the compositor knows only its
        frame, whose title bar, drawn by the compositor or the toolkit, is above it, and whose borders, if any,
        are as wide on every side."""
        frame = self.window(title)
        border = (frame["width"] - width) / 2
        return frame["x"] + border, frame["y"] + frame["height"] - height - border

    def records(self, *titles):
        return [window for window in self.windows() if window["title"] in titles]

    # -- the compositor's view

    def windows(self):
        """The compositor's windows: dicts of title, x, y, width, height, active, transient_for (a title),
        stack (higher is above) and native (a Wayland client), and what the compositor adds of its own."""
        raise NotImplementedError

    def window(self, title):
        found = [window for window in self.windows() if window["title"] == title]
        if not found:
            raise DesktopError("the compositor shows no window titled %r" % title)
        return found[-1]

    def move_window(self, title, x, y):
        raise NotImplementedError

    def activate_window(self, title):
        raise NotImplementedError

    def wait_shown(self, title):
        """Until the compositor shows the window `title` with a size."""
        return wait_until(lambda: [window for window in self.windows()
                                   if window["title"] == title and window["width"] > 0], 30,
                          "the compositor to show %r" % title)[-1]

    def move_off_centre(self, title):
        """A move asked for as the window appears is ignored: the compositor is asked until it has moved it."""
        def moved():
            frame = self.window(title)
            if (frame["x"], frame["y"]) == placement.OFF_CENTRE:
                return frame
            self.move_window(title, *placement.OFF_CENTRE)
            return None

        frame = wait_until(moved, 20, "the compositor to move %r off the centre" % title, pause=0.3)
        return placement.centre(frame)

    def frame_findings(self, title, width, height):
        """Whether the compositor's frame of the dialog `title` holds its content of `width` x `height`."""
        frame = self.window(title)
        return [(frame["width"] >= width and frame["height"] >= height,
                 "the frame of %r (%d x %d) holds its content (%d x %d)"
                 % (title, frame["width"], frame["height"], width, height))]

    def findings(self, title, owner_title):
        windows = self.windows()
        return placement.judge(windows, title, owner_title, TOLERANCE) + self.own_findings(windows, title,
                                                                                         owner_title)

    def own_findings(self, windows, title, owner_title):
        return [(placement.record(windows, owner_title)["native"], "%r is a native Wayland client" % owner_title)]

    def window_id(self, title):
        return title if any(window["title"] == title for window in self.windows()) else None
