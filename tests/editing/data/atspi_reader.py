#!/usr/bin/python3
"""Reads a program's editor the way a screen reader does: through the AT-SPI registry and
libatspi (what Orca uses), never through the program itself.

    atspi_reader.py PID read      one JSON line: text, character count, caret offset and the line
                                  at the caret of the first editable text of process PID
    atspi_reader.py PID listen    prints "listening", then, at the first caret move of that text,
                                  one JSON line: the event's caret offset and the line there

Exit status 2: no such text, or no event, within 30 s; 3: libatspi is not installed.
"""
import json
import sys
import time

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as error:
    print(f"libatspi for Python is missing: {error}", file=sys.stderr)
    sys.exit(3)

TIMEOUT = 30


def editable_text(node, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if node.get_role() == Atspi.Role.TEXT and "EditableText" in node.get_interfaces():
            return node
        for i in range(node.get_child_count()):
            found = editable_text(node.get_child_at_index(i), depth + 1)
            if found is not None:
                return found
    except GLib.Error:
        pass   # an object gone while we walked
    return None


def find_editor(pid):
    # The program embeds itself in the registry shortly after it starts.
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    found = editable_text(app)
                    if found is not None:
                        return found
            except GLib.Error:
                pass
        time.sleep(0.1)
    return None


def line_at(editor, offset):
    # The call Orca makes for the current line (Qt 6.4's bridge has no GetStringAtOffset yet).
    line = Atspi.Text.get_text_at_offset(editor, offset, Atspi.TextBoundaryType.LINE_START)
    return {"line": line.content, "lineStart": line.start_offset, "lineEnd": line.end_offset}


def read(editor):
    caret = Atspi.Text.get_caret_offset(editor)
    print(json.dumps({"text": Atspi.Text.get_text(editor, 0, -1),
                      "count": Atspi.Text.get_character_count(editor),
                      "caret": caret, **line_at(editor, caret)}), flush=True)
    return 0


def listen(editor):
    status = [2]
    pid = editor.get_process_id()

    def on_caret_moved(event):
        try:
            if event.source.get_process_id() != pid:
                return
            print(json.dumps({"caret": event.detail1, **line_at(event.source, event.detail1)}), flush=True)
            status[0] = 0
        except GLib.Error as error:
            print(error, file=sys.stderr)
        Atspi.event_quit()

    listener = Atspi.EventListener.new(on_caret_moved)
    listener.register("object:text-caret-moved")
    GLib.timeout_add_seconds(TIMEOUT, lambda: Atspi.event_quit() or False)
    print("listening", flush=True)
    Atspi.event_main()
    return status[0]


def main():
    pid, mode = int(sys.argv[1]), sys.argv[2]
    editor = find_editor(pid)
    if editor is None:
        print(f"no editable text in process {pid}", file=sys.stderr)
        return 2
    return read(editor) if mode == "read" else listen(editor)


if __name__ == "__main__":
    sys.exit(main())
