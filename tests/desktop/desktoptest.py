"""Helpers for tests that run the real program: processes that are always cleaned up,
display servers, and the window's state as the program writes it (QUODRA_STATE_FILE)."""

import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SQL_TEXT = (
    "SELECT o.OrderID, c.CompanyName\n"
    "  FROM Orders o\n"
    "  JOIN Customers c ON c.CustomerID = o.CustomerID\n"
    " WHERE o.OrderDate >= '2020-01-01'\n"
)
SQL_LABEL = "Ve schránce je [b]SQL[/b]"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Session:
    """Owns every process it starts (each in its own process group) and a temporary
    folder; close() ends them all, children included."""

    def __init__(self, name):
        self.name = name
        self.procs = []
        self.tmp = tempfile.mkdtemp(prefix="quodra-%s-" % name)
        os.chmod(self.tmp, 0o755)

    def start(self, argv, env=None, user=None, stdout=None, pass_fds=(), stdin=None):
        kwargs = {}
        if user is not None:
            pw = pwd.getpwnam(user)
            kwargs.update(user=pw.pw_uid, group=pw.pw_gid, extra_groups=[])
        log = stdout or open(os.path.join(self.tmp, "%s.log" % os.path.basename(argv[0])), "ab")
        proc = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT, stdin=stdin or subprocess.DEVNULL,
                                start_new_session=True, pass_fds=pass_fds, **kwargs)
        self.procs.append(proc)
        return proc

    def close(self):
        for proc in reversed(self.procs):
            stop(proc)
        self.procs.clear()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def stop(proc, grace=3.0):
    """Ends a process this test started, and its process group."""
    if proc.poll() is None:
        try:
            os.killpg(proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(proc.pid, signal.SIGKILL)  # stragglers in the group
    except (ProcessLookupError, PermissionError):
        pass
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        pass


# How long an awaited event may take before a test fails: generous, because a loaded
# two-core machine can take many seconds to start a compositor or the program. A test
# never waits this long when it passes.
TIMEOUT = 90.0


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true; fails naming what was awaited."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = probe()
        if last:
            return last
        time.sleep(0.05)
    raise Failure("timed out waiting for %s (last: %r)" % (what, last))


def start_xvfb(session, size="1280x800x24"):
    """A private X server; returns its display name."""
    rfd, wfd = os.pipe()
    session.start(["Xvfb", "-displayfd", str(wfd), "-screen", "0", size, "-nolisten", "tcp"], pass_fds=(wfd,))
    os.close(wfd)
    number = b""
    with os.fdopen(rfd, "rb") as r:
        while not number.endswith(b"\n"):
            chunk = r.read(1)
            if not chunk:
                raise Failure("Xvfb did not start")
            number += chunk
    return ":" + number.decode().strip()


def start_session_bus(session, env, user=None):
    """A D-Bus session bus of the test's own, named in env: without one, programs that
    look for a bus start one that outlives them (dbus-launch's autolaunch)."""
    bus = session.start(["dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=1"], env=env,
                        user=user, stdout=subprocess.PIPE)
    address = bus.stdout.readline().decode().strip()
    check(address, "the session bus did not start")
    env["DBUS_SESSION_BUS_ADDRESS"] = address


class Window:
    """The running program, seen through its state file."""

    def __init__(self, session, argv, env, user=None, name="state"):
        self.state_file = os.path.join(session.tmp, name + ".json")
        for stale in (self.state_file, self.state_file + ".cmd"):  # from an earlier run
            if os.path.exists(stale):
                os.remove(stale)
        env = dict(env)
        env["QUODRA_STATE_FILE"] = self.state_file
        env.setdefault("QUODRA_UPDATE_URL", "http://127.0.0.1:1/verzeini30.txt")
        self.proc = session.start(argv, env=env, user=user)

    def state(self):
        if self.proc.poll() is not None:
            raise Failure("the program ended with %s" % self.proc.returncode)
        try:
            with open(self.state_file, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def wait(self, what, predicate, timeout=TIMEOUT):
        def probe():
            s = self.state()
            return s if s is not None and predicate(s) else None
        return wait_for(what, probe, timeout)

    def command(self, text):
        cmd = self.state_file + ".cmd"
        with open(cmd + ".tmp", "w") as f:
            f.write(text + "\n")
        os.chmod(cmd + ".tmp", 0o666)
        os.rename(cmd + ".tmp", cmd)
        wait_for("the program to take the command " + text, lambda: not os.path.exists(cmd))

    def quit(self):
        if self.proc.poll() is None:
            self.command("quit")
            try:
                self.proc.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                raise Failure("the program did not end after quit")
        check(self.proc.returncode == 0, "the program ended with %s" % self.proc.returncode)


def run_cases(cases):
    """Runs named cases in order, each building on the ones before; prints each verdict,
    skips the rest after a failure and exits non-zero then."""
    failed = 0
    for name, case in cases:
        if failed:
            print("SKIP %s" % name, flush=True)
            continue
        started = time.monotonic()
        try:
            case()
            print("PASS %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
        except Exception as e:  # noqa: BLE001 - every failure is reported by case name
            failed += 1
            print("FAIL %s: %s: %s" % (name, type(e).__name__, e), flush=True)
    sys.exit(1 if failed else 0)
