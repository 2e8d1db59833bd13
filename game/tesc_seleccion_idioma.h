// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The language screen: four languages side by side, a cursor under the chosen one, its name and anthem,
// and a logo fading in. Left and right move the cursor; confirm goes on to the game.
#ifndef TESC_SELECCION_IDIOMA_H
#define TESC_SELECCION_IDIOMA_H

#include "mapas.h"
#include "tqvogg.h"
#include "tqvstring.h"
#include "tqvvector.h"
#include "zephrel.h"

class TQVBitmap;
class TSprSeleccion;

class TESC_Seleccion_Idioma : public TZephrelScene {
    QV_DECLARE_CLASS

  public:
    struct Himno {
        TQVString is_fichero;  // the anthem's music file
        TQVString is_nombre;   // the language's name as shown (Latin-1)
    };
    // One entry per language, in language order.
    static const Himno ia_himnos[4];
    // The cursor's x under each language; its y is always kCursorY.
    static const int ia_cursor_pos[4];
    static const int kCursorY = 138;

    TESC_Seleccion_Idioma();
    ~TESC_Seleccion_Idioma() override;

    bool doInit(TQVObject* param) override;
    // Leaves the input to the application, so Escape and the volume keys work here.
    bool doRun() override;
    void doPaint(TQVBitmap& frame) override;
    void describe(TZephrelTrace& trace) const override;

    void doRunLanguage();
    void doPaintLanguage(TQVBitmap& frame);
    // The cursor has arrived: its language becomes current, with its anthem, and is saved.
    void languageChanged();
    void playCountryMidi();
    void gotoSelectLanguage();
    void gotoMainMenu();

    // Desktop: the two lines of keys at the foot (choose; confirm and quit), in the current language.
    static std::string textoTeclas(int linea);

    TSprSeleccion* getCursor() const { return io_cursor; }
    int getLogoAlpha() const { return ii_alfaLogo; }
    TQVBitmap* getLogo() const { return io_logo; }

  protected:
    TZephrelGame* io_juego;
    TQVGameMap io_mapa;
    TQVScreenMap* io_pantalla;
    TQVVector io_lista;
    TQVBitmap* io_logo;
    // The logo's translucency, 0 (invisible) to 256 (opaque, drawn without translucency).
    int ii_alfaLogo;
    TQVOgg io_himno;
    TSprSeleccion* io_cursor;

  private:
    // The walls never move: drawn once into the map's buffer, then copied whole into every frame.
    void pf_prepararFondo();
    void pf_pintarFondo(TQVBitmap& frame);
    // The logo fades in through translucency 0, 2, ..., 254, then stays opaque in the frame's format.
    void pf_pintarLogo(TQVBitmap& frame);
    void pf_pintarTeclas(TQVBitmap& frame);
};

#endif
