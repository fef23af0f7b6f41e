"""Shared plumbing for the benchmark scripts: a private Xvfb per run, spawning an
editor with a throw-away settings folder, waiting for its window, watching its
CPU time in /proc, and sending keys with xdotool.

Standard library only; the X side needs Xvfb and xdotool (Debian packages
xvfb and xdotool).
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import xclient

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
DATA = os.environ.get("BENCH_DATA", "/tmp/veltrano-bench-data")
VELTRANO = os.environ.get("VELTRANO_BIN", os.path.join(REPO, "build", "bin", "veltrano"))
PROBE_DIR = os.environ.get("QSCI_PROBE_DIR", os.path.join(DATA, "qsci-probe-build"))
PROBE = os.path.join(PROBE_DIR, "qsci-probe")
PROBE_SRC = os.environ.get("QSCI_PROBE_SRC", "/work/shared/bench/qsci-probe")
GEN_DATA = os.environ.get("BENCH_GEN_DATA", "/work/shared/bench/gen_data.py")

CLK_TCK = os.sysconf("SC_CLK_TCK")
POLL = 0.005            # window poll period
CPU_POLL = 0.010        # /proc sampling period
QUIET = 0.300           # CPU unchanged this long counts as idle
MB = 1024 * 1024


def _exit_on_signal(signum, frame):
    # Turn SIGTERM/SIGHUP into an exception so the context managers kill the
    # editor and its Xvfb (both run in sessions of their own).
    sys.exit(128 + signum)


signal.signal(signal.SIGTERM, _exit_on_signal)
signal.signal(signal.SIGHUP, _exit_on_signal)


def log(*parts):
    print(*parts, file=sys.stderr, flush=True)


class BenchError(Exception):
    pass


class Timeout(BenchError):
    pass


# ---------------------------------------------------------------- programs

class Program:
    def __init__(self, name, path, title_suffix):
        self.name = name
        self.path = path
        self.title_suffix = title_suffix

    def title_for(self, file_path):
        return "%s - %s" % (os.path.basename(file_path), self.title_suffix)


def veltrano():
    if not os.access(VELTRANO, os.X_OK):
        raise BenchError("%s is missing: build it with cmake --build build" % VELTRANO)
    return Program("veltrano", VELTRANO, "Dorvane Veltrano")


def qsci_probe():
    if not os.access(PROBE, os.X_OK):
        log("building qsci-probe into", PROBE_DIR)
        subprocess.run(["bash", os.path.join(PROBE_SRC, "build.sh"), PROBE_DIR],
                       check=True, stdout=subprocess.DEVNULL)
    return Program("qsci-probe", PROBE, "qsci-probe")


def data_file(name):
    path = os.path.join(DATA, name)
    if name.startswith("oneline_"):
        # The one-line minified scripts are ours, not the shared generator's (gen_minified.py).
        subprocess.run([sys.executable, os.path.join(HERE, "gen_minified.py"), "--out", DATA], check=True,
                       stdout=subprocess.DEVNULL)
    elif not os.path.exists(path):
        log("generating test data into", DATA)
        subprocess.run([sys.executable, GEN_DATA, "--out", DATA], check=True,
                       stdout=subprocess.DEVNULL)
    if not os.path.exists(path):
        raise BenchError("test data %s is missing" % path)
    return path


def check_tools():
    needed = ["Xvfb"]
    if os.environ.get("BENCH_XDOTOOL") == "1" or not xclient.available():
        needed.append("xdotool")
    for tool in needed:
        if not shutil.which(tool):
            raise BenchError("%s not found (apt-get install xvfb xdotool)" % tool)


# ---------------------------------------------------------------- X server

class Xvfb:
    """A private X server; -displayfd lets it pick a free display and tells us
    when it is ready to take connections."""

    def __init__(self):
        rfd, wfd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1280x900x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(wfd)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                os.close(rfd)
                self.close()
                raise BenchError("Xvfb did not start")
            chunk = os.read(rfd, 16)
            if not chunk:
                break
            number += chunk
        os.close(rfd)
        self.display = ":" + number.decode().strip()

    def close(self):
        kill_group(self.proc)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def kill_group(proc, grace=2.0):
    if proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


# ---------------------------------------------------------------- the editor

class Running:
    """One editor process on its own X display with a fresh settings folder."""

    def __init__(self, program, file_path, extra_env=None):
        self.program = program
        self.file_path = file_path
        self.title = program.title_for(file_path)
        self.xvfb = Xvfb()
        self.tmp = tempfile.mkdtemp(prefix="veltrano-bench-")
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ)
        env.update(DISPLAY=self.xvfb.display,
                   XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                   XDG_DATA_HOME=os.path.join(self.tmp, "data"),
                   XDG_CACHE_HOME=os.path.join(self.tmp, "cache"),
                   XDG_RUNTIME_DIR=runtime)
        env.pop("QT_QPA_PLATFORM", None)
        env.update(extra_env or {})   # last: a measure's own environment wins
        self.env = env
        skin = os.environ.get("BENCH_SKIN")
        if skin and program.name == "veltrano":
            # The editor starts with this skin file as if the user had loaded it before.
            settings = os.path.join(self.tmp, "config", "Veltrano")
            os.makedirs(settings)
            with open(os.path.join(settings, "registry.ini"), "w", encoding="utf-8") as f:
                f.write('[Software\\Veltrano\\General]\n"Skin"="%s"\n' % os.path.abspath(skin))
        self.xenv = {"DISPLAY": self.xvfb.display, "PATH": os.environ.get("PATH", "")}
        self.window = None
        self.shown_at = None
        self._xclient = None
        self._helpers = []
        self._use_xlib = os.environ.get("BENCH_XDOTOOL") != "1" and xclient.available()
        self.t_spawn = time.monotonic()
        try:
            self.proc = subprocess.Popen([program.path, file_path], env=env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         start_new_session=True)
        except OSError:
            self.xvfb.close()
            shutil.rmtree(self.tmp, ignore_errors=True)
            raise

    # -- life cycle
    def close(self):
        try:
            kill_group(self.proc)
            for proc in self._helpers:
                if proc.poll() is None:
                    proc.kill()
                proc.wait()
            if self._xclient:
                self._xclient.close()
                self._xclient = None
        finally:
            try:
                self.xvfb.close()
            finally:
                shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def alive(self):
        return self.proc.poll() is None

    def _check_alive(self):
        if not self.alive():
            raise BenchError("%s exited with status %s" % (self.program.name, self.proc.returncode))

    # -- X
    def _x(self):
        """The persistent X connection, opened on first use (None: fall back
        to spawning xdotool)."""
        if self._xclient is None and self._use_xlib:
            try:
                self._xclient = xclient.XClient(self.xvfb.display)
            except OSError as e:
                log("  no Xlib connection (%s): using xdotool" % e)
                self._use_xlib = False
        return self._xclient

    def xdotool(self, *args, timeout=10):
        return subprocess.run(["xdotool", *args], env=self.xenv, capture_output=True,
                              text=True, timeout=timeout)

    def _find_window(self):
        x = self._x()
        if x:
            window = x.find_viewable(self.title)
            return window
        pattern = "^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", self.title) + "$"
        out = self.xdotool("search", "--onlyvisible", "--name", pattern)
        if out.returncode == 0 and out.stdout.strip():
            return int(out.stdout.split()[0])
        return None

    def wait_window(self, timeout=60):
        """Poll until a viewable window carries the expected title; returns the
        seconds since spawn."""
        deadline = self.t_spawn + timeout
        while True:
            window = self._find_window()
            now = time.monotonic()
            if window:
                self.window = window
                self.shown_at = now - self.t_spawn
                return self.shown_at
            self._check_alive()
            if now > deadline:
                raise Timeout("no window titled %r after %.0f s" % (self.title, timeout))
            time.sleep(POLL)

    def focus(self):
        # No window manager runs on the private display: give the window the
        # keyboard focus directly so XTEST key events reach it.
        x = self._x()
        if x:
            x.focus(self.window)
        else:
            self.xdotool("windowfocus", "--sync", str(self.window), timeout=5)

    def key(self, combo):
        """Sends one key combination ("ctrl+End") to the focused window;
        returns the monotonic time just before sending."""
        x = self._x()
        t0 = time.monotonic()
        if x:
            x.key(combo)
            return t0
        self._xdotool_async("key", "--clearmodifiers", combo)
        return t0

    def type_text(self, text):
        """Types text (lower-case letters, digits, spaces) as fast as the X
        server takes it; returns the time just before the first key."""
        x = self._x()
        t0 = time.monotonic()
        if x:
            x.type_text(text)
            return t0
        self._xdotool_async("type", "--delay", "0", text)
        return t0

    def _xdotool_async(self, *args):
        # Not waited for: the CPU watch must start while the keys arrive.
        # The clock then includes xdotool's own start-up (see README).
        for proc in self._helpers:
            proc.wait()
        self._helpers = [subprocess.Popen(["xdotool", *args], env=self.xenv,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]

    # -- /proc
    def cpu_ticks(self):
        try:
            with open("/proc/%d/stat" % self.proc.pid) as f:
                fields = f.read().rpartition(")")[2].split()
        except FileNotFoundError:
            self._check_alive()
            raise
        # fields[0] is field 3 (state): utime is field 14, stime field 15
        return int(fields[11]) + int(fields[12])

    def cpu_seconds(self):
        return self.cpu_ticks() / CLK_TCK

    def status(self, key):
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1]) * 1024
        raise BenchError("no %s in /proc status" % key)

    def peak_memory(self):
        return self.status("VmHWM")

    def wait_idle(self, since, timeout=120, quiet=QUIET, done=None):
        """Waits until the CPU time has not grown for `quiet` seconds (and,
        if given, done() has returned true).  Returns the monotonic time of
        the last growth seen (or `since` if none).  Raises Timeout if that has
        not happened `timeout` seconds after `since`."""
        last = self.cpu_ticks()
        last_change = since
        deadline = since + timeout
        finished = done is None
        while True:
            time.sleep(CPU_POLL)
            now = time.monotonic()
            ticks = self.cpu_ticks()
            if not finished:
                finished = done()
            if ticks != last:
                last = ticks
                last_change = now
            elif finished and now - max(last_change, since) >= quiet:
                return last_change
            if now > deadline:
                raise Timeout("still busy %.0f s after start" % timeout)

    def open_until_idle(self, timeout=180, measured=False):
        """Window shown, then CPU quiet; returns seconds from spawn to the last
        CPU activity (never less than the window being shown).  Unless the
        open is what is being measured, running out of time is an error of
        the set-up, not a figure."""
        try:
            self.wait_window(timeout)
            remaining = max(1.0, timeout - (time.monotonic() - self.t_spawn))
            last = self.wait_idle(self.t_spawn + self.shown_at, timeout=remaining)
        except Timeout as e:
            if measured:
                raise
            raise BenchError("opening %s: %s" % (os.path.basename(self.file_path), e))
        return max(last - self.t_spawn, self.shown_at)


# ---------------------------------------------------------------- reporting

def common_args(description, default_runs=3):
    p = argparse.ArgumentParser(description=description)
    p.add_argument("--runs", type=int, default=default_runs, help="runs per program (median reported)")
    p.add_argument("--only", choices=("veltrano", "qsci-probe"), help="measure one program only")
    return p


def programs(args):
    try:
        check_tools()
        progs = []
        if args.only in (None, "veltrano"):
            progs.append(veltrano())
        if args.only in (None, "qsci-probe"):
            progs.append(qsci_probe())
    except (BenchError, subprocess.CalledProcessError) as e:
        log("cannot run:", e)
        sys.exit(1)
    return progs


def median(values):
    return statistics.median(values) if values else None


def fmt_s(value):
    if value is None:
        return "n/a"
    if isinstance(value, str):
        return value
    if value < 1:
        return "%.3f s" % value
    return "%.2f s" % value if value < 100 else "%.0f s" % value


def fmt_mb(nbytes):
    return "%.0f MB" % (nbytes / MB)


def verdict(value, limit, unit="s"):
    """'met' or 'MISSED by ...' for a measure with an upper limit."""
    if value is None:
        return "not measured"
    if value == float("inf"):
        return "MISSED (timed out)"
    if value <= limit:
        return "met"
    over = value - limit
    if unit == "s":
        return "MISSED by %s (%.1fx the limit)" % (fmt_s(over), value / limit)
    if unit == "x":
        return "MISSED: %.2fx (%.1fx the limit)" % (value, value / limit)
    if unit == "%":
        return "MISSED: %.2f %% (%.1fx the limit)" % (value, value / limit)
    return "MISSED by %.2f %s" % (over, unit)


def copy_to_temp(path):
    """The save and typing measures write the file: work on a copy."""
    folder = tempfile.mkdtemp(prefix="veltrano-bench-file-")
    dest = os.path.join(folder, os.path.basename(path))
    shutil.copyfile(path, dest)
    return folder, dest


def run_measure(fn, *args, **kwargs):
    """Runs one measurement; errors are reported as text instead of
    aborting the whole script."""
    try:
        return fn(*args, **kwargs)
    except Timeout as e:
        log("  timeout:", e)
        return e
    except (BenchError, subprocess.SubprocessError, OSError) as e:
        log("  error:", e)
        return e


def measure(progs, runs, fn, stop_after_timeout=True):
    """Runs fn(program) `runs` times per program, programs taking turns so a
    change in machine load hits both alike.  fn returns a dict of figures.
    Returns {program name: {"runs": [dict, ...], "timeout": Timeout or None,
    "error": exception or None}}."""
    results = {p.name: {"runs": [], "timeout": None, "error": None} for p in progs}
    for i in range(runs):
        for prog in progs:
            entry = results[prog.name]
            if entry["timeout"] and stop_after_timeout:
                continue
            log("%s run %d/%d" % (prog.name, i + 1, runs))
            outcome = run_measure(fn, prog)
            if isinstance(outcome, Timeout):
                entry["timeout"] = outcome
            elif isinstance(outcome, Exception):
                entry["error"] = outcome
            else:
                log("  " + "  ".join("%s=%s" % (k, ("%.3f" % v) if isinstance(v, float) else v)
                                     for k, v in outcome.items()))
                entry["runs"].append(outcome)
    return results


def med(entry, key, timeout_counts=True):
    """Median of one figure over the runs, a timed-out run counting as
    infinite; None if nothing was measured."""
    values = [r[key] for r in entry["runs"] if r.get(key) is not None]
    if timeout_counts and entry["timeout"] is not None:
        values.append(float("inf"))
    return median(values)


def figure(entry, key, timeout_text=None):
    """Text for a program's figure: the median, "> N s" after a timeout, or
    the error."""
    value = med(entry, key)
    if value == float("inf"):
        return timeout_text or "timeout"
    if value is None:
        return "failed (%s)" % (entry["error"] or "no result")
    return fmt_s(value)
