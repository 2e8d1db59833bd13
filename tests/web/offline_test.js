// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page without a network: a first visit installs the service worker, which keeps every file of the
// folder; then the network goes (the browser offline, the server closed) and the page, reloaded, loads,
// starts on a key and plays to the menu. The manifest names the icons, which are kept too.
// Usage: node offline_test.js WEB_FOLDER DESKTOP_RUN_FOLDER
'use strict';
const { fail, run, status, field } = require('./harness');

run('offline_test.js', async function (b, server) {
  await b.goto(server.url);
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load');
  await b.until('navigator.serviceWorker && navigator.serviceWorker.controller', 60000, 'the service worker to take the page');
  const kept = await b.eval(`(async function () {
    const names = (await caches.keys()).filter((n) => n.startsWith('zephrel-'));
    const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    return { names, files, manifest };
  })()`);
  console.log('cache ' + kept.names.join(', ') + ': ' + kept.files.join(' '));
  if (kept.names.length !== 1 || !/^zephrel-\d+\.\d+\.\d+-[0-9a-f]{12}$/.test(kept.names[0]))
    fail('the cache is not one named after the release and the build: ' + kept.names.join(', '));
  for (const file of ['/', '/index.html', '/zephrel.js', '/zephrel.wasm', '/zephrel.data', '/zephrel-page.js',
                      '/zephrel-page.css', '/zephrel.webmanifest', '/icon-192.png', '/icon-512.png'])
    if (!kept.files.includes(file)) fail('the service worker did not keep ' + file);
  const m = kept.manifest;
  if (m.display !== 'fullscreen' || m.orientation !== 'landscape' || !m.icons.some((i) => i.sizes === '512x512'))
    fail('the manifest lacks full screen, landscape or a large icon: ' + JSON.stringify(m));

  await b.page('Network.enable');
  await b.page('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  server.close();
  await b.reload();
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load offline');
  await b.key('Enter', 'Enter', 13);
  await b.until('Module.zephrelFrames() > 20', 30000, 'the game to run offline');
  if (field(await status(b), 'scene') !== 'language') fail('offline, the start key shows ' + (await status(b)));
  await b.keyForFrames('Enter', 'Enter', 13, 4);
  await b.until('Module.zephrelStatus().includes("scene=game")', 30000, 'the menu offline');
  console.log('offline: the page loaded from the service worker\'s cache and played to the menu');
});
