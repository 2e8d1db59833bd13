// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Demos in a real browser (headless Chromium), against the desktop build:
//  1. demos recorded on the desktop, named in the page's address (#demo=URL), play at the game's pace and the
//     page shows them in sync: the desktop program's own recording, and the whole winning route;
//  2. a game played in the page with a player's keys, taken as a demo file from the page, plays in sync on the
//     desktop's zephrel-replay --demo;
//  3. a damaged demo is refused with the reader's message, and no game is played.
// Usage: node demo_test.js WEB_FOLDER DESKTOP_RUN_FOLDER DEMO_FOLDER
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { fail, run, status, field } = require('./harness');

const demoDir = path.resolve(process.argv[4] || '.');

async function playNamed(b, url, name, timeoutMs) {
  // A query of its own for each, so that each is a new page (a changed #hash alone loads nothing).
  await b.goto(url + '?' + encodeURIComponent(name) + '#demo=demos/' + name);
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load');
  // The demo is fetched while the page loads; a key starts it as it starts a game.
  await b.until('Module.zephrelDemoLoaded()', 30000, 'the demo to be fetched');
  await b.key('Enter', 'Enter', 13);
  await b.until('Module.zephrelDemoResult', timeoutMs, name + ' to end');
  return b.eval('Module.zephrelDemoResult');
}

run('demo_test.js', async function (b, server, runDir) {
  for (const [name, timeout] of [['program/program.zdm', 60000], ['route-desktop.zdm', 600000]]) {
    const result = await playNamed(b, server.url, name, timeout);
    const shown = await b.eval('document.getElementById("note").textContent');
    await b.until('!document.getElementById("panel").classList.contains("hidden")', 10000, 'the play-again panel');
    const panel = await b.eval('document.getElementById("panel-text").textContent');
    if (result.status !== 0 || !/^in sync \(\d+ frames\)$/.test(result.text))
      fail(name + ' in the page: ' + JSON.stringify(result));
    else if (shown !== 'Demo ' + result.text || !panel.startsWith('Demo ' + result.text + ' \u2014 '))
      fail(name + ': the page shows "' + shown + '" and "' + panel + '"');
    else console.log(name + ': ' + result.text + ' in the page');
  }

  // A player's game: the language chosen, a game started, walking and a jump, then the demo file.
  await b.goto(server.url);
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load');
  await b.key('Enter', 'Enter', 13);
  await b.until('Module.zephrelFrames() > 10', 30000, 'the paced loop to run');
  await b.keyForFrames('Enter', 'Enter', 13, 3);
  await b.until('Module.zephrelStatus().includes("scene=game")', 30000, 'the menu');
  for (let i = 0; i < 2; i++) await b.keyForFrames('ArrowDown', 'ArrowDown', 40, 3);
  await b.keyForFrames('Enter', 'Enter', 13, 3);
  await b.until('Module.zephrelStatus().includes("state=7")', 30000, 'a game');
  await b.keyForFrames('ArrowRight', 'ArrowRight', 39, 30);
  await b.keyForFrames('y', 'KeyY', 89, 6);
  await b.frames(40);
  const line = await status(b);
  const bytes = await b.eval('Array.from(Module.zephrelDemoFile())');
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'zephrel-demo-test-')), 'page.zdm');
  fs.writeFileSync(file, Buffer.from(bytes));
  try {
    const out = execFileSync(path.join(runDir, 'zephrel-replay'), ['--demo', file], {
      cwd: runDir, env: Object.assign({}, process.env, { SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }),
      encoding: 'utf8',
    });
    if (!/^in sync \(\d+ frames\)\n$/.test(out)) fail('the page\'s demo on the desktop: ' + out);
    else console.log('the page\'s demo (' + bytes.length + ' bytes, ' + field(line, 'scene') + ' at x=' + field(line, 'x') + ') on the desktop: ' + out.trim());
  } catch (e) {
    fail('the page\'s demo on the desktop: ' + (e.stderr || e.message));
  }

  // A damaged demo: refused, nothing played.
  fs.writeFileSync(path.join(demoDir, 'damaged.zdm'), fs.readFileSync(path.join(demoDir, 'program', 'program.zdm')).subarray(0, 40));
  const result = await playNamed(b, server.url, 'damaged.zdm', 30000);
  if (result.status !== 2 || !/cut short/.test(result.text)) fail('a damaged demo: ' + JSON.stringify(result));
  else console.log('damaged.zdm: refused (' + result.text + ')');
}, { demos: demoDir });
