#!/usr/bin/env python3
"""Writes minified scripts of one line each: oneline_1M.js and oneline_5M.js, exactly
1 MiB and 5 MiB, made the same on every machine (a fixed seed, no outside files).

The text reads like a bundler's output: short and long identifiers, keywords, property
chains, string and regular-expression literals with escapes, numbers, operators and
brackets, every statement run into the next, no line break anywhere (not even at the end,
so that Ctrl+End lands at the end of the long line). Printable ASCII only, as minifiers
write it.
   gen_minified.py [--out DIR] [--force]"""

import argparse
import os
import random

SIZES = {"oneline_1M.js": 1 << 20, "oneline_5M.js": 5 << 20}
SEED = 33

KEYWORDS = ["var", "function", "return", "if", "else", "for", "while", "new", "typeof",
            "this", "null", "void", "in", "instanceof", "delete", "throw", "try", "catch"]
WORDS = ["length", "prototype", "call", "apply", "push", "slice", "indexOf", "nodeType",
         "ownerDocument", "documentElement", "getAttribute", "querySelectorAll", "replace",
         "toLowerCase", "className", "style", "parentNode", "firstChild", "nextSibling",
         "event", "handler", "data", "cache", "queue", "promise", "resolve", "ajax", "ready"]
STRINGS = ["", "div", "string", "object", "undefined", "click", "[object Array]", "\\\\",
           "<div class='a'>", "px", "none", "display", "%20", "\\x20\\t\\r\\n\\f", "GET",
           "application/json", "text/javascript; charset=utf-8", "\\u00a0"]
REGEXES = [r"/^\s+|\s+$/g", r"/[\-\[\]{}()*+?.,\\\^$|#\s]/g", r"/^(?:\s*(<[\w\W]+>)[^>]*|#([\w-]+))$/i",
           r"/\d+(px|em|%)?$/i", r"/-([a-z])/g"]
OPS = ["=", "==", "===", "!=", "!==", "+", "-", "*", "/", "%", "<", ">", "<=", ">=", "&&",
       "||", "&", "|", "^", "<<", ">>", ">>>", "+=", "-=", "?"]


def generator(rnd):
    short = [chr(c) for c in range(ord("a"), ord("z") + 1)] + \
        [a + b for a in "abcdefghijklmnopqrstuvwxyz" for b in "abcdefghijklmnopqrstuvwxyz$_0123456789"]

    def ident():
        return rnd.choice(short) if rnd.random() < 0.7 else rnd.choice(WORDS)

    def operand():
        r = rnd.random()
        if r < 0.45:
            return ident() + "".join("." + rnd.choice(WORDS) for _ in range(rnd.randrange(3)))
        if r < 0.65:
            q = rnd.choice("\"'")
            return q + rnd.choice(STRINGS).replace(q, "\\" + q) + q
        if r < 0.8:
            return rnd.choice(["0", "1", "2", "3", "8", "16", "255", "1e3", ".5", "1024", "65535", "0x1f"])
        if r < 0.85:
            return rnd.choice(REGEXES)
        if r < 0.95:
            return ident() + "(" + ",".join(ident() for _ in range(rnd.randrange(4))) + ")"
        return rnd.choice(["!0", "!1", "null", "void 0", "this"])

    def expression(depth=0):
        parts = [operand()]
        for _ in range(rnd.randrange(4)):
            op = rnd.choice(OPS)
            if op == "?":
                parts.append("?" + operand() + ":" + operand())
            else:
                right = operand()
                if op.endswith("/") and right.startswith("/"):
                    op = "*"   # "//" would start a comment running to the end of the line
                parts.append(op + right)
        text = "".join(parts)
        if depth < 2 and rnd.random() < 0.2:
            op = rnd.choice(OPS[:-1])
            if op.endswith("/") and text.startswith("/"):
                op = "*"
            text = "(" + expression(depth + 1) + ")" + op + text
        return text

    def statement(depth=0):
        r = rnd.random()
        if r < 0.25:
            return "var " + ",".join(ident() + "=" + expression() for _ in range(1 + rnd.randrange(3))) + ";"
        if r < 0.45:
            return ident() + "." + rnd.choice(WORDS) + "=" + expression() + ";"
        if r < 0.6:
            return "if(" + expression() + ")" + statement(depth + 1) + \
                ("else " + statement(depth + 1) if rnd.random() < 0.3 else "")
        if r < 0.7:
            return "for(" + ident() + "=0;" + ident() + "<" + operand() + ";" + ident() + "++)" + statement(depth + 1)
        if r < 0.85 and depth < 3:
            args = ",".join(rnd.choice(short) for _ in range(rnd.randrange(4)))
            body = "".join(statement(depth + 1) for _ in range(1 + rnd.randrange(4)))
            return rnd.choice(short) + "=function(" + args + "){" + body + "return " + expression() + "};"
        if r < 0.92:
            return "return " + expression() + ";"
        return "{" + rnd.choice(WORDS) + ":" + expression() + "," + rnd.choice(short) + ":[" + \
            ",".join(operand() for _ in range(rnd.randrange(5))) + "]};"

    while True:
        yield statement()


def build(size):
    rnd = random.Random(SEED)
    out = []
    n = 0
    head = "/*! oneline v1.0 | synthetic minified bench data */!function(e,t){\"use strict\";"
    out.append(head)
    n += len(head)
    tail = "}(window);"
    for s in generator(rnd):
        s = s.replace("<!", "< !")   # "<!" reads as markup to an HTML lexer
        if n + len(s) + len(tail) > size:
            break
        out.append(s)
        n += len(s)
    out.append(";" * (size - n - len(tail)) + tail)
    text = "".join(out).encode("ascii")
    assert len(text) == size and b"\n" not in text and b"\r" not in text
    assert b"//" not in text and text.count(b"/*") == 1 and b"<!" not in text   # no comment but the banner
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.environ.get("BENCH_DATA", "/tmp/veltrano-bench-data"))
    parser.add_argument("--force", action="store_true", help="write the files even when present")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, size in SIZES.items():
        path = os.path.join(args.out, name)
        if os.path.exists(path) and os.path.getsize(path) == size and not args.force:
            continue
        tmp = path + ".part"
        with open(tmp, "wb") as f:
            f.write(build(size))
        os.replace(tmp, path)
        print(path)


if __name__ == "__main__":
    main()
