"""The desktop options of the real program on Xvfb: start at login (an XDG autostart
entry) and the language of the next start, both kept with the other options.

    options_test.py BUILD_DIR"""

import os
import subprocess
import sys

from desktoptest import SQL_TEXT, Session, Window, check, run_cases, start_session_bus, start_xvfb, wait_for

BUILD = os.path.abspath(sys.argv[1])
QUODRA = os.path.join(BUILD, "bin", "Quodra")
AUTOSTART = "actNastaveniSpoustetPoPrihlaseni"
ENGLISH = "actNastaveniAnglicky"

session = Session("options")
home = os.path.join(session.tmp, "home")
os.makedirs(home)
entry = os.path.join(home, ".config", "autostart", "example.vorbix.Quodra.desktop")
env = {"PATH": os.environ["PATH"], "HOME": home, "XDG_CONFIG_HOME": home + "/.config", "LANG": "C.UTF-8",
       "QT_QPA_PLATFORM": "xcb"}
shared = {}


def start():
    window = Window(session, [QUODRA], env)
    window.wait("the window with its engine", lambda s: s["engine"])
    shared["window"] = window
    return window


def trigger(action, expect):
    window = shared["window"]
    window.command("trigger " + action)
    return window.wait("%s to be %s" % (action, expect), lambda s: s["options"].get(action) == expect)


def autostart_on_writes_a_valid_entry():
    env["DISPLAY"] = start_xvfb(session)
    start_session_bus(session, env)
    start()
    trigger(AUTOSTART, True)
    check(os.path.isfile(entry), "no entry at " + entry)
    with open(entry) as f:
        text = f.read()
    check('Exec="%s"' % QUODRA in text, "the entry does not start this program:\n" + text)
    result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    check(result.returncode == 0, result.stdout + result.stderr)


def english_asks_for_a_restart_in_english():
    state = trigger(ENGLISH, True)
    check(state["smartCaption"] == "Chytrá transformace", "changed before the restart: " + state["smartCaption"])
    # Told in the language chosen.
    check(state["dialogs"] and state["dialogs"][-1] ==
          "Information | The language changes at the next start of the application. | OK",
          "notice: %r" % state["dialogs"])
    shared["window"].quit()


def english_after_restart_options_kept():
    state = start().state()
    check(state["options"][ENGLISH] and state["options"][AUTOSTART], "options lost: %r" % state["options"])
    check(state["smartCaption"] == "Smart transformation", "caption: " + state["smartCaption"])
    check(state["title"] == "VORBIX Quodra 2020", "title: " + state["title"])
    feeder = session.start(["xclip", "-quiet", "-selection", "clipboard", "-i"], env=env, stdin=subprocess.PIPE)
    feeder.stdin.write(SQL_TEXT.encode())
    feeder.stdin.close()
    shared["window"].wait("the English verdict", lambda s: s["labelHtml"] == "The clipboard holds <b>SQL</b>")


def english_dialogs_and_back_to_czech():
    state = trigger(ENGLISH, False)
    check(state["dialogs"][-1] == "Informace | Jazyk se změní při příštím spuštění aplikace. | OK",
          "dialog: %r" % state["dialogs"])
    shared["window"].quit()
    check(start().state()["smartCaption"] == "Chytrá transformace", "still English after switching back")


def autostart_off_removes_the_entry():
    trigger(AUTOSTART, False)
    wait_for("the entry to go", lambda: not os.path.exists(entry))


def unwritable_autostart_folder_warns():
    folder = os.path.dirname(entry)
    os.rmdir(folder)
    with open(folder, "w") as f:  # a file where the folder should be
        f.write("")
    state = shared["window"].state()
    shared["window"].command("trigger " + AUTOSTART)
    state = shared["window"].wait("the warning", lambda s: len(s["dialogs"]) > len(state["dialogs"]))
    check("Položku automatického spuštění (%s) se nepodařilo zapsat ani odstranit." % entry in state["dialogs"][-1],
          "warning: %r" % state["dialogs"][-1])
    check(not state["options"][AUTOSTART], "the option claims an entry that is not there")
    shared["window"].quit()


try:
    run_cases([
        ("autostart on writes a valid entry for this program", autostart_on_writes_a_valid_entry),
        ("English asks for a restart, in English", english_asks_for_a_restart_in_english),
        ("after a restart the window is English and the options are kept", english_after_restart_options_kept),
        ("back to Czech, told in Czech, after the next restart", english_dialogs_and_back_to_czech),
        ("autostart off removes the entry", autostart_off_removes_the_entry),
        ("an unwritable autostart folder gives a warning and the option stays off",
         unwritable_autostart_folder_warns),
    ])
finally:
    session.close()
