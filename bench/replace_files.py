#!/usr/bin/env python3
"""Replace across files: "foo" to "bar" in the 2,000 files (50 MB) of tree_master
with Find/Replace In All Files (every file in the file search list, Replace All),
against `sed -i s/foo/bar/g` over the same files in one process.  Each program
works on its own fresh copy of the tree; the master is never written.  Timed is
the Replace All command itself (the window is built and filled first), inside
replace_files_driver, a small program linked against the built core library
the same way as build/bin/veltrano (made on first use into
$BENCH_DATA/replace-files-build).  The trees written with Ignore Case off must
be byte for byte what sed writes; with Ignore Case on (the window's default),
what a case-insensitive ASCII replacement writes.

--document times Replace All in the editor instead: mixed_10M.php opened, "td"
to "cell" (128,371 matches), the first question answered "Yes to all"."""

import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

LIMIT = 1.5          # times the wall time of sed -i
DOC_LIMIT = 2.0      # seconds for Replace All in the document
FIND, REPLACE = "foo", "bar"
DOC_FIND, DOC_REPLACE = "td", "cell"
BUILD = os.path.join(b.REPO, "build")
DRIVER_SRC = os.path.join(b.HERE, "replace_files_driver.cpp")
DRIVER_DIR = os.path.join(b.DATA, "replace-files-build")
DRIVER = os.path.join(DRIVER_DIR, "replace_files_driver")
# The layer libraries the editor links; the driver is rebuilt when any of them changed.
CORE_LIB = os.path.join(BUILD, "src", "libveltrano_app.a")


def core_libs_mtime():
    libs = glob.glob(os.path.join(BUILD, "src", "libveltrano_*.a"))
    return max(os.path.getmtime(p) for p in libs) if libs else 0


def ninja_commands():
    out = subprocess.run(["ninja", "-C", BUILD, "-t", "commands", "bin/veltrano"], check=True,
                         capture_output=True, text=True).stdout
    compile_cmd = link_cmd = None
    for line in out.splitlines():
        if " -c " in line and line.rstrip().endswith("/src/main.cpp"):
            compile_cmd = line
        elif " -o bin/veltrano " in line:
            link_cmd = line
    if not compile_cmd or not link_cmd:
        raise b.BenchError("cannot find how build/bin/veltrano is compiled and linked")
    return compile_cmd, link_cmd


def build_driver():
    """Compiles and links the driver with the flags and libraries of the
    editor's own executable, taken from the build's ninja file."""
    if not os.path.exists(CORE_LIB):
        raise b.BenchError("%s is missing: build with cmake --build build" % CORE_LIB)
    if os.path.exists(DRIVER) and os.path.getmtime(DRIVER) > max(core_libs_mtime(),
                                                              os.path.getmtime(DRIVER_SRC)):
        return
    os.makedirs(DRIVER_DIR, exist_ok=True)
    compile_cmd, link_cmd = ninja_commands()
    obj = os.path.join(DRIVER_DIR, "replace_files_driver.o")
    args = shlex.split(compile_cmd)
    cc = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-MT", "-MF", "-o"):
            skip = True
            continue
        if a in ("-MD", "-c") or a.endswith("/src/main.cpp"):
            continue
        cc.append(a)
    b.log("building", DRIVER)
    subprocess.run(cc + ["-o", obj, "-c", DRIVER_SRC], cwd=BUILD, check=True)
    link = link_cmd.strip()
    link = re.sub(r"^:\s*&&\s*", "", link)
    link = re.sub(r"\s*&&\s*:\s*$", "", link)
    largs = shlex.split(link)
    largs = [obj if a.endswith("main.cpp.o") else a for a in largs]
    i = largs.index("-o")
    largs[i + 1] = DRIVER
    subprocess.run(largs, cwd=BUILD, check=True)


