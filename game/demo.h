// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A demo: a recorded run of the game (docs/demo-format.md). How the game was started (its settings, start
// flags and seed), what the key table read frame by frame, and checks of the trace that prove a watched run
// stayed in sync with the recorded one. Reading is as careful as the map reader's: every field is checked
// against what the game could have written, and anything else is refused with a message.
#ifndef DEMO_H
#define DEMO_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TDemo {
    static const int kVersionFormato = 1;
    static const int kRanuras = 10;
    // Entries of the key table a change names: the keys, then the pad button waiting to be taken (one entry
    // for each button and one for none), then the window losing the keyboard.
    static const int kTeclas = 512;
    static const int kBotonPad = 512;  // + button 0..15
    static const int kSinBotonPad = 528;
    static const int kFocoPerdido = 529;
    static const int kEntradas = 530;
    // A second of play between the checks of the trace.
    static const int kIntervaloControl = 32;
    // Some 36 days of play at 32 frames a second; a frame number fits 32 bits everywhere.
    static const uint32_t kMaxFrames = 100000000;
    // Far beyond a day's play (a whole route is a few kilobytes).
    static const size_t kMaxBytes = 16u << 20;
    static const size_t kMaxLineaTraza = 512;
    static const size_t kMaxVersionJuego = 31;

    // Where it was recorded.
    enum Plataforma { ESCRITORIO = 0, NAVEGADOR = 1, WIZ = 2, GP2X = 3 };
    // Start flags.
    enum {
        INMUNE = 1,             // the hero cannot be killed
        VIDAS_INFINITAS = 2,    // lives never run out
        ESCENA_ESCRITORIO = 4,  // the desktop's game scene (else the handhelds')
        EMPIEZA_EN_MENU = 8,    // the first scene is the menu (else the language screen)
        MUDO = 16,              // sound and music muted
        RELOJ = 32,             // the play clock shown
        AVISO_VISTO = 64,       // the first game's key hint already seen
        TODAS = 127
    };

    std::string is_versionJuego;
    int ii_plataforma = ESCRITORIO;
    int ii_banderas = 0;
    uint32_t iu_semilla = 0;
    int ii_idioma = 0;
    int ii_idiomaAnterior = 0;
    int ii_volumen = 128;
    std::array<int, kRanuras> ia_teclas{};
    // The pad button each slot was given on the controls page, -1 none.
    std::array<int, kRanuras> ia_botones{};

    // One change of the key table, made once frame `frame - 1` has run and before frame `frame` (1 to
    // ii_frames) runs: key `entrada` goes down or up, the pad button waiting changes, or the keyboard is
    // lost.
    struct Cambio {
        uint32_t frame;
        int entrada;
        bool operator==(const Cambio& o) const { return frame == o.frame && entrada == o.entrada; }
    };
    uint32_t iu_frames = 0;
    std::vector<Cambio> ia_cambios;
    // The low 16 bits of the trace's running hash after frames kIntervaloControl, twice that, ...
    std::vector<uint16_t> ia_controles;
    // The trace line of the last frame, and the hash of every frame's line.
    std::string is_ultimaTraza;
    uint64_t iu_hashTraza = 0;

    // The hash a demo keeps of trace lines and of its own bytes (64-bit FNV-1a: the same few lines on every
    // target, with no library the browser build lacks).
    static const uint64_t kHashInicial = 1469598103934665603ull;
    static uint64_t hash(uint64_t h, const void* bytes, size_t n);
    // The running trace hash after one more frame's line (the line and a newline).
    static uint64_t hashLinea(uint64_t h, const std::string& linea);

    // The file's bytes.
    std::string escribir() const;
    // Reads a whole file's bytes; false with what is wrong (without the file's name) in `error`.
    bool leer(const std::string& bytes, std::string& error);
    // A regular file of at most kMaxBytes, read whole and checked; the message names the file.
    bool leerFichero(const std::string& path, std::string& error);
    // Written through a temporary file beside it and renamed over, so a failed write leaves what was there.
    bool guardar(const std::string& path, std::string& error) const;
};

#endif
