#!/usr/bin/env python3
"""Automatic spell checking (English dictionary).  spell_1M: a 1 MB text
opened, the dictionary loaded and every page underlined from top to bottom by
the underlining's own steps (build/bin/spell_run, bench/spell_run.cpp), against
`hunspell -l` listing the misspelt words of the same file, in turns.
typing_50M_spell: the typing measure of typing.py (200 characters at the end
of the 50 MB page) with automatic checking on and off, in turns.
idle_cpu_100M_spell: the idle measure of idle_cpu.py with checking on.
The text is the shared test data's english_1M.txt (prose from the en_US
words, about 2 % misspelt)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
import benchlib as b  # noqa: E402

LIMIT = 2.0          # underlining: at most this many times hunspell -l
TYPING_TEXT = ("the quick brown fox jumps over the lazy dog " * 5)[:200]
IDLE_TARGET = 0.5
SPELL_RUN = os.path.join(b.REPO, "build", "bin", "spell_run")
DICTIONARY = "/usr/share/hunspell/en_US"


def config_with_spell(on):
    folder = tempfile.mkdtemp(prefix="veltrano-bench-spell-")
    os.makedirs(os.path.join(folder, "Veltrano"))
    with open(os.path.join(folder, "Veltrano", "registry.ini"), "w") as f:
        f.write('[Software\\Veltrano\\Spell]\n"Dic"="English"\n"Automatic Spell Check"="%s"\n' % ("1" if on else "0"))
    return folder


def underline_1m(args):
    if not os.path.exists(SPELL_RUN):
        raise b.BenchError("build/bin/spell_run is missing: cmake --build build --target spell_run")
    path = b.data_file("english_1M.txt")
    ours, theirs, underlined, listed = [], [], 0, 0
    for _ in range(args.runs):
        out = subprocess.run([SPELL_RUN, path, "1"], capture_output=True, text=True, check=True).stdout.split()
        ours.append(float(out[0]))
        underlined = int(out[1])
        t0 = time.monotonic()
        res = subprocess.run(["hunspell", "-d", DICTIONARY, "-l", path], capture_output=True, text=True)
        theirs.append(time.monotonic() - t0)
        listed = len(res.stdout.split())
        b.log("spell_1M run: spell_run %.3f s, hunspell -l %.3f s" % (ours[-1], theirs[-1]))
    o, t = b.median(ours), b.median(theirs)
    print("spell_1M  underlining %s (%d words)  hunspell -l %s (%d words)  ratio %.2fx  [<= %.1fx: %s]"
          % (b.fmt_s(o), underlined, b.fmt_s(t), listed, o / t, LIMIT,
             b.verdict(o / t, LIMIT, "x")), flush=True)


def typing_50m(args):
    source = b.data_file("mixed_50M.php")
    size = os.path.getsize(source)
    prog = b.veltrano()
    figures = {True: [], False: []}
    cpus = {True: [], False: []}
    for _ in range(args.runs):
        for on in (True, False):
            folder, path = b.copy_to_temp(source)
            config = config_with_spell(on)
            try:
                with b.Running(prog, path, {"XDG_CONFIG_HOME": config}) as r:
                    r.open_until_idle(timeout=180)
                    r.focus()
                    r.wait_idle(r.key("ctrl+End"), timeout=120)
                    cpu0 = r.cpu_seconds()
                    t0 = r.type_text(TYPING_TEXT)
                    last = r.wait_idle(t0, timeout=10)
                    figures[on].append(last - t0)
                    cpus[on].append(r.cpu_seconds() - cpu0)
                    b.log("typing_50M spell %s: %.3f s (cpu %.3f s)" % ("on" if on else "off", figures[on][-1], cpus[on][-1]))
            finally:
                shutil.rmtree(folder, ignore_errors=True)
                shutil.rmtree(config, ignore_errors=True)
    on, off = b.median(figures[True]), b.median(figures[False])
    spread = max(0.01, max(figures[False]) - min(figures[False]))
    print("typing_50M_spell  checking on %s (cpu %s)  off %s (cpu %s)  [within noise (%s) of off: %s]"
          % (b.fmt_s(on), b.fmt_s(b.median(cpus[True])), b.fmt_s(off), b.fmt_s(b.median(cpus[False])),
             b.fmt_s(spread), "met" if on - off <= spread else "MISSED by %s" % b.fmt_s(on - off - spread)),
          flush=True)


def idle_100m(args):
    path = b.data_file("mixed_100M.php")
    prog = b.veltrano()
    values = {True: [], False: []}
    for _ in range(args.runs):
        # In turns with checking off, the peer: what the spelling adds to the idle editor.
        for on in (True, False):
            config = config_with_spell(on)
            try:
                with b.Running(prog, path, {"XDG_CONFIG_HOME": config}) as r:
                    r.open_until_idle(timeout=180)
                    t0, c0 = time.monotonic(), r.cpu_ticks()
                    time.sleep(10.0)
                    t1, c1 = time.monotonic(), r.cpu_ticks()
                    values[on].append(100.0 * (c1 - c0) / b.CLK_TCK / (t1 - t0))
                    b.log("idle_cpu_100M spell %s: %.2f %%" % ("on" if on else "off", values[on][-1]))
            finally:
                shutil.rmtree(config, ignore_errors=True)
    value = b.median(values[True])
    print("idle_cpu_100M_spell  checking on %.3f %%  off %.3f %%  [target < %.1f %%: %s]"
          % (value, b.median(values[False]), IDLE_TARGET, b.verdict(value, IDLE_TARGET, "%")), flush=True)


def main():
    parser = b.common_args(__doc__)
    parser.add_argument("--measure", choices=["underline", "typing", "idle", "all"], default="all")
    args = parser.parse_args()
    if args.measure in ("underline", "all"):
        underline_1m(args)
    if args.measure in ("typing", "all"):
        typing_50m(args)
    if args.measure in ("idle", "all"):
        idle_100m(args)


if __name__ == "__main__":
    main()
