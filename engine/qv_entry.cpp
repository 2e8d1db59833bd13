// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The engine's entry: brings up SDL, the joystick and the mixer, runs the game, and hands the console
// back to its menu program.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qv_core.h"
#include "qv_target.h"
#include "tqvgame.h"

// The consoles hand the machine back to their menu program when the game ends; the desktop just returns.
constexpr bool kReturnToConsoleMenu = qvtarget::kConsole;

// On a computer with neither a display nor a chosen driver, SDL falls back to drawing in text (in the
// terminal, or nowhere) and the game would run for ever unseen: a text-mode driver must be asked for.
constexpr bool kRefuseTextVideo = qvtarget::kDesktop;

bool chosenVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen != nullptr && *chosen != '\0';
}

const char* programName(const char* argv0) {
    if (argv0 == nullptr || *argv0 == '\0') return "zephrel";
    const char* slash = std::strrchr(argv0, '/');
    return slash != nullptr ? slash + 1 : argv0;
}

// No window system to reach, no terminal to draw in, and no driver chosen: SDL would end on a text driver
// drawing to nobody.
bool nowhereToShow() {
    if (!kRefuseTextVideo || chosenVideoDriver()) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool display = (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
    return !display && !isatty(STDIN_FILENO) && !isatty(STDOUT_FILENO);
}

bool textVideo() {
    char name[32] = "";
    if (SDL_VideoDriverName(name, sizeof name) == nullptr) return false;
    return std::strcmp(name, "aalib") == 0 || std::strcmp(name, "caca") == 0;
}

int QVMain(int argc, char** argv) {
    qvCatchQuitSignals();
    TQVGame::ARGC = argc;
    TQVGame::ARGV = argv;
    // Options that only print something must work without a display: they are answered before SDL starts.
    const int answered = OptionsProc(argc, argv);
    if (answered >= 0) return answered;
    const char* name = programName(argc > 0 ? argv[0] : nullptr);
    static const char* const kNoDisplay =
        "%s: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set, or the window system "
        "cannot be reached); to play in text anyway, choose the driver with SDL_VIDEODRIVER\n";
    if (nowhereToShow()) {
        std::fprintf(stderr, kNoDisplay, name);
        return -1;
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == -1) {
        std::fprintf(stderr, "%s: could not initialize SDL: %s\n", name, SDL_GetError());
        return -1;
    }
    // A display named but out of reach ends on a text driver too.
    if (kRefuseTextVideo && !chosenVideoDriver() && textVideo()) {
        SDL_Quit();
        std::fprintf(stderr, kNoDisplay, name);
        return -1;
    }
    if (SDL_JoystickOpen(0) != nullptr) TQVGame::ib_joystickAvailable = true;
    // Without a sound device the game plays silent, said once: no sound or music is loaded.
    SDL_ClearError();
    TQVGame::ib_soundAvailable = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128) == 0;
    if (!TQVGame::ib_soundAvailable) {
        const char* why = Mix_GetError();
        std::fprintf(stderr, "%s: no sound device%s%s%s: playing without sound\n", name, *why ? " (" : "",
                     why, *why ? ")" : "");
    }
    const int result = MainProc(argc, argv);
    SDL_Delay(100);
    if (TQVGame::ib_soundAvailable) Mix_CloseAudio();
    if (kReturnToConsoleMenu) {
        if (chdir("/usr/gp2x") == 0) execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", (char*)nullptr);
    }
    return result;
}
