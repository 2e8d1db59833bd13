// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvgame.h"

#include <SDL_mixer.h>

#include <cstring>

#include "tqvactions.h"
#include "tqvbitmap.h"
#include "tqvplatform.h"
#include "tqvsystem.h"

QV_DEFINE_CLASS(TQVScene);
QV_DEFINE_CLASS(TQVGame);

bool TQVScene::doInit(TQVObject*) {
    ib_initialized = true;
    return true;
}

bool TQVScene::doRun() { return false; }

void TQVScene::doPaint(TQVBitmap&) {}

TQVGame* TQVGame::oc_QVGame = nullptr;
unsigned char TQVGame::KeyState[512];
int TQVGame::ii_last_ascii_key = 0;
bool TQVGame::ci_endgame = false;
bool TQVGame::ib_soundAvailable = false;
bool TQVGame::ib_joystickAvailable = false;
long TQVGame::il_time_millis = 0;
int TQVGame::ARGC = 0;
char** TQVGame::ARGV = nullptr;
SDL_Surface* TQVGame::RealScreen = nullptr;
SDL_Surface* TQVGame::ScreenSurf = nullptr;
TQVBitmap* TQVGame::Screen = nullptr;
TQVInputTap* TQVGame::oc_inputTap = nullptr;

TQVGame::TQVGame() : ii_frameMillis(0), io_scene(nullptr), io_nextScene(nullptr), ib_deleteScene(false) {
    // The newest application object is the current one. The game makes one; tools make one after another
    // in a single process (a checker playing the real game, then searching the temple), so a second one
    // never ends the process.
    oc_QVGame = this;
    Screen = nullptr;
    ScreenSurf = nullptr;
    std::memset(KeyState, 0, sizeof KeyState);
    ii_last_ascii_key = 0;
    // A new application starts running even if an earlier one in this process was told to end.
    ci_endgame = false;
    TQVActions::reset();
    TQVInput::start();
}

TQVGame::~TQVGame() {
    deleteScenes();
    freeDisplay();
    // Forget this object so that getCurrentGame never hands out a dead one and a new game may be made.
    if (oc_QVGame == this) oc_QVGame = nullptr;
}

bool TQVGame::init() { return true; }

void TQVGame::cleanup() {
    delete Screen;
    Screen = nullptr;
}

void TQVGame::doRun() {}

void TQVGame::doPaint(TQVBitmap&) {}

void TQVGame::doToggleFullScreen() { setFullScreen(!isFullScreen()); }

void TQVGame::doNextScale() {
    if (!TQVVideo::hasWindow() || Screen == nullptr || isFullScreen()) return;
    TQVVideo::setWindowScale(TQVVideo::nextWindowScale(getScreenWidth(), getScreenHeight()));
    setGraphicsMode(getScreenWidth(), getScreenHeight(), getScreenDepth(), false);
}

void TQVGame::focusLost() {
    releaseKeys();
    if (io_scene != nullptr) io_scene->doFocusLost();
    if (oc_inputTap != nullptr) oc_inputTap->focusLost();
}

void TQVGame::deleteScenes() {
    if (io_nextScene != io_scene) delete io_nextScene;
    delete io_scene;
    io_scene = io_nextScene = nullptr;
}

void TQVGame::run() {
    // The browser runs the frames from its frame callback (and this never returns there).
    if (TQVSystem::takeOverLoop(this)) return;
    SDL_ShowCursor(SDL_DISABLE);
    while (!ci_endgame) {
        // The deadline is taken first, so the period covers the whole frame's work.
        const Uint32 deadline = SDL_GetTicks() + ii_frameMillis;
        runFrame();
        if (ii_frameMillis <= 0) continue;
        // A late frame starts the next one at once; nothing is made up later.
        const int wait = (int)(deadline - SDL_GetTicks());
        if (wait > 0) SDL_Delay(wait);
    }
    // The scenes go while the whole application is still alive to serve their destructors.
    deleteScenes();
}

void TQVGame::runFrame() {
    if (io_scene == nullptr || !io_scene->doRun()) doRun();
    if (io_nextScene != nullptr) {
        // Take-over frame: nothing is painted, so the new scene first shows after its own doRun.
        if (ib_deleteScene && io_scene != nullptr) delete io_scene;
        io_scene = io_nextScene;
        io_nextScene = nullptr;
    } else if (Screen != nullptr) {
        if (io_scene != nullptr)
            io_scene->doPaint(*Screen);
        else
            doPaint(*Screen);
        doPaintOver(*Screen);
        FlipScreen();
    }
    drainEvents();
}

bool TQVGame::setScene(TQVScene* scene, TQVObject* param, bool deleteCurrent) {
    // Offering the scene already queued or already running again must not delete it under us.
    if (scene != nullptr && scene == io_nextScene) {
        ib_deleteScene = deleteCurrent;
        return true;
    }
    if (io_nextScene != nullptr) {
        delete io_nextScene;
        io_nextScene = nullptr;
    }
    if (scene == nullptr) return false;
    if (scene == io_scene || scene->ib_initialized) return true;
    if (!scene->doInit(param)) return false;
    ib_deleteScene = deleteCurrent;
    io_nextScene = scene;
    return true;
}

