// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The display and input of a platform, which TQVGame calls on every target. Each platform implements these
// two classes in its own pair of files, tqv<target>video.cpp and tqv<target>input.cpp (the desktop's:
// tqvdesktopvideo.cpp and tqvdesktopinput.cpp; the two handhelds share tqvconsolevideo.cpp and
// tqvconsoleinput.cpp), and the build compiles the pair of the chosen target only.
#ifndef TQVPLATFORM_H
#define TQVPLATFORM_H

#include <SDL.h>

#include "tqvinputevent.h"

// The window: a mode that fits the picture, the picture shown in it, its caption, messages for the player.
class TQVVideo {
  public:
    // Sets a display mode for a width x height picture (flags as for SDL_SetVideoMode); null on failure.
    static SDL_Surface* setMode(int width, int height, int depth, Uint32 flags);
    // The picture the game draws into for that display (the display itself where the game draws on it);
    // null on failure.
    static SDL_Surface* makePicture(SDL_Surface* display, int width, int height, int depth, Uint32 flags);
    // Shows the off-screen picture on the display setMode returned, then flips.
    static void present(SDL_Surface* picture, SDL_Surface* display);
    // The whole-pixel factor by which present enlarges the picture.
    static int getScale();
    static void setCaption(const char* title);
    // The class window managers and docks group the window by, and its icon (a picture file); called before
    // the first mode. False when the icon cannot be used (the window keeps the system's).
    static bool setIdentity(const char* windowClass, const char* iconPath);
    // The window's scale: 0 the largest that fits the desktop, else that scale if it fits; used by the next
    // windowed setMode.
    static void setWindowScale(int scale);
    static int getWindowScale();
    // The scale after the current one among those that fit a width x height picture, back to 1 after the
    // largest.
    static int nextWindowScale(int width, int height);
    // The program has a window of its own, which the player may resize and take full screen.
    static bool hasWindow();
    static void showMessage(const char* message);
};

// The keyboard, pads and on-screen controls as the engine's own input events, which TQVActions turns into
// the key table the same way on every platform.
class TQVInput {
  public:
    // A new application object: typed characters on, what the platform remembers of its pads forgotten.
    static void start();
    // One event of the frame's drain (the loop keeps SDL_QUIT for itself) in the engine's words; false for
    // an event that means nothing to the game.
    static bool translate(const SDL_Event& event, TQVInputEvent& input);
};

#endif
