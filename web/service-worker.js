// Keeps the game's files, so that after the first visit it starts and plays with no network.
//
// The page's big files (skyrig.js, .wasm, .data) are asked for with their content's hash in
// the address (cmake/web_page.py writes the hashes into the page and here): such an address
// never changes its content, so it is served from the cache whenever the cache has it. The page
// itself, the manifest and the icons keep their addresses: each is fetched from the network
// first (so a new build is seen at the next load), and from the cache when the network fails or
// takes too long. A new build is a new worker (this file's hashes changed): it fetches what the
// old cache lacks, takes over at once, and drops the old build's cache.
"use strict";

const BUILD = /*SKYRIG_BUILD*/"unpacked";
const VERSIONS = /*SKYRIG_FILE_VERSIONS*/{};
const CACHE = "skyrig-" + BUILD;
const PAGE_FILES = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"];
const NETWORK_SECONDS = 4;  // a page request waits this long for the network, then takes the cache

const versioned = Object.entries(VERSIONS).map(([file, hash]) => file + "?v=" + hash);

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // A versioned file an older build's cache holds is the same file: no second download.
    await Promise.all(versioned.map(async (address) => {
      const kept = await caches.match(address);
      await cache.put(address, kept || await fetchOk(address));
    }));
    await Promise.all(PAGE_FILES.map(async (address) => cache.put(address, await fetchOk(address, {cache: "no-cache"}))));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("skyrig-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  if (url.searchParams.has("v")) {
    event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
    return;
  }
  event.respondWith(networkFirst(request, url));
});

async function fetchOk(address, options) {
  const response = await fetch(address, options);
  if (!response.ok) throw new Error(`${address}: ${response.status}`);
  return response;
}

// The page's command line (?args=...) is not part of what is kept: one copy of the page serves
// every command line.
async function networkFirst(request, url) {
  const key = url.pathname.endsWith("/") ? "./" : url.pathname.slice(url.pathname.lastIndexOf("/") + 1);
  try {
    const response = await Promise.race([
      fetch(request, {cache: "no-cache"}),
      new Promise((_, reject) => setTimeout(() => reject(new Error("the network is too slow")), NETWORK_SECONDS * 1000)),
    ]);
    if (response.ok && PAGE_FILES.includes(key)) {
      const cache = await caches.open(CACHE);
      await cache.put(key, response.clone());
    }
    return response;
  } catch (error) {
    const kept = await caches.match(key, {cacheName: CACHE}) || await caches.match(key);
    if (kept) return kept;
    throw error;
  }
}
