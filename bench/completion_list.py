#!/usr/bin/env python3
"""The function list in PHP code at the end of the 50 MB page (a copy that ends in "<?php"):
open + idle, Ctrl+End + idle, then Ctrl+Space (the first opening reads the data files), the
keys "s", "t", "r" that filter it, Escape, and Ctrl+Space again; each from the key until the
CPU has been quiet for 300 ms.  The last figure of a step is the slowest key of it."""

import os
import shutil
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 0.030


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--file", default="mixed_50M.php")
    args = parser.parse_args()
    progs = [p for p in b.programs(args) if p.name == "veltrano"]
    source = b.data_file(args.file)

    def once(prog):
        folder, path = b.copy_to_temp(source)
        try:
            with open(path, "ab") as f:
                f.write(b"<?php\n")
            with b.Running(prog, path) as r:
                r.open_until_idle(timeout=180)
                r.focus()
                r.wait_idle(r.key("ctrl+End"), timeout=120)
                result = {}
                t0 = r.key("ctrl+space")
                result["open_first"] = r.wait_idle(t0, timeout=10) - t0
                filters = []
                for key in "str":
                    t0 = r.key(key)
                    filters.append(r.wait_idle(t0, timeout=10) - t0)
                result["filter_max"] = max(filters)
                r.wait_idle(r.key("Escape"), timeout=10)
                t0 = r.key("ctrl+space")
                result["open_again"] = r.wait_idle(t0, timeout=10) - t0
                return result
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    res = b.measure(progs, args.runs, once)
    entry = res["veltrano"]
    parts = ["completion_list_50M"]
    for key in ("open_first", "filter_max", "open_again"):
        parts.append("%s %s" % (key, b.figure(entry, key, "> 10 s")))
    worst = max(b.med(entry, k) for k in ("open_first", "filter_max", "open_again"))
    parts.append("[target < %s after a key: %s]" % (b.fmt_s(TARGET), b.verdict(worst, TARGET)))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
