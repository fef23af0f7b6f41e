#!/usr/bin/env python3
"""Ctrl+End in the 100 MB page and typing at the end of the 50 MB page with the
accessibility bus on, against the same measures with it off.  The modes take
turns run by run:

  plain   the editor as ctrl_end.py and typing.py run it
  a11y    a private session bus with the AT-SPI bus and its registry running and
          Qt's AT-SPI bridge on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
  reader  a11y plus atspi_follow.py, a libatspi client that listens like a
          screen reader and reads the line and character at every caret move
          (needs python3-pyatspi; left out, with a note, when it is missing)

Each measure is timed as in ctrl_end.py and typing.py (typing saves and checks
the file too).  A mode is "within noise" when its median (wall time, CPU time)
is no further from plain's median than plain's own runs spread (at least one
clock tick, 10 ms).
The open time (spawn until idle) is shown too: the first caret event after a
load makes the UTF-16 line index, one pass over the document."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

# python3-gi is a package of Debian's own Python, not of whatever python3 is first on PATH.
SYSTEM_PYTHON = "/usr/bin/python3"
FOLLOWER = os.path.join(b.HERE, "atspi_follow.py")
TEXT = ("the quick brown fox jumps over the lazy dog " * 5)[:200]
TICK = 0.010


class AccessibilityBus:
    """A session bus of its own with the AT-SPI bus and registry started on it,
    as on a desktop where a screen reader runs; all of it in one process group,
    killed at the end."""

    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix="veltrano-bench-bus-")
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        env.pop("DISPLAY", None)
        self.proc = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                     env=env, start_new_session=True)
        try:
            address = self.proc.stdout.readline().strip()
            if not address:
                raise b.BenchError("dbus-daemon did not start")
            a11y = self._send(address, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress", env)
            self._send(a11y, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                       "org.freedesktop.DBus.Peer.Ping", env)
        except BaseException:
            self.close()
            raise
        self.env = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    @staticmethod
    def _send(bus, dest, path, method, env):
        out = subprocess.run(["dbus-send", "--bus=" + bus, "--print-reply=literal", "--dest=" + dest, path, method],
                             capture_output=True, text=True, timeout=20, env=env)
        if out.returncode != 0:
            raise b.BenchError("%s: %s" % (method, out.stderr.strip()))
        return out.stdout.strip()

    def close(self):
        # at-spi-bus-launcher, the accessibility bus and the registry are the
        # session bus's children, in its process group.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.proc.pid, sig)
            except ProcessLookupError:
                break
            try:
                self.proc.wait(2)
                break
            except subprocess.TimeoutExpired:
                pass
        self.proc.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


class Follower:
    """atspi_follow.py following the editor process pid."""

    def __init__(self, bus, pid):
        env = dict(os.environ, **bus.env)
        env.pop("DISPLAY", None)   # libatspi finds the bus through the session bus
        # -I: bench/typing.py must not stand in for the standard library's typing module.
        self.proc = subprocess.Popen([SYSTEM_PYTHON, "-I", FOLLOWER, str(pid)], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, env=env, start_new_session=True)

    def wait_ready(self):
        if self.proc.stdout.readline().strip() != "ready":
            raise b.BenchError("the AT-SPI follower did not start")

    def stop(self):
        """Stops it; returns the number of events it heard."""
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
        try:
            out, _ = self.proc.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out, _ = self.proc.communicate()
        words = out.split()
        return int(words[1]) if len(words) >= 2 and words[0] == "events" else None


def follower_available():
    return subprocess.run([SYSTEM_PYTHON, "-I", "-c", "import gi; gi.require_version('Atspi', '2.0'); "
                           "from gi.repository import Atspi"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def ctrl_end(r, path):
    r.focus()
    cpu0 = r.cpu_seconds()
    t0 = r.key("ctrl+End")
    last = r.wait_idle(t0, timeout=60)
    return {"time": last - t0, "cpu": r.cpu_seconds() - cpu0}


def typing(r, path):
    size = os.path.getsize(path)
    r.focus()
    r.wait_idle(r.key("ctrl+End"), timeout=120)
    cpu0 = r.cpu_seconds()
    t0 = r.type_text(TEXT)
    last = r.wait_idle(t0, timeout=10)
    result = {"time": last - t0, "cpu": r.cpu_seconds() - cpu0}
    before = os.stat(path).st_mtime_ns
    r.key("ctrl+s")
    deadline = time.monotonic() + 60
    while os.stat(path).st_mtime_ns == before:
        if time.monotonic() > deadline:
            raise b.BenchError("Ctrl+S did not save within 60 s")
        time.sleep(0.01)
    r.wait_idle(time.monotonic(), timeout=60)
    grown = os.path.getsize(path) - size
    with open(path, "rb") as f:
        f.seek(max(0, os.path.getsize(path) - 240))
        tail = f.read()
    if grown not in (200, 201) or not (tail.endswith(TEXT.encode()) or tail.endswith(TEXT.encode() + b"\n")):
        raise b.BenchError("saved file grew by %d bytes and ends %r" % (grown, tail[-40:]))
    return result


def measure(label, modes, runs, source, fn, copy):
    def once(mode):
        bus = follower = folder = None
        try:
            path = source
            if copy:
                folder, path = b.copy_to_temp(source)
            if mode.name != "plain":
                bus = AccessibilityBus()
            with b.Running(mode, path, extra_env=bus.env if bus else None) as r:
                if mode.name == "reader":
                    follower = Follower(bus, r.proc.pid)
                opened = r.open_until_idle(timeout=180)
                if follower:
                    follower.wait_ready()
                    r.wait_idle(time.monotonic(), timeout=60)
                result = fn(r, path)
                result["open"] = opened
                if follower:
                    result["events"] = follower.stop()
                    follower = None
            return result
        finally:
            if follower:
                follower.stop()
            if bus:
                bus.close()
            if folder:
                shutil.rmtree(folder, ignore_errors=True)

    res = b.measure(modes, runs, once)
    plain = res.get("plain")

    def spread(key):
        values = [run[key] for run in plain["runs"]] if plain and plain["runs"] else []
        return max(TICK, max(values) - min(values)) if values else TICK

    parts, verdicts, opens = [label], [], []
    for mode in modes:
        entry = res[mode.name]
        text = b.figure(entry, "time", "timed out")
        cpu = b.med(entry, "cpu", False)
        if cpu is not None:
            events = b.med(entry, "events", False)
            text += " (cpu %s%s)" % (b.fmt_s(cpu), ", %d events heard" % events if events is not None else "")
        parts.append("%s %s" % (mode.name, text))
        if b.med(entry, "open", False) is not None:
            opens.append("%s %s" % (mode.name, b.fmt_s(b.med(entry, "open", False))))
        if mode.name == "plain" or not plain:
            continue
        deltas = []
        for key in ("time", "cpu"):
            here, base = b.med(entry, key), b.med(plain, key)
            if here is None or base is None or here == float("inf"):
                deltas = None
                break
            delta = here - base
            deltas.append("%s %+.0f ms %s" % ("wall" if key == "time" else "cpu", delta * 1000,
                                              "within noise" if abs(delta) <= spread(key) else "BEYOND noise"))
        verdicts.append("%s: %s" % (mode.name, ", ".join(deltas) if deltas else "not measured"))
    parts.append("(plain spread: wall %.0f ms, cpu %.0f ms; open %s)"
                 % (spread("time") * 1000, spread("cpu") * 1000, ", ".join(opens)))
    parts.append("[%s]" % "; ".join(verdicts))
    print("  ".join(parts), flush=True)


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--ctrl-end-file", default="mixed_100M.php")
    parser.add_argument("--typing-file", default="mixed_50M.php")
    parser.add_argument("--measure", choices=("ctrl_end", "typing"), help="one measure only")
    args = parser.parse_args()
    if args.only == "qsci-probe":
        print("a11y: not measured (veltrano only)", flush=True)
        return
    args.only = "veltrano"   # checks the binary and the X tools; qsci-probe has no part here
    b.programs(args)
    modes = [b.Program(name, b.VELTRANO, "Dorvane Veltrano") for name in ("plain", "a11y", "reader")]
    for tool in ("dbus-daemon", "dbus-send", "/usr/libexec/at-spi-bus-launcher"):
        if not shutil.which(tool):
            b.log("cannot run: %s missing (apt-get install dbus at-spi2-core)" % tool)
            sys.exit(1)
    if not follower_available():
        b.log("note: no libatspi for %s (apt-get install python3-pyatspi): no 'reader' mode" % SYSTEM_PYTHON)
        modes = modes[:2]
    if args.measure in (None, "ctrl_end"):
        measure("ctrl_end_%s_a11y" % args.ctrl_end_file.replace("mixed_", "").replace(".php", ""),
                modes, args.runs, b.data_file(args.ctrl_end_file), ctrl_end, copy=False)
    if args.measure in (None, "typing"):
        measure("typing_%s_a11y" % args.typing_file.replace("mixed_", "").replace(".php", ""),
                modes, args.runs, b.data_file(args.typing_file), typing, copy=True)


if __name__ == "__main__":
    main()
