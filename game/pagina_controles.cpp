// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: CC-BY-SA-4.0
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pagina_controles.h"

#include "nombres_teclas.h"
#include "tqvactions.h"
#include "tqvbitmap.h"
#include "tqvkeys.h"
#include "zephrel.h"

namespace {

// Latin-1 bytes, upper case, in the fonts' glyphs; a literal is closed after an escaped byte so a following
// letter A..F cannot extend the escape. Indexed by language: Spanish, English, French, German.
const char* const kTitulos[2][4] = {{"CONTROLES", "CONTROLS", "COMMANDES", "STEUERUNG"},
                                    {"OPCIONES", "OPTIONS", "OPTIONS", "OPTIONEN"}};
// The slots in the key table's order.
const char* const kRanuras[4][GK_COUNT] = {
    {"IZQUIERDA", "DERECHA", "SALTO LARGO", "SALTO CORTO", "ABANDONAR", "ELEGIR", "ARRIBA", "ABAJO",
     "SUBIR VOLUMEN", "BAJAR VOLUMEN"},
    {"LEFT", "RIGHT", "LONG JUMP", "SHORT JUMP", "ABANDON", "CHOOSE", "UP", "DOWN", "VOLUME UP",
     "VOLUME DOWN"},
    {"GAUCHE", "DROITE", "SAUT LONG", "SAUT COURT", "ABANDONNER", "CHOISIR", "HAUT", "BAS", "VOLUME PLUS",
     "VOLUME MOINS"},
    {"LINKS", "RECHTS", "GROSSER SPRUNG", "KURZER SPRUNG", "ABBRECHEN",
     "W\xC4"
     "HLEN",
     "HOCH", "RUNTER", "LAUTER", "LEISER"},
};
// The options, in the order of TPaginaControles::Opcion.
const char* const kOpciones[4][7] = {
    {"VOLUMEN", "SILENCIO", "TAMA\xD1O DE VENTANA", "PANTALLA COMPLETA", "IDIOMA", "EMPEZAR EN EL MEN\xDA",
     "RELOJ"},
    {"VOLUME", "MUTE", "WINDOW SIZE", "FULL SCREEN", "LANGUAGE", "START AT THE MENU", "CLOCK"},
    {"VOLUME", "MUET", "TAILLE DE FEN\xCATRE",
     "PLEIN \xC9"
     "CRAN",
     "LANGUE",
     "D\xC9"
     "MARRER AU MENU",
     "CHRONO"},
    {"LAUTST\xC4"
     "RKE",
     "STUMM",
     "FENSTERGR\xD6"
     "SSE",
     "VOLLBILD", "SPRACHE", "START IM MEN\xDC", "UHR"},
};
// The first index is 0 for no and 1 for yes; the second is the language.
const char* const kSiNo[2][4] = {{"NO", "NO", "NON", "NEIN"}, {"S\xCD", "YES", "OUI", "JA"}};
const char* const kIdiomas[4] = {"ESPA\xD1OL", "ENGLISH",
                                 ("FRAN\xC7"
                                  "AIS"),
                                 "DEUTSCH"};
// The foot of the page: on the keys, on the options, and while a slot waits.
const char* const kPieTeclas[4][3] = {
    {"INTRO: CAMBIAR   ESC: VOLVER", "RETROCESO: TECLAS ORIGINALES", "M\xC1S ABAJO: OPCIONES"},
    {"RETURN: CHANGE   ESC: BACK", "BACKSPACE: DEFAULT KEYS", "FURTHER DOWN: OPTIONS"},
    {"ENTR\xC9"
     "E: CHANGER  \xC9"
     "CHAP: RETOUR",
     "EFFACER: TOUCHES D'ORIGINE", "PLUS BAS: OPTIONS"},
    {"EINGABE: \xC4"
     "NDERN   ESC: ZUR\xDC"
     "CK",
     "R\xDC"
     "CKTASTE: STANDARDTASTEN",
     "WEITER UNTEN: OPTIONEN"},
};
// The footer shown while the cursor is on an option row.
const char* const kPieOpciones[4][3] = {
    {"FLECHAS E INTRO: CAMBIAR", "ESC: VOLVER", "M\xC1S ARRIBA: TECLAS"},
    {"ARROWS AND RETURN: CHANGE", "ESC: BACK", "FURTHER UP: KEYS"},
    {"FL\xC8"
     "CHES ET ENTR\xC9"
     "E: CHANGER",
     "\xC9"
     "CHAP: RETOUR",
     "PLUS HAUT: TOUCHES"},
    {"PFEILE UND EINGABE: \xC4"
     "NDERN",
     "ESC: ZUR\xDC"
     "CK",
     "WEITER OBEN: TASTEN"},
};
// The third entry is empty while a slot waits: textos skips it, and paint draws it as an empty
// line.
const char* const kPieEsperando[4][3] = {
    {"PULSA UNA TECLA O UN BOT\xD3N", "ESC: CANCELAR", ""},
    {"PRESS A KEY OR A BUTTON", "ESC: CANCEL", ""},
    {"APPUIE: TOUCHE OU BOUTON",
     "\xC9"
     "CHAP: ANNULER",
     ""},
    {"TASTE ODER KNOPF DR\xDC"
     "CKEN",
     "ESC: ABBRECHEN", ""},
};

// Where things stand on the 320x240 page.
constexpr int kYTitulo = 4, kYFilas = 24, kPasoFilas = 15, kPasoOpciones = 18, kYPie = 184, kPasoPie = 16;
// Slot names start at x 8, key names at 150, and pad buttons end at 312. Option values start at
// 214, and the volume bar is 90 pixels wide.
constexpr int kXNombre = 8, kXTecla = 150, kXValor = 214, kDerecha = 312, kAnchoBarra = 90;
// A step of the options' volume line: sixteen steps from silence to full.
constexpr int kPasoVolumen = 8;

// A key held now and taken: it counts once.
bool tomar(int key) {
    // Clearing the entry makes a single press act once: later checks in this frame and the next
    // frame no longer see it.
    if (!TQVGame::KeyState[key]) return false;
    TQVGame::KeyState[key] = 0;
    return true;
}

// The same as tomar for a game-key slot, through testKey and releaseKey.
bool tomarRanura(int slot) {
    if (!TZephrelGame::testKey(slot)) return false;
    TZephrelGame::releaseKey(slot);
    return true;
}

// The first key held that can be a game key: not a lock or a modifier.
int teclaPulsada() {
    // Scans codes 1 to 511, skipping the NUMLOCK to COMPOSE range; 0 means no key is held.
    for (int key = 1; key < 512; key++)
        if (TQVGame::KeyState[key] && !(key >= TQVKeys::NUMLOCK && key <= TQVKeys::COMPOSE)) return key;
    return 0;
}

// Joins the names of the buttons bound to the slot and stops once the text passes three
// characters. A, B, X and Y give "A B X"; LB, RB and START give "LB RB".
std::string botones(int slot) {
    std::string texto;
    for (int b : TZephrelGame::botonesRanura(slot)) {
        // The page has room for two.
        if (texto.size() > 3) break;
        texto += (texto.empty() ? "" : " ") + NombreBoton(b);
    }
    return texto;
}

// A text cut to fit `ancho` pixels.
std::string recortar(const TQVFont& fuente, std::string texto, int ancho) {
    while (!texto.empty() && fuente.getTextWidth(texto.c_str()) > ancho) texto.pop_back();
    // Drops characters from the end until the text fits; it can come back empty.
    return texto;
}

}  // namespace

