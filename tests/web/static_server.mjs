// build/web served on loopback as a web server serves it: with the types the browser needs to
// stream-compile the wasm, and a file's gzipped copy beside it (NAME.gz, cmake/web_page.py)
// sent as the file, compressed, to a browser that takes gzip.
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, sep} from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

const isFile = (path) => stat(path).then((s) => s.isFile(), () => false);

// Resolves to {url, close, requests} once listening on 127.0.0.1 at `port` (0: a free one);
// `requests` lists each path asked for with the encoding it went out in.
export function serveFolder(root, port = 0) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(root, path === "/" ? "index.html" : path));
    if (!file.startsWith(normalize(root) + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!(await isFile(file))) throw new Error("not a file");
      const gzipped = /\bgzip\b/.test(request.headers["accept-encoding"] || "") && (await isFile(file + ".gz"));
      const body = await readFile(gzipped ? file + ".gz" : file);
      const headers = {"Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-store"};
      if (gzipped) Object.assign(headers, {"Content-Encoding": "gzip", "Vary": "Accept-Encoding"});
      requests.push({path, encoding: gzipped ? "gzip" : "identity"});
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      resolve({url: `http://127.0.0.1:${server.address().port}`, port: server.address().port, requests,
               close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); })});
    });
  });
}
