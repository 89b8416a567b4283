#!/usr/bin/env python3
"""Writes a pseudo-translation of the plug-in's catalogue template.

Every text comes out visibly marked and about a third longer, so that a reviewer sees at a glance which
texts go through the translation and whether the dialogs leave room for longer languages: its letters take
accents, it is bracketed and padded with tildes, in runs no longer than a long word, so that a wrapped text
wraps as a longer language's would and not at one unbreakable run. Markup, entities, the letters of "&"
shortcuts and place markers (%1, %L1) stay as they are, so that rich texts, links, Alt shortcuts and
substitutions still work.

Usage: pseudo_translate.py TEMPLATE.ts PSEUDO.ts
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

ACCENTED = str.maketrans("AEIOUYCNaeiouycn", "ÀÉÎÕÜÝÇÑàéîõüýçñ")
# Style sheets and tags, entities, place markers and shortcuts, in the order they are tried.
KEPT = re.compile(r"<style.*?</style>|<[^>]*>|&#?\w+;|%L?\d+|&&|&\w", re.DOTALL)
VISIBLE_KEPT = re.compile(r"%L?\d+|&&|&\w")
LONG_WORD = 10


def pieces(text):
    """The text cut into (kept, piece) pairs, kept pieces untouched, the others free to change."""
    position = 0
    for match in KEPT.finditer(text):
        yield False, text[position:match.start()]
        yield True, match.group()
        position = match.end()
    yield False, text[position:]


def visible_length(kept, piece):
    if kept:
        return len(piece) - piece.count("&") if VISIBLE_KEPT.fullmatch(piece) else 0
    return len(piece.strip())


def pseudo(text):
    parts = [(kept, piece if kept else piece.translate(ACCENTED)) for kept, piece in pieces(text)]
    shown = [index for index, (kept, piece) in enumerate(parts) if visible_length(kept, piece)]
    if not shown:
        return text
    length = sum(visible_length(kept, piece) for kept, piece in parts)
    tildes = "~" * max(0, round(length / 3) - 2)
    padding = " ".join(tildes[start:start + LONG_WORD] for start in range(0, len(tildes), LONG_WORD))
    first, last = shown[0], shown[-1]
    kept, piece = parts[last]
    if kept:
        parts[last] = (kept, piece + padding + "]")
    else:
        end = len(piece.rstrip())
        parts[last] = (kept, piece[:end] + padding + "]" + piece[end:])
    kept, piece = parts[first]
    if kept:
        parts[first] = (kept, "[" + piece)
    else:
        start = len(piece) - len(piece.lstrip())
        parts[first] = (kept, piece[:start] + "[" + piece[start:])
    return "".join(piece for _, piece in parts)


def main(template, output):
    tree = ElementTree.parse(template)
    for message in tree.iter("message"):
        translation = message.find("translation")
        translation.text = pseudo(message.findtext("source"))
        translation.attrib.pop("type", None)
    tree.write(output, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(sys.argv[1], sys.argv[2])
