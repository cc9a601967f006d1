#!/usr/bin/env python3
"""Packs the browser build's page folder (build/web) once the game is linked into it: the page's
own files (web/, but storage.js, which is linked into skyrig.js) and the icons beside the game's
skyrig.js, skyrig.wasm and skyrig.data; the content hash of each of those three written into the
page and the service worker, which ask for them by it; and every file that compresses stored
gzipped beside itself (NAME.gz, by zopfli where it is installed), for a server to send as it is.
Prints what each file weighs and the whole download, gzipped.

    web_page.py OUT_DIR PAGE_DIR ICON_DIR [PLACEHOLDER_PAGE]
        PLACEHOLDER_PAGE serves as index.html when PAGE_DIR has none
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

VERSIONED = ["skyrig.js", "skyrig.wasm", "skyrig.data"]
# Written with the hashes filled in; the placeholders keep an unpacked page working.
TEMPLATES = {"index.html", "service-worker.js"}
LEFT_OUT = {"storage.js"}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".txt"}


def content_hash(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()[:16]


def write_if_changed(path, data):
    """Leaves a file that already holds `data` as it is, so its .gz need not be made again."""
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def gzip_beside(path):
    target = path + ".gz"
    if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(path):
        return
    if shutil.which("zopfli"):
        # The smallest gzip stream there is for it, read by every browser as gzip -9's.
        subprocess.run(["zopfli", "--i5", path], check=True)
    else:
        with open(path, "rb") as f, open(target, "wb") as out:
            out.write(gzip.compress(f.read(), compresslevel=9, mtime=0))


def main():
    out, page, icons = sys.argv[1:4]
    placeholder = sys.argv[4] if len(sys.argv) > 4 else None
    for name in VERSIONED:
        if not os.path.isfile(os.path.join(out, name)):
            sys.exit(f"web page: {name} is not in {out}: link the game first")
    versions = {name: content_hash(os.path.join(out, name)) for name in VERSIONED}

    page_files = {}
    for folder in (page, icons):
        for name in sorted(os.listdir(folder)):
            if name not in LEFT_OUT and os.path.isfile(os.path.join(folder, name)):
                page_files[name] = os.path.join(folder, name)
    if "index.html" not in page_files and placeholder:
        page_files["index.html"] = placeholder
    contents = {}
    for name, source in page_files.items():
        with open(source, "rb") as f:
            data = f.read()
        if name in TEMPLATES:
            data = data.replace(b"/*SKYRIG_FILE_VERSIONS*/{}", json.dumps(versions, sort_keys=True).encode())
        contents[name] = data
    # The build's name changes with any file the worker keeps, so that a new build is a new worker.
    digest = hashlib.sha256(json.dumps(versions, sort_keys=True).encode())
    for name in sorted(contents):
        if name != "service-worker.js":
            digest.update(name.encode() + b"\0" + contents[name])
    build = digest.hexdigest()[:12]
    if "service-worker.js" in contents:
        contents["service-worker.js"] = contents["service-worker.js"].replace(
            b'/*SKYRIG_BUILD*/"unpacked"', json.dumps(build).encode())
    for name, data in contents.items():
        write_if_changed(os.path.join(out, name), data)

    rows, total_raw, total_gz = [], 0, 0
    for name in sorted(set(VERSIONED) | set(contents)):
        path = os.path.join(out, name)
        raw = os.path.getsize(path)
        if os.path.splitext(name)[1] in COMPRESSED:
            gzip_beside(path)
            sent = os.path.getsize(path + ".gz")
        else:
            sent = raw
        rows.append(f"  {name:24} {raw:>10,} bytes, {sent:>10,} sent")
        total_raw += raw
        total_gz += sent
    print(f"web page: build {build}, {total_gz:,} bytes to download gzipped ({total_raw:,} as they are)")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
