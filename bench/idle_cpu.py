#!/usr/bin/env python3
"""Idle CPU: after open + idle, the process's CPU time over 10 s of wall time,
as percent of one core, and how often it woke up in that time (context
switches per second, all threads).  Default: the 100 MB page open, the window
never focused.  --at-end: the window focused and the caret at the end (Ctrl+End,
idle), so that the caret blinks and everything that follows the caret is set
up, as when the user has stopped typing."""

import glob
import sys
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 0.5
TARGET_AT_END = 0.2   # the bare window's figure on the machines measured
SPAN = 10.0


def task_figures(pid):
    """(CPU nanoseconds, context switches) summed over the process's threads:
    /proc/PID/task/*/schedstat counts CPU time in ns (stat's utime+stime in 10 ms
    ticks is too coarse for a figure of 0.2 %); a thread's voluntary and
    involuntary switches together are its wake-ups."""
    ns = switches = 0
    for task in glob.glob("/proc/%d/task/*" % pid):
        try:
            with open(task + "/schedstat") as f:
                ns += int(f.read().split()[0])
            with open(task + "/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        switches += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass   # a thread that ended meanwhile
    return ns, switches


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--file", default=None, help="default mixed_100M.php; mixed_50M.php with --at-end")
    parser.add_argument("--at-end", action="store_true",
                        help="focus the window and put the caret at the end before sampling")
    parser.add_argument("--span", type=float, default=SPAN, help="seconds sampled")
    args = parser.parse_args()
    name = args.file or ("mixed_50M.php" if args.at_end else "mixed_100M.php")
    progs = b.programs(args)
    path = b.data_file(name)

    def once(prog):
        with b.Running(prog, path) as r:
            r.open_until_idle(timeout=180)
            if args.at_end:
                r.focus()
                r.wait_idle(r.key("ctrl+End"), timeout=120)
            pid = r.proc.pid
            t0, (ns0, w0) = time.monotonic(), task_figures(pid)
            time.sleep(args.span)
            t1, (ns1, w1) = time.monotonic(), task_figures(pid)
            r._check_alive()
            return {"percent": 100.0 * (ns1 - ns0) / 1e9 / (t1 - t0), "wakeups": (w1 - w0) / (t1 - t0)}

    res = b.measure(progs, args.runs, once)
    label = "idle_cpu_" + name.replace("mixed_", "").replace(".php", "") + ("_focused_end" if args.at_end else "")
    parts = [label]
    for p in progs:
        value = b.med(res[p.name], "percent")
        wakeups = b.med(res[p.name], "wakeups")
        parts.append("%s %s" % (p.name, "%.3f %% (%.1f wake-ups/s)" % (value, wakeups) if value is not None else "failed"))
    if "veltrano" in res:
        target = TARGET_AT_END if args.at_end else TARGET
        parts.append("[target <= %.1f %%: %s]" % (target, b.verdict(b.med(res["veltrano"], "percent"), target, "%")))
        # The absolute figure moves with the machine (the bare window's own figure is the floor):
        # the same comparison against the bare window measured in the same run.
        q = b.med(res["qsci-probe"], "percent") if "qsci-probe" in res else None
        if args.at_end and q and b.med(res["veltrano"], "percent") is not None:
            parts.append("[<= qsci-probe in the same run: %s]"
                         % b.verdict(b.med(res["veltrano"], "percent") / q, 1.0, "x"))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
