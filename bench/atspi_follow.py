#!/usr/bin/python3
"""Follows a program's text the way a screen reader does, through libatspi (what
Orca uses): hears caret moves, text changes and selection changes, and at every
caret move reads the line and the character at the caret from the program.

    atspi_follow.py PID

Prints "ready" once its listeners are registered; on SIGTERM prints one line,
"events N reads M", and exits.  Needs python3-gi and gir1.2-atspi-2.0 (both
come with python3-pyatspi); exit status 3 when they are missing.
"""
import signal
import sys

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as error:
    print(f"libatspi for Python is missing: {error}", file=sys.stderr)
    sys.exit(3)

EVENTS = ("object:text-caret-moved", "object:text-changed", "object:text-selection-changed")


def main():
    pid = int(sys.argv[1])
    counts = {"events": 0, "reads": 0}

    def on_event(event):
        try:
            if event.source.get_process_id() != pid:
                return
            counts["events"] += 1
            if event.type.startswith("object:text-caret-moved"):
                # Orca's reads for the current line and character.
                Atspi.Text.get_text_at_offset(event.source, event.detail1, Atspi.TextBoundaryType.LINE_START)
                Atspi.Text.get_text_at_offset(event.source, event.detail1, Atspi.TextBoundaryType.CHAR)
                counts["reads"] += 2
        except GLib.Error as error:
            print(error, file=sys.stderr)

    listener = Atspi.EventListener.new(on_event)
    for name in EVENTS:
        listener.register(name)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, lambda: Atspi.event_quit() or False)
    print("ready", flush=True)
    Atspi.event_main()
    print("events %d reads %d" % (counts["events"], counts["reads"]), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
