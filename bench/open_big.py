#!/usr/bin/env python3
"""Open the 100 MB page until idle and usable: from spawn until the window is
shown and the process's CPU time has stopped growing for 300 ms (the figure is
the time of the last CPU activity, the 300 ms of quiet not included).  Also
the peak memory (VmHWM) against the file size."""

import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

PEAK_LIMIT = 2.6
# One-line minified scripts (gen_minified.py): the time until idle has its own limit, and the
# peak of so small a file is the program's own memory, so it is shown but not judged.
TIME_LIMITS = {"oneline_1M.js": 0.15, "oneline_5M.js": 0.5}


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--file", default="mixed_100M.php")
    args = parser.parse_args()
    progs = b.programs(args)
    path = b.data_file(args.file)
    size = os.path.getsize(path)

    def once(prog):
        with b.Running(prog, path) as r:
            idle = r.open_until_idle(timeout=180, measured=True)
            return {"idle": idle, "shown": r.shown_at, "cpu": r.cpu_seconds(), "peak": r.peak_memory()}

    res = b.measure(progs, args.runs, once)
    label = "open_" + args.file.replace("mixed_", "").replace(".php", "").replace(".js", "")
    parts = [label]
    for p in progs:
        parts.append("%s %s" % (p.name, b.figure(res[p.name], "idle", "> 180 s")))
    for p in progs:
        peak = b.med(res[p.name], "peak", False)
        if peak is not None:
            parts.append("peak %s %s %.1fx" % (p.name, b.fmt_mb(peak), peak / size))
    targets = []
    v = res.get("veltrano")
    q = res.get("qsci-probe")
    if v and q and b.med(v, "idle") is not None and b.med(q, "idle") is not None:
        targets.append("time <= qsci-probe: %s" % b.verdict(b.med(v, "idle"), b.med(q, "idle")))
    if v and args.file in TIME_LIMITS and b.med(v, "idle") is not None:
        targets.append("time <= %s: %s" % (b.fmt_s(TIME_LIMITS[args.file]),
                                           b.verdict(b.med(v, "idle"), TIME_LIMITS[args.file])))
    elif v and b.med(v, "peak", False) is not None:
        targets.append("peak <= %.1fx: %s" % (PEAK_LIMIT, b.verdict(b.med(v, "peak", False) / size, PEAK_LIMIT, "x")))
    if v and b.med(v, "shown", False) is not None:
        parts.append("(veltrano window shown at %s)" % b.fmt_s(b.med(v, "shown", False)))
    if targets:
        parts.append("[" + "; ".join(targets) + "]")
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
