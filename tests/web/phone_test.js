// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page on a phone (390x844 CSS pixels at ratio 3, a touch screen and no keyboard), against the desktop:
//  1. the on-screen controls are there, each giving its game key, a thumb's size, on the screen, clear of the
//     picture in portrait and in landscape;
//  2. a player taps to start, chooses a language, opens the menu, starts a game, walks right and jumps while
//     walking (two fingers), all with the on-screen controls' touch events; the page notes each control as it
//     reaches the game, zephrel-replay plays the same keys at the same frames, and the two traces are
//     equal frame by frame;
//  3. a finger sliding off a control lets its key go; one sliding onto the next control holds that one.
// Usage: node phone_test.js WEB_FOLDER DESKTOP_RUN_FOLDER
'use strict';
const { fail, sleep, run, desktopReplay, compareTraces, status, field } = require('./harness');

const CONTROLS = ['LEFT', 'RIGHT', 'UP', 'DOWN', 'SHORT_JUMP', 'LONG_JUMP', 'ENTER', 'ESCAPE', 'PAUSE'];
// The controls in the replay's names: a slot's control gives its slot's key, the pause control P.
const NAMES = { LEFT: 'LEFT', RIGHT: 'RIGHT', LONG_JUMP: 'LONG_JUMP', SHORT_JUMP: 'SHORT_JUMP', ESCAPE: 'ESCAPE',
                ENTER: 'ENTER', UP: 'UP', DOWN: 'DOWN', PAUSE: 'KEY_p' };

