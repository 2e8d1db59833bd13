// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The small animated cursor under the chosen language; it glides to a new language and reports arrival.
#ifndef TSPRSELECCION_H
#define TSPRSELECCION_H

#include "tqvrectangle.h"
#include "tqvsprite.h"

class TESC_Seleccion_Idioma;

class TSprSeleccion : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    // forLanguage picks the language screen's frames; the scene (may be null) hears of each arrival.
    TSprSeleccion(TQVImageBank* bank, bool forLanguage, TESC_Seleccion_Idioma* scene);

    void moveTo(int x, int y);
    // Moves (during painting), steps the frame and picks the image.
    void animate() override;
    bool isMoving() const { return ib_moviendo; }

    static const int ia_anim_idioma[2];
    static const int ia_anim_game[2];

    // x, y: the target; width, height: the step added each frame while moving.
    TQVRectangle io_destino;
    TESC_Seleccion_Idioma* io_escena;
    bool ib_moviendo;
    int ii_velocidad;
    // The language the cursor is moving to, or last moved to.
    int ii_idioma;
};

#endif
