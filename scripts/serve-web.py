#!/usr/bin/env python3
"""Serves the browser build (build/web, `make web`) as a web server should: the wasm with its
type (so the browser compiles it as it downloads), and each file that has a gzipped copy beside
it (NAME.gz, made by the build) sent as that copy, compressed, to a browser that takes gzip.

    scripts/serve-web.py [PORT] [FOLDER]     (default 8000, build/web)
"""
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript",
         ".webmanifest": "application/manifest+json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        gzipped = path + ".gz"
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(gzipped):
            return super().send_head()
        try:
            f = open(gzipped, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(int(os.fstat(f.fileno()).st_mtime)))
        self.end_headers()
        return f


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8000
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "build", "web")
    handler = lambda *args, **kwargs: Handler(*args, directory=folder, **kwargs)
    with http.server.ThreadingHTTPServer(("", port), handler) as server:
        print(f"serving {os.path.abspath(folder)} at http://localhost:{port}/ (gzipped where the build made a copy)")
        server.serve_forever()


if __name__ == "__main__":
    main()
