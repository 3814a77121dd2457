#!/usr/bin/env python3
"""Completes a linked browser page folder: the page's own scripts, the web app manifest and its
icons beside emcc's output, the second data package (purrlens-later.data: the files the page
fetches after its first frame, one after another) and build.json, which names the build (a
digest of every file), lists the sizes the page's progress bar counts against and where each
file of the second package lies in it. The service worker gets the build's name, and the page's
head hints at the files the page fetches first, by that name.

Usage: finish_page.py PAGE_DIR WEB_SOURCE_DIR ICONS_DIR MANIFEST [FOLDER=PAGE_PATH ...]"""
import hashlib
import json
import os
import shutil
import sys

LATER = "purrlens-later.data"
FIRST = ["purrlens.js", "purrlens.wasm", "purrlens.data", "purrlens.worker.js"]  # what page.js downloads before the game starts
GAME_FILES = ["purrlens.html", "purrlens.js", "purrlens.worker.js", "purrlens.wasm", "purrlens.data", LATER]


def pack_later(page, folders):
    """Writes the second package from each FOLDER=PAGE_PATH; returns [page path, start, end] a file."""
    entries = []
    with open(os.path.join(page, LATER), "wb") as out:
        for pair in folders:
            folder, target = pair.split("=", 1)
            for root, dirs, names in os.walk(folder):
                dirs.sort()
                for name in sorted(n for n in names if not n.startswith(".")):
                    source = os.path.join(root, name)
                    with open(source, "rb") as f:
                        content = f.read()
                    path = target + "/" + os.path.relpath(source, folder).replace(os.sep, "/")
                    start = out.tell()
                    out.write(content)
                    entries.append([path, start, out.tell()])
    return entries


def main():
    page, web, icons, manifest = sys.argv[1:5]
    later = pack_later(page, sys.argv[5:])
    shutil.copyfile(os.path.join(web, "page.js"), os.path.join(page, "page.js"))
    shutil.copyfile(manifest, os.path.join(page, "manifest.webmanifest"))
    os.makedirs(os.path.join(page, "icons"), exist_ok=True)
    for name in sorted(os.listdir(icons)):
        shutil.copyfile(os.path.join(icons, name), os.path.join(page, "icons", name))
    digest = hashlib.sha256()
    sizes = {}
    for name in GAME_FILES + ["page.js", "manifest.webmanifest"]:
        with open(os.path.join(page, name), "rb") as f:
            content = f.read()
        digest.update(name.encode() + b"\0" + content)
        sizes[name] = len(content)
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    digest.update(b"sw.js\0" + worker.encode())
    info = {"build": digest.hexdigest()[:16], "files": sizes, "later": later}
    # The service worker names its cache after the build, so each build's worker differs.
    with open(os.path.join(page, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker.replace("@BUILD@", info["build"]))
    # Matching page.js's fetch (cors, same-origin credentials), so the browser hands it these.
    hints = "\n".join(f'<link rel="preload" href="{name}?v={info["build"]}" as="fetch" crossorigin>' for name in FIRST)
    html = os.path.join(page, "purrlens.html")
    with open(html, encoding="utf-8") as f:
        shell = f.read()
    if "<!-- preloads -->" not in shell:
        sys.exit(f"finish_page.py: {html} has no place for the preload hints")
    with open(html, "w", encoding="utf-8") as f:
        f.write(shell.replace("<!-- preloads -->", hints))
    sizes["purrlens.html"] = os.path.getsize(html)
    with open(os.path.join(page, "build.json"), "w", encoding="utf-8") as f:
        json.dump(info, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
