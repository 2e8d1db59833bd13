// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The controls & options page in the browser, against the desktop: a player opens it from the menu with F1,
// gives the long jump the Q key, leaves, starts a game and jumps with Q (Y, the old long jump, no longer
// jumps). The page notes every key as it reaches the game; zephrel-replay plays the same keys at the same
// frames, and the two traces are equal frame by frame.
// Usage: node options_test.js WEB_FOLDER DESKTOP_RUN_FOLDER
'use strict';
const { fail, run, desktopReplay, compareTraces, status, field } = require('./harness');

// The keys the test presses, as the page numbers them (SDL 1.2's) and as a replay names them: the arrows and
// Escape keep their slots here, the others are named as keys.
const KEYS = {
  Enter: { code: 'Enter', keyCode: 13, number: 13, name: 'KEY_RETURN' },
  Escape: { code: 'Escape', keyCode: 27, number: 27, name: 'ESCAPE' },
  ArrowDown: { code: 'ArrowDown', keyCode: 40, number: 274, name: 'DOWN' },
  F1: { code: 'F1', keyCode: 112, number: 282, name: 'KEY_F1' },
  q: { code: 'KeyQ', keyCode: 81, number: 113, name: 'KEY_q' },
  y: { code: 'KeyY', keyCode: 89, number: 121, name: 'KEY_y' },
};
const NAMES = {};
for (const k of Object.values(KEYS)) NAMES[k.number] = k.name;

async function press(b, key, frames) {
  const k = KEYS[key];
  await b.keyForFrames(key, k.code, k.keyCode, frames || 4);
  await b.frames(4);
}

async function expectField(b, name, value, what) {
  const line = await status(b);
  if (field(line, name) !== value) fail(what + ': expected ' + name + '=' + value + ', the page shows ' + line);
}

run('options_test.js', async function (b, server, runDir) {
  await b.goto(server.url);
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load');
  // Started with a key, the game watched from its first frame.
  await b.eval('Module.zephrelWatchRequest = { seed: 1 }, true');
  await b.key('Enter', 'Enter', 13);
  await b.until('Module.zephrelFrames() > 20', 30000, 'the game to start');
  await press(b, 'Enter');
  await b.until('Module.zephrelStatus().includes("scene=game")', 30000, 'the menu');
  await b.frames(10);

  // The page from the menu; the long jump is the third line.
  await press(b, 'F1');
  await expectField(b, 'state', '502', 'F1 in the menu');
  await press(b, 'ArrowDown');
  await press(b, 'ArrowDown');
  await expectField(b, 'page', '2', 'two lines down');
  await press(b, 'Enter');
  await expectField(b, 'waiting', '1', 'Return on the long jump');
  await press(b, 'q');
  await expectField(b, 'waiting', '0', 'Q given to the long jump');
  await press(b, 'Escape');
  await expectField(b, 'state', '0', 'Escape on the page');

  // A game: PLAY is two down from where the page leaves the cursor.
  await press(b, 'ArrowDown');
  await press(b, 'ArrowDown');
  await press(b, 'Enter');
  await b.until('/\\bstate=7\\b/.test(Module.zephrelStatus())', 30000, 'a game');
  await b.frames(40);
  const y0 = Number(field(await status(b), 'y'));
  await press(b, 'y');
  await b.frames(30);
  await press(b, 'q');
  await b.frames(80);

  const watched = await b.eval('({ keys: Module.zephrelWatched.keys, trace: Module.zephrelReplay.trace })');
  const ys = watched.trace.filter((t) => /\bstate=7\b/.test(t)).map((t) => Number(field(t, 'y')));
  if (!ys.some((y) => y < y0)) fail('Q, the new long jump, never lifted the hero from y ' + y0);
  const lines = [];
  let at = 0;
  for (const k of watched.keys) {
    if (!NAMES[k.key]) {
      fail('the page noted ' + JSON.stringify(k) + ', no key this test pressed');
      continue;
    }
    if (k.frame > at) lines.push('wait ' + (k.frame - at));
    at = Math.max(at, k.frame);
    lines.push((k.down ? 'down ' : 'up ') + NAMES[k.key]);
  }
  if (watched.trace.length > at) lines.push('wait ' + (watched.trace.length - at));
  compareTraces(desktopReplay(runDir, lines.join('\n') + '\n'), watched.trace);
  console.log('options: the long jump given Q on the page from the menu, a game jumped with it as on the desktop');
});
