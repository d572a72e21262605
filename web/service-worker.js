// Keeps the game's files so it plays without a network. The build writes the page's files into the list
// and its own version into the cache's name, so a new build is fetched whole once and the old one dropped.
'use strict';

const cacheName = 'velmora-@VERSION@';
const files = ['./', '@FILES@'];  // every file of the page, written in by the build

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith('velmora-') && n !== cacheName)
            .map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

// The game's own files from the cache (the address's query, such as ?script=, does not matter); anything
// else from the network.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
        .then((kept) => kept || fetch(event.request)));
});
