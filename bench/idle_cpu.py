#!/usr/bin/env python3
"""Idle CPU with the 100 MB page open: after open + idle, the process's CPU
time (utime+stime) over 10 s of wall time, as percent of one core."""

import sys
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 0.5
SPAN = 10.0


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--file", default="mixed_100M.php")
    parser.add_argument("--span", type=float, default=SPAN, help="seconds sampled")
    args = parser.parse_args()
    progs = b.programs(args)
    path = b.data_file(args.file)

    def once(prog):
        with b.Running(prog, path) as r:
            r.open_until_idle(timeout=180)
            t0, c0 = time.monotonic(), r.cpu_ticks()
            time.sleep(args.span)
            t1, c1 = time.monotonic(), r.cpu_ticks()
            return {"percent": 100.0 * (c1 - c0) / b.CLK_TCK / (t1 - t0)}

    res = b.measure(progs, args.runs, once)
    label = "idle_cpu_" + args.file.replace("mixed_", "").replace(".php", "")
    parts = [label]
    for p in progs:
        value = b.med(res[p.name], "percent")
        parts.append("%s %s" % (p.name, "%.2f %%" % value if value is not None else "failed"))
    if "veltrano" in res:
        parts.append("[target < %.1f %%: %s]" % (TARGET, b.verdict(b.med(res["veltrano"], "percent"), TARGET, "%")))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
