// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page around the game: start on the first key or click (sound may only start after a gesture), the
// picture enlarged by whole pixels, keys handed to the game with SDL 1.2's key numbers, the settings
// kept in the browser's storage, a full-screen button, and a panel to play again after quitting.
// With ?replay in the address the page serves the browser tests instead: nothing is kept, no key is read,
// and the tests hand it a replay script.
'use strict';

var Module = (function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const panel = document.getElementById('panel');
  const panelText = document.getElementById('panel-text');
  const replayMode = new URLSearchParams(location.search).has('replay');
  const saveFolder = '/zephrel';

  let ready = false;
  let started = false;
  let over = false;
  let storageWarned = false;

  function showPanel(text) {
    panelText.textContent = text;
    panel.classList.remove('hidden');
  }

  function warnStorage(err) {
    if (storageWarned) return;
    storageWarned = true;
    console.warn('Zephrel: the browser storage cannot be used (' + ((err && err.message) || err) +
                 '); the game runs on its default settings and will not keep changes.');
  }

  // The settings folder, filled from the browser's storage before the game starts.
  function mountStorage() {
    FS.mkdir(saveFolder);
    if (replayMode) return;
    try {
      FS.mount(IDBFS, {}, saveFolder);
    } catch (err) {
      warnStorage(err);
      return;
    }
    addRunDependency('zephrel-storage');
    FS.syncfs(true, function (err) {
      if (err) warnStorage(err);
      removeRunDependency('zephrel-storage');
    });
  }

  // SDL 1.2's key numbers: the game's key table and its settings file use them.
  const byCode = {
    ShiftLeft: 304, ShiftRight: 303, ControlLeft: 306, ControlRight: 305, AltLeft: 308, AltRight: 307,
    NumpadEnter: 271, NumpadAdd: 270, NumpadSubtract: 269, NumpadMultiply: 268, NumpadDivide: 267,
    NumpadDecimal: 266, Numpad0: 256, Numpad1: 257, Numpad2: 258, Numpad3: 259, Numpad4: 260,
    Numpad5: 261, Numpad6: 262, Numpad7: 263, Numpad8: 264, Numpad9: 265,
  };
  const byName = {
    ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Enter: 13, Escape: 27, Backspace: 8,
    Tab: 9, Insert: 277, Home: 278, End: 279, PageUp: 280, PageDown: 281, Delete: 127,
    F1: 282, F2: 283, F3: 284, F4: 285, F5: 286, F6: 287, F7: 288, F8: 289, F9: 290, F10: 291, F11: 292,
    F12: 293,
  };
  function keyNumber(e) {
    if (byCode[e.code] !== undefined) return byCode[e.code];
    if (byName[e.key] !== undefined) return byName[e.key];
    if (e.key.length === 1) {
      const c = e.key.toLowerCase().charCodeAt(0);
      if (c > 0 && c < 256) return c;
    }
    return 0;
  }
  // Keys the browser keeps for itself: reload, developer tools, full screen, and anything with Ctrl or Meta.
  function browserKey(e) { return e.ctrlKey || e.metaKey || /^F(5|11|12)$/.test(e.key); }

  const held = new Set();
  function sendKey(number, down, unicode) {
    if (!started || over || replayMode || !number) return;
    if (down) held.add(number); else held.delete(number);
    Module._zephrel_web_key(number, down ? 1 : 0, unicode);
  }

  function start() {
    if (!ready || started) return;
    started = true;
    panel.classList.add('hidden');
    Module.callMain([]);
    // The browser tests start a replay before the first frame runs.
    const request = Module.zephrelReplayRequest;
    if (replayMode && request) {
      Module.ccall('zephrel_web_replay', 'number', ['string', 'number', 'number'],
                   [request.script, request.seed, request.trace ? 1 : 0]);
    }
  }

  function gesture(e) {
    if (over) {
      location.reload();
      return true;
    }
    if (!started) {
      start();
      return true;
    }
    return false;
  }

  window.addEventListener('keydown', function (e) {
    if (browserKey(e)) return;
    e.preventDefault();
    if (gesture(e)) return;
    if (e.repeat) return;
    const unicode = e.key.length === 1 && e.key.charCodeAt(0) < 256 ? e.key.charCodeAt(0) : 0;
    sendKey(keyNumber(e), true, unicode);
  });
  window.addEventListener('keyup', function (e) {
    if (browserKey(e)) return;
    e.preventDefault();
    sendKey(keyNumber(e), false, 0);
  });
  // Keys held when the page loses the keyboard would stay down for ever.
  window.addEventListener('blur', function () {
    for (const number of Array.from(held)) sendKey(number, false, 0);
  });
  panel.addEventListener('click', gesture);
  canvas.addEventListener('click', gesture);

  // Pads reach the game through the browser's SDL (connect one before starting).

  // The largest whole-pixel enlargement that fits, counted in the screen's own pixels so that each game
  // pixel covers the same number of them.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === stage;
    const roomW = (full ? screen.width : document.documentElement.clientWidth) * ratio;
    const roomH = (full ? screen.height : window.innerHeight - 48) * ratio;
    const scale = Math.max(1, Math.floor(Math.min(roomW / 320, roomH / 240)));
    stage.style.setProperty('--scale', scale);
    stage.style.setProperty('--device-pixel', (1 / ratio) + 'px');
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();
  document.getElementById('fullscreen').addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(function () {});
  });

  return {
    canvas: canvas,
    // SDL's own keyboard handling stays out of the way: the page reads the keys itself.
    keyboardListeningElement: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // Loading progress, until the game is ready to start.
    setStatus: function (text) { if (!ready && text) showPanel(text); },
    preRun: [mountStorage],
    onRuntimeInitialized: function () {
      ready = true;
      showPanel('Press a key or click to start');
    },
    zephrelKeepSaved: function () {
      if (replayMode) return;
      FS.syncfs(false, function (err) { if (err) warnStorage(err); });
    },
    zephrelGameOver: function () {
      over = true;
      showPanel('Game over \u2014 click or press a key to play again');
    },
    // The browser tests read these.
    zephrelReplay: { trace: [], shots: {}, end: null },
    zephrelReplayTrace: function (line) { Module.zephrelReplay.trace.push(line); },
    zephrelReplayShot: function (name) {
      const pixels = canvas.getContext('2d').getImageData(0, 0, 320, 240).data;
      let rgb = '';
      for (let i = 0; i < pixels.length; i += 4) rgb += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
      Module.zephrelReplay.shots[name] = btoa(rgb);
    },
    zephrelReplayEnd: function (status, message) { Module.zephrelReplay.end = { status: status, message: message }; },
    zephrelStatus: function () { return Module.ccall('zephrel_web_status', 'string', [], []); },
    zephrelFrames: function () { return Module._zephrel_web_frames(); },
    zephrelReady: function () { return ready; },
  };
})();
