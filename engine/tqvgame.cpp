// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvgame.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tqvbitmap.h"

QV_DEFINE_CLASS(TQVScene);
QV_DEFINE_CLASS(TQVGame);

namespace {

// The GP2X draws straight into the display surface; the Wiz and the desktop draw off-screen and copy.
// Only the desktop reads a keyboard and a PC gamepad, and enlarges the picture to fit its window.
#if ZEPHREL_TARGET_GP2X
constexpr bool kDrawOnDisplay = true;
constexpr bool kDesktop = false;
#elif ZEPHREL_TARGET_WIZ
constexpr bool kDrawOnDisplay = false;
constexpr bool kDesktop = false;
#else
constexpr bool kDrawOnDisplay = false;
constexpr bool kDesktop = true;
#endif

// Console buttons (joystick 0 button numbers) to key codes; 0 marks a button with no key (the diagonals).
static const int kConsoleKeys[] = {
    SDLK_UP,     0,           SDLK_LEFT,   0,   SDLK_DOWN, 0,   SDLK_RIGHT, 0,   SDLK_ESCAPE,
    SDLK_RETURN, SDLK_RSHIFT, SDLK_LSHIFT, 'a', 'b',       'y', 'x',        '>', '<',
};

// An Xbox-style pad on the desktop, as the Linux joystick driver numbers its buttons:
// A, B, X, Y, LB, RB, Back, Start. Both lower face buttons jump short/long like X/Y above them;
// Start confirms and Back abandons or quits, so the pad alone reaches every menu.
static const int kPadKeys[] = {
    'x',          // A: short jump
    'y',          // B: long jump
    'x',          // X: short jump
    'y',          // Y: long jump
    SDLK_RSHIFT,  // LB, like the console's L shoulder
    SDLK_LSHIFT,  // RB, like the console's R shoulder
    SDLK_ESCAPE,  // Back
    SDLK_RETURN,  // Start
};

// Stick travel (of 32767) needed before a direction counts as pressed.
constexpr int kStickDeadZone = 16000;
// Room left for the window frame and panels when choosing the window's scale.
constexpr int kWindowMargin = 48;

constexpr int kVolumeUpKey = '>';
constexpr int kVolumeDownKey = '<';

void setKey(int key, bool down) {
    if (key > 0 && key < 512) TQVGame::KeyState[key] = down ? 1 : 0;
}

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
int TQVGame::gi_displayScale = 1;
int TQVGame::gi_offsetX = 0;
int TQVGame::gi_offsetY = 0;
int TQVGame::gi_desktopW = -1;
int TQVGame::gi_desktopH = -1;

TQVGame::TQVGame() : ii_frameMillis(0), io_scene(nullptr), io_nextScene(nullptr), ib_deleteScene(false) {
    if (oc_QVGame != nullptr) exit(0);
    oc_QVGame = this;
    Screen = nullptr;
    ScreenSurf = nullptr;
    std::memset(KeyState, 0, sizeof KeyState);
    ii_last_ascii_key = 0;
    // A new application starts running even if an earlier one in this process was told to end.
    ci_endgame = false;
    if (kDesktop) SDL_EnableUNICODE(1);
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

void TQVGame::deleteScenes() {
    if (io_nextScene != io_scene) delete io_nextScene;
    delete io_scene;
    io_scene = io_nextScene = nullptr;
}

void TQVGame::run() {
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
    // The desktop's size is only known before the first mode is set.
    if (gi_desktopW < 0) {
        const SDL_VideoInfo* info = SDL_GetVideoInfo();
        gi_desktopW = info ? info->current_w : 0;
        gi_desktopH = info ? info->current_h : 0;
    }
    freeDisplay();
    gi_displayScale = 1;
    gi_offsetX = gi_offsetY = 0;
    if (kDrawOnDisplay) {
        RealScreen = nullptr;
        ScreenSurf = SDL_SetVideoMode(width, height, depth, flags);
        if (ScreenSurf == nullptr) return false;
        Screen = new TQVBitmap(ScreenSurf, true);
        return true;
    }
    int modeW = width, modeH = height;
    if (kDesktop && gi_desktopW > 0 && gi_desktopH > 0 && width > 0 && height > 0) {
        if (fullScreen) {
            // The desktop's own resolution, the picture enlarged as far as it fits, centred on black.
            modeW = gi_desktopW;
            modeH = gi_desktopH;
        } else {
            const int scale =
                std::max(1, std::min(gi_desktopW / width, (gi_desktopH - kWindowMargin) / height));
            modeW = width * scale;
            modeH = height * scale;
        }
    }
    RealScreen = SDL_SetVideoMode(modeW, modeH, depth, flags);
    if (RealScreen == nullptr) return false;
    if (width > 0 && height > 0) {
        gi_displayScale = std::max(1, std::min(RealScreen->w / width, RealScreen->h / height));
        gi_offsetX = std::max(0, (RealScreen->w - width * gi_displayScale) / 2);
        gi_offsetY = std::max(0, (RealScreen->h - height * gi_displayScale) / 2);
    }
    SDL_PixelFormat* f = RealScreen->format;
    const int offW = kDesktop ? width : RealScreen->w, offH = kDesktop ? height : RealScreen->h;
    ScreenSurf = SDL_CreateRGBSurface(flags & ~SDL_HWSURFACE, offW, offH, f->BitsPerPixel, f->Rmask, f->Gmask,
                                      f->Bmask, f->Amask);
    // Without an off-screen picture there is nothing to draw into: report the mode change as failed.
    if (ScreenSurf == nullptr) return false;
    Screen = new TQVBitmap(ScreenSurf, true);
    if (gi_offsetX > 0 || gi_offsetY > 0) SDL_FillRect(RealScreen, nullptr, SDL_MapRGB(f, 0, 0, 0));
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

void TQVGame::FlipScreen() {
    if (kDrawOnDisplay) {
        if (ScreenSurf != nullptr) SDL_Flip(ScreenSurf);
        return;
    }
    if (RealScreen == nullptr || ScreenSurf == nullptr) return;
    copyToDisplay();
    SDL_Flip(RealScreen);
}

// Copies the off-screen picture to the display, enlarged by whole pixels (nearest neighbour) in one pass
// over the display's rows; repeated rows are copied from the row just written.
void TQVGame::copyToDisplay() {
    SDL_Surface* src = ScreenSurf;
    SDL_Surface* dst = RealScreen;
    const int bpp = src->format->BytesPerPixel;
    if (bpp != dst->format->BytesPerPixel) return;
    const int s = gi_displayScale;
    const bool locked = SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) == 0;
    if (SDL_MUSTLOCK(dst) && !locked) return;
    if (s == 1 && gi_offsetX == 0 && gi_offsetY == 0 && src->pitch == dst->pitch && src->h == dst->h) {
        std::memcpy(dst->pixels, src->pixels, (size_t)dst->pitch * dst->h);
    } else {
        if (gi_offsetX > 0 || gi_offsetY > 0) {
            // With double buffering the borders of the back buffer must be blackened every frame.
            SDL_Rect top = {0, 0, (Uint16)dst->w, (Uint16)gi_offsetY};
            SDL_Rect left = {0, (Sint16)gi_offsetY, (Uint16)gi_offsetX, (Uint16)(src->h * s)};
            SDL_Rect right = {(Sint16)(gi_offsetX + src->w * s), (Sint16)gi_offsetY,
                              (Uint16)(dst->w - gi_offsetX - src->w * s), (Uint16)(src->h * s)};
            SDL_Rect bottom = {0, (Sint16)(gi_offsetY + src->h * s), (Uint16)dst->w,
                               (Uint16)(dst->h - gi_offsetY - src->h * s)};
            if (locked) SDL_UnlockSurface(dst);
            for (SDL_Rect* r : {&top, &left, &right, &bottom})
                if (r->w > 0 && r->h > 0) SDL_FillRect(dst, r, 0);
            if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0) return;
        }
        const int outW = std::min(src->w * s, dst->w - gi_offsetX);
        const int outH = std::min(src->h * s, dst->h - gi_offsetY);
        for (int dy = 0; dy < outH; ++dy) {
            Uint8* out = (Uint8*)dst->pixels + (size_t)(gi_offsetY + dy) * dst->pitch + gi_offsetX * bpp;
            if (dy % s != 0) {
                std::memcpy(out, out - dst->pitch, (size_t)outW * bpp);
                continue;
            }
            const Uint8* in = (const Uint8*)src->pixels + (size_t)(dy / s) * src->pitch;
            if (s == 1) {
                std::memcpy(out, in, (size_t)outW * bpp);
            } else if (bpp == 2) {
                Uint16* o = (Uint16*)out;
                for (int dx = 0; dx < outW; ++dx) o[dx] = ((const Uint16*)in)[dx / s];
            } else if (bpp == 4) {
                Uint32* o = (Uint32*)out;
                for (int dx = 0; dx < outW; ++dx) o[dx] = ((const Uint32*)in)[dx / s];
            } else {
                for (int dx = 0; dx < outW; ++dx) std::memcpy(out + dx * bpp, in + (dx / s) * bpp, bpp);
            }
        }
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

void TQVGame::setVolume(int volume) {
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
}

void TQVGame::showFatalError(const char* message) {
    if (kDesktop && message != nullptr) std::fprintf(stderr, "%s\n", message);
    ci_endgame = true;
}

void TQVGame::showAlert(const char* message) {
    if (kDesktop && message != nullptr) std::fprintf(stderr, "%s\n", message);
}

void TQVGame::setWindowTitle(const char* title) {
    if (kDesktop && title != nullptr) SDL_WM_SetCaption(title, title);
}

void TQVGame::releaseKeys() {
    std::memset(KeyState, 0, sizeof KeyState);
    ii_last_ascii_key = 0;
}

void TQVGame::setGP2XKey(int button, bool down) {
    if (button < 0 || button >= (int)(sizeof kConsoleKeys / sizeof kConsoleKeys[0])) return;
    setKey(kConsoleKeys[button], down);
}

void TQVGame::drainEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_JOYBUTTONDOWN:
            case SDL_JOYBUTTONUP:
                handleJoyButton(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
                break;
            case SDL_JOYHATMOTION:
                if (kDesktop && e.jhat.hat == 0) handleHat(e.jhat.value);
                break;
            case SDL_JOYAXISMOTION:
                if (kDesktop) handleAxis(e.jaxis.axis, e.jaxis.value);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (kDesktop) handleKey(e.key, e.type == SDL_KEYDOWN);
                break;
            case SDL_QUIT:
                endGame();
                break;
            default:
                break;
        }
    }
}

void TQVGame::handleJoyButton(int button, bool down) {
    if (!kDesktop) {
        setGP2XKey(button, down);
        return;
    }
    if (button >= 0 && button < (int)(sizeof kPadKeys / sizeof kPadKeys[0])) setKey(kPadKeys[button], down);
}

void TQVGame::handleHat(Uint8 value) {
    static const struct {
        Uint8 bit;
        int key;
    } kHatKeys[] = {{SDL_HAT_UP, SDLK_UP},
                    {SDL_HAT_DOWN, SDLK_DOWN},
                    {SDL_HAT_LEFT, SDLK_LEFT},
                    {SDL_HAT_RIGHT, SDLK_RIGHT}};
    // Only changed directions touch the table, so a key the game released stays released while held.
    for (const auto& h : kHatKeys)
        if ((ii_hat ^ value) & h.bit) setKey(h.key, (value & h.bit) != 0);
    ii_hat = value;
}

void TQVGame::handleAxis(int axis, int value) {
    static const int kAxisKeys[2][2] = {{SDLK_LEFT, SDLK_RIGHT}, {SDLK_UP, SDLK_DOWN}};
    if (axis < 0 || axis > 1) return;
    const int dir = value < -kStickDeadZone ? -1 : value > kStickDeadZone ? 1 : 0;
    const int old = ia_axis[axis];
    if (dir == old) return;
    if (old != 0) setKey(kAxisKeys[axis][old > 0], false);
    if (dir != 0) setKey(kAxisKeys[axis][dir > 0], true);
    ia_axis[axis] = dir;
}

void TQVGame::handleKey(const SDL_KeyboardEvent& key, bool down) {
    const SDLKey sym = key.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (down && enter && (key.keysym.mod & (KMOD_ALT | KMOD_CTRL))) {
        doToggleFullScreen();
        return;
    }
    setKey(sym, down);
    // Keys found on every keyboard stand in for the volume characters, which need Shift on most layouts.
    if (sym == SDLK_KP_PLUS || sym == SDLK_PAGEUP) setKey(kVolumeUpKey, down);
    if (sym == SDLK_KP_MINUS || sym == SDLK_PAGEDOWN) setKey(kVolumeDownKey, down);
    if (down && key.keysym.unicode > 0 && key.keysym.unicode < 256) ii_last_ascii_key = key.keysym.unicode;
}