function overlap(a, b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

// Where everything is, in CSS pixels.
async function layout(b) {
  return b.eval(`(function () {
    const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const controls = {};
    for (const e of document.querySelectorAll('[data-game-key]')) controls[e.dataset.gameKey] = box(e);
    return { stage: box(document.getElementById('stage')), controls, width: innerWidth, height: innerHeight };
  })()`);
}

function checkLayout(where, l) {
  for (const name of CONTROLS) {
    const c = l.controls[name];
    if (!c) {
      fail(where + ': no on-screen control gives ' + name);
      continue;
    }
    if (c.width < 40 || c.height < 40) fail(where + ': the ' + name + ' control is ' + c.width + 'x' + c.height + ', too small for a thumb');
    if (c.left < 0 || c.top < 0 || c.right > l.width || c.bottom > l.height) fail(where + ': the ' + name + ' control is off the screen');
    if (overlap(c, l.stage)) fail(where + ': the ' + name + ' control covers the picture');
  }
  if (l.stage.right > l.width || l.stage.bottom > l.height) fail(where + ': the picture is off the screen');
}

function centre(box) { return { x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2 }; }

// Fingers held on controls (names, or null for none) for a number of the page's frames, then lifted.
async function hold(b, l, names, frames) {
  await b.fingers(names.map((name, i) => Object.assign({ id: i + 1 }, centre(l.controls[name]))));
  await b.frames(frames);
  await b.fingers([]);
  await b.frames(6);
}

run('phone_test.js', async function (b, server, runDir) {
  await b.emulate(844, 390, 3, true);
  await b.goto(server.url);
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load');
  if (!(await b.eval('document.body.classList.contains("touch-screen")'))) fail('a touch screen gets no on-screen controls');
  checkLayout('landscape', await layout(b));
  if (!(await b.eval('document.getElementById("panel-text").textContent.includes("Tap")'))) fail('the start panel does not say to tap');
  await b.emulate(390, 844, 3, true);
  await sleep(300);
  const l = await layout(b);
  checkLayout('portrait', l);

  // Tap to start, the game watched from its first frame.
  await b.eval('Module.zephrelWatchRequest = { seed: 1 }, true');
  await b.fingers([Object.assign({ id: 1 }, centre(l.stage))]);
  await b.fingers([]);
  await b.until('Module.zephrelFrames() > 20', 30000, 'the game to start on a tap');
  if (field(await status(b), 'scene') !== 'language') fail('after the tap the page shows ' + (await status(b)));
  await hold(b, l, ['RIGHT'], 24);
  if (field(await status(b), 'language') === '0') fail('the right control did not move the language cursor');
  await hold(b, l, ['ENTER'], 4);
  await b.until('Module.zephrelStatus().includes("scene=game")', 30000, 'the menu');
  await b.frames(18);
  // PLAY is the third entry, two up from the first.
  await hold(b, l, ['UP'], 4);
  await b.frames(10);
  await hold(b, l, ['UP'], 4);
  await b.frames(10);
  await hold(b, l, ['ENTER'], 4);
  await b.until('/\\bstate=7\\b/.test(Module.zephrelStatus())', 30000, 'a game');
  await b.frames(18);
  const x0 = Number(field(await status(b), 'x'));
  // Walking right, then a short jump and a long one without lifting the walking finger.
  const right = Object.assign({ id: 1 }, centre(l.controls.RIGHT));
  await b.fingers([right]);
  await b.frames(12);
  await b.fingers([right, Object.assign({ id: 2 }, centre(l.controls.SHORT_JUMP))]);
  await b.frames(4);
  await b.fingers([right]);
  await b.frames(30);
  await b.fingers([right, Object.assign({ id: 3 }, centre(l.controls.LONG_JUMP))]);
  await b.frames(4);
  await b.fingers([right]);
  await b.frames(30);
  await b.fingers([]);
  await b.frames(20);
  // The same keys at the same frames on the desktop.
  const watched = await b.eval('({ keys: Module.zephrelWatched.keys, trace: Module.zephrelReplay.trace })');
  // How far right he got (a jump may end in a creature, and he starts again at the screen's door).
  const x1 = Math.max(...watched.trace.filter((t) => /\bstate=7\b/.test(t)).map((t) => Number(field(t, 'x')) || 0));
  if (!(x1 > x0)) fail('the right control did not walk the hero right: x ' + x0 + ', at most ' + x1);
  const lines = [];
  let at = 0;
  for (const k of watched.keys) {
    if (!NAMES[k.control]) {
      fail('the page noted ' + JSON.stringify(k) + ', no control of the game');
      continue;
    }
    if (k.frame > at) lines.push('wait ' + (k.frame - at));
    at = Math.max(at, k.frame);
    lines.push((k.down ? 'down ' : 'up ') + NAMES[k.control]);
  }
  if (watched.trace.length > at) lines.push('wait ' + (watched.trace.length - at));
  const seen = new Set(watched.keys.map((k) => NAMES[k.control]));
  for (const name of ['RIGHT', 'UP', 'ENTER', 'SHORT_JUMP', 'LONG_JUMP'])
    if (!seen.has(name)) fail('the game never got ' + name + ' from its control');
  compareTraces(desktopReplay(runDir, lines.join('\n') + '\n'), watched.trace);
  console.log('phone: tapped to start, chose a language, played with the on-screen controls (x ' + x0 + ' up to ' + x1 + ')');

  // Sliding: off a control lets go; onto the next one holds that one instead.
  const before = await b.eval('Module.zephrelWatched.keys.length');
  const left = centre(l.controls.LEFT), down = centre(l.controls.DOWN);
  await b.fingers([Object.assign({ id: 1 }, left)]);
  await b.frames(2);
  await b.fingers([{ id: 1, x: down.x, y: down.y }]);
  await b.frames(2);
  await b.fingers([{ id: 1, x: l.stage.left + 10, y: l.stage.top + 10 }]);
  await b.frames(2);
  const slid = (await b.eval('Module.zephrelWatched.keys')).slice(before).map((k) => (k.down ? '+' : '-') + NAMES[k.control]);
  await b.fingers([]);
  if (slid.join(' ') !== '+LEFT -LEFT +DOWN -DOWN') fail('sliding from LEFT to DOWN and off gave ' + slid.join(' '));
  else console.log('sliding: ' + slid.join(' '));
});
