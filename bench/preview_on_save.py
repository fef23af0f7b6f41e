#!/usr/bin/env python3
"""The preview that follows a save: `build/bin/preview_run` (preview_run.cpp) under a private
Xvfb shows a page of about 117 KB in the in-place preview (F10), scrolls it down 5,000 px, then
edits and saves it (what Ctrl+S runs) 5 times with the browser page behind the editor page and 5
times with it in front; from each save until the browser page shows the saved text (its new
title) and until it is scrolled back where it was.  The target is judged on the slowest
"scrolled back" median."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 0.300
HAND = re.compile(r"preview_reload_by_hand shown median ([\d.]+) ms")
ROW = re.compile(r"preview_after_save_(\w+) shown median ([\d.]+) ms, slowest ([\d.]+) ms; "
                 r"scrolled back median ([\d.]+) ms, slowest ([\d.]+) ms")


def main():
    parser = b.common_args(__doc__)
    args = parser.parse_args()
    runner = os.path.join(os.path.dirname(b.VELTRANO), "preview_run")
    figures = {}
    by_hand = []
    for i in range(args.runs):
        b.log("preview_run run %d/%d" % (i + 1, args.runs))
        # Its settings and files (test mode: under HOME) in a folder of its own.
        home = tempfile.mkdtemp(prefix="veltrano-bench-home-")
        try:
            with b.Xvfb() as x:
                env = dict(os.environ, DISPLAY=x.display, HOME=home)
                env.pop("QT_QPA_PLATFORM", None)
                out = subprocess.run([runner, "5"], env=env, capture_output=True, text=True, timeout=300)
        finally:
            shutil.rmtree(home, ignore_errors=True)
        rows = ROW.findall(out.stdout)
        by_hand.extend(float(v) / 1000 for v in HAND.findall(out.stdout))
        if out.returncode != 0 or not rows:
            print("preview_on_save  failed (preview_run exit %d)" % out.returncode, flush=True)
            return
        for mode, shown, _, scrolled, _ in rows:
            figures.setdefault(mode, {"shown": [], "scrolled": []})
            figures[mode]["shown"].append(float(shown) / 1000)
            figures[mode]["scrolled"].append(float(scrolled) / 1000)
            b.log("  %s shown %s ms, scrolled back %s ms" % (mode, shown, scrolled))
    parts = ["preview_on_save_117K"]
    worst = 0
    for mode, f in figures.items():
        shown, scrolled = b.median(f["shown"]), b.median(f["scrolled"])
        worst = max(worst, scrolled)
        parts.append("%s shown %s scrolled back %s" % (mode, b.fmt_s(shown), b.fmt_s(scrolled)))
    if by_hand:
        parts.append("reload by hand %s" % b.fmt_s(b.median(by_hand)))
    parts.append("[target <= %s after the save: %s]" % (b.fmt_s(TARGET), b.verdict(worst, TARGET)))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