def driver_env(tmp):
    env = dict(os.environ)
    for name in ("config", "data", "cache"):
        os.makedirs(os.path.join(tmp, name), exist_ok=True)
    runtime = os.path.join(tmp, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env.update(XDG_CONFIG_HOME=os.path.join(tmp, "config"), XDG_DATA_HOME=os.path.join(tmp, "data"),
               XDG_CACHE_HOME=os.path.join(tmp, "cache"), XDG_RUNTIME_DIR=runtime,
               QT_QPA_PLATFORM="offscreen")
    return env


def run_driver(args, tmp):
    t0 = time.monotonic()
    proc = subprocess.run([DRIVER] + args, env=driver_env(tmp), capture_output=True, text=True, timeout=600)
    wall = time.monotonic() - t0
    if proc.returncode != 0:
        raise b.BenchError("driver failed (%d): %s" % (proc.returncode, proc.stderr.strip()[-300:]))
    seconds, said = None, []
    for line in proc.stdout.splitlines():
        if line.startswith("seconds "):
            seconds = float(line.split()[1])
        elif line.startswith("said "):
            said.append(line[5:])
    return seconds, said, wall


def tree_files(root):
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            if name != ".complete":
                files.append(os.path.join(folder, name))
    return sorted(files)


def expected_tree(master, ignore_case):
    pattern = re.compile(FIND.encode(), re.IGNORECASE if ignore_case else 0)
    out = {}
    for path in tree_files(master):
        with open(path, "rb") as f:
            out[os.path.relpath(path, master)] = pattern.sub(REPLACE.encode(), f.read())
    return out


def check_tree(root, expected, who):
    for rel, data in expected.items():
        with open(os.path.join(root, rel), "rb") as f:
            if f.read() != data:
                raise b.BenchError("%s: %s is not what was expected" % (who, rel))


def files_measure(args):
    master = b.data_file("tree_master")
    build_driver()
    expected = {False: expected_tree(master, False), True: expected_tree(master, True)}
    runs = []
    for i in range(args.runs):
        b.log("run %d/%d" % (i + 1, args.runs))
        tmp = tempfile.mkdtemp(prefix="veltrano-bench-replace-")
        try:
            figures = {}
            order = ["sed", "veltrano", "veltrano_ic"]
            if i % 2:
                order.reverse()
            for who in order:
                tree = os.path.join(tmp, who)
                shutil.copytree(master, tree)
                files = tree_files(tree)
                os.sync()   # the copy's write-back is not billed to the command
                if who == "sed":
                    t0 = time.monotonic()
                    subprocess.run(["sed", "-i", "-e", "s/%s/%s/g" % (FIND, REPLACE), "--"] + files, check=True)
                    figures["sed"] = time.monotonic() - t0
                    check_tree(tree, expected[False], "sed")
                else:
                    ignore = who == "veltrano_ic"
                    listing = os.path.join(tmp, who + ".list")
                    with open(listing, "w") as f:
                        f.write("\n".join(files) + "\n")
                    seconds, said, wall = run_driver(["files", listing, FIND, REPLACE, "1" if ignore else "0"],
                                                     os.path.join(tmp, who + "-home"))
                    if said != ["Files have been successfully processed"]:
                        raise b.BenchError("%s said %r" % (who, said))
                    check_tree(tree, expected[ignore], who)
                    figures[who] = seconds
                    figures[who + "_process"] = wall
                shutil.rmtree(tree, ignore_errors=True)
            b.log("  " + "  ".join("%s=%.3f" % kv for kv in figures.items()))
            runs.append(figures)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)

    def med(key):
        return b.median([r[key] for r in runs])

    sed, velt, velt_ic = med("sed"), med("veltrano"), med("veltrano_ic")
    ratio = velt / sed
    print("replace_files_2000  veltrano %s  (ignore case %s; process with start-up %s)  sed -i %s  "
          "veltrano %.2fx sed  [target <= %.1fx sed -i: %s]"
          % (b.fmt_s(velt), b.fmt_s(velt_ic), b.fmt_s(med("veltrano_process")), b.fmt_s(sed), ratio, LIMIT,
             b.verdict(ratio, LIMIT, "x")), flush=True)


def document_measure(args):
    source = b.data_file("mixed_10M.php")
    build_driver()
    with open(source, "rb") as f:
        data = f.read()
    matches = data.count(DOC_FIND.encode())
    expected = data.replace(DOC_FIND.encode(), DOC_REPLACE.encode())
    times, sed_times = [], []
    for i in range(args.runs):
        b.log("run %d/%d" % (i + 1, args.runs))
        tmp = tempfile.mkdtemp(prefix="veltrano-bench-replace-")
        try:
            out = os.path.join(tmp, "out.php")
            seconds, said, _ = run_driver(["document", source, DOC_FIND, DOC_REPLACE, out], os.path.join(tmp, "home"))
            with open(out, "rb") as f:
                written = f.read()
            # The editor ends the last line with a line break when saving.
            if written not in (expected, expected + b"\n") or said:
                raise b.BenchError("document replace wrote %d bytes (expected %d), said %r"
                                   % (len(written), len(expected), said))
            b.log("  replace all %.3f s" % seconds)
            times.append(seconds)
            # The peer: sed over the same text, written to a file as the editor's document is.
            peer_out = os.path.join(tmp, "sed.php")
            t0 = time.monotonic()
            with open(peer_out, "wb") as f:
                subprocess.run(["sed", "-e", "s/%s/%s/g" % (DOC_FIND, DOC_REPLACE), source], stdout=f, check=True)
            sed_times.append(time.monotonic() - t0)
            with open(peer_out, "rb") as f:
                if f.read() != expected:
                    raise b.BenchError("sed wrote another text")
            b.log("  sed %.3f s" % sed_times[-1])
        finally:
            shutil.rmtree(tmp, ignore_errors=True)
    value = b.median(times)
    print("replace_all_10M  veltrano %s (%d matches)  sed %s  [target < %.1f s: %s]"
          % (b.fmt_s(value), matches, b.fmt_s(b.median(sed_times)), DOC_LIMIT, b.verdict(value, DOC_LIMIT)), flush=True)


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--document", action="store_true", help="Replace All in the editor instead")
    args = parser.parse_args()
    try:
        (document_measure if args.document else files_measure)(args)
    except (b.BenchError, subprocess.SubprocessError, OSError) as e:
        print("%s  failed (%s)" % ("replace_all_10M" if args.document else "replace_files_2000", e), flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
