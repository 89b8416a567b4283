"""The walks themselves; each runs inside the private session bus that desktop_walk.py or wayland_walk.py starts."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from accounts import FAMILY, JANE, JOHN
from desktop_session import Desktop, stop
from spoken import ScreenReader


def add_accounts(player, account_file):
    for email, password, max_players, other_players in (JANE, JOHN, FAMILY):
        subprocess.run([player, "accounts", "add", email, "--accounts", account_file, "--max-players",
                        str(max_players), "--other-players", str(other_players)], input=password + "\n",
                       text=True, check=True, capture_output=True, timeout=30,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))


class Walk:
    """One run: the desktop, the screen reader and the demo player, started once or more with its options."""

    def __init__(self, player, picture_folder, desktop, reader, scratch):
        self.player = player
        self.pictures = picture_folder
        self.desktop = desktop
        self.reader = reader
        self.scratch = scratch
        self.account_file = os.path.join(scratch, "accounts.json")
        self.demo = None

    def start_player(self, *options):
        log = open(os.path.join(self.scratch, "demo-player%s.log" % "".join(options)), "w")
        self.demo = subprocess.Popen([self.player, "--accounts", self.account_file, "--delay", "600", *options],
                                     env=self.desktop.application_environment(), stdout=log,
                                     stderr=subprocess.STDOUT)
        import tour  # needs the accessibility bus
        return tour.Tour(self.pictures, self.desktop, self.reader)

    def stop_player(self):
        stop(self.demo, "the demo player")


def x11_flows(walk):
    """Register, deregister, the player limit and a flip; a refused deregistration; a register offline."""
    outcome = walk.start_player().walk_online()
    walk.stop_player()
    # The online walk leaves the computer registered to John.
    outcome = walk.start_player("--refuse-deregistration").walk_refusing() and outcome
    walk.stop_player()
    return walk.start_player("--offline").walk_offline() and outcome


def wayland_flows(walk):
    """Register and deregister, with a click on the player while the login dialog runs."""
    return walk.start_player().walk_register_and_deregister()


def run(player, picture_folder):
    return run_on(player, picture_folder, Desktop, ScreenReader, x11_flows)


def run_on(player, picture_folder, make_desktop, make_reader, flows):
    os.makedirs(picture_folder, exist_ok=True)
    for name in os.listdir(picture_folder):
        if re.fullmatch(r"\d\d-.+\.png", name):
            os.remove(os.path.join(picture_folder, name))
    started = time.monotonic()
    scratch = tempfile.mkdtemp(prefix="kesh-walk-")
    desktop = make_desktop(scratch)
    reader = make_reader(scratch)
    walk = Walk(player, picture_folder, desktop, reader, scratch)
    try:
        add_accounts(player, walk.account_file)
        desktop.start()
        reader.start(desktop.screen_reader_environment())
        print("the desktop is up after %.1f s%s" % (time.monotonic() - started,
                                                     ", Orca speaks" if reader.speaks else ""))
        outcome = flows(walk)
        print("%s in %.1f s" % ("PASSED" if outcome else "FAILED", time.monotonic() - started))
        return 0 if outcome else 1
    except Exception:
        traceback.print_exc(file=sys.stdout)
        show_logs(scratch, lambda name: not name.startswith("demo-player") and name != "orca-debug.log")
        return 1
    finally:
        # Orca ends on the next accessibility event after its signal; a key to the player makes one.
        reader.stop(wake=lambda: desktop.press("shift"))
        # Everything Orca said and heard, for a look after the run.
        reader.keep_log(picture_folder)
        walk.stop_player()
        desktop.stop()
        # What the toolkit said, warnings included, is shown also when all went well.
        show_logs(scratch, lambda name: name.startswith("demo-player"))
        shutil.rmtree(scratch, ignore_errors=True)


def show_logs(folder, wanted):
    for name in sorted(os.listdir(folder)):
        text = open(os.path.join(folder, name)).read() if name.endswith(".log") and wanted(name) else ""
        if text:
            print("---- %s" % name)
            print(text[-4000:])
