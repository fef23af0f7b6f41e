#!/usr/bin/env python3
"""Start-up: from spawning the editor with small.php until a viewable window
with the expected title exists on the X display."""

import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 0.4


def main():
    args = b.common_args(__doc__).parse_args()
    progs = b.programs(args)
    path = b.data_file("small.php")

    def once(prog):
        with b.Running(prog, path) as r:
            return {"shown": r.wait_window(timeout=30)}

    res = b.measure(progs, args.runs, once)
    parts = ["startup_small"]
    for p in progs:
        parts.append("%s %s" % (p.name, b.figure(res[p.name], "shown", "> 30 s")))
    if "veltrano" in res:
        parts.append("[target < %s: %s]" % (b.fmt_s(TARGET), b.verdict(b.med(res["veltrano"], "shown"), TARGET)))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
