// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "demo_grabadora.h"

#include "qv_target.h"
#include "tesc_juego.h"
#include "tqvactions.h"
#include "traza.h"
#include "zephrel.h"
#include "zephrel_opciones.h"

TDemoGrabadora::~TDemoGrabadora() {
    if (TQVGame::oc_inputTap == this) TQVGame::oc_inputTap = nullptr;
}

void TDemoGrabadora::empezar(TZephrelGame& game, uint32_t semilla) {
    io_demo = TDemo();
    TDemo& d = io_demo;
    d.is_versionJuego = TZephrelOpciones::version();
    d.ii_plataforma = qvtarget::kWeb    ? TDemo::NAVEGADOR
                      : qvtarget::kWiz  ? TDemo::WIZ
                      : qvtarget::kGP2X ? TDemo::GP2X
                                        : TDemo::ESCRITORIO;
    d.iu_semilla = semilla;
    // The same start as a seeded run of the headless driver: the first scene drew its animations from the
    // clock-seeded generator when the game was initialised.
    TQVRandom::setSeed(semilla);
    TQVScene* primera = game.primeraEscena();
    const auto& e = game.io_escritorio;
    d.ii_banderas = (TZephrelGame::gb_startInmune ? TDemo::INMUNE : 0) |
                    (TZephrelGame::gb_startVidasInfinitas ? TDemo::VIDAS_INFINITAS : 0) |
                    (TZephrelGame::gb_escritorio ? TDemo::ESCENA_ESCRITORIO : 0) |
                    (dynamic_cast<TESC_Juego*>(primera) != nullptr ? TDemo::EMPIEZA_EN_MENU : 0) |
                    (TZephrelGame::gb_mudo ? TDemo::MUDO : 0) | (e.ib_reloj ? TDemo::RELOJ : 0) |
                    (e.ib_avisoVisto ? TDemo::AVISO_VISTO : 0);
    d.ii_idioma = TZephrelGame::gi_idioma;
    d.ii_idiomaAnterior = TZephrelGame::gi_idioma_anterior;
    d.ii_volumen = TZephrelGame::gi_volume;
    for (int s = 0; s < TDemo::kRanuras; s++) {
        d.ia_teclas[(size_t)s] = TZephrelGame::ga_GameKeys[(size_t)s];
        d.ia_botones[(size_t)s] = e.ia_botones[(size_t)s];
    }
    if (!game.setScene(primera, nullptr, true)) delete primera;
    // An hour's changes are kept without a copy.
    d.ia_cambios.reserve(4096);
    ia_tabla.fill(0);
    ii_boton = -1;
    ii_focos = 0;
    d.iu_hashTraza = TDemo::kHashInicial;
    TQVGame::oc_inputTap = this;
    // The table as the first frame will read it.
    ib_enMarcha = false;
    afterEvents(game);
    ib_enMarcha = true;
}

void TDemoGrabadora::afterEvents(TQVGame& game) {
    TDemo& d = io_demo;
    if (d.iu_frames >= TDemo::kMaxFrames) return;
    if (ib_enMarcha) {
        // The frame just played: its trace line goes into the hash, which is kept every second.
        d.iu_frames++;
        is_linea = trazaLinea(&game, (long)d.iu_frames);
        d.iu_hashTraza = TDemo::hashLinea(d.iu_hashTraza, is_linea);
        if (d.iu_frames % TDemo::kIntervaloControl == 0) d.ia_controles.push_back((uint16_t)d.iu_hashTraza);
    }
    // What the next frame will read: the keyboard lost, the keys that went down or up (the game's own
    // releases too), the pad button waiting to be taken.
    const uint32_t siguiente = d.iu_frames + 1;
    for (; ii_focos > 0; ii_focos--) d.ia_cambios.push_back({siguiente, TDemo::kFocoPerdido});
    for (int k = 1; k < TDemo::kTeclas; k++) {
        const unsigned char ahora = TQVGame::KeyState[k] != 0 ? 1 : 0;
        if (ahora == ia_tabla[(size_t)k]) continue;
        ia_tabla[(size_t)k] = ahora;
        d.ia_cambios.push_back({siguiente, k});
    }
    const int boton = TQVActions::peekLastPadButton();
    if (boton != ii_boton) {
        ii_boton = boton;
        d.ia_cambios.push_back({siguiente, boton < 0 ? TDemo::kSinBotonPad : TDemo::kBotonPad + boton});
    }
}

bool TDemoGrabadora::terminar(TDemo& demo) const {
    if (io_demo.iu_frames == 0) return false;
    demo = io_demo;
    // What the frame after the last one would have read.
    while (!demo.ia_cambios.empty() && demo.ia_cambios.back().frame > demo.iu_frames)
        demo.ia_cambios.pop_back();
    demo.is_ultimaTraza = is_linea;
    return true;
}

bool TDemoGrabadora::guardar(const std::string& path, std::string& error) const {
    TDemo demo;
    if (!terminar(demo)) {
        error = "no frame was played: no demo written to " + path;
        return false;
    }
    return demo.guardar(path, error);
}
