// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The program's demos (--record FILE, --playdemo FILE): a run recorded while it is played and written once
// when the game ends (the window closed, Escape in the menu, SIGTERM or SIGINT); a demo played at the game's
// pace on settings of its own, the verdict said on the screen and on standard output at its end.
#ifndef DEMO_SESION_H
#define DEMO_SESION_H

#include <string>

#include "demo.h"
#include "demo_grabadora.h"
#include "demo_reproductora.h"

class TZephrelGame;

class TDemoSesion {
  public:
    // The command line's files, made absolute before the program settles in its data's folder.
    static std::string gs_grabar;
    static std::string gs_reproducir;

    ~TDemoSesion();
    // Before the game starts: the demo to watch read (false with a message: the program ends with status
    // 2), and the settings moved to a folder of their own, so watching never changes the player's.
    bool preparar();
    // The game initialised, before its first frame.
    void empezar(TZephrelGame& game);
    // The game has ended: the demo written, or the verdict given. The program's exit status: 0, 1 for a demo
    // that went out of sync, 3 for a demo that could not be written.
    int terminar(TZephrelGame& game);

  private:
    TDemo io_demo;
    TDemoGrabadora io_grabadora;
    TDemoReproductora* io_reproductora = nullptr;
    std::string is_carpeta;
};

#endif
