// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop's controls & options page: the game-key slots with their keys and pad buttons, each given a
// new one with Enter, then the options (volume, mute, window, language, where the game starts, the clock).
// Up and Down move through both; the options stand on a second page below the keys.
#ifndef PAGINA_CONTROLES_H
#define PAGINA_CONTROLES_H

#include <string>
#include <vector>

class TQVBitmap;
class TZephrelGame;

class TPaginaControles {
  public:
    enum Resultado { SEGUIR, SALIR, IDIOMA };
    enum Opcion { VOLUMEN, MUDO, TAMANO, COMPLETA, IDIOMA_OPCION, EMPEZAR_MENU, RELOJ };

    // Opens on the first slot. Without `conIdioma` (a game is under way) there is no language line.
    void abrir(bool conIdioma);
    Resultado run(TZephrelGame& juego);
    void paint(TZephrelGame& juego, TQVBitmap& frame, int* senos) const;

    // The line the cursor is on: the slots first, then the options.
    int cursor() const { return ii_cursor; }
    // A slot waits for its new key or button.
    bool esperando() const { return ib_esperando; }
    // The options shown, in order.
    std::vector<Opcion> opciones() const;
    // The page's lines as drawn, for the review sheet and the tests: title, rows, then the keys at the foot.
    std::vector<std::string> textos(const TZephrelGame& juego) const;

  private:
    Resultado pf_opcion(TZephrelGame& juego, Opcion opcion, bool intro, int direccion);
    std::string pf_valor(const TZephrelGame& juego, Opcion opcion) const;
    int ii_cursor = 0;
    bool ib_esperando = false;
    bool ib_conIdioma = true;
};

#endif
