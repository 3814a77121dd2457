// The offline copy of the game. Each build has a cache of its own, named after it (the build
// writes its name below, so a new build is a new worker). The page fills it as it downloads the
// build and deletes older builds' caches then; this worker keeps the page's small files when it is
// installed (the first visit) and answers from the caches. The page asks for the game's files by
// build (purrlens.wasm?v=ID), so a page never mixes two builds.
'use strict';

const build = '@BUILD@';
const cacheName = 'purrlens-' + build;
const pageFiles = ['purrlens.html', 'page.js', 'build.json', 'manifest.webmanifest',
  'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png', 'purrlens.worker.js?v=' + build];

// A new build's worker takes over at once: the page asks for files by build, so an open page of
// the old build still gets its own.
self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(pageFiles)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('purrlens-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's threads share memory only on a cross-origin isolated page, so every answer from
// here carries the two headers, whatever the host sent when it was kept.
function isolated(response) {
  if (!response || response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (url.searchParams.has('v')) {
    // A file of one build never changes: the kept copy, else the network.
    event.respondWith(caches.match(request).then((kept) => kept || fetch(request)).then(isolated));
    return;
  }
  // The page's own small files: the network first, so a new build is seen on the next visit,
  // and the kept copy offline.
  event.respondWith(fetch(request)
    .catch(() => caches.match(request, { ignoreSearch: request.mode === 'navigate' })
      .then((kept) => kept || (request.mode === 'navigate' ? caches.match('purrlens.html') : undefined))
      .then((kept) => kept || Response.error()))
    .then(isolated));
});
