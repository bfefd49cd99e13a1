// Keeps the page for a visit without the network. Written by the build from its template in
// platform/backends/web/page/: the cache is named after the version and a digest of the build's
// files, so a new build's files replace the old ones as soon as its worker takes over.
'use strict';

const CACHE = 'tavrin-@VERSION@-@BUILD@';
const FILES = ['./', @FILES@];
const KEPT = new Set(FILES.map((file) => new URL(file, self.registration.scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tavrin-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The network first, so that what the server has now is what the page gets (a picture file
// taken away or put back included); the kept copy only when the server cannot be reached.
async function answer(request) {
  const cache = await caches.open(CACHE);
  const url = new URL(request.url);
  url.search = '';
  try {
    const response = await fetch(request);
    if (response.ok && KEPT.has(url.href)) await cache.put(url.href, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(url.href);
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
