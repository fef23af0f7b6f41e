#!/usr/bin/env python3
"""Reads result lines (as the measures print them) on stdin and prints, under
each, its ratio to the peer measured in the same run:

    open_100M  veltrano 1.03 s  qsci-probe 0.59 s  ...
      open_100M ratio: 1.03 s vs qsci-probe 0.59 s = 1.75x

Absolute figures differ a lot from machine to machine (page-fault cost, load);
the ratio to a peer run in turns on the same machine is the figure to compare.
Lines this table does not know, comments and failed rows pass through alone."""

import re
import sys

# row label pattern -> [(our figure's name, the peer's name, the peer as named in the ratio line)]
# The first peer found in the line is used.
PEERS = [
    (r"startup_\w+", [("veltrano", "qsci-probe")]),
    (r"open_\w+", [("veltrano", "qsci-probe")]),
    (r"save_\w+", [("veltrano", "write+fsync")]),
    (r"ctrl_end_\d+M", [("veltrano", "qsci-probe")]),
    (r"typing_\d+M", [("veltrano", "qsci-probe")]),
    (r"idle_cpu_100M_spell", [("checking on", "off")]),
    (r"typing_oneline_\d+M", [("veltrano", "qsci-probe")]),
    (r"idle_cpu_\w+", [("veltrano", "qsci-probe")]),
    (r"tidy_1M", [("veltrano", "binding alone"), ("veltrano", "binding"), ("veltrano", "tidy -asxhtml")]),
    (r"tidy_1M_binding", [("veltrano", "tidy -asxhtml")]),
    (r"replace_files_\d+", [("veltrano", "sed -i")]),
    (r"spell_1M", [("underlining", "hunspell -l")]),
    (r"typing_\d+M_spell", [("checking on", "off")]),
    (r"\w+_a11y", [("a11y", "plain"), ("reader", "plain")]),
    (r"php_check_\d+", [("clean check", "php -l"), ("error check", "php -l")]),
    (r"php_index_\w+", [("cold", "tokenizer alone"), ("warm", "cache read"), ("memory", "sources")]),
    (r"replace_all_\d+M", [("veltrano", "sed")]),
    (r"css_completion", [("sheet_ctrl_space", "sheet_plain_key"), ("page_ctrl_space", "page_plain_key")]),
    (r"preview_on_save_\w+", [("behind shown", "reload by hand"), ("in_front shown", "reload by hand")]),
    (r"emmet_expand_\w+", [("markup_warm", "markup_insert"), ("stylesheet_warm", "stylesheet_insert"),
                           ("markup_first", "markup_insert")]),
]

UNITS = {"s": 1.0, "ms": 1e-3, "%": 1.0, "MB": 1.0}


def figures(line, name):
    """[(text, value, position)] of every "<name> [>]NUMBER UNIT" in the line;
    a "> N" figure (a timeout) has value None."""
    found = []
    for m in re.finditer(r"(?:^|\s)%s (>\s*)?([0-9]+(?:\.[0-9]+)?) (ms|s|%%|MB)(?!\w)" % re.escape(name), line):
        text = "%s%s %s" % (m.group(1) or "", m.group(2), m.group(3))
        value = None if m.group(1) else float(m.group(2)) * UNITS[m.group(3)]
        found.append((text, value, m.start()))
    return found


def ratio_lines(line):
    label = line.split(None, 1)[0] if line.strip() else ""
    for pattern, pairs in PEERS:
        if not re.fullmatch(pattern, label):
            continue
        out, seen = [], set()
        for ours_name, peer_name in pairs:
            mine, theirs = figures(line, ours_name), figures(line, peer_name)
            if not mine or not theirs or ours_name in seen:
                continue
            ours = mine[0]
            # The peer's figure nearest ours (php_check: each check has its own php -l).
            peer = min(theirs, key=lambda f: abs(f[2] - ours[2]))
            seen.add(ours_name)
            if ours[1] is None:
                value = "n/a (ours timed out)"
            elif peer[1] is None:
                value = "< %.2fx (the peer timed out)" % (ours[1] / float(peer[0].lstrip("> ").split()[0]))
            elif peer[1] == 0:
                value = "n/a (the peer measured 0)"
            else:
                value = "%.2fx" % (ours[1] / peer[1])
            who = "" if ours_name == "veltrano" else ours_name + " "
            out.append("  %s ratio: %s%s vs %s %s = %s" % (label, who, ours[0], peer_name, peer[0], value))
        return out or ["  %s ratio: n/a (no figures to compare in the line)" % label]
    return []


def main():
    for line in sys.stdin:
        line = line.rstrip("\n")
        print(line)
        if line and not line.startswith("#"):
            for extra in ratio_lines(line):
                print(extra)
    sys.stdout.flush()


if __name__ == "__main__":
    main()
