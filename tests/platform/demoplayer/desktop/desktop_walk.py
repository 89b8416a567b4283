"""The demo player on a real X server, driven by real key presses, checked as a screen-reader user meets it.

    desktop_walk.py DEMO_PLAYER PICTURE_FOLDER

Starts a private session bus, an X server on a free display and the accessibility bus, walks register (wrong
password, then right), deregister (wrong password, then without the password from the not-my-account form),
register to another account with a flip confirmed, the player limit, and a register without a network, and
checks every dialog through the accessibility bus. Exits 77 (skipped) with the reason when a tool is missing."""

import os
import shutil
import signal
import subprocess
import sys

SKIPPED = 77
INNER = "--on-private-bus"
RUN_SECONDS = 420


def accessibility_skip_reason():
    """Why no walk can run here, or None: a walk's accessibility client and its private session bus."""
    if not os.path.exists("/usr/bin/python3"):
        return "Debian's /usr/bin/python3 is missing"
    probe = subprocess.run(["/usr/bin/python3", "-c", "import pyatspi"], capture_output=True, timeout=60)
    if probe.returncode != 0:
        return "the accessibility client library is missing (Debian package python3-pyatspi)"
    if shutil.which("dbus-run-session") is None:
        return "dbus-run-session is missing (Debian package dbus-daemon)"
    return None


def skip_reason():
    reason = accessibility_skip_reason()
    if reason:
        return reason
    import desktop_session
    missing = desktop_session.missing_tools()
    if missing:
        return "missing %s (Debian packages xvfb, openbox, x11-utils, xdotool, libglib2.0-bin, at-spi2-core, imagemagick)" % (
            ", ".join(missing))
    import spoken
    missing = spoken.missing_tools()
    if missing:
        return "missing %s (Debian packages orca, speech-dispatcher, speech-dispatcher-espeak-ng)" % (
            ", ".join(missing))
    return None


def supervise(script, arguments, seconds):
    """Runs `script` with INNER and `arguments` in its own session bus and process group, and ends the group if
    it overruns `seconds`."""
    walk = subprocess.Popen(["dbus-run-session", "--", "/usr/bin/python3", os.path.abspath(script), INNER,
                             *arguments], start_new_session=True)
    try:
        return walk.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        print("FAIL: the walk did not end within %d s; its processes are ended" % seconds)
        os.killpg(walk.pid, signal.SIGKILL)
        walk.wait()
        return 1


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == INNER:
        import walk
        return walk.run(*sys.argv[2:])
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    reason = skip_reason()
    if reason:
        print("SKIPPED: the real-desktop test needs a real X server and an accessibility bus: " + reason)
        return SKIPPED
    return supervise(__file__, sys.argv[1:], RUN_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