// Puts the cursor on the first slot and cancels any wait. Releasing the keys keeps the press that
// opened the page from acting on it.
void TPaginaControles::abrir(bool conIdioma) {
    ii_cursor = 0;
    ib_esperando = false;
    ib_conIdioma = conIdioma;
    TQVGame::releaseKeys();
}

// These rows follow the GK_COUNT slot rows. Window size and full screen appear only with
// gb_ventana, and language only when the page was opened with conIdioma, so an option's row number
// varies.
std::vector<TPaginaControles::Opcion> TPaginaControles::opciones() const {
    std::vector<Opcion> lista{VOLUMEN, MUDO};
    if (TZephrelGame::gb_ventana) {
        lista.push_back(TAMANO);
        lista.push_back(COMPLETA);
    }
    if (ib_conIdioma) lista.push_back(IDIOMA_OPCION);
    lista.push_back(EMPEZAR_MENU);
    lista.push_back(RELOJ);
    return lista;
}

// Called once per frame. While a slot waits, a pad button wins over a key, and Escape cancels
// without binding anything. Otherwise the keys are read and the cursor moved, then Return on a
// slot starts a wait, or Return, left or right on an option changes it.
TPaginaControles::Resultado TPaginaControles::run(TZephrelGame& juego) {
    if (ib_esperando) {
        // A pad button first: the key it gives is held too, and Back gives Escape.
        const int boton = TQVActions::takeLastPadButton();
        if (boton >= 0) {
            juego.asignarBoton(ii_cursor, boton);
        } else if (!TQVGame::KeyState[TQVKeys::ESCAPE]) {
            const int key = teclaPulsada();
            // No key is held yet, so the page keeps waiting and tries again next frame.
            if (key == 0) return SEGUIR;
            juego.asignarTecla(ii_cursor, key);
        }
        ib_esperando = false;
        TQVGame::releaseKeys();
        return SEGUIR;
    }
    // The volume keys work here as anywhere else.
    juego.teclasVolumen();
    const std::vector<Opcion> lista = opciones();
    // Rows wrap around: Up on row 0 moves to row filas - 1, the last option.
    const int filas = GK_COUNT + (int)lista.size();
    // The page's own keys first, so that a slot given one of them cannot hide it; then the slots' keys, for a
    // player whose keys are elsewhere (the pad's Start and Back among them).
    bool salir = tomar(TQVKeys::ESCAPE), arriba = tomar(TQVKeys::UP), abajo = tomar(TQVKeys::DOWN);
    bool intro = tomar(TQVKeys::RETURN) || tomar(TQVKeys::KP_ENTER);
    bool izquierda = tomar(TQVKeys::LEFT), derecha = tomar(TQVKeys::RIGHT);
    const bool defecto = tomar(TQVKeys::BACKSPACE);
    // tomarRanura is called before the ||, so each slot's key is taken even when the page's own
    // key already fired.
    salir = tomarRanura(GK_ESCAPE) || salir;
    arriba = tomarRanura(GK_UP) || arriba;
    abajo = tomarRanura(GK_DOWN) || abajo;
    intro = tomarRanura(GK_ENTER) || intro;
    izquierda = tomarRanura(GK_LEFT) || izquierda;
    derecha = tomarRanura(GK_RIGHT) || derecha;
    if (salir) {
        TQVGame::releaseKeys();
        return SALIR;
    }
    // Up and Down pressed in the same frame cancel out.
    if (arriba) ii_cursor = (ii_cursor + filas - 1) % filas;
    if (abajo) ii_cursor = (ii_cursor + 1) % filas;
    // Backspace restores the default controls on any row, keys or options.
    if (defecto) juego.controlesPorDefecto();
    if (ii_cursor < GK_COUNT) {
        // Releasing the keys and discarding any waiting pad button keeps the press that started
        // the wait from becoming the new binding.
        if (intro) {
            ib_esperando = true;
            TQVGame::releaseKeys();
            TQVActions::takeLastPadButton();
        }
        return SEGUIR;
    }
    // When both left and right are pressed, right wins.
    const int direccion = derecha ? 1 : izquierda ? -1 : 0;
    if (!intro && direccion == 0) return SEGUIR;
    // The index works because lista is the same list opciones() returns to textos and paint this
    // frame.
    return pf_opcion(juego, lista[(size_t)(ii_cursor - GK_COUNT)], intro, direccion);
}

