// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
// SPDX-FileCopyrightText: 2010 The Emscripten Authors
//
// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-License-Identifier: MIT

// SDL_UpperBlit follows the steps of emscripten's own blit (blitSurface in its library_sdl.js), which is under
// the MIT licence; the rest of this file is ours, under the GPL.

// Steps of the browser's SDL done the engine's way (this library replaces SDL's own of the same name).
//  - A blit onto a picture other than the page's canvas: SDL reads the whole destination canvas back into
//    memory after each one, "for compatibility", which made a frame cost several times its budget. The
//    engine locks a picture before it reads or writes its pixels (every surface must be locked in the
//    browser), and the lock reads the canvas then, so the read-back after a blit is not needed.
//  - A translucent blit: done by hand in the desktop's colours and rounding (see zephrelBlend).
//  - Showing the frame: the off-screen picture's pixels reduced to the consoles' 5-6-5 colours and widened
//    again as SDL widens a 16-bit pixel (the high bits repeated in the low ones), put on the page's canvas:
//    the page shows the very colours of the desktop and the handhelds.
//  - Mix_GetChunk, which the browser's mixer lacks: the effect a channel plays, found from the sound the
//    channel's player was made from (0 when it cannot tell).
//  - Module.zephrelAudio for the page: the sound opened in the player's first gesture (the game itself is
//    started before it, its sounds decoded without a sound device), held while the page is hidden (a hidden
//    page runs no frames, but the browser would go on playing what was started), let go when it is shown.
mergeInto(LibraryManager.library, {
  $zephrelAudio__deps: ['$SDL'],
  $zephrelAudio__postset: 'Module["zephrelAudio"] = zephrelAudio; zephrelAudio.install();',
  $zephrelAudio: {
    held: false,
    // The browser's sound is open (a real context, made in the player's gesture).
    opened: false,
    // What the game started before it was: played when it opens.
    waiting: [],
    // The game starts before the player's first key or click, so that the click finds everything loaded;
    // a real context may only be made in that gesture. Until then the mixer decodes its sounds with a
    // context of its own that plays nothing, and what it is asked to play waits for the real one.
    install: function () {
      var play = SDL.playWebAudio;
      SDL.openAudioContext = function () {
        if (SDL.audioContext) return;
        if (typeof AudioContext == 'undefined') return;
        var decoder = typeof OfflineAudioContext == 'undefined' ? null : new OfflineAudioContext(2, 1, 44100);
        if (!decoder) {
          zephrelAudio.open();
          return;
        }
        SDL.audioContext = {
          state: 'running',
          decodeAudioData: function (data, done, failed) { return decoder.decodeAudioData(data, done, failed); },
        };
      };
      SDL.playWebAudio = function (audio) {
        if (zephrelAudio.opened || !audio) return play(audio);
        audio.paused = false;
        if (zephrelAudio.waiting.indexOf(audio) < 0) zephrelAudio.waiting.push(audio);
      };
    },
    open: function () {
      if (zephrelAudio.opened || typeof AudioContext == 'undefined') return;
      zephrelAudio.opened = true;
      SDL.audioContext = new AudioContext();
      var waiting = zephrelAudio.waiting;
      zephrelAudio.waiting = [];
      for (var i = 0; i < waiting.length; i++) if (!waiting[i].paused) SDL.playWebAudio(waiting[i]);
    },
    hold: function (held) {
      var context = SDL.audioContext;
      if (!zephrelAudio.opened || !context || held === zephrelAudio.held) return;
      zephrelAudio.held = held;
      if (held) context.suspend().catch(function () {});
      else context.resume().catch(function () {});
    },
    state: function () { return zephrelAudio.opened ? SDL.audioContext.state : 'none'; },
  },

  Mix_GetChunk__deps: ['$SDL'],
  Mix_GetChunk: function (channel) {
    var info = SDL.channels[channel];
    if (!info || !info.audio || !info.audio.resource) return 0;
    for (var id in SDL.audios) if (SDL.audios[id] === info.audio.resource) return Number(id);
    return 0;
  },

  SDL_UpperBlit__deps: ['$SDL', '$zephrelBlend'],
  SDL_UpperBlit: function (src, srcrect, dst, dstrect) {
    var srcData = SDL.surfaces[src];
    var dstData = SDL.surfaces[dst];
    var sr = srcrect ? SDL.loadRect(srcrect) : { x: 0, y: 0, w: srcData.width, h: srcData.height };
    var dr = dstrect ? SDL.loadRect(dstrect) : { x: 0, y: 0, w: srcData.width, h: srcData.height };
    if (dstData.clipRect) {
      dr = SDL.intersectionOfRects(dstData.clipRect, dr);
      sr.w = dr.w;
      sr.h = dr.h;
      if (dstrect) SDL.updateRect(dstrect, dr);
    }
    if (sr.w === 0 || sr.h === 0) return 0;
    if (srcData.alpha < 255) return zephrelBlend(srcData, sr, dstData, dr);
    dstData.ctx.drawImage(srcData.canvas, sr.x, sr.y, sr.w, sr.h, dr.x, dr.y, sr.w, sr.h);
    return 0;
  },

  // A translucent picture drawn as the desktop and the handhelds draw it: the game's picture in 5-6-5
  // colours (the canvas keeps 8 bits a channel; the low bits are dropped here as the 16-bit picture never
  // had them; a picture made ready for the game already has its own dropped), each channel
  // d + ((s - d) * alpha + 255) / 256 rounded down, key-coloured (cleared) pixels left out. The canvas's own
  // blending rounds its own way: a creature seen through differed from the desktop's by a step of colour
  // here and there. Only the rectangle drawn is read back.
  $zephrelBlend: function (srcData, sr, dstData, dr) {
    var x = dr.x, y = dr.y, sx = sr.x, sy = sr.y, w = sr.w, h = sr.h, a = srcData.alpha;
    if (x < 0) { sx -= x; w += x; x = 0; }
    if (y < 0) { sy -= y; h += y; y = 0; }
    w = Math.min(w, dstData.width - x);
    h = Math.min(h, dstData.height - y);
    if (w <= 0 || h <= 0 || a <= 0) return 0;
    var s = srcData.ctx.getImageData(sx, sy, w, h).data;
    var image = dstData.ctx.getImageData(x, y, w, h), d = image.data;
    for (var i = 0, n = d.length; i < n; i += 4) {
      if (s[i + 3] === 0) continue;
      var r = d[i] & 0xF8, g = d[i + 1] & 0xFC, b = d[i + 2] & 0xF8;
      d[i] = r + (((s[i] - r) * a + 255) >> 8);
      d[i + 1] = g + (((s[i + 1] - g) * a + 255) >> 8);
      d[i + 2] = b + (((s[i + 2] - b) * a + 255) >> 8);
    }
    dstData.ctx.putImageData(image, x, y);
    return 0;
  },

  zephrel_web_present__deps: ['$SDL', '$zephrelAudio'],
  zephrel_web_present: function (picture, display) {
    var from = SDL.surfaces[picture], to = SDL.surfaces[display];
    if (!from || !to) return;
    var image = from.ctx.getImageData(0, 0, from.width, from.height);
    var data = image.data;
    if (!SDL.zephrelWiden) {
      var five = new Uint8Array(256), six = new Uint8Array(256);
      for (var v = 0; v < 256; v++) {
        var f = v >> 3, s = v >> 2;
        five[v] = (f << 3) | (f >> 2);
        six[v] = (s << 2) | (s >> 4);
      }
      SDL.zephrelWiden = { five: five, six: six };
    }
    var w5 = SDL.zephrelWiden.five, w6 = SDL.zephrelWiden.six;
    for (var i = 0, n = data.length; i < n; i += 4) {
      data[i] = w5[data[i]];
      data[i + 1] = w6[data[i + 1]];
      data[i + 2] = w5[data[i + 2]];
      data[i + 3] = 255;
    }
    to.ctx.putImageData(image, 0, 0);
  },
});
