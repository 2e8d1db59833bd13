// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The game in a real browser (headless Chromium), against the desktop build:
//  1. the page's replay entry plays opening.rep; its trace equals zephrel-replay's frame by frame, and the
//     pictures the script takes equal the desktop's byte for byte; then the results panel's game over, its
//     continue and a second game over (the desktop's results scripts joined), checked the same way;
//  2. the page waits with nothing run and no sound open; a player starts it with a key, picks a language, quits from the menu, gets the play-again panel,
//     plays again: the page reloads and the language chosen is still there;
//  3. leaving the page (blur) pauses a game, and a key goes on; a hidden page holds its sound and shows the
//     pause when it comes back;
//  4. a pad, given to the page through the browser's gamepad interface once the page has loaded: Start
//     chooses and pauses, the d-pad walks, A goes on from the pause;
//  5. no page logs an error, and a normal start not even a warning.
// Usage: node web_test.js WEB_FOLDER DESKTOP_RUN_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const { SEED, fail, sleep, run, desktopReplay, compareTraces, status, field } = require('./harness');

const here = __dirname;

// The results panel's scripts as the desktop's test joins them: ten lives lost, the last opening the panel,
// a continue, eleven more, the panel again and Escape to the menu.
function resultsScript() {
  const part = (name) => fs.readFileSync(path.join(here, '..', 'results', name), 'utf8');
  const ten = part('life.rep').repeat(10);
  return part('opening.rep') + ten + part('gameover.rep') + ten + part('life.rep') + part('menu.rep');
}

async function replayAgainstDesktop(b, url, runDir, text, pictures) {
  const desktopShots = {};
  const desktop = desktopReplay(runDir, text, desktopShots);

  await b.goto(url + '?replay');
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load');
  const request = { script: text, seed: SEED, trace: true };
  await b.eval('Module.zephrelReplayRequest = ' + JSON.stringify(request));
  // Started as a player starts it: a key.
  await b.key('Enter', 'Enter', 13);
  await b.until('Module.zephrelReplay.end', 300000, 'the replay to end');
  const end = await b.eval('Module.zephrelReplay.end');
  if (end.status !== 0) fail('the page\'s replay ended with status ' + end.status + ': ' + end.message);
  const browser = await b.eval('Module.zephrelReplay.trace');

  compareTraces(desktop, browser);

  if (!pictures) return;
  const shots = await b.eval('Module.zephrelReplay.shots');
  const names = Object.keys(desktopShots).sort();
  if (names.length === 0) fail('the desktop replay took no pictures');
  for (const name of names) {
    const d = desktopShots[name];
    if (!shots[name]) {
      fail('the page took no picture ' + name);
      continue;
    }
    const w = Buffer.from(shots[name], 'base64');
    if (d.width !== 320 || d.height !== 240 || !w.equals(d.rgb)) {
      let differing = 0;
      for (let i = 0; i < Math.min(w.length, d.rgb.length); i += 3)
        if (w[i] !== d.rgb[i] || w[i + 1] !== d.rgb[i + 1] || w[i + 2] !== d.rgb[i + 2]) differing++;
      fail('picture ' + name + ' differs from the desktop\'s in ' + differing + ' pixels');
    } else {
      console.log('picture ' + name + ': equal to the desktop\'s');
    }
  }
}

