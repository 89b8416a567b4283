"""A real screen reader in the private desktop: Orca, speaking through a speech server that has no sound device,
and what it says, read from its debug log. Start it inside the session bus of the desktop, after the
accessibility bus is up."""

import fcntl
import os
import re
import shutil
import signal
import subprocess
import time

from desktop_session import DesktopError, stop, wait_until

SCREEN_READER = "orca"
SPEECH_SERVER = "speech-dispatcher"
TOOLS = [SCREEN_READER, SPEECH_SERVER]
# Orca refuses to start while another Orca of the same user runs; runs of this test on one machine take turns.
TURN_FILE = "/tmp/kesh-screen-reader-%d.lock" % os.getuid()
TURN_SECONDS = 300
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?= voice=|None|\{|$)")

# Speech through libao's null driver: synthesised and dropped.
SPEECH_SETTINGS = {
    "AudioOutputMethod": '"libao"',
    "AddModule": '"espeak-ng" "sd_espeak-ng" "espeak-ng.conf"',
    "DefaultModule": "espeak-ng",
}

# Run by Orca with its settings: its debug log is block-buffered, and the test follows it as it is written.
# Everything it says is logged at the level of information; below that, Orca asks the application about every
# event it logs and falls behind.
LINE_BUFFERED_LOG = """import orca.debug as debug
debug.debugLevel = debug.LEVEL_INFO
if debug.debugFile:
    debug.debugFile.flush()
    debug.debugFile = open(debug.debugFile.name, "a", buffering=1)
"""


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def normalised(text):
    return " ".join(text.split())


class ScreenReader:
    """start() once the accessibility bus is up, stop() always."""

    speaks = True

    def __init__(self, folder):
        self.folder = folder
        self.home = os.path.join(folder, "screen-reader-home")
        self.log_path = os.path.join(folder, "orca-debug.log")
        self.turn = None
        self.speech_server = None
        self.orca = None

    def start(self, environment=None):
        """`environment`: what Orca needs besides this process's environment, such as an X display."""
        self.environment = environment or {}
        os.makedirs(self.home, exist_ok=True)
        self._take_turn()
        self._start_speech_server()
        self._start_orca()
        wait_until(lambda: "Screen reader on." in self.utterances(), 60, "Orca to say 'Screen reader on.'",
                   before_each_try=self._check_orca_runs, pause=0.1)

    def stop(self, wake):
        """Orca acts on SIGTERM only when an accessibility event wakes it: `wake` makes one."""
        if self.orca is not None and self.orca.poll() is None:
            self.orca.send_signal(signal.SIGTERM)
            try:
                wake()
            except Exception:  # the application may be gone; then SIGKILL below ends Orca
                pass
            try:
                self.orca.wait(timeout=5)
            except subprocess.TimeoutExpired:
                print("Orca did not end on SIGTERM; killed")
                self.orca.kill()
                self.orca.wait(timeout=5)
        stop(self.speech_server, "the speech server")
        if self.turn is not None:
            self.turn.close()
            self.turn = None

    def keep_log(self, folder):
        if os.path.exists(self.log_path):
            shutil.copy(self.log_path, folder)

    # -- what it said

    def utterances(self):
        try:
            with open(self.log_path, errors="replace") as log:
                return [match.group(1) for match in map(UTTERANCE.search, log) if match]
        except FileNotFoundError:
            return []

    def log_text(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def wait_idle(self, quiet=0.5, seconds=15):
        """Until Orca has logged nothing for `quiet` seconds: it has dealt with what happened so far."""
        last = [os.path.getsize(self.log_path), time.monotonic()]

        def idle():
            size = os.path.getsize(self.log_path)
            if size != last[0]:
                last[:] = [size, time.monotonic()]
            return time.monotonic() - last[1] >= quiet

        try:
            wait_until(idle, seconds, "Orca to catch up", pause=0.1)
        except DesktopError:
            print("Orca still busy after %g s" % seconds)

    def mark(self):
        return len(self.utterances())

    def since(self, mark):
        return self.utterances()[mark:]

    # -- starting

    def _environment(self):
        return dict(os.environ, HOME=self.home, **self.environment)

    def _log(self, name):
        return open(os.path.join(self.folder, name), "w")

    def _take_turn(self):
        self.turn = open(TURN_FILE, "w")

        def taken():
            try:
                fcntl.flock(self.turn, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return True
            except BlockingIOError:
                return False

        wait_until(taken, TURN_SECONDS, "another run's screen reader to end", pause=0.5)
        others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", SCREEN_READER], capture_output=True,
                                text=True, timeout=10).stdout.split()
        if others:
            raise DesktopError("another Orca of this user runs (process %s); Orca allows one per user"
                               % ", ".join(others))

    def _start_speech_server(self):
        settings = os.path.join(self.folder, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", settings)
        configuration = os.path.join(settings, "speechd.conf")
        with open(configuration) as original:
            kept = [line for line in original if line.split()[:1] not in ([key] for key in SPEECH_SETTINGS)]
        with open(configuration, "w") as changed:
            changed.writelines(kept)
            changed.writelines("%s %s\n" % setting for setting in SPEECH_SETTINGS.items())
        with open(os.path.join(self.home, ".libao"), "w") as audio:
            audio.write("default_driver=null\n")
        socket_folder = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher")
        os.makedirs(socket_folder, exist_ok=True)
        socket = os.path.join(socket_folder, "speechd.sock")
        self.speech_server = subprocess.Popen(
            [SPEECH_SERVER, "--run-single", "--timeout", "0", "--config-dir", settings, "--communication-method",
             "unix_socket", "--socket-path", socket], env=self._environment(), stdout=subprocess.DEVNULL,
            stderr=self._log("speech-dispatcher.log"))
        wait_until(lambda: os.path.exists(socket), 20, "the speech server's socket")

    def _start_orca(self):
        preferences = os.path.join(self.folder, "orca-preferences")
        os.makedirs(preferences, exist_ok=True)
        with open(os.path.join(preferences, "orca-customizations.py"), "w") as customizations:
            customizations.write(LINE_BUFFERED_LOG)
        self.orca = subprocess.Popen(
            [SCREEN_READER, "--user-prefs", preferences, "--debug-file", self.log_path, "--disable", "braille"],
            env=self._environment(), stdout=self._log("orca.log"), stderr=subprocess.STDOUT)

    def _check_orca_runs(self):
        if self.orca.poll() is not None:
            raise DesktopError("Orca ended at start with %s (see orca.log)" % self.orca.returncode)


class NoScreenReader:
    """Where no screen reader can follow the program: nothing is heard, and what is spoken is not checked."""

    speaks = False

    def __init__(self, folder):
        del folder

    def start(self, environment=None):
        pass

    def stop(self, wake):
        pass

    def keep_log(self, folder):
        pass

    def log_text(self):
        return ""

    @staticmethod
    def wait_idle(quiet=0.5, seconds=15):
        del seconds
        # What Orca's pace gave the program: a moment to deal with what happened so far.
        time.sleep(quiet)

    def mark(self):
        return 0

    def since(self, mark):
        return []
