#!/usr/bin/env python3
"""Cuts the DejaVu fonts down to what the page draws: every character of the game's own texts
(the sources with their tables in every language, the scene and template files) and whole
alphabets a player may type a comment in (Latin with its extensions, Greek, Cyrillic) with the
common punctuation and symbols. The two fonts are 1.47 MB whole and 0.40 MB cut. A
character outside the cut draws as the font's missing-glyph box, as one DejaVu lacks does on the
desktop. Hinting is kept, so the page's letters are the desktop's. Each cut font is checked:
the build fails if it lacks a character it should keep that the whole font has.

Usage: cut_fonts.py PYFTSUBSET TTX OUT_DIR FONT... -- TEXT_FILE..."""
import os
import re
import subprocess
import sys
import tempfile

# Basic Latin, Latin-1 Supplement, Latin Extended-A and -B, spacing modifiers, combining marks,
# Greek, Cyrillic with its supplement, Latin Extended Additional, general punctuation,
# super- and subscripts, currency, letterlike symbols and number forms, arrows, the replacement
# character.
RANGES = ("U+0020-007E,U+00A0-024F,U+02B0-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,"
          "U+2000-206F,U+2070-209F,U+20A0-20CF,U+2100-218F,U+2190-21FF,U+FFFD")


def characters_of(ttx, font):
    """The characters the font maps to glyphs."""
    dump = subprocess.run([ttx, "-q", "-t", "cmap", "-o", "-", font], check=True, capture_output=True, text=True).stdout
    return {chr(int(code, 16)) for code in re.findall(r'<map code="(0x[0-9a-fA-F]+)"', dump)}


def in_ranges(character):
    for span in RANGES.split(","):
        first, _, last = span[2:].partition("-")
        if int(first, 16) <= ord(character) <= int(last or first, 16):
            return True
    return False


def main():
    args = sys.argv[1:]
    split = args.index("--")
    pyftsubset, ttx, out_dir, fonts, texts = args[0], args[1], args[2], args[3:split], args[split + 1:]
    characters = set()
    for path in texts:
        with open(path, encoding="utf-8") as f:
            characters.update(f.read())
    characters = "".join(sorted(c for c in characters if c.isprintable()))
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as text:
        text.write(characters)
        text.flush()
        for font in fonts:
            cut = os.path.join(out_dir, os.path.basename(font))
            subprocess.run([pyftsubset, font, f"--text-file={text.name}", f"--unicodes={RANGES}",
                            "--notdef-outline", "--layout-features=*", "--name-IDs=*", "--no-glyph-names",
                            "--drop-tables+=FFTM", f"--output-file={cut}"], check=True)
            whole = characters_of(ttx, font)
            lost = {c for c in whole if c in characters or in_ranges(c)} - characters_of(ttx, cut)
            if lost:
                os.remove(cut)
                sys.exit(f"cut_fonts: {cut} lacks {len(lost)} characters it should keep: {''.join(sorted(lost))[:80]}")


if __name__ == "__main__":
    main()