async function settingsSurviveReload(b, url) {
  b.warnings.length = 0;
  await b.goto(url);
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load');
  // Loaded and waiting: the game has started but runs no frame, and opens no sound before the player asks.
  await sleep(300);
  const waiting = await b.eval('[Module.zephrelFrames(), Module.zephrelAudio.state()]');
  if (waiting[0] !== 0 || waiting[1] !== 'none') fail('before the first key: ' + waiting[0] + ' frames, sound ' + waiting[1]);
  await b.key('Enter', 'Enter', 13);
  await b.until('Module.zephrelFrames() > 20', 30000, 'the paced loop to run');
  if ((await b.eval('Module.zephrelAudio.state()')) !== 'running') fail('the first key did not open the sound');
  const first = await status(b);
  if (field(first, 'scene') !== 'language') fail('after the start key the page shows ' + first);
  // Two languages to the right, held as a player holds a key.
  await b.keyForFrames('ArrowRight', 'ArrowRight', 39, 24);
  await b.frames(10);
  const chosen = field(await status(b), 'language');
  if (chosen === '0' || chosen === null) fail('the arrow key did not move the language cursor: ' + (await status(b)));
  await b.keyForFrames('Enter', 'Enter', 13, 4);
  await b.until('Module.zephrelStatus().includes("scene=game")', 30000, 'the menu');
  // A normal start, its sounds and pictures loaded and the first screens drawn, says nothing in the console.
  if (b.warnings.length) fail('a normal start logged ' + b.warnings.length + ' warnings, the first: ' + b.warnings[0]);
  // The menu's last entry (one up from the first) quits: the page offers another game.
  await b.frames(18);
  await b.keyForFrames('ArrowUp', 'ArrowUp', 38, 4);
  await b.frames(10);
  await b.keyUntil('Enter', 'Enter', 13, 'document.getElementById("panel-text").textContent.includes("play again")',
                   30000, 'the play-again panel');
  await sleep(500);
  // Playing again reloads the page.
  const reloaded = b.once('Page.loadEventFired', 60000);
  await b.key('Enter', 'Enter', 13);
  await reloaded;
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load again');
  await b.key('Enter', 'Enter', 13);
  await b.until('Module.zephrelFrames() > 2', 30000, 'the loop after the reload');
  const after = field(await status(b), 'language');
  if (after !== chosen) fail('language after the reload ' + after + ', chosen before it ' + chosen);
  else console.log('settings: language ' + chosen + ' kept across the reload');
}

// Leaving the page (another window or tab) pauses a game, as losing the window does on the desktop; a key
// goes on.
async function pauseWhenThePageIsLeft(b) {
  if (field(await status(b), 'scene') === 'language') await b.keyForFrames('Enter', 'Enter', 13, 4);
  await b.until('Module.zephrelStatus().includes("scene=game")', 30000, 'the menu');
  await b.frames(18);
  // PLAY is the third entry, two up from the first.
  for (let i = 0; i < 2; i++) {
    await b.keyForFrames('ArrowUp', 'ArrowUp', 38, 4);
    await b.frames(10);
  }
  await b.keyForFrames('Enter', 'Enter', 13, 4);
  await b.until('/\\bstate=7\\b/.test(Module.zephrelStatus())', 30000, 'a game');
  await b.frames(18);
  if (field(await status(b), 'paused') !== '0') fail('a game started paused: ' + (await status(b)));
  await b.eval("window.dispatchEvent(new Event('blur')), true");
  await b.until('Module.zephrelStatus().includes("paused=1")', 30000, 'the pause when the page lost the keyboard');
  const frames = await b.eval('Module.zephrelFrames()');
  await sleep(500);
  if (field(await status(b), 'paused') !== '1') fail('the pause ended by itself: ' + (await status(b)));
  if ((await b.eval('Module.zephrelFrames()')) === frames) fail('the page stopped drawing while paused');
  await b.keyForFrames('x', 'KeyX', 88, 4);
  await b.until('Module.zephrelStatus().includes("paused=0")', 30000, 'the game to go on after a key');
  console.log('pause: leaving the page pauses a game, a key goes on');
}

