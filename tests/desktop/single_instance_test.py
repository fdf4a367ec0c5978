"""One Quodra per user, with the real programs: a second start, also on another display
of the same user, brings the running window forward and ends; quodra-convert is not
affected; a socket left by a killed instance does not stop the next start.

    single_instance_test.py BUILD_DIR"""

import os
import signal
import subprocess
import sys

from desktoptest import SQL_TEXT, Session, Window, check, run_cases, start_session_bus, start_xvfb, wait_for

BUILD = os.path.abspath(sys.argv[1])
QUODRA = os.path.join(BUILD, "bin", "Quodra")
CONVERT = os.path.join(BUILD, "bin", "quodra-convert")

session = Session("instance")
home = os.path.join(session.tmp, "home")
runtime = os.path.join(session.tmp, "runtime")  # the user's, shared by all of their sessions
os.makedirs(home)
os.makedirs(runtime, mode=0o700)
env = {"PATH": os.environ["PATH"], "HOME": home, "XDG_CONFIG_HOME": home + "/.config", "LANG": "C.UTF-8",
       "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "xcb",
       "QUODRA_UPDATE_URL": "http://127.0.0.1:1/verzeini30.txt"}
shared = {}


def first_start_runs():
    env["DISPLAY"] = start_xvfb(session)
    start_session_bus(session, env)
    session.start(["openbox"], env=env)  # minimising needs a window manager
    window = Window(session, [QUODRA], env)
    window.wait("the window with its engine", lambda s: s["engine"] and s["visible"])
    shared["first"] = window


def second_start_brings_the_first_forward_and_ends():
    window = shared["first"]
    window.command("minimize")
    window.wait("the window to be minimised", lambda s: s["minimized"])
    second = subprocess.run([QUODRA], env=env, capture_output=True, timeout=60)
    check(second.returncode == 0, "the second start ended with %d: %s" % (second.returncode, second.stdout))
    window.wait("the first window to come forward", lambda s: s["visible"] and not s["minimized"])


def another_display_of_the_same_user_finds_it():
    # A second login of the same user (here another X server; Wayland alike): the same
    # runtime folder, another display.
    other = dict(env, DISPLAY=start_xvfb(session))
    second = subprocess.run([QUODRA], env=other, capture_output=True, timeout=60)
    check(second.returncode == 0, "the start on the other display ended with %d" % second.returncode)
    check(shared["first"].proc.poll() is None, "the running window ended")


def converter_is_not_affected():
    result = subprocess.run([CONVERT], input=SQL_TEXT, capture_output=True, text=True, env=env, timeout=30)
    check(result.returncode == 0 and result.stdout.startswith("'SELECT"), "quodra-convert: %r" % result)


def killed_instance_does_not_block_the_next():
    first = shared["first"]
    os.kill(first.proc.pid, signal.SIGKILL)
    first.proc.wait(10)
    window = Window(session, [QUODRA], env, name="after")
    window.wait("a new window after the killed one", lambda s: s["engine"] and s["visible"])
    window.quit()


try:
    run_cases([
        ("the first start runs", first_start_runs),
        ("a second start brings the first forward and ends", second_start_brings_the_first_forward_and_ends),
        ("a start on another display of the same user finds it", another_display_of_the_same_user_finds_it),
        ("quodra-convert runs beside it", converter_is_not_affected),
        ("a killed instance does not block the next start", killed_instance_does_not_block_the_next),
    ])
finally:
    session.close()
