// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The game scene: main menu, scrolling text screens, attract tour, play and the ending, switched by one
// integer state. It owns the temple map, the current screen, the creatures of that screen and the hero.
#ifndef TESC_JUEGO_H
#define TESC_JUEGO_H

#include <string>
#include <vector>

#include "TSprPelko.h"
#include "TSprTesoro.h"
#include "mapas.h"
#include "pagina_controles.h"
#include "resultados.h"
#include "tqvogg.h"
#include "zephrel.h"

class TQVSprite;

// One creature of a screen: the kind picks the class, the six numbers go to its constructor.
struct TScrSprite {
    int ii_tipo;
    int ii_columna;
    int ii_fila;
    int ii_limite1;
    int ii_limite2;
    int ii_velocidad;
    int ii_retardo;
};

// One temple screen: its creatures, its treasures and the screens behind its four edges (0 = none).
struct TScrInfo {
    TScrSprite ia_sprites[3];
    bool ib_visitada;
    int ii_tesoroCoger;  // image of graph bank 3; -1 a trigger without item; 0 none
    int ii_tesoroPoner;
    bool ib_cogido;
    bool ib_puesto;
    int ii_izquierda;
    int ii_arriba;
    int ii_derecha;
    int ii_abajo;
};

// One line of a scrolling text screen; a null text is a free slot.
struct TLineaScroll {
    const char* is_texto;
    int ii_y;
    bool ib_arcoiris;
};

class TESC_Juego : public TZephrelScene {
  public:
    // The scene has no identifier of its own: it answers as a plain scene (use dynamic_cast to find it).
    long classID() const override { return (long)&TQVScene::CLASS_ID; }

    enum {
        ESTADO_MENU = 0,
        ESTADO_JUEGO = 7,
        ESTADO_INSTRUCCIONES = 500,
        ESTADO_ACERCA_DE = 501,
        ESTADO_CONTROLES = 502,   // desktop: the controls & options page
        ESTADO_RESULTADOS = 503,  // desktop: the results panel after a game over or the ending
        ESTADO_FINAL = 800,
        ESTADO_RECORRIDO = 1000,
        ESTADO_CONTRASENA = 10000
    };
    static const int NUM_PANTALLAS = 45;
    // Frames a second of the menu, the text screens, the tour and play: one tick of every sprite.
    static const int FPS_JUEGO = 36;

    TESC_Juego();
    ~TESC_Juego() override;
    TESC_Juego(const TESC_Juego&) = delete;
    TESC_Juego& operator=(const TESC_Juego&) = delete;

    bool doInit(TQVObject* param) override;
    bool doRun() override;
    void doPaint(TQVBitmap& frame) override;
    void describe(TZephrelTrace& trace) const override;
    // Desktop: play and the tour pause when the window loses the keyboard.
    void doFocusLost() override;

    // Called by the hero when a take cell, a place cell or a secret door cell decides one of its tests.
    void CogerTesoro();
    void PonerTesoro();
    bool AbiertaPuertaSecreta();

    // Number of the screen last prepared, 0 before the first.
    int pantallaActual() const { return ii_numeroPantalla; }

    // The temple: record n - 1 describes screen n. Only the three marks change at run time.
    static TScrInfo ia_ScrInfo[NUM_PANTALLAS];
    static const int ia_recorrido_pantallas[NUM_PANTALLAS];
    // The cheat: six game-key slots pressed in turn during play.
    static const int ia_secuenciaTrampa[6];

    // One reveal: on `pantalla`, once its take (coger) or place mark is set, the layer-1 picture (banco,
    // imagen) goes (when quitar) and the effect shows it sliding away, maybe teleporting to `destino`.
    struct TRevelado {
        int pantalla;
        bool coger;
        bool quitar;
        int banco, imagen, columna, fila, velocidad, destino;
        bool sonido;
        bool rearmar;  // the mark is cleared again, so the trigger fires on every touch
    };
    // A reveal's destination chosen by the hint test when it fires (pantallas.h): the hero standing in the
    // zone the hint picture named goes on, anyone else goes back.
    static const int DESTINO_PISTA = -1;
    static const int NUM_REVELADOS = 15;
    static const TRevelado ia_revelados[NUM_REVELADOS];

