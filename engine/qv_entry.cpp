// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The engine's entry: brings up SDL, the joystick and the mixer, runs the game, and hands the console
// back to its menu program.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>

#include "qv_core.h"
#include "tqvgame.h"

// The consoles hand the machine back to their menu program when the game ends; the desktop just returns.
#if ZEPHREL_TARGET_WIZ || ZEPHREL_TARGET_GP2X
constexpr bool kReturnToConsoleMenu = true;
#else
constexpr bool kReturnToConsoleMenu = false;
#endif

int QVMain(int argc, char** argv) {
    qvCatchQuitSignals();
    TQVGame::ARGC = argc;
    TQVGame::ARGV = argv;
    // Options that only print something must work without a display: they are answered before SDL starts.
    const int answered = OptionsProc(argc, argv);
    if (answered >= 0) return answered;
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == -1) {
        std::printf("Could not initialize SDL: %s.\n", SDL_GetError());
        return -1;
    }
    // Sound stays "available" even if the mixer fails to open: its calls then simply do nothing.
    TQVGame::ib_soundAvailable = true;
    if (SDL_JoystickOpen(0) != nullptr) TQVGame::ib_joystickAvailable = true;
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128);
    const int result = MainProc(argc, argv);
    SDL_Delay(100);
    Mix_CloseAudio();
    if (kReturnToConsoleMenu) {
        if (chdir("/usr/gp2x") == 0) execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", (char*)nullptr);
    }
    return result;
}
