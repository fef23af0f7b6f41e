#!/usr/bin/env python3
"""Typing at the end of the 50 MB page: open + idle, Ctrl+End + idle, then 200
characters sent as fast as the X server takes them; timed from the first key
until the CPU has been quiet for 300 ms.  Afterwards Ctrl+S and a check that
the file grew by the 200 characters and ends with them (veltrano adds a final
line break when the text does not end with one, CR LF in a file without breaks).  Works on a copy."""

import os
import shutil
import sys
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

TARGET = 0.4
TARGETS = {"oneline_1M.js": 0.1}   # at the end of a 1 MB line (gen_minified.py)
TIMEOUT = 10.0
TEXT = ("the quick brown fox jumps over the lazy dog " * 5)[:200]


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--file", default="mixed_50M.php")
    parser.add_argument("--timeout", type=float, default=TIMEOUT)
    args = parser.parse_args()
    progs = b.programs(args)
    source = b.data_file(args.file)
    size = os.path.getsize(source)
    assert len(TEXT) == 200

    def once(prog):
        folder, path = b.copy_to_temp(source)
        try:
            with b.Running(prog, path) as r:
                r.open_until_idle(timeout=180)
                r.focus()
                r.wait_idle(r.key("ctrl+End"), timeout=120)
                cpu0 = r.cpu_seconds()
                t0 = r.type_text(TEXT)
                last = r.wait_idle(t0, timeout=args.timeout)
                result = {"typing": last - t0, "cpu": r.cpu_seconds() - cpu0}
                before = os.stat(path).st_mtime_ns
                r.key("ctrl+s")
                deadline = time.monotonic() + 60
                while os.stat(path).st_mtime_ns == before:
                    if time.monotonic() > deadline:
                        raise b.BenchError("Ctrl+S did not save within 60 s")
                    time.sleep(0.01)
                r.wait_idle(time.monotonic(), timeout=60)
            with open(path, "rb") as f:
                f.seek(max(0, size - 16))
                tail = f.read()
            grown = os.path.getsize(path) - size
            typed = TEXT.encode()
            # A file without a line break (a minified script) gets the editor's default break, CR LF.
            ending = tail[tail.rfind(typed) + len(typed):] if typed in tail else None
            if ending not in (b"", b"\n", b"\r\n") or grown != 200 + len(ending):
                raise b.BenchError("saved file grew by %d bytes and ends %r" % (grown, tail[-40:]))
            result["verified"] = "yes"
            return result
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    res = b.measure(progs, args.runs, once)
    label = "typing_" + args.file.replace("mixed_", "").replace(".php", "").replace(".js", "")
    parts = [label]
    for p in progs:
        entry = res[p.name]
        text = b.figure(entry, "typing", "> %.0f s" % args.timeout)
        cpu = b.med(entry, "cpu", False)
        if cpu is not None and b.med(entry, "typing") != float("inf"):
            text += " (cpu %s, verified)" % b.fmt_s(cpu)
        parts.append("%s %s" % (p.name, text))
    if "veltrano" in res:
        target = TARGETS.get(args.file, TARGET)
        parts.append("[target <= %s: %s]" % (b.fmt_s(target), b.verdict(b.med(res["veltrano"], "typing"), target)))
    print("  ".join(parts), flush=True)


if __name__ == "__main__":
    main()
