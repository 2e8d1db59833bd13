// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// `make bench`: the game in headless Chromium beside the desktop program: frames a second and CPU time per
// second of play (all the browser's processes together; the desktop program alone, SDL's dummy drivers),
// on the language screen (32 frames a second) and, in the browser, on the menu, the tour and in play (36);
// the time from the start key to the first frame; then the game's CPU on the menu and in play against the
// floor page (web-floor.html: one 320x240 picture changed every frame, put on a canvas as large as the
// game's, at the game's pace), in alternating rounds so that the machine's other work weighs on both alike,
// with the medians and their ratio (target: at most 1.3).
// Usage: node bench/web-bench.js WEB_FOLDER DESKTOP_RUN_FOLDER
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Browser, serve } = require('../tests/web/browser');

const [webDir, runDir] = process.argv.slice(2).map((p) => path.resolve(p));
const SECONDS = 10;
const ROUNDS = Number(process.env.ZEPHREL_BENCH_ROUNDS || 5);
const ROUND_SECONDS = 8;
const TARGET = 1.3;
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

// CPU seconds per second and frames a second of the page over `seconds`; `frames` reads the page's count.
// `threads`: the same by kind of thread (see Browser.cpuByThread).
async function measure(b, frames, seconds) {
  const f0 = await b.eval(frames), c0 = b.cpuSeconds(), k0 = b.cpuByThread(), t0 = Date.now();
  await sleep(seconds * 1000);
  const f1 = await b.eval(frames), c1 = b.cpuSeconds(), k1 = b.cpuByThread(), t1 = Date.now();
  const s = (t1 - t0) / 1000;
  const threads = {};
  for (const kind of Object.keys(k1)) threads[kind] = (k1[kind] - k0[kind]) / s;
  return { cpu: (c1 - c0) / s, fps: (f1 - f0) / s, threads };
}

const median = (values) => {
  const v = values.slice().sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

// One round of the game: started, the menu measured (before the tour begins, 400 idle frames), then a game
// started and its first screen measured. Returns the canvas's size on the page too, for the floor.
async function gameRound(b, url) {
  await b.goto(url);
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000);
  await b.key('Enter', 'Enter', 13);
  await b.until('Module.zephrelFrames() > 0', 30000);
  await sleep(1500);
  await b.key('Enter', 'Enter', 13, 100);
  await sleep(800);
  const menu = await measure(b, 'Module.zephrelFrames()', ROUND_SECONDS);
  // PLAY is the third entry, up twice from the first.
  for (let i = 0; i < 2; i++) {
    await b.key('ArrowUp', 'ArrowUp', 38, 100);
    await sleep(300);
  }
  await b.key('Enter', 'Enter', 13, 100);
  await sleep(1500);
  const play = await measure(b, 'Module.zephrelFrames()', ROUND_SECONDS);
  const size = await b.eval(`(function () {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { w: r.width, h: r.height };
  })()`);
  return { menu, play, size };
}

async function floorRound(b, url, size) {
  await b.goto(url + 'web-floor.html?w=' + size.w + '&h=' + size.h);
  await sleep(1000);
  return measure(b, 'floorFrames()', ROUND_SECONDS);
}

async function againstTheFloor(b, gameUrl, floorUrl) {
  console.log(`\n== The game's CPU against the floor page: ${ROUNDS} alternating rounds of ${ROUND_SECONDS} s each`);
  // A computer's window, where the page enlarges the picture.
  await b.emulate(1280, 1024, 1, false);
  const floor = [], menu = [], play = [];
  let size = { w: 960, h: 720 };
  for (let round = 0; round < ROUNDS; round++) {
    // Odd rounds measure the floor first, even ones the game.
    const floorFirst = round % 2 === 1;
    let f;
    if (floorFirst) f = await floorRound(b, floorUrl, size);
    const g = await gameRound(b, gameUrl);
    size = g.size;
    if (!floorFirst) f = await floorRound(b, floorUrl, size);
    floor.push(f);
    menu.push(g.menu);
    play.push(g.play);
    const show = (m) => `${m.cpu.toFixed(3)} (${m.fps.toFixed(1)} frames/s)`;
    console.log(`round ${round + 1}: floor ${show(f)}   menu ${show(g.menu)}   play ${show(g.play)}   canvas ${size.w}x${size.h} CSS px`);
  }
  const floorCpu = median(floor.map((m) => m.cpu));
  console.log('CPU s per second, medians:');
  console.log(`  floor page       ${floorCpu.toFixed(3)}`);
  for (const [what, runs] of [['menu', menu], ['play (screen 1)', play]]) {
    const cpu = median(runs.map((m) => m.cpu));
    const ratio = cpu / floorCpu;
    console.log(`  ${what.padEnd(16)} ${cpu.toFixed(3)}   ${ratio.toFixed(2)}x the floor   ${ratio <= TARGET ? 'PASS' : 'MISS'} (target <= ${TARGET}x)`);
  }
  // Where it goes: the page's thread runs the game's frame (the floor's: its picture loop); the sound and
  // the browser's pad polling (every 4 ms, once a page asks for pads) are the game's alone.
  const kinds = Object.keys(floor[0].threads);
  console.log('By kind of thread, medians (' + kinds.join(', ') + '):');
  for (const [what, runs] of [['floor page', floor], ['menu', menu], ['play (screen 1)', play]]) {
    const parts = kinds.map((k) => `${k} ${median(runs.map((m) => m.threads[k])).toFixed(3)}`);
    console.log(`  ${what.padEnd(16)} ${parts.join('   ')}`);
  }
  // The same pages without what the floor page does not do at all: the picture's share of the cost.
  const picture = (m) => m.threads.page + m.threads.compositor + m.threads.other;
  const floorPicture = median(floor.map(picture));
  for (const [what, runs] of [['menu', menu], ['play (screen 1)', play]]) {
    const cpu = median(runs.map(picture));
    console.log(`  ${what.padEnd(16)} without sound and pads ${cpu.toFixed(3)}, ${(cpu / floorPicture).toFixed(2)}x the floor's ${floorPicture.toFixed(3)}`);
  }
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
  const floorServer = await serve(__dirname);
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
    await againstTheFloor(b, server.url, floorServer.url);
  } finally {
    await b.close();
    server.close();
    floorServer.close();
  }
})();
