#!/usr/bin/env python3
"""Tidy on the 1 MB page: open mixed_1M.php + idle, Ctrl+T, then "Parse as
XHTML" in the options window (reached with the keyboard); timed from the key
that presses the button until the result window is shown and the CPU has been
quiet for 300 ms.  The peer is the binding alone (build/bin/tidy_run,
bench/tidy_run.cpp: the same Tidy run in one process, without the helper
process and the windows that show its result), run in turns with the editor;
the tidy command (`tidy -asxhtml` on the same file, output and messages thrown
away) runs in the same turns for information.  A second line sets the binding
against the command: the binding parses its own output again, as every run
ends with, so it stays above the command."""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

LIMIT = 1.2          # at most this many times the binding's wall time
OPTIONS = "Tidy Options"
RESULT = "HTML TIDY Result"
# Focus starts on the first check box; the XHTML button is 13 Tab stops further
# (twelve check boxes, then "Parse as HTML").
TABS_TO_XHTML = 13


def wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            raise b.Timeout("no %s after %.0f s" % (what, timeout))
        time.sleep(0.005)


def tree_cpu_ticks(root):
    """CPU ticks of root and of every process below it."""
    parents, ticks = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rpartition(")")[2].split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
        ticks[int(entry)] = int(fields[11]) + int(fields[12])
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        total += ticks.get(pid, 0)
        todo.extend(child for child, parent in parents.items() if parent == pid)
    return total


def wait_tree_quiet(root, quiet, timeout):
    deadline = time.monotonic() + timeout
    last, since = tree_cpu_ticks(root), time.monotonic()
    while time.monotonic() - since < quiet:
        if time.monotonic() > deadline:
            raise b.Timeout("the editor's processes were not quiet after %.0f s" % timeout)
        time.sleep(0.05)
        now = tree_cpu_ticks(root)
        if now != last:
            last, since = now, time.monotonic()


def editor_run(prog, path):
    with b.Running(prog, path) as r:
        r.open_until_idle(timeout=120)
        x = r._x()
        if x is None:
            raise b.BenchError("needs libX11 and libXtst (no xdotool fallback for this measure)")
        r.focus()
        r.wait_idle(r.key("ctrl+t"), timeout=30, done=lambda: x.find_viewable(OPTIONS) is not None)
        x.focus(x.find_viewable(OPTIONS))
        for _ in range(TABS_TO_XHTML):
            r.key("Tab")
        # At rest first: the editor reads the document's PHP project in background engine
        # processes from a second after the open, and checks its PHP after each pause; Tidy is
        # timed alone, once the editor and every process it started have been quiet for 1.5 s.
        wait_tree_quiet(r.proc.pid, quiet=1.5, timeout=60)
        cpu0 = r.cpu_seconds()
        t0 = r.key("space")
        last = r.wait_idle(t0, timeout=120,
                           done=lambda: x.find_viewable(RESULT) is not None and x.find_viewable(OPTIONS) is None)
        return {"tidy": last - t0, "cpu": r.cpu_seconds() - cpu0}


def command_run(path):
    t0 = time.monotonic()
    subprocess.run(["tidy", "-asxhtml", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - t0


TIDY_RUN = os.path.join(b.REPO, "build", "bin", "tidy_run")


def binding_run(path):
    """The binding alone (bench/tidy_run.cpp): parse, clean, serialise, report filter."""
    out = subprocess.run([TIDY_RUN, path, "1"], capture_output=True, text=True, check=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    return float(out.split()[0])


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--file", default="mixed_1M.php")
    args = parser.parse_args()
    if subprocess.run(["sh", "-c", "command -v tidy"], stdout=subprocess.DEVNULL).returncode != 0:
        b.log("cannot run: the tidy command is missing (apt-get install tidy)")
        sys.exit(1)
    if not os.path.exists(TIDY_RUN):
        b.log("cannot run: %s is missing (ninja -C build tidy_run)" % TIDY_RUN)
        sys.exit(1)
    prog = b.programs(argparse_only_veltrano(args))[0]
    path = b.data_file(args.file)

    ours, binding, command, cpu = [], [], [], []
    for i in range(args.runs):
        b.log("veltrano run %d/%d" % (i + 1, args.runs))
        outcome = b.run_measure(editor_run, prog, path)
        if isinstance(outcome, Exception):
            ours.append(float("inf") if isinstance(outcome, b.Timeout) else None)
        else:
            b.log("  tidy=%.3f cpu=%.3f" % (outcome["tidy"], outcome["cpu"]))
            ours.append(outcome["tidy"])
            cpu.append(outcome["cpu"])
        binding.append(binding_run(path))
        command.append(command_run(path))
        b.log("  binding=%.3f tidy command=%.3f" % (binding[-1], command[-1]))

    measured = [v for v in ours if v is not None]
    mine = b.median(measured)
    peer = b.median(binding)
    parts = ["tidy_1M", "veltrano %s" % (b.fmt_s(mine) if measured else "failed"),
             "binding alone %s" % b.fmt_s(peer)]
    info = ["tidy -asxhtml %s" % b.fmt_s(b.median(command))]
    if cpu:
        info.append("veltrano CPU %s" % b.fmt_s(b.median(cpu)))
    parts.append("(%s)" % "; ".join(info))
    if measured and peer:
        ratio = mine / peer
        parts.append("ratio %.2fx" % ratio)
        parts.append("[<= %.1fx the binding: %s]" % (LIMIT, b.verdict(ratio, LIMIT, unit="x")))
    print("  ".join(parts), flush=True)

    # The binding against the tidy command, for information (more turns: both are quick).
    runs, peers = list(binding), list(command)
    while len(runs) < 5:
        runs.append(binding_run(path))
        peers.append(command_run(path))
    print("  ".join(["tidy_1M_binding", "veltrano %s" % b.fmt_s(b.median(runs)),
                     "tidy -asxhtml %s" % b.fmt_s(b.median(peers)),
                     "ratio %.2fx (information)" % (b.median(runs) / b.median(peers))]), flush=True)


def argparse_only_veltrano(args):
    args.only = "veltrano"   # the bare QScintilla window has no Tidy
    return args


if __name__ == "__main__":
    main()
