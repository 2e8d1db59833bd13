// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page around the game: start on the first key, click or tap (sound may only start after a gesture),
// the picture enlarged by whole pixels of the screen, keys handed to the game with SDL 1.2's key numbers,
// on-screen controls on a touch screen, the settings kept in the browser's storage, a full-screen button, a
// panel to play again after quitting, the sound held while the page is hidden, and a service worker that
// keeps the game for playing without a network.
// A player's game is recorded as a demo from its first frame: F9 or Save demo downloads it; a demo dropped
// on the page or named in its address (#demo=URL) is played instead of a game, and its verdict shown.
// With ?replay in the address the page serves the browser tests instead: nothing is kept, no key is read,
// and the tests hand it a replay script.
'use strict';

// The game puts its frame on the canvas and never reads it back; only the browser tests read the picture,
// often (every picture a replay takes): there the browser keeps it in memory for that, and says nothing
// about it. Elsewhere the canvas stays as the browser likes it best for showing (in memory it costs about
// half as much again a frame).
(function () {
  if (!new URLSearchParams(location.search).has('replay')) return;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, options) {
    if (kind === '2d') options = Object.assign({ willReadFrequently: true }, options);
    return getContext.call(this, kind, options);
  };
})();

var Module = (function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const panel = document.getElementById('panel');
  const panelText = document.getElementById('panel-text');
  const progress = document.getElementById('progress');
  const bar = document.getElementById('bar');
  const touchPad = document.getElementById('touch-pad');
  const touchButtons = document.getElementById('touch-buttons');
  const help = document.getElementById('controls');
  const replayMode = new URLSearchParams(location.search).has('replay');
  const saveFolder = '/zephrel';

  let ready = false;
  let started = false;
  let over = false;
  let storageWarned = false;
  let watched = null;
  // A demo to play instead of a game (dropped on the page, or named in the address as #demo=URL), its bytes.
  let demoToPlay = null;
  let playingDemo = false;
  let demoVerdict = null;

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

  // Keys held, each with how many keyboard keys hold it (two keys may read as one number): the game sees it
  // go down with the first and up with the last.
  const held = new Map();
  function sendKey(number, down, unicode) {
    Module._zephrel_web_key(number, down ? 1 : 0, unicode);
    // A watched game (the browser tests) notes each key with the frames run before it.
    if (watched) watched.keys.push({ frame: Module._zephrel_web_frames() - watched.from, key: number, down: down });
  }
  function press(number, unicode) {
    if (!started || over || replayMode || !number) return;
    const count = held.get(number) || 0;
    held.set(number, count + 1);
    if (count === 0) sendKey(number, true, unicode);
  }
  function release(number) {
    const count = held.get(number) || 0;
    if (count === 0) return;
    if (count > 1) {
      held.set(number, count - 1);
      return;
    }
    held.delete(number);
    if (!over) sendKey(number, false, 0);
  }
  function releaseAll() {
    releaseFingers();
    for (const number of Array.from(held.keys())) {
      held.set(number, 1);
      release(number);
    }
  }

  // The game is started as soon as it is loaded, its frames held: its pictures and sounds are read and
  // decoded before the player is asked to start, and the first frame follows the key or click at once.
  function prepare() {
    Module.callMain([]);
    Module.pauseMainLoop();
    // The browser's first sound of a visit waits on its audio devices (about 100 ms in Chromium, inside
    // the start click, before the first frame). Asking for the list of devices now, which needs no
    // permission and plays nothing, has them ready by the time the player starts.
    if (navigator.mediaDevices && navigator.mediaDevices.enumerateDevices)
      navigator.mediaDevices.enumerateDevices().catch(function () {});
  }

  function start() {
    if (!ready || started) return;
    started = true;
    panel.classList.add('hidden');
    help.hidden = true;
    // Sound may start only in a gesture: this one.
    Module.zephrelAudio.open();
    Module._zephrel_web_open_pad();
    Module.resumeMainLoop();
    // The browser tests start a replay before the first frame runs.
    const request = Module.zephrelReplayRequest;
    if (replayMode && request) {
      Module.ccall('zephrel_web_replay', 'number', ['string', 'number', 'number'],
                   [request.script, request.seed, request.trace ? 1 : 0]);
    }
    const watch = Module.zephrelWatchRequest;
    if (!replayMode && watch) {
      watched = { from: Module._zephrel_web_frames(), keys: [] };
      Module.zephrelWatched = watched;
      Module._zephrel_web_watch(watch.seed);
    }
    if (replayMode) return;
    // A demo is played in place of the game; a player's game is recorded from its first frame (F9 or the
    // Save demo button gives the file).
    if (demoToPlay) {
      const bytes = demoToPlay;
      demoToPlay = null;
      const at = Module._malloc(bytes.length);
      Module.HEAPU8.set(bytes, at);
      playingDemo = Module._zephrel_web_playdemo(at, bytes.length) !== 0;
      Module._free(at);
      if (playingDemo) showNote('Playing a demo: any key stops it');
    } else {
      Module._zephrel_web_record();
    }
  }

  // The demo of the game so far, as a file the browser downloads.
  function demoFile() {
    const size = Module._zephrel_web_demo_size();
    if (!size) return null;
    const at = Module._zephrel_web_demo_bytes();
    return Module.HEAPU8.slice(at, at + size);
  }
  function saveDemo() {
    const bytes = started && !playingDemo ? demoFile() : null;
    if (!bytes) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'zephrel-' + new Date().toISOString().replace(/[:.]/g, '-') + '.zdm';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }
  document.getElementById('demo-save').addEventListener('click', saveDemo);

  // A short line over the picture, for the demo being played and its verdict.
  const note = document.getElementById('note');
  function showNote(text) {
    note.textContent = text;
    note.hidden = !text;
  }

  // A demo dropped on the page: played at once when the game has not started, else after a reload (the
  // game plays a demo from its first frame), kept meanwhile in the tab's own storage.
  const demoKey = 'zephrel-demo';
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
    return btoa(text);
  }
  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function demoArrived(bytes) {
    if (!started && ready) {
      demoToPlay = bytes;
      start();
    } else if (!started) {
      demoToPlay = bytes;
      showPanel('A demo is ready: press a key or click to watch it');
    } else {
      try {
        sessionStorage.setItem(demoKey, toBase64(bytes));
        location.reload();
      } catch (err) {
        showNote('The demo cannot be played now: reload the page and drop it again');
      }
    }
  }
  if (!replayMode) {
    document.addEventListener('dragover', function (e) { e.preventDefault(); });
    document.addEventListener('drop', function (e) {
      e.preventDefault();
      const file = e.dataTransfer && e.dataTransfer.files[0];
      if (!file) return;
      file.arrayBuffer().then(function (buffer) { demoArrived(new Uint8Array(buffer)); });
    });
    try {
      const kept = sessionStorage.getItem(demoKey);
      if (kept) {
        sessionStorage.removeItem(demoKey);
        demoToPlay = fromBase64(kept);
      }
    } catch (err) {}
    const named = /^#demo=(.+)$/.exec(location.hash);
    if (named) {
      fetch(decodeURIComponent(named[1])).then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      }).then(function (buffer) {
        demoToPlay = new Uint8Array(buffer);
        if (ready && !started) showPanel('A demo is ready: press a key or click to watch it');
      }).catch(function (err) {
        showNote('The demo cannot be fetched (' + ((err && err.message) || err) + ')');
      });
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

  // The keys down on the keyboard, by place, with the number each gave: a key lets go of what it pressed
  // (Shift let go first may change what the key reads as).
  const keysDown = new Map();
  window.addEventListener('keydown', function (e) {
    if (browserKey(e)) return;
    e.preventDefault();
    if (e.key === 'F9' && !replayMode) {
      saveDemo();
      return;
    }
    if (gesture(e)) return;
    if (e.repeat || keysDown.has(e.code)) return;
    const number = keyNumber(e);
    keysDown.set(e.code, number);
    const unicode = e.key.length === 1 && e.key.charCodeAt(0) < 256 ? e.key.charCodeAt(0) : 0;
    press(number, unicode);
  });
  window.addEventListener('keyup', function (e) {
    if (browserKey(e)) return;
    e.preventDefault();
    if (!keysDown.has(e.code)) return;
    const number = keysDown.get(e.code);
    keysDown.delete(e.code);
    release(number);
  });
  // Keys held when the page loses the keyboard would stay down for ever.
  window.addEventListener('blur', function () {
    keysDown.clear();
    releaseAll();
  });
  panel.addEventListener('click', gesture);
  canvas.addEventListener('click', gesture);

  // Pads reach the game through the browser's SDL, pad 0 opened when the game starts or a pad connects.
  window.addEventListener('gamepadconnected', function () { if (ready) Module._zephrel_web_open_pad(); });

  // The on-screen controls, numbered as the game numbers them: one per game-key slot in the slots' order,
  // each giving the key its slot holds when it is touched (the player may have chosen others), and the
  // pause. A finger holds the control under it: sliding onto another control moves the hold there, sliding
  // off or lifting lets it go; several fingers hold several controls, and the game lets a key go with the
  // last control or keyboard key that holds it.
  const CONTROLS = { LEFT: 0, RIGHT: 1, LONG_JUMP: 2, SHORT_JUMP: 3, ESCAPE: 4, ENTER: 5, UP: 6, DOWN: 7, PAUSE: 10 };
  function sendControl(name, down) {
    if (!started || over || replayMode || CONTROLS[name] === undefined) return;
    Module._zephrel_web_control(CONTROLS[name], down ? 1 : 0);
    // A watched game (the browser tests) notes each control with the frames run before it.
    if (watched) watched.keys.push({ frame: Module._zephrel_web_frames() - watched.from, control: name, down: down });
  }
  const fingers = new Map();  // pointer id -> control
  function controlAt(x, y) {
    const element = document.elementFromPoint(x, y);
    const control = element && element.closest('[data-game-key]');
    return control && control.closest('.touch') ? control : null;
  }
  // How many fingers hold a control: it goes down with the first and up with the last.
  function holders(control) {
    let count = 0;
    for (const held of fingers.values()) if (held === control) count++;
    return count;
  }
  function fingerOn(id, control) {
    const was = fingers.get(id);
    if (was === control) return;
    if (was) {
      fingers.delete(id);
      if (holders(was) === 0) sendControl(was.dataset.gameKey, false);
      was.classList.toggle('held', holders(was) > 0);
    }
    if (!control) return;
    fingers.set(id, control);
    if (holders(control) === 1) sendControl(control.dataset.gameKey, true);
    control.classList.add('held');
  }
  function releaseFingers() {
    for (const id of Array.from(fingers.keys())) fingerOn(id, null);
  }
  for (const area of [touchPad, touchButtons]) {
    area.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      // The finger's events come here until it lifts, wherever it goes.
      if (area.hasPointerCapture(e.pointerId)) area.releasePointerCapture(e.pointerId);
      fingerOn(e.pointerId, controlAt(e.clientX, e.clientY));
    });
    area.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  }
  document.addEventListener('pointermove', function (e) {
    if (fingers.has(e.pointerId)) fingerOn(e.pointerId, controlAt(e.clientX, e.clientY));
  });
  for (const type of ['pointerup', 'pointercancel']) {
    document.addEventListener(type, function (e) { fingerOn(e.pointerId, null); });
  }
  // A tap anywhere but the bar starts the game (or the next one); browsers count the lifting finger as
  // the gesture that lets sound play.
  let tapArmed = false;
  document.addEventListener('pointerdown', function (e) {
    tapArmed = e.pointerType !== 'mouse' && (!started || over) && !e.target.closest('#bar, #controls');
  });
  document.addEventListener('pointerup', function (e) {
    if (tapArmed) gesture(e);
    tapArmed = false;
  });

  // The picture's place: the largest whole-pixel enlargement that fits beside the bar and the controls,
  // counted in the screen's own pixels so that each game pixel covers the same whole number of them; its
  // edges fall on the screen's pixels, so the browser has nothing to round. A touch screen puts the pad and
  // the buttons either side of the picture in landscape, under it in portrait.
  const BAR = 44;
  function touchScreen() {
    return navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  }
  function place(element, x, y, width, height) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  }
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const touch = touchScreen();
    document.body.classList.toggle('touch-screen', touch);
    // The largest whole scale for a room of CSS pixels, counted in the screen's pixels.
    const scaleFor = (w, h) => Math.max(1, Math.floor(Math.min(Math.floor(w * ratio + 1e-6) / 320,
                                                               Math.floor(h * ratio + 1e-6) / 240)));
    let room;
    if (!touch) {
      room = { x: 0, y: 0, w: width, h: height - BAR };
      place(bar, 0, height - BAR, width, BAR);
    } else if (width > height) {
      // The columns beside the picture are as narrow as the controls allow when that makes the picture a
      // size larger; what the picture leaves over widens them.
      const least = 150;
      const picture = 320 * scaleFor(width - 2 * least, height) / ratio;
      const side = Math.min(220, Math.max(least, Math.floor((width - picture) / 2)));
      room = { x: side, y: 0, w: width - 2 * side, h: height };
      place(bar, 0, 0, side, BAR);
      const pad = Math.max(0, Math.min(side - 12, height - BAR - 12, 180));
      place(touchPad, (side - pad) / 2, BAR + (height - BAR - pad) / 2, pad, pad);
      const buttons = Math.max(0, Math.min(side - 12, height - 12, 180));
      place(touchButtons, width - side + (side - buttons) / 2, (height - buttons) / 2, buttons, buttons);
    } else {
      const controls = Math.min(260, Math.max(180, Math.floor(height * 0.3)));
      room = { x: 0, y: 0, w: width, h: Math.max(0, height - BAR - controls) };
      place(bar, 0, room.h, width, BAR);
      const size = Math.max(0, Math.min(Math.floor(width / 2) - 18, controls - 16, 200));
      const top = room.h + BAR + (controls - size) / 2;
      place(touchPad, 12, top, size, size);
      place(touchButtons, width - 12 - size, top, size, size);
    }
    const roomX = Math.round(room.x * ratio), roomY = Math.round(room.y * ratio);
    const roomW = Math.floor(room.w * ratio + 1e-6), roomH = Math.floor(room.h * ratio + 1e-6);
    const scale = scaleFor(room.w, room.h);
    const x = roomX + Math.max(0, Math.floor((roomW - 320 * scale) / 2));
    const y = roomY + Math.max(0, Math.floor((roomH - 240 * scale) / 2));
    place(stage, x / ratio, y / ratio, 320 * scale / ratio, 240 * scale / ratio);
    stage.dataset.scale = scale;
    document.body.classList.add('fitted');
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // Full screen is the whole page (the controls stay with the picture), turned to landscape where the
  // browser lets a page turn the screen.
  const root = document.documentElement;
  const fullscreenButton = document.getElementById('fullscreen');
  const requestFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!requestFullscreen) fullscreenButton.hidden = true;
  fullscreenButton.addEventListener('click', function () {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    Promise.resolve(requestFullscreen.call(root, { navigationUI: 'hide' })).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  });

  const helpButton = document.getElementById('help');
  function showHelp(shown) {
    help.hidden = !shown;
    helpButton.setAttribute('aria-expanded', String(shown));
  }
  helpButton.addEventListener('click', function () { showHelp(help.hidden); });
  document.getElementById('help-close').addEventListener('click', function () { showHelp(false); });

  // A hidden page runs no frames: its sound waits with it, and the game shows its pause when it comes back.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) releaseAll();
    if (Module.zephrelAudio) Module.zephrelAudio.hold(document.hidden);
  });

  // The service worker keeps the page, the program and the data for the next visit, network or not.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('zephrel-sw.js').catch(function (err) {
        console.warn('Zephrel: the game cannot be kept for playing offline (' + ((err && err.message) || err) + ')');
      });
    });
  }

  return {
    canvas: canvas,
    // SDL's own keyboard handling stays out of the way: the page reads the keys itself.
    keyboardListeningElement: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The browser's SDL reads sounds from the data folder itself, decoding each as it is loaded.
    noAudioDecoding: true,
    // Loading progress, until the game is ready to start.
    setStatus: function (text) {
      if (ready || !text) return;
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m) {
        document.getElementById('progress-done').style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
        text = 'Loading\u2026';
      }
      showPanel(text);
    },
    preRun: [mountStorage],
    onRuntimeInitialized: function () {
      prepare();
      ready = true;
      progress.classList.add('done');
      const what = demoToPlay ? 'watch the demo' : 'start';
      showPanel(touchScreen() ? 'Tap to ' + what : 'Press a key or click to ' + what);
    },
    zephrelKeepSaved: function () {
      if (replayMode) return;
      FS.syncfs(false, function (err) { if (err) warnStorage(err); });
    },
    zephrelGameOver: function () {
      over = true;
      releaseAll();
      const again = (touchScreen() ? 'tap' : 'click or press a key') + ' to play again';
      showPanel((demoVerdict ? 'Demo ' + demoVerdict.text : 'Game over') + ' \u2014 ' + again);
    },
    // A demo's end: in sync (0), out of sync (1), or a file that is no demo (2).
    zephrelDemoVerdict: function (status, text) {
      demoVerdict = { status: status, text: text };
      Module.zephrelDemoResult = demoVerdict;
      showNote('Demo ' + text);
    },
    zephrelDemoFile: function () { return demoFile(); },
    zephrelDemoLoaded: function () { return demoToPlay !== null; },
    // The browser tests read these (a watched game's trace goes with the replay's).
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
