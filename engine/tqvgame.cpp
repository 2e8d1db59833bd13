// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvgame.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "qv_target.h"
#include "tqvbitmap.h"
#include "tqvkeys.h"
#include "tqvplatform.h"
#if ZEPHREL_TARGET_WEB
#include "web/qv_web.h"
#endif

QV_DEFINE_CLASS(TQVScene);
QV_DEFINE_CLASS(TQVGame);

namespace {

// The GP2X draws straight into the display surface; the Wiz draws off-screen and copies. Every other target
// is a hosted platform whose display and input sit in its own files (tqvplatform.h).
constexpr bool kDrawOnDisplay = qvtarget::kGP2X;
constexpr bool kHosted = qvtarget::kHosted;
// The desktop draws into a 16-bit picture of its own whatever the window's depth; the browser's surfaces are
// all canvases in the page's format, so it draws in the display's.
constexpr bool kOwnPictureFormat = kHosted && !qvtarget::kWeb;

// Console buttons (joystick 0 button numbers) to key codes; 0 marks a button with no key (the diagonals).
// clang-format off
static const int kConsoleKeys[] = {
    TQVKeys::UP,     0,               TQVKeys::LEFT,   0,   TQVKeys::DOWN, 0,   TQVKeys::RIGHT, 0,
    TQVKeys::ESCAPE, TQVKeys::RETURN, TQVKeys::RSHIFT, TQVKeys::LSHIFT,
    'a',             'b',             'y',             'x', '>',           '<',
};
// clang-format on

}  // namespace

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
    if constexpr (kHosted) TQVInput::start();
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
    if constexpr (kHosted) {
        if (Screen == nullptr || isFullScreen()) return;
        TQVVideo::setWindowScale(TQVVideo::nextWindowScale(getScreenWidth(), getScreenHeight()));
        setGraphicsMode(getScreenWidth(), getScreenHeight(), getScreenDepth(), false);
    }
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
#if ZEPHREL_TARGET_WEB
    // A page must never block: the browser's frame callback runs the frames from now on (this never returns).
    qvweb::runLoop(this);
    return;
#endif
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
    if (kDrawOnDisplay) {
        RealScreen = nullptr;
        ScreenSurf = SDL_SetVideoMode(width, height, depth, flags);
        if (ScreenSurf == nullptr) return false;
        Screen = new TQVBitmap(ScreenSurf, true);
        return true;
    }
    // A hosted platform sizes its display to suit the picture; the picture keeps the size asked for.
    int offW = width, offH = height;
    if constexpr (kHosted) {
        RealScreen = TQVVideo::setMode(width, height, depth, flags);
    } else {
        RealScreen = SDL_SetVideoMode(width, height, depth, flags);
        if (RealScreen != nullptr) offW = RealScreen->w, offH = RealScreen->h;
    }
    if (RealScreen == nullptr) return false;
    if constexpr (kOwnPictureFormat) {
        // The picture keeps the depth asked for (5-6-5 in 16 bits), whatever depth the display has: the
        // platform converts it once on its way to the display.
        const bool rgb565 = depth == 16;
        ScreenSurf = SDL_CreateRGBSurface(SDL_SWSURFACE, offW, offH, depth, rgb565 ? 0xF800 : 0,
                                          rgb565 ? 0x07E0 : 0, rgb565 ? 0x001F : 0, 0);
    } else {
        SDL_PixelFormat* f = RealScreen->format;
        ScreenSurf = SDL_CreateRGBSurface(flags & ~SDL_HWSURFACE, offW, offH, f->BitsPerPixel, f->Rmask,
                                          f->Gmask, f->Bmask, f->Amask);
    }
    // Without an off-screen picture there is nothing to draw into: report the mode change as failed.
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
    SDL_Surface* display = kDrawOnDisplay ? ScreenSurf : RealScreen;
    return display != nullptr && (display->flags & SDL_FULLSCREEN) != 0;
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

int TQVGame::getDisplayScale() {
    if constexpr (kHosted) return TQVVideo::getScale();
    return 1;
}

void TQVGame::FlipScreen() {
    if (kDrawOnDisplay) {
        if (ScreenSurf != nullptr) SDL_Flip(ScreenSurf);
        return;
    }
    if (RealScreen == nullptr || ScreenSurf == nullptr) return;
    if constexpr (kHosted) {
        TQVVideo::present(ScreenSurf, RealScreen);
    } else {
        copyToDisplay();
        SDL_Flip(RealScreen);
    }
}

// The Wiz: the off-screen picture has the display's size and format, copied in one block, or row by row when
// the rows are laid out differently.
void TQVGame::copyToDisplay() {
    SDL_Surface* src = ScreenSurf;
    SDL_Surface* dst = RealScreen;
    const int bpp = src->format->BytesPerPixel;
    if (bpp != dst->format->BytesPerPixel) return;
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0) return;
    if (src->pitch == dst->pitch && src->h == dst->h) {
        std::memcpy(dst->pixels, src->pixels, (size_t)dst->pitch * dst->h);
    } else {
        const size_t rowBytes = (size_t)std::min(src->w, dst->w) * bpp;
        for (int y = 0; y < std::min(src->h, dst->h); ++y)
            std::memcpy((Uint8*)dst->pixels + (size_t)y * dst->pitch,
                        (const Uint8*)src->pixels + (size_t)y * src->pitch, rowBytes);
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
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
    if constexpr (kHosted) TQVVideo::showMessage(message);
    ib_fatalError = true;
    ci_endgame = true;
}

