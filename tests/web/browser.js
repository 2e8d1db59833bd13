// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A small driver of headless Chromium through the DevTools protocol over a pipe (no package needed): a
// static file server for the page, one tab, scripts evaluated in it, real key and touch events, and every
// error the page reports (uncaught exceptions, console errors, failed loads) collected.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.rep': 'text/plain', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root` on a free local port; resolves to { url, close }. close() also drops the connections kept
// open, so that nothing more can be fetched.
// `more`: other folders served under a name of their own ({ demos: FOLDER } serves FOLDER as /demos/).
function serve(root, more) {
  const sockets = new Set();
  const server = http.createServer(function (req, res) {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let folder = root;
    for (const [prefix, dir] of Object.entries(more || {})) {
      if (name.startsWith('/' + prefix + '/')) {
        folder = dir;
        name = name.slice(prefix.length + 1);
      }
    }
    const file = path.join(folder, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  server.on('connection', function (socket) {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  function close() {
    server.close();
    for (const socket of sockets) socket.destroy();
  }
  return new Promise(function (resolve) {
    server.listen(0, '127.0.0.1', function () {
      resolve({ url: 'http://127.0.0.1:' + server.address().port + '/', close });
    });
  });
}

class Browser {
  // `extra`: more command-line switches (a screen's pixel ratio, say).
  static async launch(extra) {
    const b = new Browser();
    b.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zephrel-chromium-'));
    const args = [...(extra || []),
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--mute-audio',
      '--disable-features=Translate,MediaRouter', '--remote-debugging-pipe',
      '--user-data-dir=' + b.profile, 'about:blank',
    ];
    b.proc = spawn(process.env.CHROMIUM || '/usr/bin/chromium', args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    b.stderr = '';
    b.proc.stderr.on('data', (d) => { b.stderr += d; });
    b.out = b.proc.stdio[3];
    b.next = 1;
    b.pending = new Map();
    b.listeners = [];
    let buffer = '';
    b.proc.stdio[4].on('data', function (chunk) {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        b.dispatch(message);
      }
    });
    b.errors = [];
    // Warnings too: a normal start says nothing at all.
    b.warnings = [];
    const { targetId } = await b.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await b.send('Target.attachToTarget', { targetId, flatten: true });
    b.session = sessionId;
    b.on('Runtime.exceptionThrown', (p) => b.errors.push('exception: ' + JSON.stringify(p.exceptionDetails)));
    b.on('Runtime.consoleAPICalled', function (p) {
      const text = p.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' ');
      if (p.type === 'error' || p.type === 'assert') b.errors.push('console.' + p.type + ': ' + text);
      if (p.type === 'warning') b.warnings.push('console.warn: ' + text);
      if (process.env.ZEPHREL_BROWSER_VERBOSE) console.log('[page ' + p.type + '] ' + text);
    });
    b.on('Log.entryAdded', function (p) {
      if (p.entry.level === 'error') b.errors.push('log: ' + p.entry.text + ' ' + (p.entry.url || ''));
      if (p.entry.level === 'warning') b.warnings.push('log: ' + p.entry.text + ' ' + (p.entry.url || ''));
    });
    await b.page('Page.enable');
    await b.page('Runtime.enable');
    await b.page('Log.enable');
    return b;
  }

  dispatch(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(method + ': ' + message.error.message));
      else resolve(message.result);
      return;
    }
    for (const l of this.listeners.slice()) if (l.method === message.method) l.fn(message.params || {});
  }

  on(method, fn) { this.listeners.push({ method, fn }); }

  once(method, timeoutMs) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('timed out waiting for ' + method)), timeoutMs || 30000);
      const l = { method, fn: (p) => { clearTimeout(timer); this.listeners.splice(this.listeners.indexOf(l), 1); resolve(p); } };
      this.listeners.push(l);
    });
  }

  send(method, params, sessionId) {
    const id = this.next++;
    const message = { id, method, params: params || {} };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.out.write(JSON.stringify(message) + '\0');
    });
  }

  page(method, params) { return this.send(method, params, this.session); }

  async goto(url) {
    const loaded = this.once('Page.loadEventFired', 60000);
    await this.page('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = this.once('Page.loadEventFired', 60000);
    await this.page('Page.reload', {});
    await loaded;
  }

  // Evaluates an expression in the page (awaiting a promise) and returns its value.
  async eval(expression) {
    const r = await this.page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error('in the page: ' + JSON.stringify(r.exceptionDetails));
    return r.result.value;
  }

  // Waits until the expression is true in the page.
  async until(expression, timeoutMs, what) {
    const end = Date.now() + (timeoutMs || 30000);
    for (;;) {
      if (await this.eval('!!(' + expression + ')')) return;
      if (Date.now() > end) throw new Error('timed out waiting for ' + (what || expression));
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // A real key press, as a player's (the page sees trusted events).
  async key(key, code, keyCode, upAfterMs) {
    const base = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.page('Input.dispatchKeyEvent', Object.assign({ type: 'keyDown' }, base));
    if (upAfterMs) await new Promise((r) => setTimeout(r, upAfterMs));
    await this.page('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, base));
  }

  // Waits until the page's paced loop has run `frames` more frames.
  async frames(frames) {
    const from = await this.eval('Module.zephrelFrames()');
    await this.until('Module.zephrelFrames() >= ' + (from + frames), 60000, frames + ' frames of the page');
  }

  // A key held for a number of the page's frames, not of milliseconds: on a busy machine a short press can
  // go down and up between two frames, and the game (which reads levels) never sees it.
  async keyForFrames(key, code, keyCode, frames) {
    const base = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.page('Input.dispatchKeyEvent', Object.assign({ type: 'keyDown' }, base));
    await this.frames(frames);
    await this.page('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, base));
  }

  // A key held until the expression is true in the page (a key that ends the game stops the frames).
  async keyUntil(key, code, keyCode, expression, timeoutMs, what) {
    const base = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.page('Input.dispatchKeyEvent', Object.assign({ type: 'keyDown' }, base));
    try {
      await this.until(expression, timeoutMs, what);
    } finally {
      await this.page('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, base));
    }
  }

  // A phone's screen: its size in CSS pixels, its pixel ratio, and touch (no mouse) when asked.
  async emulate(width, height, ratio, touch) {
    await this.page('Emulation.setTouchEmulationEnabled', { enabled: !!touch, maxTouchPoints: touch ? 5 : 1 });
    await this.page('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: !!touch });
  }

  // The fingers on the screen now: [{ x, y, id }] in CSS pixels; an empty list lifts them all. A finger
  // missing from the last list lifts, a new one comes down, one that moved slides.
  async fingers(points) {
    const was = this.touching || [];
    this.touching = points;
    let type = 'touchMove';
    if (points.length === 0) type = 'touchEnd';
    else if (was.length === 0) type = 'touchStart';
    await this.page('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id })) });
  }

  // Process ids of the browser and all its children, for CPU accounting.
  processIds() {
    const ids = [this.proc.pid];
    for (let i = 0; i < ids.length; i++) {
      try {
        const children = fs.readFileSync('/proc/' + ids[i] + '/task/' + ids[i] + '/children', 'utf8').trim();
        if (children) ids.push(...children.split(/\s+/).map(Number));
      } catch (e) { /* gone */ }
    }
    return ids;
  }

  // CPU seconds (user + system) used so far by the browser's processes.
  cpuSeconds() {
    const tick = 100;  // USER_HZ on Linux
    let total = 0;
    for (const id of this.processIds()) {
      try {
        const stat = fs.readFileSync('/proc/' + id + '/stat', 'utf8');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        total += (Number(fields[11]) + Number(fields[12])) / tick;
      } catch (e) { /* gone */ }
    }
    return total;
  }

  // CPU seconds (user + system) used so far by each kind of the browser's threads, by their names: the
  // page's own thread, the compositors, sound, pad polling and the rest (`make bench` tells them apart).
  cpuByThread() {
    const kinds = { page: /^CrRendererMain$/, compositor: /^(Compositor|VizCompositorTh)/, sound: /^Audio/, pads: /^Gamepad/ };
    const totals = { page: 0, compositor: 0, sound: 0, pads: 0, other: 0 };
    for (const id of this.processIds()) {
      let tasks = [];
      try { tasks = fs.readdirSync('/proc/' + id + '/task'); } catch (e) { continue; }
      // The renderer's main thread keeps the program's name; the browser's own main thread is "other".
      let renderer = false;
      try { renderer = /--type=renderer/.test(fs.readFileSync('/proc/' + id + '/cmdline', 'utf8')); } catch (e) { continue; }
      for (const tid of tasks) {
        try {
          const stat = fs.readFileSync('/proc/' + id + '/task/' + tid + '/stat', 'utf8');
          let name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
          if (renderer && tid === String(id)) name = 'CrRendererMain';
          const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
          const kind = Object.keys(kinds).find((k) => kinds[k].test(name)) || 'other';
          totals[kind] += (Number(fields[11]) + Number(fields[12])) / 100;
        } catch (e) { /* gone */ }
      }
    }
    return totals;
  }

  async close() {
    try { await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 2000))]); } catch (e) { /* closing */ }
    const exited = new Promise((r) => this.proc.once('exit', r));
    if (this.proc.exitCode === null) this.proc.kill('SIGKILL');
    await Promise.race([exited, new Promise((r) => setTimeout(r, 5000))]);
    // Helper processes may still be finishing their writes into the profile.
    for (let i = 0; i < 20; i++) {
      try {
        fs.rmSync(this.profile, { recursive: true, force: true });
        break;
      } catch (e) {
        await new Promise((r) => setTimeout(r, 250));
      }
    }
  }
}

module.exports = { Browser, serve };
