#!/usr/bin/env python3
"""Assembles the browser site: assemble_site.py SITE_DIR ICONS_DIR.

SITE_DIR already holds what the web build made (reefhunt.js, reefhunt.wasm and the packed
assets). This adds the page, its style and script, the manifest, the privacy text and the icons,
then writes the service worker with the list of every file to keep offline and a version taken
from their content, so any change to any file makes a new cache and an unchanged build keeps the
old one.
"""
import hashlib
import json
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE_FILES = ["index.html", "page.css", "page.js", "manifest.webmanifest", "privacy-policy.txt"]
ICONS = ["icon-192.png", "icon-512.png"]
BUILT = ["reefhunt.js", "reefhunt.wasm"]


def fail(message):
    print("assemble_site: " + message, file=sys.stderr)
    sys.exit(1)


# The toolchain's file packager stamps a fresh random id into reefhunt.js on every link, which
# alone would give an unchanged build a new version and make every installed copy download it
# all again. The id only has to change with the packed data, so it is made from the data's hash.
PACKAGE_UUID = re.compile(rb'"package_uuid":\s*"[0-9A-Fa-f-]+"')


def steady_package_uuid(site):
    data = os.path.join(site, "reefhunt.data")
    if not os.path.isfile(data):
        return
    with open(data, "rb") as f:
        h = hashlib.sha256(f.read()).hexdigest()
    uuid = f"{h[0:8]}-{h[8:12]}-{h[12:16]}-{h[16:20]}-{h[20:32]}"
    script = os.path.join(site, "reefhunt.js")
    with open(script, "rb") as f:
        text = f.read()
    steady = PACKAGE_UUID.sub(f'"package_uuid":"{uuid}"'.encode(), text)
    if steady != text:
        with open(script, "wb") as f:
            f.write(steady)


def site_files(site):
    files = []
    for root, _, names in os.walk(site):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            # The worker is not cached by itself; the build's own test page is not the game's.
            if rel == "sw.js" or (rel.endswith(".html") and rel != "index.html"):
                continue
            files.append(rel)
    return sorted(files)


def version_of(site, files):
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode() + b"\0")
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    return digest.hexdigest()[:16]


def main(argv):
    if len(argv) != 3:
        fail("usage: assemble_site.py SITE_DIR ICONS_DIR")
    site, icons = argv[1], argv[2]
    for name in BUILT:
        if not os.path.isfile(os.path.join(site, name)):
            fail(f"{name} is missing from {site}: build the web preset first")
    for name in ICONS:
        if not os.path.isfile(os.path.join(icons, name)):
            fail(f"{name} is missing from {icons}: run reefhunt_icon first")

    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(HERE, name), os.path.join(site, name))
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    for name in ICONS:
        source, target = os.path.join(icons, name), os.path.join(site, "icons", name)
        if not (os.path.exists(target) and os.path.samefile(source, target)):
            shutil.copyfile(source, target)
    # A page built by the toolchain's own shell would be served beside ours; only ours is the game.
    for name in os.listdir(site):
        if name.endswith(".html") and name != "index.html":
            os.remove(os.path.join(site, name))

    steady_package_uuid(site)
    files = site_files(site)
    version = version_of(site, files)
    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    if "@VERSION@" not in worker or "@FILES@" not in worker:
        fail("sw.js has lost its @VERSION@ or @FILES@ placeholder")
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    print(f"site: {site} ({len(files)} files, version {version})")


if __name__ == "__main__":
    main(sys.argv)
