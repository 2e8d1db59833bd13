// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "demo_reproductora.h"

#include <cstring>

#include "tesc_juego.h"
#include "tesc_seleccion_idioma.h"
#include "tqvactions.h"
#include "traza.h"
#include "zephrel.h"
#include "zephrel_opciones.h"

// Only a reference to the demo is kept, because io_demo is declared as a const reference. The
// TDemo passed in must therefore outlive the player; TDemoSesion passes its own io_demo member,
// which it holds for its whole life.
TDemoReproductora::TDemoReproductora(const TDemo& demo) : io_demo(demo) {}

// The input tap is cleared only while it is still this object, so a tap installed by someone else
// afterwards stays in place.
TDemoReproductora::~TDemoReproductora() {
    if (TQVGame::oc_inputTap == this) TQVGame::oc_inputTap = nullptr;
}

// This is a plain string comparison. Nothing in the player stops or changes playback when the
// versions differ.
bool TDemoReproductora::otraVersion() const { return io_demo.is_versionJuego != TZephrelOpciones::version(); }

// The recorded settings, flags and key bindings go into memory first. The seed is set immediately
// before the first scene is created, as the recorder does, so anything the scene draws at
// construction comes from the same generator state.
void TDemoReproductora::empezar(TZephrelGame& game) {
    const TDemo& d = io_demo;
    auto bandera = [&d](int b) { return (d.ii_banderas & b) != 0; };
    TZephrelGame::gb_escritorio = bandera(TDemo::ESCENA_ESCRITORIO);
    TZephrelGame::gi_idioma = d.ii_idioma;
    TZephrelGame::gi_idioma_anterior = d.ii_idiomaAnterior;
    TZephrelGame::gi_volume = d.ii_volumen;
    auto& e = game.io_escritorio;
    for (int s = 0; s < TDemo::kRanuras; s++) {
        TZephrelGame::ga_GameKeys[(size_t)s] = d.ia_teclas[(size_t)s];
        e.ia_botones[(size_t)s] = d.ia_botones[(size_t)s];
    }
    e.ib_reloj = bandera(TDemo::RELOJ);
    e.ib_avisoVisto = bandera(TDemo::AVISO_VISTO);
    e.ib_mudo = bandera(TDemo::MUDO);
    e.ib_empezarEnMenu = bandera(TDemo::EMPIEZA_EN_MENU);
    game.aplicarEscritorio();
    // The handhelds know no mute.
    TZephrelGame::gb_mudo = TZephrelGame::gb_escritorio && e.ib_mudo;
    if (TQVGame::ib_soundAvailable) game.setVolume(TZephrelGame::volumenSonido());
    TZephrelGame::gb_startInmune = bandera(TDemo::INMUNE);
    TZephrelGame::gb_startVidasInfinitas = bandera(TDemo::VIDAS_INFINITAS);

    TQVRandom::setSeed(d.iu_semilla);
    TQVScene* primera = nullptr;
    // EMPIEZA_EN_MENU was recorded as whether the recorded first scene was a TESC_Juego; without
    // it, playback starts at the language selection.
    if (bandera(TDemo::EMPIEZA_EN_MENU))
        primera = new TESC_Juego();
    else
        primera = new TESC_Seleccion_Idioma();
    // If setScene refuses the scene, ownership stays here and the scene is deleted.
    if (!game.setScene(primera, nullptr, true)) delete primera;

    // The live key table, the shadow table and the pad button all start cleared. The recorded key
    // changes are toggles against this cleared state, so nothing held before playback may leak
    // into frame 1.
    std::memset(TQVGame::KeyState, 0, sizeof TQVGame::KeyState);
    ia_tabla.fill(0);
    ii_boton = -1;
    TQVActions::putLastPadButton(-1);
    iu_frame = 0;
    iz_cambio = 0;
    iu_hash = TDemo::kHashInicial;
    ie_estado = JUGANDO;
    ib_detener = false;
    TQVGame::oc_inputTap = this;
    // Frame 1's input is loaded before the first frame runs, just as the recorder's empezar reads
    // the table once before play.
    pf_aplicar(1);
}

// Takes every change stamped with `frame`, relying on ia_cambios being in frame order and on
// iz_cambio only moving forward. A code below kTeclas flips that key; kSinBotonPad clears the pad
// button; other codes below kSinBotonPad set the button to e - kBotonPad (kBotonPad + 2 gives 2);
// anything above kSinBotonPad replays a focus loss.
void TDemoReproductora::pf_aplicar(uint32_t frame) {
    const auto& cambios = io_demo.ia_cambios;
    for (; iz_cambio < cambios.size() && cambios[iz_cambio].frame == frame; iz_cambio++) {
        const int e = cambios[iz_cambio].entrada;
        if (e < TDemo::kTeclas)
            ia_tabla[(size_t)e] ^= 1;
        else if (e == TDemo::kSinBotonPad)
            ii_boton = -1;
        else if (e < TDemo::kSinBotonPad)
            ii_boton = e - TDemo::kBotonPad;
        else if (TQVGame::getCurrentGame() != nullptr)
            TQVGame::getCurrentGame()->focusLost();
    }
    // The table as the recorded frame read it, whatever the game released in the frame before.
    for (int k = 0; k < TDemo::kTeclas; k++) TQVGame::KeyState[k] = ia_tabla[(size_t)k];
    // The button is put back every frame, so the game sees the recorded button even after taking
    // it the frame before.
    TQVActions::putLastPadButton(ii_boton);
}

