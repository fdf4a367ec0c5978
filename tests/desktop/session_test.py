"""Runs the real program on a desktop session and checks the clipboard watcher there.

    session_test.py BUILD_DIR sway|mutter|xvfb

While another program's window has the focus, copies made with wl-copy (Wayland
sessions) and xclip (wherever an X server or XWayland runs) are classified and
converted. Switching to Quodra, copying its Delphi result, switching away and back
changes nothing. The window's state is read from the file the program writes
(QUODRA_STATE_FILE); a screenshot of the session is left in the build folder."""

import os
import pwd
import shutil
import subprocess
import sys
import time

from desktoptest import (SQL_LABEL, SQL_TEXT, TIMEOUT, Session, Window, check, run_cases, start_session_bus,
                         start_xvfb, stop, wait_for)

BUILD = os.path.abspath(sys.argv[1])
KIND = sys.argv[2]
QUODRA = os.path.join(BUILD, "bin", "Quodra")
OTHER = os.path.join(BUILD, "bin", "desktop_other_window")
TOKEN = os.path.join(BUILD, "bin", "desktop_activation_token")
HERE = os.path.dirname(os.path.abspath(__file__))
TEST_USER = "quodra-desktop-test"
TITLE = "VORBIX Quodra 2020"
OTHER_TITLE = "Other window"

CSHARP_TEXT = '"SELECT Name " +\n"FROM People " +\n"WHERE Id = 1";\n'
CSHARP_LABEL = "Ve schránce je [b]C#[/b]"
FOCUS_BOUND_NOTE = ("Na této ploše nelze schránku sledovat na pozadí: text ze schránky se zpracuje "
                    "až po přepnutí do okna.")
SECOND_SQL = "SELECT p.Name\n  FROM People p\n WHERE p.Id = 2\n"
# How long a change that must not happen is given to show itself, after the window has
# reported its new activation state.
SETTLE_SECONDS = 1.5


def session_user():
    """Compositors refuse root: as root, the sessions run as an unprivileged user that
    the test creates once."""
    if os.geteuid() != 0:
        return None
    try:
        pwd.getpwnam(TEST_USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", TEST_USER],
                       check=True)
    return TEST_USER


class Desktop:
    """One session: its display servers, an environment for clients, focus and screenshots."""

    wayland = False

    def __init__(self, session):
        self.session = session
        self.user = session_user()
        self.home = os.path.join(session.tmp, "home")
        self.runtime = os.path.join(session.tmp, "run")
        for folder in (self.home, self.runtime):
            os.makedirs(folder, mode=0o700)
            if self.user:
                pw = pwd.getpwnam(self.user)
                os.chown(folder, pw.pw_uid, pw.pw_gid)
        if self.user:
            os.chown(session.tmp, pwd.getpwnam(self.user).pw_uid, -1)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home, "LANG": "C.UTF-8",
                    "XDG_RUNTIME_DIR": self.runtime, "XDG_CONFIG_HOME": self.home + "/.config",
                    "QT_QPA_PLATFORMTHEME": ""}

    def client(self, argv, stdout=None, **extra):
        env = dict(self.env)
        env.update(extra)
        return self.session.start(argv, env=env, user=self.user, stdout=stdout)

    def run(self, argv, input_text=None, **extra):
        env = dict(self.env)
        env.update(extra)
        kwargs = {}
        if self.user:
            pw = pwd.getpwnam(self.user)
            kwargs.update(user=pw.pw_uid, group=pw.pw_gid, extra_groups=[])
        return subprocess.run(argv, env=env, input=input_text, capture_output=True, text=True, timeout=TIMEOUT, **kwargs)

    def x11_window(self, title):
        out = self.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title]).stdout.split()
        return out[0] if out else None

    def feed(self, argv, text):
        """Starts a client that reads text on its standard input (a copying program)."""
        env = dict(self.env)
        kwargs = {}
        if self.user:
            pw = pwd.getpwnam(self.user)
            kwargs.update(user=pw.pw_uid, group=pw.pw_gid, extra_groups=[])
        proc = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True, **kwargs)
        self.session.procs.append(proc)
        proc.stdin.write(text.encode())
        proc.stdin.close()

    def copy_x11(self, text):
        self.feed(["xclip", "-quiet", "-selection", "clipboard", "-i"], text)

    def copy_wayland(self, text):
        self.feed(["wl-copy", "--foreground"], text)

    def clipboard_x11(self):
        return self.run(["xclip", "-o", "-selection", "clipboard"]).stdout


