"""A persistent X connection through ctypes (libX11 + libXtst, the libraries
xdotool itself is built on).

Why not spawn xdotool/xwininfo for every poll: each of them opens a new X
connection, and on the benchmark machines that costs 50-110 ms of wall time per
call, more than some of the figures being measured.  One connection held for
the whole run answers a window poll in well under a millisecond, and key events
sent through it carry no start-up delay, so "time of the first key" is exact.
"""

import ctypes
import ctypes.util

IS_VIEWABLE = 2
REVERT_TO_PARENT = 2
CURRENT_TIME = 0


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
        ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window can vanish between listing and asking about it (BadWindow); Xlib's
# default handler would exit the whole benchmark for that.
_ignore_errors = _ERROR_HANDLER(lambda display, event: 0)

_libs = None


def _load():
    global _libs
    if _libs is None:
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                             ctypes.POINTER(XWindowAttributes)]
        x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        x11.XSetErrorHandler(_ignore_errors)
        _libs = (x11, xtst)
    return _libs


def available():
    try:
        _load()
        return True
    except OSError:
        return False


MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}
CHAR_KEYSYMS = {" ": "space", ".": "period", ",": "comma", "\n": "Return"}


class XClient:
    def __init__(self, display):
        self.x11, self.xtst = _load()
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise OSError("cannot open X display " + display)
        self.root = self.x11.XDefaultRootWindow(self.dpy)
        self._keycodes = {}

    def close(self):
        if self.dpy:
            self.x11.XCloseDisplay(self.dpy)
            self.dpy = None

    # -- windows
    def _children(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self.x11.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return []
        result = [children[i] for i in range(count.value)]
        if children:
            self.x11.XFree(children)
        return result

    def _name(self, window):
        name = ctypes.c_char_p()
        if not self.x11.XFetchName(self.dpy, window, ctypes.byref(name)) or not name.value:
            return None
        text = name.value.decode("latin-1")
        self.x11.XFree(name)
        return text

    def find_viewable(self, title):
        """Id of a viewable top-level window named `title`, or None.  There is
        no window manager on the private display, so top-levels are children
        of the root window."""
        attrs = XWindowAttributes()
        for window in self._children():
            if self._name(window) != title:
                continue
            if self.x11.XGetWindowAttributes(self.dpy, window, ctypes.byref(attrs)) \
                    and attrs.map_state == IS_VIEWABLE:
                return window
        return None

    def focus(self, window):
        self.x11.XSetInputFocus(self.dpy, window, REVERT_TO_PARENT, CURRENT_TIME)
        self.x11.XSync(self.dpy, 0)

    # -- keys (XTEST: the focused window gets them like real key strokes)
    def _keycode(self, name):
        code = self._keycodes.get(name)
        if code is None:
            keysym = self.x11.XStringToKeysym(name.encode())
            code = self.x11.XKeysymToKeycode(self.dpy, keysym) if keysym else 0
            if not code:
                raise ValueError("no key for %r on this display" % name)
            self._keycodes[name] = code
        return code

    def _fake(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1 if down else 0, CURRENT_TIME)

    def key(self, combo):
        """combo like "ctrl+End" or "ctrl+s"."""
        parts = combo.split("+")
        codes = [self._keycode(MODIFIERS.get(p.lower(), p)) for p in parts]
        for code in codes:
            self._fake(code, True)
        for code in reversed(codes):
            self._fake(code, False)
        self.x11.XSync(self.dpy, 0)

    def type_text(self, text):
        """Lower-case letters, digits, space and . , only: no shift needed."""
        codes = [self._keycode(CHAR_KEYSYMS.get(ch, ch)) for ch in text]
        for code in codes:
            self._fake(code, True)
            self._fake(code, False)
        self.x11.XSync(self.dpy, 0)