    int ii_tesoro1;
    int ii_tesoro2;
    TZephrelGame* io_juego;
    int ii_estado;
    const char* const* ia_txt;
    int ii_opcion;
    int ia_tablaSenos[640];
    int ii_lineaScroll;
    int ii_inicioScroll;
    TLineaScroll ia_lineasScroll[30];
    TQVSprite* ia_sprites[5];
    TSprPelko io_heroe;
    TSprTesoro io_tesoro;
    int ii_visitadas;
    int ii_recorrido;
    int ii_contador;
    bool ia_crack[6];
    bool ib_inmune;
    bool ib_vidasInfinitas;
    bool ib_modoLibre;
    int ii_pista;
    TQVOgg io_musica;
    TQVScreenMap* io_pantalla;
    TQVGameMap io_mapa;
    // The screen last prepared, kept even when the map lacks it, so that the scene stays consistent.
    int ii_numeroPantalla;
    // Entries of ia_txt.
    int ii_numTextos;
    // Desktop: the pause panel is up; the picture it stands on; frames left of the first game's key hint.
    bool ib_pausa;
    TQVBitmap* io_congelado;
    int ii_avisoTeclas;
    // What this game has done (counted on every target, shown on the desktop only); whether the results
    // panel up follows the ending (else a game over, which offers a continue).
    TResultados io_resultados;
    bool ib_resultadosFinal;
    // Desktop: the controls & options page, and whether it stands over the pause panel.
    TPaginaControles io_pagina;
    bool ib_paginaEnPausa = false;

    // The treasures laid on their altars now, and how many altars the temple has.
    static int tesorosPuestos();
    static int tesorosPorPoner();
    // Desktop: the lines of the results panel in the current language, the keys named: its title, the five
    // figures, then the keys that leave it.
    static std::vector<std::string> textosResultados(const TResultados& r, bool final);
    // Desktop: the first game's key hint, the menu's line of keys and the tour's label, in the current
    // language.
    static std::string textoAvisoTeclas();
    static std::string textoTeclasMenu();
    static std::string textoEtiquetaDemo();

  protected:
    void pf_menuPrincipal();
    void pf_comenzarPartida();
    void pf_DibujaMenu(TQVBitmap& frame);
    void pf_rellenaTablaSenosMenu(int amplitude, int frequency);
    void pf_rotarTablaSenosMenu();

    void pf_PrepararPantalla(int screen);
    void pf_CrearSprites(int screen);
    void pf_LimpiarSprites();
    int pf_PasoPantalla();
    void pf_buscarPosicionInicialPelko();
    void pf_DibujaPantalla(TQVBitmap& frame, bool conHeroe);
    void pf_DibujaRecorridoPorPantallas(TQVBitmap& frame);

    void pf_AnimaSprites();
    void pf_DibujaJuego(TQVBitmap& frame);

    void pf_PrepararScrollTesoro();

    void pf_PreparaTextoScroll(int section);
    void pf_DibujaInstrucciones(TQVBitmap& frame);
    void pf_DibujaFinalJuego(TQVBitmap& frame);

    // The cheat's matcher: the game-key slots pressed in turn (every target, in play).
    void pf_CrackRanuras();
    void pf_GestionaCrack();
    void pf_MovimientoLibre();

    // The desktop player's additions (tesc_juego_escritorio.cpp), each called at the top of its step: true
    // when it took the frame (with doRun's result in `consumida`) or painted it.
    bool pf_EscritorioRun(bool& consumida);
    bool pf_EscritorioPaint(TQVBitmap& frame);
    void pf_Pausar();
    void pf_Reanudar();
    void pf_DibujaPausa(TQVBitmap& frame);
    void pf_DibujaControles(TQVBitmap& frame);
    // The key hint of a fresh install's first game, over the status line.
    void pf_EmpiezaAvisoTeclas();
    void pf_DibujaAvisoTeclas(TQVBitmap& frame);
    // The menu's line of keys (F1: the controls & options page) and the tour's label.
    void pf_DibujaTeclasMenu(TQVBitmap& frame);
    void pf_DibujaEtiquetaDemo(TQVBitmap& frame);
    // The results panel: opened by the last death (final false) or by a key on the ending page (true).
    void pf_AbrirResultados(bool final);
    void pf_DibujaResultados(TQVBitmap& frame);
    // After a game over: play goes on from the screen of the last death, with full lives and the temple
    // as it was.
    void pf_Continuar();
    // The play clock in the status area's right corner, when the player has turned it on.
    void pf_DibujaReloj(TQVBitmap& frame);

  private:
    // Whether any game key sends the text screens and the tour back to the menu this frame.
    bool pf_teclaVuelveAlMenu();
    void pf_sonido(TQVSound& sound);
    // Draws one picture of the map, if the map has it.
    void pf_dibujaImagen(TQVBitmap& frame, int bank, int image, int x, int y);
    TScrInfo* pf_registroActual();
    // Frame counter between two new lines of the scrolling screens, shared by both and never reset.
    static int gi_offsetScroll;
};

#endif
