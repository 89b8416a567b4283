"""The flows, walked with the keyboard and checked through the accessibility bus."""

import itertools
import os
import re

import pyatspi

import placement
from screen_reader import (CheckFailed, Listener, describe, descendants, extents, find_application, find_window,
                           focusable_controls, focused_in, has_state, pump, reading_order, role_of, selection_of,
                           text_of, wait_for)
from accounts import DEREGISTER_TITLE, FAMILY, JANE, JOHN, LOGIN_TITLE, PLAYER_TITLE, WRONG_PASSWORD
from spoken import normalised

MISMATCH = "Email or Password does not match your account."
NETWORK = "Technical difficulties with the network.  Please try again later."
REFUSED = "Could not deregister using previous user's credentials. Visit customer support link below."
WARNING = "A computer can be registered to 1 Orbel Account at a time"
LOGGING_IN = "Logging in..."
DEREGISTERING = "Deregistering..."
STEP_SECONDS = 10
# Pictures are numbered in the order taken, across both starts of the player, as the tour's are.
PICTURE_NUMBERS = itertools.count(1)


def same(node, other):
    return node is not None and other is not None and node.path == other.path


class Tour:
    def __init__(self, picture_folder, desktop, reader):
        self.pictures = picture_folder
        self.reader = reader
        self.listener = Listener()
        self.desktop = desktop
        self.app = find_application("demo-player")
        desktop.remember_registry()
        self.window = find_window(self.app, PLAYER_TITLE)
        centre = desktop.move_off_centre(PLAYER_TITLE)
        print("the player's window is centred at (%g, %g)" % centre)
        desktop.give_input_focus(PLAYER_TITLE)
        self.failures = []
        self.typed_secrets = []

    # -- the flows

    def walk_online(self):
        self.register_with_wrong_passwords_then_right()
        self.deregister_after_wrong_password_without_it()
        self.player_limit()
        self.flip_confirmed()
        self.picture(PLAYER_TITLE, "player-window")
        self.check_password_secrecy()
        return self.finish()

    def walk_register_and_deregister(self):
        self.register_with_wrong_passwords_then_right()
        self.deregister_after_wrong_password_without_it()
        self.check_password_secrecy()
        return self.finish()

    def walk_offline(self):
        self.step("register without a network")
        dialog = self.open_dialog("&Register This Computer...", LOGIN_TITLE)
        self.type_into(dialog, "Username:", JANE[0])
        self.type_into(dialog, "Password:", JANE[1], secret=True)
        self.submit(dialog, "Submit", "space", LOGGING_IN, NETWORK, "the network failure", "Submit", "push button")
        self.picture(LOGIN_TITLE, "login-network-failure")
        self.close_with_escape(LOGIN_TITLE)
        self.check_password_secrecy()
        return self.finish()

    def walk_refusing(self):
        self.step("deregister, refused by the services")
        dialog = self.open_dialog("&Deregister This Computer...", DEREGISTER_TITLE, first_focus="Password:")
        self.type_into(dialog, "Password:", JOHN[1], secret=True)
        # Refused, the dialog sends the user on to the customer support link, through the not-my-account link
        # in the normal form.
        self.submit(dialog, "Deregister", "space", DEREGISTERING, REFUSED, "the refused deregistration",
                    "This is not my Orbel Account", "link")
        self.picture(DEREGISTER_TITLE, "deregister-refused")
        self.close_with_escape(DEREGISTER_TITLE)
        self.check_password_secrecy()
        return self.finish()

    def register_with_wrong_passwords_then_right(self):
        self.step("register: a wrong password with Enter in the field, one with Submit, then the right one")
        dialog = self.open_dialog("&Register This Computer...", LOGIN_TITLE, first_focus="Username:")
        self.picture(LOGIN_TITLE, "login")
        self.picture(PLAYER_TITLE, "login-over-player", around=True)
        self.check_dialog(dialog)
        self.follow_link(dialog, "Learn how to watch purchased movies on your Orbel Certified device.",
                         "/movies/register-your-device/")
        self.follow_link_by_its_action(dialog, "Learn how to watch purchased movies on your Orbel Certified device.",
                                       "/movies/register-your-device/")
        self.click_player_then_type(dialog, LOGIN_TITLE, "Username:", JANE[0])
        self.type_into(dialog, "Password:", WRONG_PASSWORD, secret=True)
        self.submit(dialog, None, "Return", LOGGING_IN, MISMATCH, "the wrong password submitted with Enter",
                    "Password:", "password text", selected=True)
        self.type_secret(WRONG_PASSWORD)
        self.submit(dialog, "Submit", "space", LOGGING_IN, MISMATCH, "the wrong password submitted with Submit",
                    "Password:", "password text", selected=True)
        self.picture(LOGIN_TITLE, "login-wrong-password")
        # Typing replaces the selected password, and Enter submits.
        self.type_secret(JANE[1])
        mark = self.reader.mark()
        self.desktop.press("Return")
        self.wait_closed(dialog, "the login dialog to close after the right password")
        self.wait_for_log("registerDesktopComplete()")
        # The menu offers to deregister once the player has heard the new state.
        self.wait_for_log('queryDeviceStatusComplete("%s", true)' % JANE[0])
        self.check_spoken(mark, LOGGING_IN, "the login under way")

    def deregister_after_wrong_password_without_it(self):
        self.step("deregister: a wrong password, then the not-my-account form")
        dialog = self.open_dialog("&Deregister This Computer...", DEREGISTER_TITLE, first_focus="Password:")
        self.picture(DEREGISTER_TITLE, "deregister")
        self.check_dialog(dialog)
        self.type_into(dialog, "Password:", WRONG_PASSWORD, secret=True)
        self.submit(dialog, "Deregister", "space", DEREGISTERING, MISMATCH, "the wrong password", "Password:",
                    "password text", selected=True)
        self.picture(DEREGISTER_TITLE, "deregister-wrong-password")
        mark = self.reader.mark()
        self.follow_link(dialog, "This is not my Orbel Account", None)
        self.check_focus_with_message(dialog, "Click here to read about device registration limits", "link",
                                      WARNING, "following the not-my-account link", mark)
        self.picture(DEREGISTER_TITLE, "deregister-not-my-account")
        self.check_dialog(dialog)
        self.follow_link(dialog, "Click here to read about device registration limits", "page")
        self.follow_link(dialog, "Click here to contact customer support.", "page")
        self.tab_to(dialog, "Deregister")
        self.reader.wait_idle()
        mark = self.reader.mark()
        self.desktop.press("space")
        self.wait_closed(dialog, "the deregister dialog to close")
        self.wait_for_log("deregisterDesktopComplete()")
        self.wait_for_log('queryDeviceStatusComplete("", false)')
        self.check_spoken(mark, DEREGISTERING, "the deregistration under way")

    def player_limit(self):
        self.step("register an account whose players fill its limit")
        login = self.log_in(FAMILY)
        dialog = find_window(self.app, "Registered Player Limit Reached")
        self.wait_focus_inside(dialog)
        self.check_placement("Registered Player Limit Reached", LOGIN_TITLE)
        self.picture("Registered Player Limit Reached", "player-limit")
        self.check_dialog(dialog)
        self.close_with_escape("Registered Player Limit Reached")
        self.wait_closed(login, "the login dialog to close with the limit")

    def flip_confirmed(self):
        self.step("register another account, confirming the flip")
        login = self.log_in(JOHN)
        dialog = find_window(self.app, "Confirm Registration")
        self.wait_focus_inside(dialog)
        self.check_placement("Confirm Registration", LOGIN_TITLE)
        self.picture("Confirm Registration", "flip-confirm")
        self.check_dialog(dialog)
        self.follow_link(dialog, "Click here to learn more.", "page")
        self.activate(dialog, "Register", "space")
        self.wait_closed(dialog, "the flip confirmation to close")
        self.wait_closed(login, "the login dialog to close with the registration")
        self.wait_for_log("registerDesktopComplete()")

    # -- steps a user takes

    def step(self, title):
        self.print_transcript()
        print("\n== %s" % title)
        self.mark = self.listener.mark()
        self.log_mark = len(self.log_lines())
        self.speech_mark = self.reader.mark()

    def open_dialog(self, item, title, first_focus=None):
        # A screen reader behind with its events answers the application's key events late.
        self.reader.wait_idle()
        self.open_account_menu(item.replace("&", ""))
        self.desktop.press(item[item.index("&") + 1].lower())
        dialog = find_window(self.app, title)
        focused = self.wait_focus_inside(dialog)
        if first_focus is not None:
            self.check(focused.name == first_focus, "%r opens with the focus on %s" % (title, describe(focused)))
        self.check_placement(title, PLAYER_TITLE)
        return dialog

    def open_account_menu(self, item):
        # On a busy machine the first Alt press may reach the window before it takes the keyboard; a user would
        # press it again.
        for attempt in range(4):
            # A closed dialog leaves the X server's input focus nowhere; a window manager would give it back.
            self.desktop.give_input_focus(PLAYER_TITLE)
            if attempt % 2 == 0:
                self.desktop.with_alt("a")
            else:
                # With a screen reader behind, the application may see Alt and A apart; a user would click.
                self.click(self.menu("Account"))
            try:
                return wait_for(lambda: self.menu_item(item), STEP_SECONDS / 2, "the Account menu")
            except CheckFailed:
                if attempt == 3:
                    raise
                self.desktop.press("Escape")
                self.reader.wait_idle()

    def log_in(self, account):
        dialog = self.open_dialog("&Register This Computer...", LOGIN_TITLE)
        self.type_into(dialog, "Username:", account[0])
        self.type_into(dialog, "Password:", account[1], secret=True)
        self.desktop.press("Return")
        return dialog

    def menu(self, name):
        for node in descendants(self.window):
            if role_of(node) in ("menu", "menu item") and node.name == name:
                return node
        raise CheckFailed("the menu %r is not on the bus" % name)

    def click(self, node):
        """A click in the middle of a control of the player's window."""
        window_x, window_y, window_width, window_height = extents(self.window)
        left, top = self.desktop.content_origin(PLAYER_TITLE, window_width, window_height)
        x, y, width, height = extents(node)
        self.desktop.click_at(left + x - window_x + width // 2, top + y - window_y + height // 2)

    def menu_item(self, name):
        for node in descendants(self.window):
            if role_of(node) == "menu item" and node.name == name and has_state(node, pyatspi.STATE_SHOWING):
                return node
        return None

    def control(self, dialog, name):
        for node in descendants(dialog):
            if node.name == name and has_state(node, pyatspi.STATE_SHOWING):
                return node
        return None

    def tab_to(self, dialog, name):
        """Tab until the control has the focus, as a user looking for it would."""
        for _ in range(len(focusable_controls(dialog)) + 1):
            focused = focused_in(dialog)
            if focused is not None and focused.name == name:
                return focused
            self.press_and_wait_focus(dialog, "Tab")
        raise CheckFailed("Tab never reaches %r" % name)

    def press_and_wait_focus(self, dialog, key):
        before = focused_in(dialog)
        mark = self.listener.mark()
        self.desktop.press(key)
        gained = wait_for(lambda: [event for event in self.listener.focus_gains(mark)
                                   if not same(event.source, before)], STEP_SECONDS,
                          "a focus event after %s" % key)
        return gained[-1].source

    def type_into(self, dialog, name, text, secret=False):
        field = self.tab_to(dialog, name)
        if secret:
            self.type_secret(text)
            return
        self.desktop.type_text(text)
        try:
            wait_for(lambda: text_of(field) == text, STEP_SECONDS, "the typed text in %r" % name)
            self.check(True, "the keys typed land in %r of %r" % (name, dialog.name))
        except CheckFailed as missing:
            self.check(False, str(missing))

    def click_player_then_type(self, dialog, title, name, text):
        """A click on the blocked player while the dialog runs: the dialog gets the keyboard back, and the keys
        typed next land in it."""
        windows = self.desktop.records(PLAYER_TITLE, title)
        x, y = placement.point_beside(placement.record(windows, PLAYER_TITLE), placement.record(windows, title))
        self.desktop.click_at(x, y)
        # The window manager hands the focus on in its own time.
        pump(0.5)
        try:
            wait_for(lambda: placement.record(self.desktop.records(title), title)["active"], STEP_SECONDS,
                     "the keyboard back in %r after a click on the player" % title)
            self.check(True, "after a click on the player at (%d, %d), %r has the keyboard" % (x, y, title))
        except CheckFailed as lost:
            self.check(False, str(lost))
        self.type_into(dialog, name, text)

    def type_secret(self, text):
        self.reader.wait_idle()
        mark = self.reader.mark()
        logged = len(self.reader.log_text())
        self.desktop.type_text(text)
        self.typed_secrets.append(text)
        self.reader.wait_idle()
        self.check_no_character_spoken(mark, text)
        # Orca logs every key it hears; in a password field it hears a mask for each.
        if self.reader.speaks:
            keys_heard = re.findall(r"event_string=\((.)\)", self.reader.log_text()[logged:])
            self.check(keys_heard and set(keys_heard) == {"*"},
                       "typing a password, the screen reader hears only masked keys: %r" % "".join(keys_heard))

    def submit(self, dialog, button, key, busy, message, when, focus, role, selected=False):
        """Sends the request with `key`, on `button` (None: where the focus is), and checks what the screen reader
        says: that the request is under way, no other control while it is, then `message` with the focus on
        `focus`."""
        if button is not None:
            self.tab_to(dialog, button)
        self.reader.wait_idle()
        others = [control.name for control in focusable_controls(dialog) if control.name != focus]
        mark = self.reader.mark()
        self.desktop.press(key)
        self.check_focus_with_message(dialog, focus, role, message, when, mark, selected)
        said = self.check_spoken(mark, busy, "the request under way")
        # The screen reader names the dialog before a notification.
        pending = [line[len(dialog.name):] if line.startswith(dialog.name) else line
                   for line in said[:self.index_of(said, message)]]
        named = [line for line in pending for name in others if re.search(r"(^|\s)%s(\s|$)" % re.escape(name), line)]
        self.check(not named, "while the request was pending it named no other control%s"
                   % ("" if not named else ": %r" % named))

    def activate(self, dialog, name, key):
        self.tab_to(dialog, name)
        self.desktop.press(key)

    def close_with_escape(self, title):
        dialog = find_window(self.app, title)
        self.desktop.press("Escape")
        self.wait_closed(dialog, "%r to close on Escape" % title)

    def wait_closed(self, dialog, what):
        wait_for(lambda: not has_state(dialog, pyatspi.STATE_SHOWING), STEP_SECONDS, what)

    def wait_focus_inside(self, dialog):
        return wait_for(lambda: focused_in(dialog), STEP_SECONDS, "the focus inside %r" % dialog.name)

    def follow_link(self, dialog, name, page):
        link = self.tab_to(dialog, name)
        self.check(role_of(link) == "link", "%r is a link on the bus (%s)" % (name, describe(link)))
        self.expect_page(page, name, lambda: self.desktop.press("Return"), "Enter")

    def follow_link_by_its_action(self, dialog, name, page):
        link = self.control(dialog, name)
        action = link.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        print("%r offers the actions %s" % (name, names))
        press = next((index for index, action_name in enumerate(names) if action_name.lower() in ("press", "click")),
                     None)
        self.check(press is not None, "%r offers a press action on the bus" % name)
        if press is not None:
            self.expect_page(page, name, lambda: action.doAction(press), "its press action")

    def expect_page(self, page, name, follow, how):
        lines = len(self.log_lines())
        follow()
        if page is not None:
            opened = self.wait_for_log("page", after=lines)
            self.check(page in opened, "%s on %r opens its page: %s" % (how, name, opened))

    # -- what the screen reader is given

    def check(self, condition, message):
        print(("ok: " if condition else "FAIL: ") + message)
        if not condition:
            self.failures.append(message)

    def check_dialog(self, dialog):
        controls = focusable_controls(dialog)
        print("%r: %d controls take the focus" % (dialog.name, len(controls)))
        for control in controls:
            self.check(role_of(control) not in ("unknown", "invalid", "filler") and control.name,
                       "  has a role and a name: %s" % describe(control))
        self.check_tab_order(dialog, controls)

    def check_tab_order(self, dialog, controls):
        expected = reading_order(controls)
        start = focused_in(dialog)
        if not any(same(start, control) for control in expected):
            self.check(False, "the focus starts on a control of the dialog")
            return
        index = [control.path for control in expected].index(start.path)
        expected = expected[index + 1:] + expected[:index + 1]
        self.reader.wait_idle()
        mark = self.reader.mark()
        visited = []
        for _ in expected:
            visited.append(self.press_and_wait_focus(dialog, "Tab"))
            # A screen reader behind with its events speaks only the last focus it has heard of.
            self.reader.wait_idle(quiet=0.3)
        self.check([node.path for node in visited] == [node.path for node in expected],
                   "Tab visits the controls in reading order, each with a focus event: %s"
                   % " -> ".join(node.name for node in visited))
        said = self.reader.since(mark)
        for link in [node for node in visited if role_of(node) == "link" and self.reader.speaks]:
            self.check(self.index_of(said, re.escape(normalised(link.name)) + r"\s*link\b", regular=True) < len(said),
                       "the screen reader says %r as a link" % link.name)

    def check_placement(self, title, owner_title):
        for holds, what in self.desktop.findings(title, owner_title):
            self.check(holds, what)
        dialog = find_window(self.app, title)
        box = extents(dialog)
        for holds, what in self.desktop.frame_findings(title, box[2], box[3]):
            self.check(holds, what)
        self.check_nothing_clipped(dialog, box)

    def check_nothing_clipped(self, dialog, box):
        """Every control shown lies within the dialog's content, below any title bar."""
        left, top, width, height = box
        outside = []
        for node in descendants(dialog):
            if has_state(node, pyatspi.STATE_SHOWING) and node.name:
                x, y, w, h = extents(node)
                x, y = x - left, y - top
                if x < 0 or y < 0 or x + w > width or y + h > height:
                    outside.append("%s at (%d, %d) %d x %d" % (node.name, x, y, w, h))
        self.check(not outside, "every control of %r lies within its %d x %d: %s"
                   % (dialog.name, width, height, "; ".join(outside) or "yes"))

    def report_focus(self, dialog, when):
        focused = focused_in(dialog)
        print("focus %s: %s" % (when, describe(focused) if focused else "none"))

    def check_focus_with_message(self, dialog, name, role, message, when, mark, selected=False):
        """After `when`, the focus is on the control `name`, the dialog shows `message` as a notification, and
        the screen reader says it."""

        def arrived():
            focused = focused_in(dialog)
            return focused if focused is not None and focused.name == name else None

        try:
            focused = wait_for(arrived, STEP_SECONDS, "the focus on %r" % name)
        except CheckFailed as missing:
            self.report_focus(dialog, "after %s" % when)
            self.check(False, str(missing))
            return
        self.check(role_of(focused) == role, "after %s the focus is on %s" % (when, describe(focused)))
        self.check_spoken(mark, message, "the message after %s" % when)

        def notifications():
            return [event for event in self.listener.since(self.mark, "object:state-changed:showing")
                    if event.detail1 == 1 and event.role == "notification"
                    and normalised(message) in normalised(event.name)]

        try:
            shown = wait_for(notifications, STEP_SECONDS, "the message as a notification")
        except CheckFailed:
            shown = []
        self.check(bool(shown), "the bus shows it as a notification: %s"
                   % ("; ".join(event.says() for event in shown) or "no event"))
        if selected:
            selection = selection_of(focused)
            self.check(selection is not None and selection[0] == 0 and selection[1] == selection[2] > 0,
                       "its text is selected, to be typed over: %s" % (selection,))

    # -- what the screen reader says

    @staticmethod
    def index_of(said, words, regular=False):
        """The first utterance that holds `words` (a regular expression if `regular`), as an index; len(said)
        if none does."""
        for index, line in enumerate(said):
            if re.search(words, line) if regular else normalised(words) in normalised(line):
                return index
        return len(said)

    def check_spoken(self, mark, words, what, regular=False):
        """Waits until the screen reader has said `words` since `mark`; returns what it said since then."""
        if not self.reader.speaks:
            return []

        def said_it():
            said = self.reader.since(mark)
            return self.index_of(said, words, regular) < len(said)

        try:
            wait_for(said_it, 2 * STEP_SECONDS, "the screen reader to say %s" % what)
        except CheckFailed:
            pass
        said = self.reader.since(mark)
        self.check(self.index_of(said, words, regular) < len(said),
                   "the screen reader says %s: %r" % (what, [normalised(line) for line in said]))
        return said

    def check_no_character_spoken(self, mark, secret):
        if not self.reader.speaks:
            return
        said = " ".join(self.reader.since(mark))
        spoken = sorted({word for word in re.findall(r"\w+", said) if len(word) == 1 and word in secret})
        self.check(not spoken and secret not in said,
                   "typing a password, the screen reader says no typed character: %r" % said)

    def print_transcript(self):
        if getattr(self, "speech_mark", None) is None:
            return
        print("-- what Orca said:")
        for line in self.reader.since(self.speech_mark):
            print("   %r" % line)
        self.speech_mark = None

    def check_password_secrecy(self):
        """The password fields report each change with mask characters only, and no event anywhere carries a
        typed password."""
        reports = [event for event in self.listener.events
                   if event.kind.startswith("object:text-changed") and event.role == "password text"]
        carried = "".join(event.data or "" for event in reports)
        typed = set("".join(self.typed_secrets))
        print("password fields: %d text events, carrying %r" % (len(reports), carried))
        self.check(bool(reports), "the password fields report typing")
        self.check(not set(carried) & typed, "their text events carry no typed character")
        everything = "".join(event.data or "" for event in self.listener.events)
        self.check(not any(secret in everything for secret in self.typed_secrets),
                   "no event carries a typed password")
        log = self.reader.log_text()
        self.check(not any(secret in log for secret in self.typed_secrets),
                   "the screen reader's log holds no typed password")

    # -- the player window

    def log_view(self):
        for node in descendants(self.window):
            if role_of(node) == "text" and has_state(node, pyatspi.STATE_MULTI_LINE):
                return node
        raise CheckFailed("the player's log panel is not on the bus")

    def log_lines(self):
        return text_of(self.log_view()).splitlines()

    def wait_for_log(self, words, after=None):
        """The first line with `words` that the log panel shows after line `after`, by default after the step's
        start."""
        start = self.log_mark if after is None else after

        def logged():
            return next((line for line in self.log_lines()[start:] if words in line), None)

        return wait_for(logged, STEP_SECONDS, "%r in the player's log" % words)

    def picture(self, title, name, around=False):
        """A picture of the window `title`; `around`: of the screen where it is, with what is shown over it."""
        if self.desktop.window_id(title) is None:
            self.check(False, "a window titled %r for the picture %s" % (title, name))
            return
        pump(0.3)
        file = os.path.join(self.pictures, "%02d-%s.png" % (next(PICTURE_NUMBERS), name))
        (self.desktop.picture_around if around else self.desktop.picture)(title, file)

    def finish(self):
        self.print_transcript()
        self.listener.close()
        print("\n%d problem(s)" % len(self.failures))
        for failure in self.failures:
            print("  " + failure)
        return not self.failures
