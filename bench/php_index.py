#!/usr/bin/env python3
"""The PHP project index on WordPress, on two cores (taskset -c 0,1): `build/bin/php_index_run`
(`php_index_run.cpp`, in process) opens the project as the editor does for a document in it and
waits until every file is indexed.  cold: an empty cache folder, every file read by the engines
(as many side by side as the process has cores) and the cache written; its peer is PHP's
tokenizer alone (`PhpToken::tokenize` over the same files in one command-line PHP, nothing
done with the tokens).  warm: a new process over the cache the cold run left, until the index
answers and every file is known unchanged; its peer is reading the cache file's bytes.  memory:
the heap the index holds once ready, beside the size of the PHP sources it indexes."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

COLD, WARM, MEMORY = 5.0, 0.3, 100.0
WORDPRESS = os.path.join(os.environ.get("REALFILES", "/tmp/veltrano-real"), "x/wordpress/usr/share/wordpress")
CORES = ["taskset", "-c", "0,1"]
TOKENIZE = r"""
$n = 0;
foreach (explode("\n", trim(file_get_contents('php://stdin'))) as $f) {
    $code = @file_get_contents($f);
    if ($code !== false)
        $n += count(PhpToken::tokenize($code));
}
echo $n, "\n";
"""


def php_files(root):
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in (".git", ".svn", ".hg", "node_modules")]
        for name in files:
            path = os.path.join(folder, name)
            if name.lower().endswith((".php", ".inc", ".phtml")) and os.path.isfile(path):
                found.append(path)
    return found


def run_index(tool, root, cache):
    env = dict(os.environ, XDG_CACHE_HOME=cache)
    out = subprocess.run(CORES + [tool, root], env=env, capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        raise SystemExit("php_index_run failed: " + out.stderr.strip())
    return dict(kv.split("=", 1) for kv in out.stdout.split())


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--wordpress", default=WORDPRESS,
                        help="WordPress's folder (../shared/tools/realfiles unpacks it)")
    args = parser.parse_args()
    tool = os.path.join(os.path.dirname(b.VELTRANO), "php_index_run")
    if not os.access(tool, os.X_OK):
        raise SystemExit("cannot run: %s is missing: build it with cmake --build build" % tool)
    if not os.path.isfile(os.path.join(args.wordpress, "wp-config.php")):
        raise SystemExit("%s is missing: run ../shared/tools/realfiles" % args.wordpress)
    files = php_files(args.wordpress)
    sources = sum(os.path.getsize(f) for f in files) / b.MB
    listing = "\n".join(files).encode()
    cold, warm, tokenize, cache_read, heap, last = [], [], [], [], [], None
    for _ in range(args.runs):
        cache = tempfile.mkdtemp(prefix="veltrano-bench-cache-")
        try:
            first = run_index(tool, args.wordpress, cache)
            again = run_index(tool, args.wordpress, cache)
            if int(again["files_read"]) != 0:
                raise SystemExit("the warm start read %s files again" % again["files_read"])
            t0 = time.perf_counter()
            subprocess.run(CORES + ["php", "-r", TOKENIZE], input=listing, stdout=subprocess.DEVNULL, check=True)
            tokenize.append(time.perf_counter() - t0)
            cache_file = os.path.join(cache, "Veltrano", "phpindex")
            t0 = time.perf_counter()
            for name in os.listdir(cache_file):
                with open(os.path.join(cache_file, name), "rb") as f:
                    f.read()
            cache_read.append(time.perf_counter() - t0)
        finally:
            shutil.rmtree(cache, ignore_errors=True)
        cold.append(float(first["ready_s"]))
        warm.append(float(again["ready_s"]))
        heap.append(max(float(first["heap_mb"]), float(again["heap_mb"])))
        last = dict(first, **{k: v for k, v in again.items() if k.endswith("_ms") or k.startswith("references")})
        b.log("cold %.3f s  warm %.3f s  tokenizer %.3f s  cache read %.4f s  heap %.1f/%.1f MB" % (
            cold[-1], warm[-1], tokenize[-1], cache_read[-1], float(first["heap_mb"]), float(again["heap_mb"])))
    c, w, m = b.median(cold), b.median(warm), b.median(heap)
    print("php_index_wordpress  cold %s  tokenizer alone %s  warm %s  cache read %s  memory %.1f MB  sources %.1f MB"
          "  (%s files, %s declarations, %s engines, cache %s MB, 2 cores; queries once ready: first %s ms, a name %s ms,"
          " a class's members %s ms, every name %s ms; Find References %s s, %s uses)"
          "  [cold <= %.0f s: %s; warm <= %.1f s: %s; memory <= %.0f MB: %s]" % (
              b.fmt_s(c), b.fmt_s(b.median(tokenize)), b.fmt_s(w), b.fmt_s(b.median(cache_read)), m, sources,
              last["files"], last["declarations"], last["engines"], last["cache_mb"], last["first_find_ms"],
              last["find_ms"], last["members_ms"], last["names_ms"], last["references_s"], last["references"],
              COLD, b.verdict(c, COLD), WARM, b.verdict(w, WARM), MEMORY, b.verdict(m, MEMORY, unit="MB")),
          flush=True)


if __name__ == "__main__":
    main()
