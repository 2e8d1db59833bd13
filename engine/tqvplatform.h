// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The display and input of a hosted platform (the desktop), which TQVGame calls on every target but the
// consoles: the consoles' display and buttons are TQVGame's own. Each platform implements these two classes
// in its own pair of files, tqv<target>video.cpp and tqv<target>input.cpp (the desktop's: tqvdesktopvideo.cpp
// and tqvdesktopinput.cpp), and the build compiles the pair of the chosen target only.
#ifndef TQVPLATFORM_H
#define TQVPLATFORM_H

#include <SDL.h>

class TQVGame;

// The window: a mode that fits the picture, the picture shown in it, its caption, messages for the player.
class TQVVideo {
  public:
    // Sets a display mode for a width x height picture (flags as for SDL_SetVideoMode); null on failure.
    static SDL_Surface* setMode(int width, int height, int depth, Uint32 flags);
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
    static void showMessage(const char* message);
};

// A pad's left stick as the four arrow keys (in the platform's own key codes): a direction counts once the
// stick passes the dead zone, and only changes touch the key table, so a key the game released stays
// released while the stick is held.
class TQVStick {
  public:
    TQVStick(int left, int right, int up, int down) : ia_keys{{left, right}, {up, down}} {}
    // Forgets the last reported directions (a new application object).
    void reset() { ia_dir[0] = ia_dir[1] = 0; }
    // Axis 0 is left-right, 1 up-down; others are ignored.
    void move(int axis, int value);

  private:
    // Stick travel (of 32767) needed before a direction counts as pressed.
    static constexpr int kDeadZone = 16000;
    int ia_keys[2][2];
    int ia_dir[2] = {0, 0};
};

// The keyboard and pads, translated into the key table of TQVGame.
class TQVInput {
  public:
    // A new application object: typed characters on, and the pads' last reported directions forgotten.
    static void start();
    // One event of the frame's drain (the loop keeps SDL_QUIT for itself).
    static void handleEvent(const SDL_Event& event, TQVGame& game);
};

#endif
