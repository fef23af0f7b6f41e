#!/usr/bin/env python3
"""Go to definition and the project's names in completion on WordPress, on two cores (taskset -c
0,1): `build/bin/php_navigation_run` (`php_navigation_run.cpp`, the main window in process,
offscreen) opens `wp-includes/formatting.php` and, once the project is indexed, runs Tools >
"Go to Definition" on every call in it of a function WordPress declares, as PHP's tokenizer lists
them (`tools/check_php_index.php`): each must land on one of the tokenizer's declarations (the
chooser listing them all where there are several) and Back must return.  goto_other_file: the
jumps that open another file, from the command until painted, beside opening that file and
putting the caret on that line by hand; goto_same_file: the jumps inside formatting.php beside
moving the caret to that line.  find_references: Tools > "Find References" on a call of
apply_filters until the window holds every use, beside grep -rnw over the same files.  completion: at the end of the file, Ctrl+Space on "str" (the
first opening merges the project's names), again, and the keys "_", "r", "e" filtering it, each
until painted, with the project's names beside the list without them."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

GOTO, LIST = 0.050, 0.030
WORDPRESS = os.path.join(os.environ.get("REALFILES", "/tmp/veltrano-real"), "x/wordpress/usr/share/wordpress")
CORES = ["taskset", "-c", "0,1"]


def parse(text):
    """The "key=value" words of the output as {key: float}."""
    figures = {}
    for word in text.split():
        key, eq, value = word.partition("=")
        if eq:
            try:
                figures[key] = float(value)
            except ValueError:
                pass
    return figures


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--wordpress", default=WORDPRESS,
                        help="WordPress's folder (../shared/tools/realfiles unpacks it)")
    args = parser.parse_args()
    tool = os.path.join(os.path.dirname(b.VELTRANO), "php_navigation_run")
    if not os.access(tool, os.X_OK):
        raise SystemExit("cannot run: %s is missing: build it with cmake --build build" % tool)
    target = os.path.join(args.wordpress, "wp-includes", "formatting.php")
    if not os.path.isfile(target):
        raise SystemExit("%s is missing: run ../shared/tools/realfiles" % target)
    checker = os.path.join(b.REPO, "tools", "check_php_index.php")
    listing = subprocess.run(["php", checker, args.wordpress, target], capture_output=True, check=True).stdout
    runs = []
    for _ in range(args.runs):
        # Fresh settings and caches for every run, as the other measures have.
        home = tempfile.mkdtemp(prefix="veltrano-bench-home-")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"))
        try:
            out = subprocess.run(CORES + [tool, args.wordpress, target], input=listing, env=env,
                                 capture_output=True, timeout=600)
        finally:
            shutil.rmtree(home, ignore_errors=True)
        text = out.stdout.decode(errors="replace")
        if out.returncode != 0:
            sys.stderr.write(text)
            raise SystemExit("php_navigation_run: calls that did not resolve (above)")
        runs.append(parse(text))

    def med(key):
        return b.median([r[key] for r in runs if key in r])

    def ms(key):
        value = med(key)
        return "n/a" if value is None else "%.1f ms" % value

    other, same = med("goto_other_median_ms") / 1000, med("goto_same_median_ms") / 1000
    print("php_goto_definition  calls %d resolved %d (chooser %d)  other_file median %s max %s  "
          "[peer open_file median %s max %s]  same_file median %s max %s  [peer goto_line median %s max %s]  "
          "[target <= %s (median): %s]" % (
              med("calls_checked"), med("calls_checked") - med("unresolved"), med("with_chooser"),
              ms("goto_other_median_ms"), ms("goto_other_max_ms"), ms("peer_open_median_ms"), ms("peer_open_max_ms"),
              ms("goto_same_median_ms"), ms("goto_same_max_ms"), ms("peer_line_median_ms"), ms("peer_line_max_ms"),
              b.fmt_s(GOTO), b.verdict(max(other, same), GOTO)), flush=True)
    grep = []
    for _ in range(args.runs):
        t0 = time.perf_counter()
        subprocess.run(CORES + ["grep", "-rnw", "--include=*.php", "--include=*.inc", "--include=*.phtml",
                                "apply_filters", args.wordpress], stdout=subprocess.DEVNULL)
        grep.append(time.perf_counter() - t0)
    print("php_find_references  apply_filters: %d uses in %s  [peer grep -rnw over the same files: %s]" % (
        med("references_rows"), ms("references_ms"), "%.1f ms" % (b.median(grep) * 1000)), flush=True)
    keys = ("open_first_ms", "open_median_ms", "filter_max_ms")
    worst = max(med("completion_project_" + k) for k in keys) / 1000
    print("php_completion_project  open_first %s open_again %s filter_max %s  [peer without the project's "
          "names: open_first %s open_again %s filter_max %s]  [target < %s after a key: %s]" % (
              tuple(ms("completion_project_" + k) for k in keys) + tuple(ms("completion_builtin_" + k) for k in keys)
              + (b.fmt_s(LIST), b.verdict(worst, LIST))), flush=True)


if __name__ == "__main__":
    main()