class Xvfb(Desktop):
    name = "xvfb"

    def start(self):
        start_session_bus(self.session, self.env, self.user)
        self.env["DISPLAY"] = start_xvfb(self.session)

    def focus(self, title):
        window = wait_for("the window " + title, lambda: self.x11_window(title))
        self.run(["xdotool", "windowfocus", "--sync", window])

    def screenshot(self, path):
        self.run(["import", "-window", "root", path])


class Sway(Desktop):
    name = "sway"
    wayland = True

    def start(self):
        start_session_bus(self.session, self.env, self.user)
        config = os.path.join(self.session.tmp, "sway.conf")
        envfile = os.path.join(self.runtime, "session.env")
        with open(config, "w") as f:
            f.write("xwayland enable\n"
                    "output HEADLESS-1 resolution 1280x800 position 0 0\n"
                    "focus_on_window_activation focus\n"
                    "exec sh -c 'env > \"$XDG_RUNTIME_DIR/session.env.tmp\" && "
                    "mv \"$XDG_RUNTIME_DIR/session.env.tmp\" \"$XDG_RUNTIME_DIR/session.env\"'\n")
        os.chmod(config, 0o644)
        self.client(["sway", "-c", config], WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                    WLR_RENDERER="pixman")
        wait_for("sway to start", lambda: os.path.exists(envfile))
        with open(envfile) as f:
            env = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        for name in ("WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK"):
            check(name in env, "sway did not give %s" % name)
            self.env[name] = env[name]
        self.env["XDG_SESSION_TYPE"] = "wayland"

    def focus(self, title):
        def focused():
            r = self.run(["swaymsg", '[title="^%s$"] focus' % title])
            return r.returncode == 0
        wait_for("sway to focus " + title, focused)

    def screenshot(self, path):
        self.run(["grim", path])


class Mutter(Desktop):
    name = "mutter"
    wayland = True

    def start(self):
        envfile = os.path.join(self.runtime, "session.env")
        self.client(["dbus-run-session", "--", "mutter", "--wayland", "--headless", "--virtual-monitor", "1280x800",
                     "--",
                     "sh", "-c", 'env > "$XDG_RUNTIME_DIR/session.env.tmp" && '
                     'mv "$XDG_RUNTIME_DIR/session.env.tmp" "$XDG_RUNTIME_DIR/session.env" && exec sleep 3600'])
        wait_for("mutter to start", lambda: os.path.exists(envfile))
        with open(envfile) as f:
            env = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        for name in ("WAYLAND_DISPLAY", "DISPLAY"):
            check(name in env, "mutter did not give %s" % name)
        for name in ("WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"):
            if name in env:
                self.env[name] = env[name]
        self.env["XDG_SESSION_TYPE"] = "wayland"
        # Headless mutter has no input devices; without a keyboard no Wayland client
        # gets the focus a copy needs.
        keyboard = self.client(["/usr/bin/python3", os.path.join(HERE, "mutter_keyboard.py")],
                               stdout=subprocess.PIPE)
        check(keyboard.stdout.readline().strip() == b"ready", "mutter gave no virtual keyboard")

    def focus(self, title):
        window = wait_for("the window " + title, lambda: self.x11_window(title))
        self.run(["xdotool", "windowactivate", window])

    def screenshot(self, path):
        # XWayland's root window cannot be read under mutter; Quodra's own window can.
        self.run(["import", "-window", self.x11_window(TITLE), path])


DESKTOPS = {"xvfb": Xvfb, "sway": Sway, "mutter": Mutter}
# What the program must choose on each: the platform and the clipboard back end.
EXPECTED = {
    "xvfb": ("xcb", "x11"),
    "sway": ("xcb", "data-control:zwlr_data_control_manager_v1"),
    "mutter": ("xcb", "x11"),
}


