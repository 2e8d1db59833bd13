// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's side of the engine beyond its display and input (tqvwebvideo.cpp, tqvwebinput.cpp): the loop
// runs from the browser's frame callback, and the settings are kept in the browser's storage.
#ifndef QV_WEB_H
#define QV_WEB_H

class TQVGame;

namespace qvweb {

// Starts the frame callback and does not return (the page keeps the program's stack alive).
void runLoop(TQVGame* game);
// A pause asked for inside a frame: the next frame starts that much later.
void pause(int ms);
// Where the settings live (a folder the page keeps in the browser's storage).
const char* saveFolder();
// The settings were written: copy them to the browser's storage now.
void keepSavedFiles();

// Something other than the paced loop runs the frames (the page's replay entry): called once a frame
// callback with the number of frames it may run; returns false when it has finished.
using FrameDriver = bool (*)(int frames);
void setFrameDriver(FrameDriver driver);

// Called after each frame of the paced loop (the page's watch of a player's game); nullptr for none.
using FrameObserver = void (*)();
void setFrameObserver(FrameObserver observer);

}  // namespace qvweb

#endif