// Only the state, the frame and the reason are set here; iu_desde keeps the value left by the last
// matching checkpoint.
void TDemoReproductora::pf_distinta(uint32_t frame, const std::string& por) {
    ie_estado = DESINCRONIZADA;
    iu_distinto = frame;
    is_por = por;
}

void TDemoReproductora::afterEvents(TQVGame& game) {
    if (ie_estado != JUGANDO) return;
    const TDemo& d = io_demo;
    // Frames count from 1, because the recorder also increments its counter before hashing the
    // trace line.
    iu_frame++;
    const std::string linea = trazaLinea(&game, (long)iu_frame);
    iu_hash = TDemo::hashLinea(iu_hash, linea);
    if (iu_frame % TDemo::kIntervaloControl == 0) {
        // Each checkpoint is the low 16 bits of the running hash, and checkpoint n sits at index n
        // - 1. If kIntervaloControl were 60, frame 120 would be compared with ia_controles[1]. A
        // match moves iu_desde to the first frame not yet proven.
        if ((uint16_t)iu_hash != d.ia_controles[iu_frame / TDemo::kIntervaloControl - 1])
            pf_distinta(iu_frame, "its trace differs from the recorded one");
        else
            iu_desde = iu_frame + 1;
    }
    // At the recorded last frame, the stored last trace line is compared first, so the message can
    // show both lines. In that case iu_desde equals iu_distinto and the verdict shows no range.
    if (ie_estado == JUGANDO && iu_frame == d.iu_frames) {
        if (linea != d.is_ultimaTraza) {
            iu_desde = iu_frame;
            pf_distinta(iu_frame, "recorded " + d.is_ultimaTraza + "\nplayed   " + linea);
        } else if (iu_hash != d.iu_hashTraza) {
            pf_distinta(iu_frame, "the hash of every frame's trace differs from the recorded one");
        } else {
            ie_estado = EN_SINCRONIA;
        }
    }
    // ci_endgame while still playing means the game ended before the demo's last frame.
    if (ie_estado == JUGANDO && TQVGame::ci_endgame) {
        // The viewer's key or window stops it; the game ending on its own before the demo's end does not
        // happen in the recorded run.
        if (ib_detener || qvQuitSignalled())
            ie_estado = DETENIDA;
        else
            pf_distinta(iu_frame,
                        "the game ended; the recorded run went on to frame " + std::to_string(d.iu_frames));
    } else if (ie_estado == JUGANDO && ib_detener) {
        ie_estado = DETENIDA;
    }
    // Once playback is no longer running, the game is ended and the held keys are released, so
    // replayed keys do not stay down.
    if (ie_estado != JUGANDO) {
        game.endGame();
        TQVGame::releaseKeys();
        return;
    }
    // Loads the input that the next frame will read.
    pf_aplicar(iu_frame + 1);
}

std::string TDemoReproductora::veredicto() const {
    switch (ie_estado) {
        case EN_SINCRONIA:
            return "in sync (" + std::to_string(iu_frame) + " frames)";
        case DESINCRONIZADA:
            // The range appears only when iu_desde < iu_distinto. For example, with the last match
            // at frame 600 and a mismatch found at 660, it reads "frames to 600 were in sync; the
            // first difference is in frames 601 to 660".
            return "out of sync at frame " + std::to_string(iu_distinto) +
                   (iu_desde < iu_distinto
                        ? " (frames to " + std::to_string(iu_desde - 1) +
                              " were in sync; the first difference is in frames " + std::to_string(iu_desde) +
                              " to " + std::to_string(iu_distinto) + ")"
                        : "") +
                   ": " + is_por;
        // iu_desde > 1 only once at least one checkpoint has matched.
        case DETENIDA:
            return "stopped at frame " + std::to_string(iu_frame) + " of " +
                   std::to_string(io_demo.iu_frames) +
                   (iu_desde > 1 ? ", in sync to frame " + std::to_string(iu_desde - 1) : "");
        case JUGANDO:
            break;
    }
    // Reached only while playback is still running, because the JUGANDO case breaks out of the
    // switch.
    return "playing, frame " + std::to_string(iu_frame) + " of " + std::to_string(io_demo.iu_frames);
}
