// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// PELKO DRAVIN, the hero: walks, jumps and falls on the cell grid of the current screen, takes and lays
// treasures through the game scene, leaves the screen by its edges, dies with a fade and a scream.
#ifndef TSPRPELKO_H
#define TSPRPELKO_H

#include <cstdint>

#include "tqvrectangle.h"
#include "tqvsprite.h"

class TQVBitmap;
class TQVGameMap;
class TQVScreenMap;
class TQVSound;
class TZephrelGame;

class TSprPelko : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    TSprPelko();
    ~TSprPelko() override = default;

    // Takes the picture bank from the map (the game passes 1) and gives 10 lives; the position stays.
    void init(TQVGameMap& map, int bank);
    // In cells, not pixels: stands the hero there and makes it the saved position.
    void putAt(int column, int row) override;
    void GuardarPosicion();
    void RestaurarPosicion();
    void detenerSalto();

    // One tick: picture, keys and movement (when control is true and he lives), frame step.
    using TQVSprite::animate;
    void animate(bool control);
    // False exactly once: the call that ends the death fade.
    bool draw(TQVBitmap& target) override;
    // A deadly floor kills whatever the other sprite; otherwise the boxes are shrunk by 2 pixels a side.
    bool isCollisioningWith(TQVSprite& other) override;
    void Matar(bool kill);

    bool isEnterLeft() const;
    bool isEnterRight() const;
    bool isEnterUp() const;
    bool isEnterDown() const;
    void enterLeft();
    void enterRight();
    void enterUp();
    void enterDown();

    // Snap to the nearest multiple of 10 (free movement uses the first).
    void pf_CorregirPosicion();
    void pf_CorregirPosicionX();
    void pf_CorregirPosicionY();

    static const int ia_AnimAndando[48];
    static const int ia_AnimParado[12];
    static const int ia_AnimSaltando[12];

    TQVRectangle io_posicionGuardada;
    TZephrelGame* io_juego;
    bool ib_izquierdaGuardada;
    bool ib_derechaGuardada;
    bool ib_saltandoGuardado;
    bool ib_espejoGuardado;
    int ii_subidaGuardada;
    int ii_saltoGuardado;
    int ii_longitudAnimGuardada;
    int ii_retardoAnimGuardado;
    const int* ia_animGuardada;
    int ii_anchoCeldas;
    int ii_altoCeldas;
    bool ib_izquierda;
    bool ib_derecha;
    bool ib_saltando;
    int ii_subida;
    int ii_salto;
    bool ib_sueloMortal;
    TQVGameMap* io_mapa;
    // Written by the game scene whenever it prepares a screen; every cell test reads its mask.
    TQVScreenMap* io_pantalla;
    int16_t ii_vidas;
    // The lives of a new game (and of a continue on the desktop).
    static const int VIDAS_INICIALES = 10;

  protected:
    // Cell tests against the mask of io_pantalla.
    bool pf_HaySuelo();
    bool pf_HayTecho();
    bool pf_PosibleCaminarIzquierda();
    bool pf_PosibleCaminarDerecha();
    bool pf_DentroTierra();
    void pf_ControlMovimiento();
    void pf_RealizarSalto();
    // 1 walking, 2 idle, 3 jumping, 4 a short walk; any other kind only rewinds the sequence.
    void pf_EstablecerAnimacion(int kind);

    // The treasure and door cells ask the game scene; they do nothing when no game scene runs.
    virtual void pf_AvisarCogerTesoro();
    virtual void pf_AvisarPonerTesoro();
    virtual bool pf_PreguntarPuertaAbierta();

  private:
    enum Sonda { kSuelo, kTecho, kLado };
    // -1: the cell lets the scan go on; otherwise 1 when it stands in the way, 0 when it does not.
    int pf_Bloquea(int column, int row, Sonda sonda);
    int pf_Celda(int column, int row) const;
    void pf_Sonar(TQVSound& sound, bool loop);
    void pf_Callar(TQVSound& sound);
};

#endif
