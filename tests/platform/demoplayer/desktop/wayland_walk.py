"""The demo player as a native Wayland program under a real compositor without a screen, driven by the
compositor's own input, checked from the compositor's view and through the accessibility bus.

    wayland_walk.py kwin|gnome DEMO_PLAYER PICTURE_FOLDER FAKE_INPUT_CLIENT

FAKE_INPUT_CLIENT is the client of KWin's fake-input protocol, "none" where it was not built; the toolkit's
Wayland platform plug-in is named by the environment's KESH_QT_WAYLAND_PLATFORM.

Starts a private session bus, the compositor (and for GNOME Shell a private system bus, PipeWire, WirePlumber
and the screen reader), walks register (a wrong password with Enter and with Submit, a click on the player while
the dialog runs, then the right password) and deregister (a wrong password, then the not-my-account form), and
checks where each dialog opens and who has the keyboard. Exits 77 (skipped) with the reason when a tool is
missing."""

import os
import shutil
import sys

import desktop_walk

RUN_SECONDS = {"kwin": 300, "gnome": 420}
COMMON_TOOLS = ["/usr/libexec/at-spi-bus-launcher", "gdbus", "convert"]
TOOLS = {
    "kwin": (["kwin_wayland"], "kwin-wayland, kwin-style-breeze, plasma-wayland-protocols"),
    "gnome": (["gnome-shell", "dbus-daemon", "pipewire", "wireplumber", "orca", "speech-dispatcher"],
              "gnome-shell, pipewire, wireplumber, orca, speech-dispatcher, speech-dispatcher-espeak-ng"),
}


def skip_reason(compositor, arguments):
    reason = desktop_walk.accessibility_skip_reason()
    if reason:
        return reason
    tools, packages = TOOLS[compositor]
    missing = [tool for tool in COMMON_TOOLS + tools if shutil.which(tool) is None]
    if compositor == "kwin" and not os.access(arguments[2], os.X_OK):
        missing.append("the fake-input client (built where wayland-client and plasma-wayland-protocols are found)")
    if not os.path.exists(os.environ.get("KESH_QT_WAYLAND_PLATFORM", "")):
        missing.append("the toolkit's Wayland platform (Debian package qtwayland5 or qt6-wayland)")
    if missing:
        return "missing %s (Debian packages %s, at-spi2-core, libglib2.0-bin, imagemagick)" % (
            ", ".join(missing), packages)
    return None


def inner(compositor, player, picture_folder, fake_input):
    import walk
    from spoken import NoScreenReader, ScreenReader
    if compositor == "kwin":
        from kwin_session import KWinDesktop
        return walk.run_on(player, picture_folder, lambda scratch: KWinDesktop(scratch, fake_input),
                           NoScreenReader, walk.wayland_flows)
    from gnome_session import GnomeDesktop
    return walk.run_on(player, picture_folder, GnomeDesktop, ScreenReader, walk.wayland_flows)


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == desktop_walk.INNER:
        return inner(*sys.argv[2:])
    if len(sys.argv) != 5 or sys.argv[1] not in TOOLS:
        print(__doc__)
        return 2
    compositor, arguments = sys.argv[1], sys.argv[2:]
    reason = skip_reason(compositor, arguments)
    if reason:
        print("SKIPPED: the Wayland walk under %s needs the compositor and an accessibility bus: %s"
              % (compositor, reason))
        return desktop_walk.SKIPPED
    return desktop_walk.supervise(__file__, [compositor, *arguments], RUN_SECONDS[compositor])


if __name__ == "__main__":
    sys.exit(main())
