#!/usr/bin/env python3
"""Regenerates all of the game's sprites and sounds.

    python3 tools/artgen/generate.py [--sprites-only | --sounds-only | --icons-only]

Writes assets/sprites/** (SVG), assets/sounds/*.wav, assets/sprites/README.md and the desktop
icons, dist/linux/icons/hicolor/** (SVG and PNG at the usual sizes), and the web app's icons,
dist/web/icons/*.png (192 and 512 pixels, and a maskable one).
The output is deterministic: running it twice gives the same files.
"""

from __future__ import annotations

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import backgrounds  # noqa: E402
import banners  # noqa: E402
import collection  # noqa: E402
import icons  # noqa: E402
import sounds  # noqa: E402
import ui  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(REPO, "assets", "sprites")
SOUNDS = os.path.join(REPO, "assets", "sounds")
ICONS = os.path.join(REPO, "dist", "linux", "icons")
WEB_ICONS = os.path.join(REPO, "dist", "web", "icons")

README_HEAD = """# Sprites

Every picture here is made by our own generator and is regenerated with

    python3 tools/artgen/generate.py

Do not edit the SVG files by hand: change the generator and run it again.

The files are SVG 1.1 kept to what SDL2_image (nanosvg) draws: paths and basic
shapes, groups with transforms, linear and radial gradients; no text, filters,
masks, CSS or external references. Each file's `width`/`height` is the size it
is rasterised at. The game's resource names (`cats/5`, `full/3`,
`Sprites/bcg2_eng`, `bcg4`) are these paths without the `.svg` extension.

The screen canvas is 720 x 1280 portrait.

| Path | What it is |
|---|---|
"""

README_SOUNDS = """
# Sounds (assets/sounds/)

16-bit PCM WAV, 44.1 kHz, mono, synthesised by `tools/artgen/sounds.py`.

| File | What it is |
|---|---|
"""


def clean(folder: str, suffix: str) -> None:
    """Removes earlier generated files so renamed ones do not linger; other files stay."""
    if not os.path.isdir(folder):
        return
    for parent, dirs, files in os.walk(folder, topdown=False):
        for name in files:
            if name.endswith(suffix):
                os.remove(os.path.join(parent, name))
        if parent != folder and not os.listdir(parent):
            os.rmdir(parent)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    only = parser.add_mutually_exclusive_group()
    only.add_argument("--sprites-only", action="store_true")
    only.add_argument("--sounds-only", action="store_true")
    only.add_argument("--icons-only", action="store_true")
    args = parser.parse_args()
    everything = not (args.sprites_only or args.sounds_only or args.icons_only)

    sprite_rows: list[tuple[str, str]] = []
    sound_rows: list[tuple[str, str]] = []

    if everything or args.icons_only:
        written = icons.write_all(ICONS)
        print(f"artgen: icons: {len(written)} files in {os.path.relpath(ICONS, REPO)}")
        written = icons.write_web(WEB_ICONS)
        print(f"artgen: web app icons: {len(written)} files in {os.path.relpath(WEB_ICONS, REPO)}")
    if args.icons_only:
        return 0
    if not args.sounds_only:
        clean(SPRITES, ".svg")
        collection.write_all(SPRITES, sprite_rows)
        ui.write_all(SPRITES, sprite_rows)
        banners.write_all(SPRITES, sprite_rows)
        backgrounds.write_all(SPRITES, sprite_rows)
    if not args.sprites_only:
        clean(SOUNDS, ".wav")
        sounds.write_all(SOUNDS, sound_rows)

    if not args.sounds_only and not args.sprites_only:
        write_readme(sprite_rows, sound_rows)
    for label, folder in (("sprites", SPRITES), ("sounds", SOUNDS)):
        files = [os.path.join(d, f) for d, _, fs in os.walk(folder) for f in fs if f.endswith((".svg", ".wav"))]
        size = sum(os.path.getsize(f) for f in files)
        print(f"artgen: {label}: {len(files)} files, {size / 1e6:.2f} MB in {os.path.relpath(folder, REPO)}")
    return 0


def write_readme(sprite_rows, sound_rows) -> None:
    lines = [README_HEAD]
    for path, text in sprite_rows:
        lines.append(f"| `{path}` | {text} |\n")
    lines.append(README_SOUNDS)
    for path, text in sound_rows:
        lines.append(f"| `{path}` | {text} |\n")
    with open(os.path.join(SPRITES, "README.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(lines))


if __name__ == "__main__":
    sys.exit(main())
