// Keeps the site's files so that a reload works with no network: each is fetched afresh when
// the network answers, and comes from the cache when it does not.
'use strict';

const Cache = 'raskelt-site';
const SiteFiles = ['./', 'index.html', 'app.js', 'import.js', 'worker.js', 'style.css', 'raskelt.js', 'raskelt.wasm'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(SiteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(Cache).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});
