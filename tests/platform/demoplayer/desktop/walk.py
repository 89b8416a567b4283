"""The walk itself; runs inside the private session bus that desktop_walk.py starts."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from accounts import FAMILY, JANE, JOHN
import keyboard as keys
from desktop_session import Desktop, stop
from spoken import ScreenReader


def add_accounts(player, account_file):
    for email, password, max_players, other_players in (JANE, JOHN, FAMILY):
        subprocess.run([player, "accounts", "add", email, "--accounts", account_file, "--max-players",
                        str(max_players), "--other-players", str(other_players)], input=password + "\n",
                       text=True, check=True, capture_output=True, timeout=30,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))


def start_player(player, account_file, folder, *options):
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    log = open(os.path.join(folder, "demo-player%s.log" % "".join(options)), "w")
    return subprocess.Popen([player, "--accounts", account_file, "--delay", "600", *options], env=environment,
                            stdout=log, stderr=subprocess.STDOUT)


def run(player, picture_folder):
    os.makedirs(picture_folder, exist_ok=True)
    for name in os.listdir(picture_folder):
        if re.fullmatch(r"\d\d-.+\.png", name):
            os.remove(os.path.join(picture_folder, name))
    started = time.monotonic()
    scratch = tempfile.mkdtemp(prefix="kesh-walk-")
    desktop = Desktop(scratch)
    reader = ScreenReader(scratch)
    demo = None
    try:
        account_file = os.path.join(scratch, "accounts.json")
        add_accounts(player, account_file)
        desktop.start()
        reader.start()
        print("Orca speaks after %.1f s" % (time.monotonic() - started))
        import tour  # needs the accessibility bus
        demo = start_player(player, account_file, scratch)
        outcome = tour.Tour(picture_folder, desktop, reader).walk_online()
        stop(demo, "the demo player")
        # The online walk leaves the computer registered to John.
        demo = start_player(player, account_file, scratch, "--refuse-deregistration")
        outcome = tour.Tour(picture_folder, desktop, reader).walk_refusing() and outcome
        stop(demo, "the demo player")
        demo = start_player(player, account_file, scratch, "--offline")
        outcome = tour.Tour(picture_folder, desktop, reader).walk_offline() and outcome
        print("%s in %.1f s" % ("PASSED" if outcome else "FAILED", time.monotonic() - started))
        return 0 if outcome else 1
    except Exception:
        traceback.print_exc(file=sys.stdout)
        show_logs(scratch, lambda name: not name.startswith("demo-player") and name != "orca-debug.log")
        return 1
    finally:
        # Orca ends on the next accessibility event after its signal; a key to the player makes one.
        reader.stop(wake=lambda: keys.press("shift"))
        # Everything Orca said and heard, for a look after the run.
        reader.keep_log(picture_folder)
        stop(demo, "the demo player")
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
