// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// `make bench`: the game in headless Chromium beside the desktop program: frames a second and CPU time per
// second of play (all the browser's processes together; the desktop program alone, SDL's dummy drivers),
// on the language screen (32 frames a second) and, in the browser, on the menu, the tour and in play (36);
// and the time from the start key to the first frame.
// Usage: node bench/web-bench.js WEB_FOLDER DESKTOP_RUN_FOLDER
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Browser, serve } = require('../tests/web/browser');

const [webDir, runDir] = process.argv.slice(2).map((p) => path.resolve(p));
const SECONDS = 10;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function processCpu(pid) {
  const stat = fs.readFileSync('/proc/' + pid + '/stat', 'utf8');
  const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (Number(f[11]) + Number(f[12])) / 100;
}

async function browserPhase(b, what) {
  const f0 = await b.eval('Module.zephrelFrames()'), c0 = b.cpuSeconds(), t0 = Date.now();
  await sleep(SECONDS * 1000);
  const f1 = await b.eval('Module.zephrelFrames()'), c1 = b.cpuSeconds(), t1 = Date.now();
  const s = (t1 - t0) / 1000;
  console.log(`browser  ${what.padEnd(16)} ${((f1 - f0) / s).toFixed(1).padStart(5)} frames/s   CPU ${((c1 - c0) / s).toFixed(2)} s per second of play`);
}

async function desktopLanguage() {
  const child = spawn(path.join(runDir, 'zephrel'), [], {
    cwd: runDir, stdio: 'ignore',
    env: Object.assign({}, process.env, { SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }),
  });
  await sleep(2000);
  const c0 = processCpu(child.pid), t0 = Date.now();
  await sleep(SECONDS * 1000);
  const c1 = processCpu(child.pid), t1 = Date.now();
  child.kill();
  const s = (t1 - t0) / 1000;
  console.log(`desktop  ${'language screen'.padEnd(16)}  paced at 32 frames/s   CPU ${((c1 - c0) / s).toFixed(2)} s per second of play`);
}

(async function main() {
  console.log('\n== The browser (headless Chromium, software drawing) beside the desktop, ' + SECONDS + ' s each');
  await desktopLanguage();
  const server = await serve(webDir);
  const b = await Browser.launch();
  try {
    // From the start key to the first frame, timed in the page (the first load pays for the cold caches).
    const starts = [];
    for (let i = 0; i < 4; i++) {
      await b.goto(server.url);
      await b.until('Module.zephrelReady && Module.zephrelReady()', 60000);
      await sleep(500);
      await b.eval(`window.zephrelStart = {}; window.addEventListener('keydown', function () {
        zephrelStart.key = performance.now();
        (function look() {
          if (Module.zephrelFrames() > 0) zephrelStart.frame = performance.now();
          else requestAnimationFrame(look);
        })();
      }, true); true`);
      await b.key('Enter', 'Enter', 13);
      await b.until('window.zephrelStart.frame', 30000);
      starts.push(await b.eval('zephrelStart.frame - zephrelStart.key'));
    }
    console.log('browser  start key to first frame: ' + starts.map((ms) => ms.toFixed(0) + ' ms').join(', '));
    await sleep(2000);
    await browserPhase(b, 'language screen');
    await b.key('Enter', 'Enter', 13, 100);
    await sleep(1000);
    await browserPhase(b, 'menu');
    await sleep(1000);  // the tour starts after 400 idle frames on the menu
    await browserPhase(b, 'tour');
    // Back to the menu and into a game: PLAY is the third entry, up twice from the first.
    await b.key('Escape', 'Escape', 27, 100);
    await sleep(500);
    for (let i = 0; i < 2; i++) {
      await b.key('ArrowUp', 'ArrowUp', 38, 100);
      await sleep(300);
    }
    await b.key('Enter', 'Enter', 13, 100);
    await sleep(1000);
    await browserPhase(b, 'play (screen 1)');
    console.log('target: 32 frames/s on the language screen, 36 elsewhere (the game\'s own pacing)');
  } finally {
    await b.close();
    server.close();
  }
})();