TPaginaControles::Resultado TPaginaControles::pf_opcion(TZephrelGame& juego, Opcion opcion, bool intro,
                                                        int direccion) {
    switch (opcion) {
        case VOLUMEN:
            // Volume changes only by direction, by kPasoVolumen per press; Return alone leaves it
            // unchanged.
            if (direccion != 0) juego.cambiarVolumen(direccion * kPasoVolumen);
            break;
        // The toggles below ignore the direction: Return, left or right each flip them once.
        case MUDO:
            juego.ponerMudo(!TZephrelGame::gb_mudo);
            break;
        case TAMANO:
            // The window keys' own paths: F10 and Alt+Return.
            juego.doNextScale();
            break;
        case COMPLETA:
            juego.doToggleFullScreen();
            break;
        case IDIOMA_OPCION:
            if (intro) return IDIOMA;
            break;
        // The new value is saved at once.
        case EMPEZAR_MENU:
            juego.io_escritorio.ib_empezarEnMenu = !juego.io_escritorio.ib_empezarEnMenu;
            juego.saveDesktopConfiguration();
            break;
        case RELOJ:
            juego.io_escritorio.ib_reloj = !juego.io_escritorio.ib_reloj;
            juego.saveDesktopConfiguration();
            break;
    }
    return SEGUIR;
}

std::string TPaginaControles::pf_valor(const TZephrelGame& juego, Opcion opcion) const {
    const int idioma = IdiomaValido();
    switch (opcion) {
        case VOLUMEN:
            // This is an integer percentage of the maximum, truncated; half of kMaxVolume shows
            // "50".
            return std::to_string(TZephrelGame::gi_volume * 100 / TZephrelConfig::kMaxVolume);
        case MUDO:
            return kSiNo[TZephrelGame::gb_mudo ? 1 : 0][idioma];
        case TAMANO: {
            const int escala = TQVGame::getWindowScale();
            // 0: the largest that fits.
            return escala > 0 ? "X" + std::to_string(escala) : "AUTO";
        }
        case COMPLETA:
            return kSiNo[const_cast<TZephrelGame&>(juego).isFullScreen() ? 1 : 0][idioma];
        case IDIOMA_OPCION:
            return kIdiomas[idioma];
        case EMPEZAR_MENU:
            return kSiNo[juego.io_escritorio.ib_empezarEnMenu ? 1 : 0][idioma];
        case RELOJ:
            return kSiNo[juego.io_escritorio.ib_reloj ? 1 : 0][idioma];
    }
    return "";
}