void TQVGame::showAlert(const char* message) {
    if constexpr (kHosted) TQVVideo::showMessage(message);
}

void TQVGame::setWindowTitle(const char* title) {
    if constexpr (kHosted) TQVVideo::setCaption(title);
}

bool TQVGame::setWindowIdentity(const char* windowClass, const char* iconPath) {
    if constexpr (kHosted) return TQVVideo::setIdentity(windowClass, iconPath);
    return true;
}

void TQVGame::setWindowScale(int scale) {
    if constexpr (kHosted) TQVVideo::setWindowScale(scale);
}

int TQVGame::getWindowScale() {
    if constexpr (kHosted) return TQVVideo::getWindowScale();
    return 1;
}

void TQVGame::releaseKeys() {
    std::memset(KeyState, 0, sizeof KeyState);
    ii_last_ascii_key = 0;
}

void TQVStick::move(int axis, int value) {
    if (axis < 0 || axis > 1) return;
    const int dir = value < -kDeadZone ? -1 : value > kDeadZone ? 1 : 0;
    const int old = ia_dir[axis];
    if (dir == old) return;
    if (old != 0) TQVGame::setKey(ia_keys[axis][old > 0], false);
    if (dir != 0) TQVGame::setKey(ia_keys[axis][dir > 0], true);
    ia_dir[axis] = dir;
}

void TQVGame::setKey(int key, bool down) {
    if (key > 0 && key < 512) KeyState[key] = down ? 1 : 0;
}

void TQVGame::sleep(int ms) {
#if ZEPHREL_TARGET_WEB
    qvweb::pause(ms);
#else
    SDL_Delay(ms);
#endif
}

void TQVGame::keepSavedFiles() {
#if ZEPHREL_TARGET_WEB
    qvweb::keepSavedFiles();
#endif
}

const char* TQVGame::getSaveFolder() {
#if ZEPHREL_TARGET_WEB
    return qvweb::saveFolder();
#else
    return nullptr;
#endif
}

void TQVGame::setConsoleButton(int button, bool down) {
    if (button < 0 || button >= (int)(sizeof kConsoleKeys / sizeof kConsoleKeys[0])) return;
    setKey(kConsoleKeys[button], down);
}

int TQVGame::getConsoleButton(int key) {
    for (int b = 0; b < (int)(sizeof kConsoleKeys / sizeof kConsoleKeys[0]); ++b)
        if (key != 0 && kConsoleKeys[b] == key) return b;
    return -1;
}

namespace {

// An Xbox-style pad on a hosted platform, as the Linux joystick driver numbers its buttons: A, B, X, Y, LB,
// RB, Back, Start. Both lower face buttons jump short/long like X/Y above them; Start gives the Pause key,
// which confirms in the menus and pauses play; Back abandons or quits, so the pad alone reaches every menu.
const std::array<int, TQVGame::kPadButtons> kDefaultPadKeys = {
    'x',              // A: short jump
    'y',              // B: long jump
    'x',              // X: short jump
    'y',              // Y: long jump
    TQVKeys::RSHIFT,  // LB, like the console's L shoulder
    TQVKeys::LSHIFT,  // RB, like the console's R shoulder
    TQVKeys::ESCAPE,  // Back
    TQVKeys::PAUSE,   // Start
};
std::array<int, TQVGame::kPadButtons> ga_padKeys = kDefaultPadKeys;
int gi_lastPadButton = -1;

bool padButton(int button) { return button >= 0 && button < TQVGame::kPadButtons; }

}  // namespace

int TQVGame::getPadKey(int button) { return padButton(button) ? ga_padKeys[button] : 0; }

int TQVGame::getDefaultPadKey(int button) { return padButton(button) ? kDefaultPadKeys[button] : 0; }

void TQVGame::setPadKey(int button, int key) {
    if (padButton(button)) ga_padKeys[button] = key;
}

void TQVGame::setPadButton(int button, bool down) {
    if (!padButton(button)) return;
    if (down) gi_lastPadButton = button;
    if (ga_padKeys[button] != 0) setKey(ga_padKeys[button], down);
}

int TQVGame::peekLastPadButton() { return gi_lastPadButton; }

void TQVGame::putLastPadButton(int button) { gi_lastPadButton = padButton(button) ? button : -1; }

int TQVGame::takeLastPadButton() {
    const int button = gi_lastPadButton;
    gi_lastPadButton = -1;
    return button;
}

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
        } else if (e.type == SDL_QUIT) {
            endGame();
        } else if constexpr (kHosted) {
            TQVInput::handleEvent(e, *this);
        } else if (e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP) {
            setConsoleButton(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
        }
    }
    if (oc_inputTap != nullptr) oc_inputTap->afterEvents(*this);
}
