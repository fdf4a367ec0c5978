"""Builds the Debian package, unpacks it into a temporary root and runs the programs
from there: both must find their data files in the package's share/quodra folder."""

import glob
import os
import re
import subprocess
import sys

from desktoptest import (SQL_LABEL, SQL_TEXT, TIMEOUT, Session, Window, check, run_cases, start_session_bus,
                         start_xvfb)

BUILD = sys.argv[1]
session = Session("package")
root = os.path.join(session.tmp, "root")
deb = []


def build_and_unpack():
    out = os.path.join(session.tmp, "out")
    subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config", os.path.join(BUILD, "CPackConfig.cmake")],
                   cwd=BUILD, check=True, stdout=subprocess.DEVNULL)
    deb.extend(glob.glob(os.path.join(out, "quodra_*.deb")))
    check(len(deb) == 1, "one package expected, found %s" % deb)
    subprocess.run(["dpkg-deb", "-x", deb[0], root], check=True)
    print("package %s: %d bytes" % (os.path.basename(deb[0]), os.path.getsize(deb[0])))


def control_names_the_libraries():
    control = subprocess.run(["dpkg-deb", "-f", deb[0], "Package", "Depends", "Recommends"],
                             capture_output=True, text=True, check=True).stdout
    for name in ["libqt6widgets6", "libqt6svg6", "libqscintilla2-qt6", "libpcre2-16-0", "libcurl4", "libzip4",
                 "libwayland-client0", "qt6-wayland", "xdg-utils"]:
        check(name in control, "%s missing from the control data:\n%s" % (name, control))


def files_where_linux_expects_them():
    expected = ["usr/bin/Quodra", "usr/bin/quodra-convert", "usr/share/quodra/SQLkeywords.txt",
                "usr/share/quodra/Quodra.ini", "usr/share/quodra/Historie.rtf",
                "usr/share/applications/example.vorbix.Quodra.desktop",
                "usr/share/icons/hicolor/scalable/apps/example.vorbix.Quodra.svg",
                "usr/share/metainfo/example.vorbix.Quodra.metainfo.xml",
                "usr/share/man/man1/quodra-convert.1.gz"]
    for path in expected:
        check(os.path.isfile(os.path.join(root, path)), path + " is not in the package")
    check(sorted(os.listdir(os.path.join(root, "usr/bin"))) == ["Quodra", "quodra-convert"],
          "only the two programs belong in bin")


def copyright_in_debian_format():
    path = os.path.join(root, "usr/share/doc/quodra/copyright")
    check(os.path.isfile(path), "usr/share/doc/quodra/copyright is not in the package")
    with open(path, encoding="utf-8") as file:
        text = file.read()
    check(text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
          "not in the machine-readable format:\n" + text)
    for field in ["Upstream-Name: Quodra\n", "Files: *\n", "Copyright: 2015-", "License: ",
                  "\n This program is provided as is, without any warranty."]:
        check(field in text, "%r missing from the copyright file:\n%s" % (field, text))


def installed_converter_finds_keywords():
    result = subprocess.run([os.path.join(root, "usr/bin/quodra-convert"), "--recognize-sql"], input=SQL_TEXT,
                            capture_output=True, text=True, timeout=TIMEOUT)
    check(result.returncode == 0, "exit %d: %s" % (result.returncode, result.stderr))
    check(result.stdout.startswith("'SELECT o.OrderID, c.CompanyName ' +"), "unexpected output: " + result.stdout)


def manual_page_names_every_option():
    page = subprocess.run(["gzip", "-dc", os.path.join(root, "usr/share/man/man1/quodra-convert.1.gz")],
                          capture_output=True, check=True).stdout
    rendered = subprocess.run(["groff", "-man", "-ww", "-Tutf8"], input=page, capture_output=True, check=True)
    check(not rendered.stderr, "groff warns:\n" + rendered.stderr.decode())
    text = re.sub(r".\x08", "", rendered.stdout.decode()).replace("\u2010", "-")
    usage = subprocess.run([os.path.join(root, "usr/bin/quodra-convert"), "--help"], capture_output=True, text=True)
    for option in sorted(set(re.findall(r"--[a-z-]+", usage.stdout))):
        check(option in text, "%s is not in the manual page" % option)


def installed_window_finds_its_data():
    display = start_xvfb(session)
    home = os.path.join(session.tmp, "home")
    os.makedirs(home)
    env = {"PATH": os.environ["PATH"], "HOME": home, "XDG_CONFIG_HOME": home + "/.config",
           "DISPLAY": display, "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8"}
    start_session_bus(session, env)
    window = Window(session, [os.path.join(root, "usr/bin/Quodra")], env)
    state = window.wait("the window with its engine", lambda s: s["engine"])
    check(state["label"] == "---", "start-up note in the strip: " + state["label"])
    session.start(["xclip", "-quiet", "-selection", "clipboard", "-i"], env=env, stdin=subprocess.PIPE).stdin.write(
        SQL_TEXT.encode())
    session.procs[-1].stdin.close()
    state = window.wait("the SQL to be converted", lambda s: s["label"] == SQL_LABEL and s["delphi"])
    check(state["delphi"].startswith("'SELECT o.OrderID"), "Delphi editor: " + state["delphi"])
    window.quit()


try:
    run_cases([
        ("build and unpack the package", build_and_unpack),
        ("control data names the libraries", control_names_the_libraries),
        ("files where Linux expects them", files_where_linux_expects_them),
        ("copyright file in Debian's format", copyright_in_debian_format),
        ("installed quodra-convert finds its keyword list", installed_converter_finds_keywords),
        ("the manual page names every option", manual_page_names_every_option),
        ("installed window finds its data and converts", installed_window_finds_its_data),
    ])
finally:
    session.close()
