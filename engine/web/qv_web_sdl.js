// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Steps of the browser's SDL done the engine's way (this library replaces SDL's own of the same name; the
// pictures are not the browser SDL's at all, see qv_web_surfaces.cpp).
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

  // The engine calls it from every sound it plays: it brings the page's sound holder in with it.
  Mix_GetChunk__deps: ['$SDL', '$zephrelAudio'],
  Mix_GetChunk: function (channel) {
    var info = SDL.channels[channel];
    if (!info || !info.audio || !info.audio.resource) return 0;
    for (var id in SDL.audios) if (SDL.audios[id] === info.audio.resource) return Number(id);
    return 0;
  },
});
