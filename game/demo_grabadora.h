// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Records a demo while the game is played: what the key table reads once each frame's events are in it
// (after the player's own keys and pad buttons have been turned into the game's keys, so a rebinding is in
// it), and the trace of every frame. Cheap enough for every frame; the file is written once, at the end.
#ifndef DEMO_GRABADORA_H
#define DEMO_GRABADORA_H

#include <array>
#include <string>

#include "demo.h"
#include "tqvgame.h"

class TZephrelGame;

class TDemoGrabadora : public TQVInputTap {
  public:
    ~TDemoGrabadora() override;
    // Starts on the game just initialised, before its first frame: the settings and start flags are written
    // down, the random generator seeded with `semilla` and the first scene queued afresh, so the run can be
    // repeated from its very first frame.
    void empezar(TZephrelGame& game, uint32_t semilla);
    void focusLost() override { ii_focos++; }
    void afterEvents(TQVGame& game) override;

    uint32_t frames() const { return io_demo.iu_frames; }
    // The demo of the frames played so far; false when no frame has been played.
    bool terminar(TDemo& demo) const;
    // terminar, then the file; false with a message.
    bool guardar(const std::string& path, std::string& error) const;

  private:
    TDemo io_demo;
    std::array<unsigned char, TDemo::kTeclas> ia_tabla{};
    int ii_boton = -1;
    int ii_focos = 0;
    // Started: each call follows a frame played.
    bool ib_enMarcha = false;
    std::string is_linea;
};

#endif
