#!/usr/bin/env python3
"""Expand Emmet Abbreviation at the end of mixed_10M.php (build/bin/emmet_run, bench/emmet_run.cpp,
offscreen, one fresh process a run): the first expansion, which loads the plugin, the script
engine and the library, and the median of warm ones, in the page's HTML ("ul>li.item*3") and
in a <style> element ("m10"); each from Ctrl+E until the editor has painted."""

import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 0.030
EMMET_RUN = os.path.join(b.REPO, "build", "bin", "emmet_run")
KEYS = ("markup_first", "markup_warm", "stylesheet_first", "stylesheet_warm")
# The peer of each warm expansion: the editor inserting the same text, as a paste does.
PEER_KEYS = ("markup_insert", "stylesheet_insert")


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--file", default="mixed_10M.php")
    args = parser.parse_args()
    if not os.path.exists(EMMET_RUN):
        b.log("cannot run: %s is missing (cmake --build build --target emmet_run)" % EMMET_RUN)
        sys.exit(1)
    source = b.data_file(args.file)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    runs = []
    for _ in range(args.runs):
        out = subprocess.run([EMMET_RUN, source], env=env, check=True, capture_output=True,
                             text=True, timeout=300).stdout
        figures = {k: float(v) / 1000 for k, v in re.findall(r"^(\w+) ([\d.]+) ms", out, re.M)}
        b.log("emmet_expand run:", " ".join("%s %.1f ms" % (k, figures[k] * 1000) for k in KEYS + PEER_KEYS))
        runs.append(figures)
    entry = {"runs": runs, "timeout": None}
    parts = ["emmet_expand_10M"]
    for key in KEYS + PEER_KEYS:
        parts.append("%s %s" % (key, b.figure(entry, key)))
    worst = max(b.med(entry, k) for k in KEYS)
    parts.append("[target <= %s after the key: %s]" % (b.fmt_s(TARGET), b.verdict(worst, TARGET)))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