void TQVGame::setGameFPS(int fps) { ii_frameMillis = fps > 0 ? 1000 / fps : 0; }

void TQVGame::freeDisplay() {
    delete Screen;
    Screen = nullptr;
    if (ScreenSurf != nullptr && ScreenSurf != SDL_GetVideoSurface()) SDL_FreeSurface(ScreenSurf);
    ScreenSurf = nullptr;
}

bool TQVGame::setGraphicsMode(int width, int height, int depth, bool fullScreen) {
    const Uint32 flags = SDL_HWSURFACE | SDL_DOUBLEBUF | (fullScreen ? SDL_FULLSCREEN : 0);
    freeDisplay();
    RealScreen = TQVVideo::setMode(width, height, depth, flags);
    if (RealScreen == nullptr) return false;
    ScreenSurf = TQVVideo::makePicture(RealScreen, width, height, depth, flags);
    // Without a picture there is nothing to draw into: report the mode change as failed.
    if (ScreenSurf == nullptr) return false;
    Screen = new TQVBitmap(ScreenSurf, true);
    return true;
}

bool TQVGame::setFullScreen(bool full) {
    if (Screen == nullptr) return false;
    return setGraphicsMode(getScreenWidth(), getScreenHeight(), getScreenDepth(), full);
}

bool TQVGame::isFullScreen() {
    if (Screen == nullptr) return false;
    return RealScreen != nullptr && (RealScreen->flags & SDL_FULLSCREEN) != 0;
}

int TQVGame::getScreenWidth() {
    if (ScreenSurf != nullptr) return ScreenSurf->w;
    SDL_Surface* v = SDL_GetVideoSurface();
    return v ? v->w : 0;
}

int TQVGame::getScreenHeight() {
    if (ScreenSurf != nullptr) return ScreenSurf->h;
    SDL_Surface* v = SDL_GetVideoSurface();
    return v ? v->h : 0;
}

void TQVGame::getScreenSize(int& width, int& height) {
    width = getScreenWidth();
    height = getScreenHeight();
}

int TQVGame::getScreenDepth() { return ScreenSurf ? ScreenSurf->format->BitsPerPixel : 0; }

int TQVGame::getDisplayScale() { return TQVVideo::getScale(); }

void TQVGame::FlipScreen() {
    if (RealScreen == nullptr || ScreenSurf == nullptr) return;
    TQVVideo::present(ScreenSurf, RealScreen);
}

void TQVGame::setVolume(int volume) {
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
}

void TQVGame::pauseSound(bool pause) {
    if (pause) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void TQVGame::showFatalError(const char* message) {
    TQVVideo::showMessage(message);
    ib_fatalError = true;
    ci_endgame = true;
}

void TQVGame::showAlert(const char* message) { TQVVideo::showMessage(message); }

void TQVGame::setWindowTitle(const char* title) { TQVVideo::setCaption(title); }

bool TQVGame::setWindowIdentity(const char* windowClass, const char* iconPath) {
    return TQVVideo::setIdentity(windowClass, iconPath);
}

void TQVGame::setWindowScale(int scale) { TQVVideo::setWindowScale(scale); }

int TQVGame::getWindowScale() { return TQVVideo::getWindowScale(); }

void TQVGame::releaseKeys() {
    std::memset(KeyState, 0, sizeof KeyState);
    ii_last_ascii_key = 0;
    TQVActions::forgetHeld();
}

void TQVGame::setKey(int key, bool down) {
    if (key > 0 && key < 512) KeyState[key] = down ? 1 : 0;
}

void TQVGame::sleep(int ms) { TQVSystem::pause(ms); }

void TQVGame::keepSavedFiles() { TQVSystem::keepSavedFiles(); }

const char* TQVGame::getSaveFolder() { return TQVSystem::saveFolder(); }

bool TQVGame::waitForPress(int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_KEYDOWN || e.type == SDL_JOYBUTTONDOWN || e.type == SDL_QUIT) return true;
        if (qvQuitSignalled()) return true;
        SDL_Delay(20);
    }
    return false;
}

void TQVGame::drainEvents() {
    if (qvQuitSignalled()) endGame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (oc_inputTap != nullptr && oc_inputTap->fillsKeys()) {
            // A demo being watched: the player's keys only stop it.
            if (e.type == SDL_KEYDOWN || e.type == SDL_JOYBUTTONDOWN || e.type == SDL_QUIT)
                oc_inputTap->playerPressed();
            if (e.type == SDL_QUIT) endGame();
            continue;
        }
        if (e.type == SDL_QUIT) {
            endGame();
            continue;
        }
        TQVInputEvent input;
        if (TQVInput::translate(e, input)) TQVActions::apply(input, *this);
    }
    if (oc_inputTap != nullptr) oc_inputTap->afterEvents(*this);
}
