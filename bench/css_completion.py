#!/usr/bin/env python3
"""CSS completion in real WordPress files: a style sheet (wp-admin/css/common.css, 72 KB) and a
page with a <style> element (wp-signup.php), each with an open rule added at its end.  After
open + idle and Ctrl+End + idle: the key "d" (a property's first letter opens the list), "i",
"s", "p" that filter it, Escape, Ctrl+Space, Return (chooses "display") and ":" (opens the
values); each from the key until the CPU has been quiet for 300 ms.  The text is then saved and
must end in "display:"."""

import os
import shutil
import sys
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 0.030
WORDPRESS = os.path.join(os.environ.get("REALFILES", "/tmp/veltrano-real"), "x/wordpress/usr/share/wordpress")
CASES = (("sheet", "wp-admin/css/common.css", b"\nbody {\n\t"),
         ("page", "wp-signup.php", b"\n?>\n<style>\nbody {\n\t"))


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--wordpress", default=WORDPRESS,
                        help="WordPress's folder (../shared/tools/realfiles unpacks it)")
    args = parser.parse_args()
    progs = [p for p in b.programs(args) if p.name == "veltrano"]
    for _, name, _ in CASES:
        if not os.path.isfile(os.path.join(args.wordpress, name)):
            raise SystemExit("%s is missing: run ../shared/tools/realfiles" % os.path.join(args.wordpress, name))

    def timed(r, combo):
        t0 = r.key(combo)
        return r.wait_idle(t0, timeout=10) - t0

    def once(prog):
        result = {}
        for case, name, tail in CASES:
            folder, path = b.copy_to_temp(os.path.join(args.wordpress, name))
            try:
                with open(path, "ab") as f:
                    f.write(tail)
                with b.Running(prog, path) as r:
                    r.open_until_idle(timeout=60)
                    r.focus()
                    r.wait_idle(r.key("ctrl+End"), timeout=30)
                    # The peer: a key that opens nothing, where the list will open.
                    result[case + "_plain_key"] = timed(r, "Escape")
                    result[case + "_letter"] = timed(r, "d")
                    result[case + "_filter"] = max(timed(r, k) for k in "isp")
                    timed(r, "Escape")
                    result[case + "_ctrl_space"] = timed(r, "ctrl+space")
                    timed(r, "Return")
                    result[case + "_colon"] = timed(r, "shift+semicolon")
                    timed(r, "Escape")
                    before = os.stat(path).st_mtime_ns
                    r.key("ctrl+s")
                    deadline = time.monotonic() + 10
                    while os.stat(path).st_mtime_ns == before and time.monotonic() < deadline:
                        time.sleep(0.01)
                    r.wait_idle(time.monotonic(), timeout=10)
                with open(path, "rb") as f:
                    saved = f.read().rstrip(b"\r\n")
                if not saved.endswith(b"display:"):
                    raise b.BenchError("%s: the text ends in %r, not the completed \"display:\"" % (case, saved[-20:]))
            finally:
                shutil.rmtree(folder, ignore_errors=True)
        return result

    res = b.measure(progs, args.runs, once)
    entry = res["veltrano"]
    keys = [c + "_" + k for c, _, _ in CASES for k in ("letter", "filter", "ctrl_space", "colon")]
    parts = ["css_completion"]
    for key in keys + [c + "_plain_key" for c, _, _ in CASES]:
        parts.append("%s %s" % (key, b.figure(entry, key, "> 10 s")))
    meds = [b.med(entry, k) for k in keys]
    worst = max(m for m in meds if m is not None) if any(m is not None for m in meds) else None
    parts.append("[target < %s after a key: %s]" % (b.fmt_s(TARGET), b.verdict(worst, TARGET) if worst is not None
                                                    else "not measured"))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
