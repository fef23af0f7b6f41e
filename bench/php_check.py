#!/usr/bin/env python3
"""PHP check: the editor's check of a 5,000-line script against `php -l` on the same file.

The check is timed the way the editor's bridge runs "Check PHP Syntax": the engine process
veltrano-php (started beforehand, as the editor keeps one waiting) gets a lint request with the
script's text on its standard input, compiles it without running it, as `php -l` does, and the
clock stops when the whole result has been read. A cold figure (the engine started inside the
clock, as the first check of a session pays it) is shown beside it. `build/bin/php_lint_all`
compares the verdicts and times with `php -l` over whole projects."""

import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 1.0   # check <= php -l
LIMIT = "30"


def engine_path():
    return os.path.join(os.path.dirname(b.VELTRANO), "veltrano-php")


def request(name, source):
    return b"\0".join([b"lint", LIMIT.encode(), b"", name.encode()]) + b"\0" + source


def check(engine, name, source, cold):
    """One check: hand the text to the engine, read the result."""
    proc = None
    if not cold:
        proc = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        time.sleep(0.3)   # the editor starts the next engine right after a run
    t0 = time.perf_counter()
    if cold:
        proc = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
    out, _ = proc.communicate(request(name, source))
    elapsed = time.perf_counter() - t0
    return elapsed, out


def lint(path):
    t0 = time.perf_counter()
    subprocess.run(["php", "-l", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t0


def main():
    args = b.common_args(__doc__, default_runs=15).parse_args()
    engine = engine_path()
    if not os.access(engine, os.X_OK):
        b.log("cannot run:", engine, "is missing: build it with cmake --build build")
        sys.exit(1)
    if not shutil.which("php"):
        b.log("cannot run: php (package php8.2-cli) is missing")
        sys.exit(1)
    parts = []
    for name, marker in (("script_clean.php", None), ("script_error.php", b"<b>Parse error</b>")):
        path = b.data_file(name)
        with open(path, "rb") as f:
            source = f.read()
        warm, cold, lints = [], [], []
        for _ in range(args.runs):
            lints.append(lint(path))
            t, out = check(engine, path, source, cold=False)
            if marker is not None and marker not in out or marker is None and b"<br />" in out:
                b.log("unexpected result for", name, out[:200])
                sys.exit(1)
            warm.append(t)
            cold.append(check(engine, path, source, cold=True)[0])
            b.log(name, "check %.4f s  cold %.4f s  php -l %.4f s" % (warm[-1], cold[-1], lints[-1]))
        w, c, l = b.median(warm), b.median(cold), b.median(lints)
        ratio = w / l
        parts.append("%s check %s (cold %s)  php -l %s  %.2fx [<= %.1fx: %s]" % (
            name.replace("script_", "").replace(".php", ""), b.fmt_s(w), b.fmt_s(c), b.fmt_s(l),
            ratio, TARGET, b.verdict(ratio, TARGET, unit="x")))
    print("php_check_5000  " + "  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
