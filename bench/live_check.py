#!/usr/bin/env python3
"""The check while typing, in process (build/bin/live_check_run, bench/live_check_run.cpp,
offscreen): on the 5,000-line script, from the pause until the error of a typed "(" is shown and
painted (and until it is gone after Backspace), beside `php -l` on the same script with its error;
then 200 characters typed at the end of mixed_50M.php with the check on against off (the document is
above the size the check takes, so the pause only measures it), and what the pause itself costs
beyond its 300 ms."""

import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

SHOWN_TARGET = 0.150
RUN = os.path.join(b.REPO, "build", "bin", "live_check_run")


def main():
    args = b.common_args(__doc__, default_runs=9).parse_args()
    if not os.path.exists(RUN):
        b.log("cannot run: %s is missing (cmake --build build --target live_check_run)" % RUN)
        sys.exit(1)
    b.data_file("script_clean.php")
    b.data_file("script_error.php")
    b.data_file("mixed_50M.php")
    data = os.path.dirname(b.data_file("mixed_50M.php"))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([RUN, data, str(args.runs)], env=env, check=True, capture_output=True, text=True,
                         timeout=600).stdout
    f = {k: float(v) / 1000 for k, v in re.findall(r"^(\w+) (-?[\d.]+) ms", out, re.M)}
    b.log("live_check:", " ".join("%s %.1f ms" % (k, v * 1000) for k, v in f.items()))
    print("live_check_5000  errors shown after the pause %s  cleared %s  php -l %s  [target <= %s: %s]" % (
        b.fmt_s(f["errors_shown_5000"]), b.fmt_s(f["cleared_5000"]), b.fmt_s(f["php_l_5000"]),
        b.fmt_s(SHOWN_TARGET), b.verdict(f["errors_shown_5000"], SHOWN_TARGET)), flush=True)
    ratio = f["typing_50M_on"] / f["typing_50M_off"]
    print("live_check_typing_50M  200 keys check on %s  off %s  %.2fx  pause beyond 300 ms on %s  off %s"
          "  [on <= off: %s]" % (
              b.fmt_s(f["typing_50M_on"]), b.fmt_s(f["typing_50M_off"]), ratio, b.fmt_s(max(0, f["pause_50M_on"])),
              b.fmt_s(max(0, f["pause_50M_off"])), "ok" if ratio <= 1.1 else "FAIL"), flush=True)


if __name__ == "__main__":
    main()
