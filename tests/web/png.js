// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Reads 8-bit RGB and RGBA PNG files (no interlace): those zephrel-replay writes, into raw RGB bytes, and
// the browser's screenshots, into raw RGBA bytes.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

// { width, height, channels (3 or 4), pixels } from a PNG's bytes; `what` names it in errors.
function decode(data, what) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 2 ? 3 : body[9] === 6 ? 4 : 0;
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error(what + ': not an 8-bit RGB or RGBA PNG');
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const n = channels;
  const stride = width * n;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= n ? out[y * stride + x - n] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= n && y > 0 ? out[(y - 1) * stride + x - n] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 0xff;
    }
  }
  return { width, height, channels, pixels: out };
}

function readRgbPng(file) {
  const png = decode(fs.readFileSync(file), file);
  if (png.channels !== 3) throw new Error(file + ': not an 8-bit RGB PNG');
  return { width: png.width, height: png.height, rgb: png.pixels };
}

// A PNG's bytes as RGBA, opaque where the file has no alpha.
function decodePng(data) {
  const png = decode(data, 'a PNG');
  if (png.channels === 4) return { width: png.width, height: png.height, rgba: png.pixels };
  const rgba = Buffer.alloc(png.width * png.height * 4, 255);
  for (let i = 0, j = 0; i < png.pixels.length; i += 3, j += 4) png.pixels.copy(rgba, j, i, i + 3);
  return { width: png.width, height: png.height, rgba };
}

module.exports = { readRgbPng, decodePng };
