// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The picture's size on screens of every common pixel ratio, with a mouse and with a touch screen: the
// canvas covers 320s x 240s of the screen's own pixels for a whole s (the browser's own count of them, and
// its CSS box times the ratio), starting on a screen pixel, the largest s that fits, centred, and the page
// never scrolls. Then the pixels themselves: the page shows a pattern of one colour a game pixel, and on a
// screenshot (taken in the screen's pixels) every game column and row is exactly s screen pixels wide.
// Each ratio is the browser's own (a browser started with it), not the DevTools' emulated one, which lays
// pages out in CSS pixels and scales them afterwards as no phone does.
// Usage: node scaling_test.js WEB_FOLDER DESKTOP_RUN_FOLDER
'use strict';
const { Browser } = require('./browser');
const { fail, sleep, run } = require('./harness');
const { decodePng } = require('./png');

// Ratio, CSS width and height, touch screen.
const CASES = [
  [1, 1280, 720, false], [1, 800, 600, false],
  [1.25, 1536, 864, false], [1.25, 1280, 720, false],
  [1.5, 1280, 800, false], [1.5, 1024, 700, false],
  [2, 1440, 900, false], [2, 768, 1024, true],
  [2.625, 412, 915, true], [2.625, 915, 412, true],
  [3, 390, 844, true], [3, 844, 390, true],
];

// A pattern on the canvas: each game pixel's colour says where it is (red its column, green its row, blue
// both parities and the column's high bit), so a column drawn twice or left out shows on the screenshot.
const PATTERN = `(function () {
  const c = document.getElementById('screen').getContext('2d');
  const image = c.createImageData(320, 240);
  for (let y = 0; y < 240; y++) for (let x = 0; x < 320; x++) {
    const i = 4 * (y * 320 + x);
    image.data[i] = x & 255; image.data[i + 1] = y; image.data[i + 2] = 128 + 64 * (x & 1) + 32 * (y & 1) + 16 * (x >> 8); image.data[i + 3] = 255;
  }
  c.putImageData(image, 0, 0);
  document.getElementById('panel').classList.add('hidden');
  return true;
})()`;

// The canvas's size in the screen's pixels as the browser counts them, its box in CSS pixels, the bar's,
// whether the page scrolls.
const MEASURE = `new Promise(function (resolve) {
  const canvas = document.getElementById('screen');
  const observer = new ResizeObserver(function (entries) {
    observer.disconnect();
    const device = entries[0].devicePixelContentBoxSize[0];
    const r = canvas.getBoundingClientRect();
    const bar = document.getElementById('bar').getBoundingClientRect();
    const root = document.documentElement;
    resolve({ device: [device.inlineSize, device.blockSize], box: [r.left, r.top, r.width, r.height],
              scale: Number(document.getElementById('stage').dataset.scale), bar: [bar.top, bar.height],
              ratio: devicePixelRatio, touch: document.body.classList.contains('touch-screen'),
              scroll: [root.scrollWidth - root.clientWidth, root.scrollHeight - root.clientHeight, scrollX, scrollY] });
  });
  observer.observe(canvas, { box: 'device-pixel-content-box' });
})`;

// Every screen column (then row) across the picture falls in game column floor(offset / s), and its colour
// is that column's.
function checkPixels(where, png, left, top, s) {
  let bad = 0;
  const seen = [];
  const at = (x, y) => { const i = 4 * (y * png.width + x); return [png.rgba[i], png.rgba[i + 1], png.rgba[i + 2]]; };
  for (let dx = 0; dx < 320 * s; dx++) {
    const gx = Math.floor(dx / s), gy = 120;
    const [r, , b] = at(left + dx, top + gy * s + Math.floor(s / 2));
    if (r !== (gx & 255) || (b & 16) !== 16 * (gx >> 8) || (b & 64) !== 64 * (gx & 1)) {
      if (bad++ < 3) seen.push('column ' + dx + ' shows game column ' + r + ' (blue ' + b + '), not ' + gx);
    }
  }
  for (let dy = 0; dy < 240 * s; dy++) {
    const gy = Math.floor(dy / s), gx = 161;
    const [, g, b] = at(left + gx * s + Math.floor(s / 2), top + dy);
    if (g !== gy || (b & 32) !== 32 * (gy & 1)) {
      if (bad++ < 6) seen.push('row ' + dy + ' shows game row ' + g + ', not ' + gy);
    }
  }
  if (bad) fail(where + ': ' + bad + ' screen columns or rows off their game pixel: ' + seen.join('; '));
}

