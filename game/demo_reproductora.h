// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Plays a demo back: the game is started as the recorded run was, the key table is filled from the demo
// frame by frame (the player's own keys and buttons only stop it), and every frame's trace is checked
// against the demo's, so the run is proven the same or the first place it went its own way is found.
#ifndef DEMO_REPRODUCTORA_H
#define DEMO_REPRODUCTORA_H

#include <array>
#include <string>

#include "demo.h"
#include "tqvgame.h"

class TZephrelGame;

class TDemoReproductora : public TQVInputTap {
  public:
    enum Estado { JUGANDO, EN_SINCRONIA, DESINCRONIZADA, DETENIDA };

    explicit TDemoReproductora(const TDemo& demo);
    ~TDemoReproductora() override;
    // Sets the game just initialised, before its first frame, as the recorded run began: its settings in
    // memory (the files are not touched), start flags, seed and first scene.
    void empezar(TZephrelGame& game);
    bool fillsKeys() const override { return ie_estado == JUGANDO; }
    // A key or pad button stops the demo; the window's close too.
    void playerPressed() override { ib_detener = true; }
    void afterEvents(TQVGame& game) override;

    Estado estado() const { return ie_estado; }
    bool terminada() const { return ie_estado != JUGANDO; }
    uint32_t frame() const { return iu_frame; }
    // The first frame whose trace is not proven the recorded one (the frame after the last check that
    // matched) and the frame where the difference was found.
    uint32_t desdeFrame() const { return iu_desde; }
    uint32_t frameDistinto() const { return iu_distinto; }
    // One line saying how the run went: "in sync (7209 frames)", "out of sync at frame ...".
    std::string veredicto() const;
    // The game's version differs from the one that recorded the demo (it may not stay in sync).
    bool otraVersion() const;

  private:
    void pf_aplicar(uint32_t frame);
    void pf_distinta(uint32_t frame, const std::string& por);

    const TDemo& io_demo;
    Estado ie_estado = JUGANDO;
    uint32_t iu_frame = 0;
    uint32_t iu_desde = 0;
    uint32_t iu_distinto = 0;
    std::string is_por;
    size_t iz_cambio = 0;
    uint64_t iu_hash = TDemo::kHashInicial;
    std::array<unsigned char, TDemo::kTeclas> ia_tabla{};
    int ii_boton = -1;
    bool ib_detener = false;
};

#endif