// Gives the page as text lines: the title, one line per row, then the non-empty footer lines. The
// volume appears as a percentage, not as the bar paint draws.
std::vector<std::string> TPaginaControles::textos(const TZephrelGame& juego) const {
    const int idioma = IdiomaValido();
    const bool teclas = ii_cursor < GK_COUNT;
    std::vector<std::string> lineas{kTitulos[teclas ? 0 : 1][idioma]};
    if (teclas) {
        for (int slot = 0; slot < GK_COUNT; slot++)
            lineas.push_back(std::string(kRanuras[idioma][slot]) + "  " +
                             NombreTecla(TZephrelGame::ga_GameKeys[(size_t)slot]) + "  " + botones(slot));
    } else {
        for (Opcion o : opciones())
            lineas.push_back(std::string(kOpciones[idioma][o]) + "  " + pf_valor(juego, o));
    }
    // The waiting footer takes precedence over both page footers.
    const char* const* pie = ib_esperando ? kPieEsperando[idioma]
                             : teclas     ? kPieTeclas[idioma]
                                          : kPieOpciones[idioma];
    for (int i = 0; i < 3; i++)
        if (pie[i][0] != '\0') lineas.push_back(pie[i]);
    return lineas;
}

void TPaginaControles::paint(TZephrelGame& juego, TQVBitmap& frame, int* senos) const {
    const int idioma = IdiomaValido();
    const bool teclas = ii_cursor < GK_COUNT;
    TQVFont& azul = juego.io_fontBlue;
    juego.io_fontMulti.drawText(frame, kTitulos[teclas ? 0 : 1][idioma], -1, kYTitulo, senos, 320);
    // A band from y - 1 to y + 14 behind the current row, outlined only while its slot waits.
    auto barra = [&](int y, bool marco) {
        frame.drawRectFilled(2, y - 1, 317, y + 14, 0x000040E0u);
        if (marco) frame.drawRect(2, y - 1, 317, y + 14, 0xFFFF00FFu);
    };
    if (teclas) {
        for (int slot = 0; slot < GK_COUNT; slot++) {
            const int y = kYFilas + kPasoFilas * slot;
            if (slot == ii_cursor) barra(y, ib_esperando);
            azul.drawText(frame, kRanuras[idioma][slot], kXNombre, y, nullptr, 320);
            // A waiting slot shows only its name; its key and buttons are hidden.
            if (slot == ii_cursor && ib_esperando) continue;
            const std::string pad = botones(slot);
            // The pad names are right-aligned at kDerecha, and the key name is cut to end 10
            // pixels before them.
            const int xPad = kDerecha - azul.getTextWidth(pad.c_str());
            const std::string tecla =
                recortar(azul, NombreTecla(TZephrelGame::ga_GameKeys[(size_t)slot]), xPad - 10 - kXTecla);
            azul.drawText(frame, tecla.c_str(), kXTecla, y, nullptr, 320);
            azul.drawText(frame, pad.c_str(), xPad, y, nullptr, 320);
        }
    } else {
        const std::vector<Opcion> lista = opciones();
        for (size_t i = 0; i < lista.size(); i++) {
            // Option rows are 18 pixels apart, and key rows are 15.
            const int y = kYFilas + kPasoOpciones * (int)i;
            if ((int)i == ii_cursor - GK_COUNT) barra(y, false);
            azul.drawText(frame, kOpciones[idioma][lista[i]], kXNombre, y, nullptr, 320);
            if (lista[i] == VOLUMEN) {
                // The volume as a bar, grey while muted.
                frame.drawRect(kXValor, y + 2, kXValor + kAnchoBarra - 1, y + 11, 0xFFFF00FFu);
                // The fill spans up to 86 pixels inside the outline. At full volume, lleno is 86
                // and the fill runs from kXValor + 2 to kXValor + 87.
                const int lleno = TZephrelGame::gi_volume * (kAnchoBarra - 4) / TZephrelConfig::kMaxVolume;
                if (lleno > 0)
                    frame.drawRectFilled(kXValor + 2, y + 4, kXValor + 1 + lleno, y + 9,
                                         TZephrelGame::gb_mudo ? 0x808080FFu : 0x40C0FFFFu);
                continue;
            }
            azul.drawText(frame, pf_valor(juego, lista[i]).c_str(), kXValor, y, nullptr, 320);
        }
    }
    const char* const* pie = ib_esperando ? kPieEsperando[idioma]
                             : teclas     ? kPieTeclas[idioma]
                                          : kPieOpciones[idioma];
    // All three footer lines are drawn, at y 184, 200 and 216.
    for (int i = 0; i < 3; i++) azul.drawText(frame, pie[i], -1, kYPie + kPasoPie * i, nullptr, 320);
}