async function check(b, ratio, width, height, touch) {
  const where = width + 'x' + height + ' at ' + ratio + (touch ? ' (touch)' : '');
  // Touch first: the page reads it when the window's size changes.
  await b.page('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
  await b.page('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 0, mobile: touch });
  await sleep(200);
  await b.eval(PATTERN);
  const m = await b.eval(MEASURE);
  const s = m.scale;
  if (m.ratio !== ratio) fail(where + ': the page sees the ratio ' + m.ratio);
  const css = [m.box[2] * ratio, m.box[3] * ratio];
  if (!(s >= 1) || m.device[0] !== 320 * s || m.device[1] !== 240 * s || Math.abs(css[0] - 320 * s) > 0.1 ||
      Math.abs(css[1] - 240 * s) > 0.1) {
    fail(where + ': the canvas covers ' + m.device.join('x') + ' screen pixels (CSS box ' + css.join('x') +
         '), not 320x240 times ' + s);
    return;
  }
  const left = m.box[0] * ratio, top = m.box[1] * ratio;
  if (Math.abs(left - Math.round(left)) > 0.1 || Math.abs(top - Math.round(top)) > 0.1)
    fail(where + ': the picture starts between screen pixels (' + left + ', ' + top + ')');
  if (m.scroll.some((v) => v !== 0)) fail(where + ': the page scrolls (' + m.scroll.join(', ') + ')');
  if (!m.touch) {
    // With a mouse the picture has the window above the bar: a size larger would not fit, and it is centred.
    const roomW = Math.floor(width * ratio + 1e-6), roomH = Math.floor(m.bar[0] * ratio + 1e-6);
    if (320 * (s + 1) <= roomW && 240 * (s + 1) <= roomH) fail(where + ': scale ' + s + ' where ' + (s + 1) + ' fits');
    if (320 * s > roomW || 240 * s > roomH) fail(where + ': scale ' + s + ' does not fit');
    const spareX = roomW - 320 * s - 2 * Math.round(left), spareY = roomH - 240 * s - 2 * Math.round(top);
    if (spareX < 0 || spareX > 1 || spareY < 0 || spareY > 1) fail(where + ': the picture is not centred');
  }
  const shot = await b.page('Page.captureScreenshot', { format: 'png' });
  const png = decodePng(Buffer.from(shot.data, 'base64'));
  if (Math.abs(png.width - width * ratio) > 1 || Math.abs(png.height - height * ratio) > 1) {
    fail(where + ': a screenshot of ' + png.width + 'x' + png.height + ' screen pixels');
    return;
  }
  checkPixels(where, png, Math.round(left), Math.round(top), s);
  console.log(where + ': scale ' + s + ', ' + m.device.join('x') + ' screen pixels at (' + Math.round(left) + ', ' +
              Math.round(top) + ')');
}

run('scaling_test.js', async function (first, server) {
  const ratios = [...new Set(CASES.map((c) => c[0]))];
  for (const ratio of ratios) {
    const b = ratio === 1 ? first : await Browser.launch(['--force-device-scale-factor=' + ratio]);
    try {
      if (ratio !== 1) await b.page('Emulation.setDeviceMetricsOverride', { width: 800, height: 600, deviceScaleFactor: 0, mobile: false });
      await b.goto(server.url + '?replay');
      await b.until('Module.zephrelReady && Module.zephrelReady()', 60000, 'the page to load');
      for (const [r, width, height, touch] of CASES) if (r === ratio) await check(b, ratio, width, height, touch);
    } finally {
      if (b !== first) {
        for (const e of b.errors) fail('the page reported an error: ' + e);
        await b.close();
      }
    }
  }
});
