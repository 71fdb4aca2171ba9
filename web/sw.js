// The service worker: keeps the game's files of one build in a cache of their own, so a second
// visit starts without the network, and offline too. The build writes its version and file list
// here (web/finish.mjs): a new build is a new worker, which caches its files, takes over and
// drops the old build's cache. Anything else the page asks for goes to the network as usual.
'use strict';
const VERSION = '@VERSION@';
const FILES = '@FILES@';
const CACHE = 'twinpath-' + VERSION;
const scope = new URL(self.registration.scope);
const own = new Set(FILES.map((f) => new URL(f, scope).pathname));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('twinpath-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  // The page with any query (?seed=N) is the one page.
  const name = url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html'
    ? scope.pathname : url.pathname;
  if (!own.has(name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(new URL(name, scope).href))
    .then((hit) => hit || fetch(request)));
});
