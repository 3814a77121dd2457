#!/usr/bin/env python3
"""Completes a linked browser page folder: the page's own scripts, the web app manifest and its
icons beside emcc's output, and build.json, which names the build (a digest of every file) and
lists the sizes the page's progress bar counts against. The service worker gets the build's name.

Usage: finish_page.py PAGE_DIR WEB_SOURCE_DIR ICONS_DIR MANIFEST"""
import hashlib
import json
import os
import shutil
import sys

GAME_FILES = ["purrlens.html", "purrlens.js", "purrlens.worker.js", "purrlens.wasm", "purrlens.data"]


def main():
    page, web, icons, manifest = sys.argv[1:5]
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
    info = {"build": digest.hexdigest()[:16], "files": sizes}
    # The service worker names its cache after the build, so each build's worker differs.
    with open(os.path.join(page, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker.replace("@BUILD@", info["build"]))
    with open(os.path.join(page, "build.json"), "w", encoding="utf-8") as f:
        json.dump(info, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
