"""A private desktop for one run: an X server on a free display and the accessibility bus on the session bus
this process runs in. Every process it starts is stopped by its process id, and every wait has a deadline."""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

import keyboard as keys
import placement

X_SERVER = "Xvfb"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WINDOW_MANAGER = "openbox"
TOOLS = [X_SERVER, BUS_LAUNCHER, WINDOW_MANAGER, "xprop", "xdotool", "xwininfo", "gdbus", "import"]


class DesktopError(Exception):
    pass


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def wait_until(condition, seconds, what, error=DesktopError, before_each_try=None, pause=0.05):
    """Tries `condition` until it gives something true, and returns that; `error` past the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        if before_each_try:
            before_each_try()
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise error("gave up after %g s waiting for %s" % (seconds, what))
        time.sleep(pause)


def stop(process, name):
    """Ends one process started here: politely, then by force."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        print("%s did not end on SIGTERM; killed" % name)
        process.kill()
        process.wait(timeout=5)


def registry_process(bus_address):
    """The registry daemon is started by the accessibility bus on first use; its id is asked for there."""
    answer = subprocess.run(
        ["gdbus", "call", "--address", bus_address, "-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus",
         "-m", "org.freedesktop.DBus.GetConnectionUnixProcessID", "org.a11y.atspi.Registry"],
        capture_output=True, text=True, timeout=20)
    match = re.search(r"uint32 (\d+)", answer.stdout)
    return int(match.group(1)) if match else None


def stop_registry(pid):
    """The accessibility bus started the registry, not this process, so it is ended by its id."""
    if pid:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


class Desktop:
    """Call start() inside a private session bus (dbus-run-session), stop() always."""

    def __init__(self, log_folder):
        self.log_folder = log_folder
        self.runtime = None
        self.x_server = None
        self.launcher = None
        self.registry_pid = None
        self.bus_address = None
        self.window_manager = None

    def start(self):
        # The accessibility bus puts its socket there; the user's own must not be touched.
        self.runtime = tempfile.mkdtemp(prefix="kesh-desktop-")
        os.environ["XDG_RUNTIME_DIR"] = self.runtime
        self._start_x_server()
        self.start_window_manager()
        self._start_accessibility_bus()

    def stop(self):
        stop_registry(self.registry_pid)
        stop(self.window_manager, "the window manager")
        stop(self.launcher, "the accessibility bus launcher")
        stop(self.x_server, "the X server")
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)

    def _log(self, name):
        return open(os.path.join(self.log_folder, name), "w")

    def _start_x_server(self):
        # The server takes the first display number that no other server holds, so parallel runs and other
        # users of the machine never collide, and tells it through the pipe.
        reading, writing = os.pipe()
        self.x_server = subprocess.Popen(
            [X_SERVER, "-displayfd", str(writing), "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x800x24"],
            pass_fds=(writing,), stdout=subprocess.DEVNULL, stderr=self._log("xvfb.log"))
        os.close(writing)
        try:
            number = self._read_line(reading, 20)
        finally:
            os.close(reading)
        if not number.isdigit():
            raise DesktopError("the X server reported no display number (see xvfb.log)")
        os.environ["DISPLAY"] = ":" + number

    @staticmethod
    def _read_line(descriptor, seconds):
        # The number and its newline may come in two writes; closing before the second would end the server.
        deadline = time.monotonic() + seconds
        line = b""
        while not line.endswith(b"\n"):
            ready, _, _ = select.select([descriptor], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(descriptor, 16) if ready else b""
            if not chunk:
                break
            line += chunk
        return line.decode().strip()

    def _start_accessibility_bus(self):
        # The launcher writes the bus address on the root window; -noreset keeps the X server from dropping it
        # when the launcher disconnects.
        self.launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                         stdout=subprocess.DEVNULL, stderr=self._log("at-spi-bus-launcher.log"))
        self.bus_address = wait_until(self._published_bus_address, 20, "the accessibility bus address")
        # Clients find the bus through the session bus or the root window. Qt 6.4 given AT_SPI_BUS_ADDRESS never
        # shows up on it, so the address is not exported.
        # Qt 6 switches its bridge on only when the session says assistive technology is running.
        subprocess.run(["gdbus", "call", "--session", "-d", "org.a11y.Bus", "-o", "/org/a11y/bus", "-m",
                        "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled", "<true>"],
                       check=True, stdout=subprocess.DEVNULL, timeout=20)

    @staticmethod
    def _published_bus_address():
        shown = subprocess.run(["xprop", "-root", "AT_SPI_BUS"], capture_output=True, text=True, timeout=10)
        match = re.search(r'"(.+)"', shown.stdout)
        return match.group(1) if match else None

    # -- the window manager

    def start_window_manager(self):
        """A real window manager places, stacks and focuses the windows as on a user's desktop."""
        self.window_manager = subprocess.Popen([WINDOW_MANAGER, "--sm-disable"], stdout=subprocess.DEVNULL,
                                               stderr=self._log("openbox.log"))
        wait_until(self._window_manager_running, 20, "the window manager")

    @staticmethod
    def _window_manager_running():
        shown = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True,
                               timeout=10)
        return "window id" in shown.stdout

    def remember_registry(self):
        self.registry_pid = registry_process(self.bus_address)

    def application_environment(self):
        return dict(os.environ, QT_QPA_PLATFORM="xcb")

    @staticmethod
    def screen_reader_environment():
        return {}

    # -- the walk's keyboard and pointer, through the X server's test extension

    def press(self, *names):
        keys.press(*names)

    def type_text(self, text):
        keys.type_text(text)

    def with_alt(self, key):
        keys.with_alt(key)

    def give_input_focus(self, title):
        keys.give_input_focus(title)

    @staticmethod
    def click_at(x, y):
        keys.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    @staticmethod
    def content_origin(title, width, height):
        """Where the toolkit's window `title` of that size starts on the screen: the window manager's frame is
        a window of its own around it."""
        del width, height
        window = placement.record(placement.x_records(title), title)
        return window["x"], window["y"]

    # -- the window manager's view

    def move_off_centre(self, title):
        return placement.move_off_centre(title)

    def findings(self, title, owner_title):
        return placement.findings(title, owner_title)

    @staticmethod
    def frame_findings(title, width, height):
        """The window manager draws the frame around the toolkit's window, whose size the content is."""
        del title, width, height
        return []

    @staticmethod
    def records(*titles):
        return placement.x_records(*titles)

    def window_id(self, title):
        return keys.window_id(title)

    def picture(self, title, file):
        subprocess.run(["import", "-window", keys.window_id(title), file], check=True, timeout=30,
                       capture_output=True)

    @staticmethod
    def picture_around(title, file):
        """The screen where the window `title` is, with what is shown over it."""
        window = placement.record(placement.x_records(title), title)
        subprocess.run(["import", "-window", "root", "-crop", "%(width)dx%(height)d+%(x)d+%(y)d" % window, file],
                       check=True, timeout=30, capture_output=True)
