#!/usr/bin/env python3
"""Ctrl+End in the 100 MB page: after open + idle, from the key press until
the CPU has been quiet for 300 ms (figure: time of the last CPU activity)."""

import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 1.0
TIMEOUT = 60


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--file", default="mixed_100M.php")
    args = parser.parse_args()
    progs = b.programs(args)
    path = b.data_file(args.file)

    def once(prog):
        with b.Running(prog, path) as r:
            r.open_until_idle(timeout=180)
            r.focus()
            cpu0 = r.cpu_seconds()
            t0 = r.key("ctrl+End")
            last = r.wait_idle(t0, timeout=TIMEOUT)
            return {"ctrl_end": last - t0, "cpu": r.cpu_seconds() - cpu0}

    res = b.measure(progs, args.runs, once)
    label = "ctrl_end_" + args.file.replace("mixed_", "").replace(".php", "")
    parts = [label]
    for p in progs:
        text = b.figure(res[p.name], "ctrl_end", "> %d s" % TIMEOUT)
        cpu = b.med(res[p.name], "cpu", False)
        if cpu is not None:
            text += " (cpu %s)" % b.fmt_s(cpu)
        parts.append("%s %s" % (p.name, text))
    if "veltrano" in res:
        parts.append("[target <= %s: %s]" % (b.fmt_s(TARGET), b.verdict(b.med(res["veltrano"], "ctrl_end"), TARGET)))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
