// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The application object with its main loop, and the scene interface it drives.
#ifndef TQVGAME_H
#define TQVGAME_H

#include <SDL.h>

#include "qv_core.h"

class TQVBitmap;
class TQVGame;

// Stands between the platform and the key table for a whole run: a demo being recorded reads the table once
// each frame's events are in it; a demo being watched fills the table itself.
class TQVInputTap {
  public:
    virtual ~TQVInputTap() = default;
    // True while the tap fills the key table itself: the player's events then reach only playerPressed.
    virtual bool fillsKeys() const { return false; }
    // While the tap fills the table: a key or button went down, or the window was closed.
    virtual void playerPressed() {}
    // The window lost the keyboard: the keys are released and the scene has been told.
    virtual void focusLost() {}
    // The frame's events are in the key table.
    virtual void afterEvents(TQVGame& game) = 0;
};

// One screen of the program. The application owns a scene from the moment setScene accepts it.
class TQVScene : public TQVObject {
    QV_DECLARE_CLASS

  public:
    TQVScene() = default;
    ~TQVScene() override = default;

    virtual bool doInit(TQVObject* param);
    // True when the scene consumed this frame's input (the application's own keys are then skipped).
    virtual bool doRun();
    virtual void doPaint(TQVBitmap& frame);
    // The window lost the keyboard or was iconified (hosted platforms only); the keys are already released.
    virtual void doFocusLost() {}

    bool ib_initialized = false;
    int ii_status = 0;
};

class TQVGame : public TQVObject {
    QV_DECLARE_CLASS

  public:
    // Only one application object may exist: building a second one ends the process.
    TQVGame();
    ~TQVGame() override;

    virtual bool init();
    virtual void cleanup();
    virtual void doRun();
    virtual void doPaint(TQVBitmap& frame);
    // Drawn over the scene's picture each frame it paints (nothing unless the game adds something).
    virtual void doPaintOver(TQVBitmap&) {}
    // The platform's full-screen key (Alt+Enter on the desktop); a game may override it to remember the
    // choice.
    virtual void doToggleFullScreen();
    // The platform's window-size key (F10 on the desktop): the next whole scale that fits the desktop.
    virtual void doNextScale();
    // The window lost the keyboard or was iconified: every key reads as released (their key-up events may
    // never come), and the scene hears of it.
    void focusLost();

    static TQVGame* getCurrentGame() { return oc_QVGame; }

    // The loop: frames until ci_endgame, paced to ii_frameMillis.
    void run();
    // One frame without pacing: update, take-over or paint and flip, then the event drain.
    void runFrame();

    bool setScene(TQVScene* scene, TQVObject* param, bool deleteCurrent);
    TQVScene* getScene() const { return io_scene; }
    TQVScene* getNextScene() const { return io_nextScene; }
    void setGameFPS(int fps);
    int getFrameMillis() const { return ii_frameMillis; }

    bool setGraphicsMode(int width, int height, int depth, bool fullScreen);
    bool setFullScreen(bool full);
    bool isFullScreen();
    int getScreenWidth();
    int getScreenHeight();
    void getScreenSize(int& width, int& height);
    int getScreenDepth();
    // The whole-pixel factor by which the picture is enlarged on the display (1 on the consoles).
    static int getDisplayScale();
    void FlipScreen();
    void setVolume(int volume);
    // Holds every sound channel and the music where they are, or lets them go on.
    static void pauseSound(bool pause);

    // A pause inside a frame; in the browser the next frame starts that much later instead.
    static void sleep(int ms);
    static int getCPUTime() { return (int)SDL_GetTicks(); }
    void endGame() { ci_endgame = true; }
    // Ends the loop as endGame does, and marks the run as failed (the program then exits with -1).
    void showFatalError(const char* message);
    bool hadFatalError() const { return ib_fatalError; }
    static void showAlert(const char* message);
    void showLastAlert() {}
    void setWindowTitle(const char* title);
    // The window's icon (a picture file) and the class docks group it by; set before the first mode. Hosted
    // platforms only.
    // False when the icon cannot be used (the window keeps the system's).
    bool setWindowIdentity(const char* windowClass, const char* iconPath);
    // The window's whole-pixel scale on a hosted platform: 0 the largest that fits, else that scale when it
    // fits (the largest that fits otherwise); takes effect at the next mode change.
    static void setWindowScale(int scale);
    static int getWindowScale();
    void setupLanguage(const char*, const char*) {}

    // Every key of the table let go (the game's way of taking a key once), whatever holds it.
    static void releaseKeys();
    static int getLastAsciiKeyPressed() { return ii_last_ascii_key; }
    static void releaseLastAsciiKeyPressed() { ii_last_ascii_key = 0; }
    // Marks a key code held or released; codes outside the key table are ignored. Input reaches it through
    // TQVActions.
    static void setKey(int key, bool down);
    // The key an on-screen control gives now (0 none): the application numbers its controls.
    virtual int getControlKey(int) { return 0; }
    // Files the game keeps (its settings) were written; a platform that keeps them elsewhere saves them now.
    static void keepSavedFiles();
    // The folder where the game should keep its files on this platform, or null for the game's own choice.
    static const char* getSaveFolder();
    // Waits up to `ms` for a key or button to go down or the window to close, outside the frames (a message
    // left on the screen); true when one did.
    static bool waitForPress(int ms);

    static TQVGame* oc_QVGame;
    static unsigned char KeyState[512];
    static int ii_last_ascii_key;
    static bool ci_endgame;
    static bool ib_soundAvailable;
    static bool ib_joystickAvailable;
    static long il_time_millis;
    static int ARGC;
    static char** ARGV;
    static SDL_Surface* RealScreen;
    static SDL_Surface* ScreenSurf;
    static TQVBitmap* Screen;
    // A demo recorded or watched; nullptr for none.
    static TQVInputTap* oc_inputTap;

  protected:
    int ii_frameMillis;
    TQVScene* io_scene;
    TQVScene* io_nextScene;
    bool ib_deleteScene;
    bool ib_fatalError = false;

  private:
    void deleteScenes();
    void freeDisplay();
    void drainEvents();
};

#endif
