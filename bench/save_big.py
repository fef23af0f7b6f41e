#!/usr/bin/env python3
"""Save the 100 MB page: after open + idle, one character is typed at the top
(the editor's Save command does nothing on an unmodified document) and the
editor is idle again; then Ctrl+S, timed until the file's mtime (or inode, as
the save may replace the file) has changed and the CPU is quiet for 300 ms.
Compared with Python writing the same bytes: write+close, and write+fsync+close.
Works on a copy of the data file in a temp folder."""

import os
import shutil
import sys
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

LIMIT = 1.2
MARK = " "


def stat_key(path):
    try:
        st = os.stat(path)
    except FileNotFoundError:
        return None
    return (st.st_mtime_ns, st.st_ino, st.st_size)


def plain_write(folder, data, sync, n):
    """Writes data into a new file.  The files are only deleted at the end of
    the run: a file written right after deleting one of the same size reuses
    its just-freed page cache and takes a tenth of the time (17 ms instead of
    0.2 s for 100 MB on the benchmark machine), while the editor's save, which
    replaces the file only after writing, always gets fresh pages."""
    path = os.path.join(folder, "plain-write-%d.tmp" % n)
    os.sync()
    t0 = time.monotonic()
    with open(path, "wb") as f:
        f.write(data)
        if sync:
            f.flush()
            os.fsync(f.fileno())
    return time.monotonic() - t0


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--file", default="mixed_100M.php")
    args = parser.parse_args()
    progs = b.programs(args)
    source = b.data_file(args.file)
    size = os.path.getsize(source)

    def once(prog):
        folder, path = b.copy_to_temp(source)
        try:
            with b.Running(prog, path) as r:
                r.open_until_idle(timeout=180)
                r.focus()
                r.wait_idle(r.type_text(MARK), timeout=60)
                # Start every timed write with no dirty pages left by the
                # copy or by an earlier run, or their write-back is billed here.
                os.sync()
                before = stat_key(path)
                changed = []

                def saved():
                    if not changed and stat_key(path) not in (before, None):
                        changed.append(time.monotonic())
                    return bool(changed)

                t0 = r.key("ctrl+s")
                last_cpu = r.wait_idle(t0, timeout=120, done=saved)
                elapsed = max(last_cpu, changed[0]) - t0
            with open(path, "rb") as f:
                data = f.read()
            if len(data) != size + len(MARK) or not data.startswith(MARK.encode()):
                raise b.BenchError("saved file has %d bytes, expected %d starting with the typed mark"
                                   % (len(data), size + len(MARK)))
            # Three of each, alternating, so neither kind always comes first.
            plain, synced = [], []
            for i in range(3):
                for sync in ((False, True) if i % 2 == 0 else (True, False)):
                    (synced if sync else plain).append(plain_write(folder, data, sync, len(plain) + len(synced)))
            return {"save": elapsed, "mtime_at": changed[0] - t0,
                    "plain": b.median(plain), "plain_fsync": b.median(synced)}
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    res = b.measure(progs, args.runs, once)
    label = "save_" + args.file.replace("mixed_", "").replace(".php", "")
    parts = [label]
    for p in progs:
        parts.append("%s %s" % (p.name, b.figure(res[p.name], "save", "> 120 s")))
    runs = [r for entry in res.values() for r in entry["runs"]]
    plain = b.median([r["plain"] for r in runs])
    plain_sync = b.median([r["plain_fsync"] for r in runs])
    parts.append("plain write %s  write+fsync %s" % (b.fmt_s(plain), b.fmt_s(plain_sync)))
    v = res.get("veltrano")
    if v and b.med(v, "save") is not None and plain and plain_sync:
        save = b.med(v, "save")
        parts.append("veltrano %.1fx plain, %.1fx fsync'd" % (save / plain, save / plain_sync))
        parts.append("[target <= %.1fx write+fsync: %s]"
                     % (LIMIT, b.verdict(save / plain_sync, LIMIT, "x")))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
