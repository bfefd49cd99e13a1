// Keeps the page for a visit without the network. Written by the build from its template in
// platform/backends/web/page/: the cache is named after the version and a digest of the build's
// files, so a new build's files replace the old ones as soon as its worker takes over.
'use strict';

const CACHE = 'tavrin-@VERSION@-@BUILD@';
// The page itself is kept as its folder's address: index.html is the same file.
const FILES = ['./', @FILES@].filter((file) => file !== 'index.html');
const KEPT = new Set(FILES.map((file) => new URL(file, self.registration.scope).href));
const PAGE = new URL('index.html', self.registration.scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil(self.skipWaiting());
});

// The files the page has already fetched are kept from the browser's own cache, without the
// network: a cold visit downloads each file once (the page registers this worker once it has
// fetched them all). The ones it has not fetched are kept when it first asks for them, and a
// newer build's files as they come.
async function keepFetched(cache) {
  await Promise.all(FILES.map(async (file) => {
    try {
      const response = await fetch(file, { cache: 'only-if-cached', mode: 'same-origin' });
      if (response.ok) await cache.put(new URL(file, self.registration.scope).href, response);
    } catch (error) {
      // Not in the browser's cache: kept when the page asks for it.
    }
  }));
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tavrin-') && name !== CACHE) await caches.delete(name);
    }
    await keepFetched(await caches.open(CACHE));
    await self.clients.claim();
  })());
});

// A picture file's request says how large a file the program takes. Keeping a response means
// reading all of it, so one whose size is announced over that, or not announced, is not kept: the
// page reads its size and refuses it without its body.
function keeps(request, response) {
  const limit = request.headers.get('Tavrin-File-Limit');
  if (limit === null) return true;
  const length = response.headers.get('Content-Length');
  return length !== null && Number(length) <= Number(limit);
}

// The network first, so that what the server has now is what the page gets (a picture file
// taken away or put back included); the kept copy only when the server cannot be reached. The
// browser's own cache is asked to check with the server every time: a static server names no
// lifetime, and the browser would otherwise keep an old build's program for hours beside a new
// build's other files. A request that asks for less of that cache (the picture files skip it)
// keeps its own choice.
async function answer(request) {
  const url = new URL(request.url);
  url.search = '';
  if (url.href === PAGE) url.pathname = url.pathname.slice(0, -'index.html'.length);
  try {
    const response = await fetch(request, request.cache === 'default' ? { cache: 'no-cache' } : {});
    // A newer build's worker that has taken over deletes this cache: it is not made again.
    if (response.ok && KEPT.has(url.href) && keeps(request, response) && await caches.has(CACHE)) {
      await (await caches.open(CACHE)).put(url.href, response.clone());
    }
    return response;
  } catch (error) {
    const kept = await caches.match(url.href, { cacheName: CACHE });
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
