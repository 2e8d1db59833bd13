// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the browser tests share: their command line (WEB_FOLDER DESKTOP_RUN_FOLDER, skipped without a web
// build), failures counted and reported with every error the page logged, and zephrel-replay run on the
// desktop build for a trace to compare the page's with.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, serve } = require('./browser');
const { readRgbPng } = require('./png');

const SEED = 1;
let failures = 0;

function fail(message) {
  failures++;
  console.error('FAIL: ' + message);
}

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

function folders(usage) {
  const [webDir, runDir] = process.argv.slice(2).map((p) => path.resolve(p));
  if (!webDir || !runDir) {
    console.error('usage: node ' + usage + ' WEB_FOLDER DESKTOP_RUN_FOLDER');
    process.exit(2);
  }
  if (!fs.existsSync(path.join(webDir, 'zephrel.js'))) {
    console.log('no web build in ' + webDir + ' (make web): skipped');
    process.exit(77);
  }
  return { webDir, runDir };
}

// Serves the web folder (and the folders of `more`, see serve), starts Chromium, runs body(b, server), then
// fails on anything the page logged as an error and exits with the outcome.
async function run(usage, body, more) {
  const { webDir, runDir } = folders(usage);
  const server = await serve(webDir, more);
  const b = await Browser.launch();
  try {
    await body(b, server, runDir);
  } catch (e) {
    fail(e.stack || String(e));
  } finally {
    for (const e of b.errors) fail('the page reported an error: ' + e);
    await b.close();
    server.close();
  }
  if (failures) {
    console.error(failures + ' failure(s)');
    process.exit(1);
  }
  console.log('browser tests passed');
}

// zephrel-replay in a folder of its own, whose Data/ links to the build's files but holds no settings: the
// desktop starts from the defaults, as the browser's fresh profile does (the first game's key hint shows in
// both). `script` is a file, or the text of one. Returns the trace lines; the pictures go into `shots`.
function desktopReplay(runDir, script, shots) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zephrel-web-test-'));
  if (!fs.existsSync(script)) {
    fs.writeFileSync(path.join(work, 'script.rep'), script);
    script = path.join(work, 'script.rep');
  }
  execFileSync('cp', ['-rs', path.join(runDir, 'Data'), path.join(work, 'Data')]);
  for (const f of ['config', 'config.tmp', 'config-desktop']) fs.rmSync(path.join(work, 'Data', f), { force: true });
  const out = execFileSync(path.join(runDir, 'zephrel-replay'), ['--seed', String(SEED), '--trace', script], {
    cwd: work, env: Object.assign({}, process.env, { SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', XDG_CONFIG_HOME: work }),
    encoding: 'utf8', maxBuffer: 64 << 20,
  });
  if (shots) for (const name of fs.readdirSync(work)) if (name.endsWith('.png')) shots[name] = readRgbPng(path.join(work, name));
  fs.rmSync(work, { recursive: true, force: true });
  return out.split('\n').filter((l) => l.length > 0);
}

// The desktop's trace against the page's, frame by frame: the first difference fails.
function compareTraces(desktop, browser) {
  const n = Math.min(desktop.length, browser.length);
  for (let i = 0; i < n; i++) {
    if (desktop[i] !== browser[i]) {
      fail('trace differs at line ' + (i + 1) + ':\n  desktop: ' + desktop[i] + '\n  browser: ' + browser[i]);
      return false;
    }
  }
  if (desktop.length !== browser.length) {
    fail('trace lengths differ: desktop ' + desktop.length + ' lines, browser ' + browser.length);
    return false;
  }
  console.log('trace: ' + n + ' frames equal');
  return true;
}

async function status(b) { return b.eval('Module.zephrelStatus()'); }
function field(line, name) { const m = new RegExp('\\b' + name + '=(\\S+)').exec(line); return m ? m[1] : null; }

module.exports = { SEED, fail, sleep, run, desktopReplay, compareTraces, status, field };