def main():
    session = Session(KIND)
    desktop = DESKTOPS[KIND](session)
    shared = {}

    def start_session():
        desktop.start()
        window = Window(session, [QUODRA], desktop.env, user=desktop.user)
        state = window.wait("the window with its engine", lambda s: s["engine"])
        check((state["platform"], state["clipboard"]) == EXPECTED[KIND],
              "platform and clipboard: %s, %s" % (state["platform"], state["clipboard"]))
        shared["window"] = window

    def other_window(platform):
        """Starts (once) another program's window on a platform and gives it the focus."""
        title = "%s %s" % (OTHER_TITLE, platform)
        if title not in shared:
            shared[title] = desktop.client([OTHER, title], QT_QPA_PLATFORM=platform)
        if platform == "xcb" or KIND == "sway":
            desktop.focus(title)  # a new native window on mutter takes the focus by itself
        shared["window"].wait("Quodra to lose the focus", lambda s: not s["active"])
        return title

    def copy_and_expect(platform, copy, text, label, check_state):
        def case():
            window = shared["window"]
            other_window(platform)
            before = window.state()["edits"]
            copy(text)
            state = window.wait("the copy to be converted",
                                lambda s: s["label"] == label and s["edits"] > before)
            check_state(state)
        return case

    def switching_changes_nothing():
        window = shared["window"]
        desktop.focus(TITLE)
        window.wait("Quodra to be active", lambda s: s["active"])
        delphi = window.state()["delphi"]
        check(delphi.startswith("'SELECT"), "no Delphi result to copy: %r" % delphi)
        window.command("copy-delphi")
        wait_for("the Delphi result on the clipboard",
                 lambda: desktop.clipboard_x11().strip() == delphi.strip())
        time.sleep(SETTLE_SECONDS)
        reference = window.state()
        for _ in range(2):
            other_window("xcb")
            desktop.focus(TITLE)
            window.wait("Quodra to be active again", lambda s: s["active"])
            time.sleep(SETTLE_SECONDS)
            state = window.state()
            for key in ("edits", "label", "sql", "delphi", "csharp", "page"):
                check(state[key] == reference[key], "%s changed on a switch: %r -> %r" % (key, reference[key], state[key]))

    def screenshot():
        path = os.path.join(BUILD, "desktop-%s.png" % KIND)
        if os.path.exists(path):
            os.remove(path)
        desktop.focus(TITLE)
        shared["window"].wait("Quodra to be active", lambda s: s["active"])
        taken = os.path.join(session.tmp, "screenshot.png")  # the session's user writes here
        desktop.screenshot(taken)
        check(os.path.exists(taken) and os.path.getsize(taken) > 10000, "no screenshot taken")
        shutil.copyfile(taken, path)
        print("screenshot: " + path)

    def quits_cleanly():
        shared["window"].quit()

    sql_converted = lambda s: check(s["delphi"].startswith("'SELECT o.OrderID") and
                                    s["csharp"].startswith('"SELECT o.OrderID'), "SQL not converted: %r" % s)
    csharp_converted = lambda s: check(s["sql"].startswith("SELECT Name") and s["page"] == 1,
                                       "C# not converted: %r" % s)
    cases = [("%s: session and window start, platform and clipboard chosen" % KIND, start_session),
             ("%s: X11 copy (xclip) of C# code is converted in the background" % KIND,
              copy_and_expect("xcb", desktop.copy_x11, CSHARP_TEXT, CSHARP_LABEL, csharp_converted))]
    if desktop.wayland:
        cases.append(("%s: Wayland copy (wl-copy) of SQL is converted in the background" % KIND,
                      copy_and_expect("wayland", desktop.copy_wayland, SQL_TEXT, SQL_LABEL, sql_converted)))
    else:
        cases.append(("%s: X11 copy (xclip) of SQL is converted in the background" % KIND,
                      copy_and_expect("xcb", desktop.copy_x11, SQL_TEXT, SQL_LABEL, sql_converted)))
    cases += [("%s: copying the Delphi result and switching away and back changes nothing" % KIND,
               switching_changes_nothing),
              ("%s: screenshot" % KIND, screenshot),
              ("%s: the window quits cleanly" % KIND, quits_cleanly)]

    # Native Wayland without data-control (the user chose it; mutter has no data-control):
    # the clipboard is seen only on a switch to the window. Other windows come and go
    # to move the focus, since mutter lets no one else move it to a Wayland window.
    def native_start():
        # The user's own choice of platform, on the command line.
        shared["native"] = Window(session, [QUODRA, "-platform", "wayland"], desktop.env, user=desktop.user,
                                  name="native")
        state = shared["native"].wait("the native window with its engine", lambda s: s["engine"])
        check((state["platform"], state["clipboard"]) == ("wayland", "focus-bound"),
              "platform and clipboard: %s, %s" % (state["platform"], state["clipboard"]))
        check(state["label"] == FOCUS_BOUND_NOTE, "no note in the strip: " + state["label"])
        shared["native"].wait("the native window to be active", lambda s: s["active"])

    def passing_by(then):
        """Another window takes the focus, then() runs, the window closes again."""
        other = desktop.client([OTHER, "Passing window"], QT_QPA_PLATFORM="xcb")
        shared["native"].wait("the native window to lose the focus", lambda s: not s["active"])
        then()
        stop(other)
        session.procs.remove(other)
        shared["native"].wait("the native window to be active again", lambda s: s["active"])

    def native_converts_on_switch():
        window = shared["native"]
        before = window.state()["edits"]
        passing_by(lambda: desktop.copy_x11(SECOND_SQL))
        state = window.wait("the copy to be converted on the switch",
                            lambda s: s["label"] == SQL_LABEL and s["edits"] > before)
        check(state["delphi"].startswith("'SELECT p.Name"), "Delphi editor: %r" % state["delphi"])

    def native_switching_changes_nothing():
        window = shared["native"]
        delphi = window.state()["delphi"]
        window.command("copy-delphi")
        wait_for("the Delphi result on the clipboard", lambda: desktop.clipboard_x11().strip() == delphi.strip())
        time.sleep(SETTLE_SECONDS)
        reference = window.state()
        for _ in range(2):
            passing_by(lambda: None)
            time.sleep(SETTLE_SECONDS)
            state = window.state()
            for key in ("edits", "label", "sql", "delphi", "csharp", "page"):
                check(state[key] == reference[key], "%s changed on a switch: %r -> %r" % (key, reference[key], state[key]))
        window.quit()

    # Native Wayland on sway: data-control serves a native window as well.
    def sway_native_watches_through_data_control():
        window = Window(session, [QUODRA], dict(desktop.env, QT_QPA_PLATFORM="wayland"), user=desktop.user,
                        name="native")
        state = window.wait("the native window with its engine", lambda s: s["engine"])
        check((state["platform"], state["clipboard"]) == ("wayland", "data-control:zwlr_data_control_manager_v1"),
              "platform and clipboard: %s, %s" % (state["platform"], state["clipboard"]))
        check(state["label"] == "---", "a note where none belongs: " + state["label"])
        desktop.focus(OTHER_TITLE + " wayland")
        # The program ignores copies while it is the active window: the copy comes once
        # it has seen the focus go, not merely once the compositor moved it.
        window.wait("the native window to lose the focus", lambda s: not s["active"])
        desktop.copy_wayland(SECOND_SQL)
        state = window.wait("the copy to be converted", lambda s: s["label"] == SQL_LABEL)
        check(state["delphi"].startswith("'SELECT p.Name"), "Delphi editor: %r" % state["delphi"])
        window.quit()

    # A second start from a launcher brings the native window forward: the compositor
    # lets it only with the activation token the launcher got for that start, which the
    # second start passes on.
    def sway_second_start_with_token_brings_it_forward():
        native = dict(desktop.env, QT_QPA_PLATFORM="wayland")
        window = Window(session, [QUODRA], native, user=desktop.user, name="forward")
        window.wait("the native window with its engine", lambda s: s["engine"])
        desktop.focus(OTHER_TITLE + " wayland")
        window.wait("the native window to lose the focus", lambda s: not s["active"])
        token = desktop.run([TOKEN]).stdout.strip()
        check(token, "sway gave no activation token")
        second = desktop.run([QUODRA], QT_QPA_PLATFORM="wayland", XDG_ACTIVATION_TOKEN=token)
        check(second.returncode == 0, "the second start with a token ended with %d" % second.returncode)
        window.wait("the window to come forward", lambda s: s["active"])
        window.quit()

    if KIND == "sway":
        cases.append(("sway: native Wayland watches in the background through data-control",
                      sway_native_watches_through_data_control))
        cases.append(("sway: native Wayland: a second start with a launcher's token brings the window forward",
                      sway_second_start_with_token_brings_it_forward))
    if KIND == "mutter":
        cases += [("mutter: native Wayland falls back to the focus-bound clipboard and says so", native_start),
                  ("mutter: native Wayland converts a copy made elsewhere on the switch back", native_converts_on_switch),
                  ("mutter: native Wayland: copying the result and switching changes nothing",
                   native_switching_changes_nothing)]
    try:
        run_cases(cases)
    finally:
        session.close()


if __name__ == "__main__":
    main()