// A hidden page (another tab in front) holds its sound at once and runs no frames; shown again, the sound
// goes on and the game shows its pause.
async function soundWaitsWithAHiddenPage(b) {
  await b.frames(10);
  const audio = () => b.eval('Module.zephrelAudio.state()');
  if ((await audio()) !== 'running') fail('the sound is ' + (await audio()) + ' in a game');
  const { targetId } = await b.send('Target.createTarget', { url: 'about:blank' });
  await b.send('Target.activateTarget', { targetId });
  await b.until('document.hidden', 10000, 'the page to be hidden');
  await b.until('Module.zephrelAudio.state() === "suspended"', 10000, 'the sound to stop with the page hidden');
  await b.send('Target.closeTarget', { targetId });
  await b.until('!document.hidden', 10000, 'the page to be shown again');
  await b.until('Module.zephrelAudio.state() === "running"', 10000, 'the sound to go on');
  await b.until('Module.zephrelStatus().includes("paused=1")', 30000, 'the pause after the page was hidden');
  await b.keyForFrames('x', 'KeyX', 88, 4);
  await b.until('Module.zephrelStatus().includes("paused=0")', 30000, 'the game to go on after a key');
  console.log('hidden page: the sound held and let go, the game paused');
}

// A pad in the browser's standard numbering, played through the browser's own gamepad interface: headless
// Chromium has no pad, so the page is given one it reads as it would read a real one.
const FAKE_PAD = `(function () {
  const buttons = [];
  for (let i = 0; i < 17; i++) buttons.push({ pressed: false, touched: false, value: 0 });
  const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0], buttons };
  // Shown only when the test says so: browsers show a pad to a page once a button is pressed there.
  navigator.getGamepads = () => (window.zephrelTestPadShown ? [pad] : []);
  window.zephrelTestPad = (button, down) => {
    pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp++;
  };
})();`;

// A pad button held for a number of the page's frames (4 unless told), then a few frames with it up.
async function padButton(b, button, frames) {
  await b.eval('zephrelTestPad(' + button + ', true), true');
  await b.frames(frames || 4);
  await b.eval('zephrelTestPad(' + button + ', false), true');
  await b.frames(6);
}

// Start confirms and pauses, the d-pad walks and chooses, A jumps and goes on from the pause.
async function padPlays(b, url) {
  const START = 9, A = 0, UP = 12, LEFT = 14;
  await b.page('Page.addScriptToEvaluateOnNewDocument', { source: FAKE_PAD });
  await b.goto(url);
  await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load');
  // The pad shows itself after the page has loaded (and prepared the game), before the start.
  await b.eval('window.zephrelTestPadShown = true');
  await b.key('Enter', 'Enter', 13);
  await b.until('Module.zephrelFrames() > 20', 30000, 'the paced loop to run');
  if (field(await status(b), 'scene') === 'language') await padButton(b, START);
  await b.until('Module.zephrelStatus().includes("scene=game")', 30000, 'the menu after Start');
  await b.frames(10);
  await padButton(b, UP);
  await padButton(b, UP);
  await padButton(b, START);
  await b.until('/\\bstate=7\\b/.test(Module.zephrelStatus())', 30000, 'a game started with Start');
  await b.frames(18);
  const x0 = Number(field(await status(b), 'x'));
  // Screen 1 starts the hero with a step on his right: he walks left.
  await padButton(b, LEFT, 30);
  const x1 = Number(field(await status(b), 'x'));
  if (!(x1 < x0)) fail('the d-pad did not walk the hero left: x ' + x0 + ' then ' + x1);
  await padButton(b, START);
  await b.until('Module.zephrelStatus().includes("paused=1")', 30000, 'Start to pause the game');
  await padButton(b, A);
  await b.until('Module.zephrelStatus().includes("paused=0")', 30000, 'A to go on from the pause');
  console.log('pad: Start chooses and pauses, the d-pad walks (x ' + x0 + ' to ' + x1 + '), A goes on');
}

run('web_test.js', async function (b, server, runDir) {
  await replayAgainstDesktop(b, server.url, runDir, fs.readFileSync(path.join(here, 'opening.rep'), 'utf8'), true);
  await replayAgainstDesktop(b, server.url, runDir, resultsScript(), false);
  await settingsSurviveReload(b, server.url);
  await pauseWhenThePageIsLeft(b);
  await soundWaitsWithAHiddenPage(b);
  await padPlays(b, server.url);
});
