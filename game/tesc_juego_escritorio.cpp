// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: CC-BY-SA-4.0
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop player's additions to the game scene: the pause panel (P, the pad's Start, a lost window),
// Escape asking before it throws a game away, the controls page after the instructions (or F1 in the menu),
// the key hint of a fresh install's first game, the results panel after a game over (with its continue) and
// after the ending, and the play clock (F2). The handhelds never come here (TZephrelGame::gb_escritorio).
#include <SDL.h>

#include <cctype>
#include <string>

#include "nombres_teclas.h"
#include "tesc_juego.h"
#include "tesc_juego_textos.h"
#include "tesc_seleccion_idioma.h"
#include "tqvbitmap.h"
#include "tqvkeys.h"

namespace {

// Latin-1 bytes, upper case, in the fonts' 67 glyphs; a literal is closed after an escaped byte so a
// following letter A..F cannot extend the escape. Tables are indexed by language: Spanish, English, French,
// German.

// The pause panel: its title, how to go on, and how to leave (a game, or the tour).
const char* const kPausaTitulo[4] = {"PAUSA", "PAUSE", "PAUSE", "PAUSE"};
const char* const kPausaSeguir[4] = {"OTRA TECLA: SEGUIR", "ANY OTHER KEY: GO ON", "AUTRE TOUCHE: CONTINUER",
                                     "ANDERE TASTE: WEITER"};
const char* const kPausaAbandonar[4] = {"{ESC} (BACK): ABANDONAR", "{ESC} (BACK): ABANDON GAME",
                                        "{ESC} (BACK): ABANDONNER", "{ESC} (BACK): SPIEL ABBRECHEN"};
const char* const kPausaOpciones[4] = {"F1: CONTROLES Y OPCIONES", "F1: CONTROLS AND OPTIONS",
                                       "F1: COMMANDES ET OPTIONS", "F1: STEUERUNG UND OPTIONEN"};
const char* const kPausaMenu[4] = {"{ESC} (BACK): MEN\xDA", "{ESC} (BACK): MENU", "{ESC} (BACK): MENU",
                                   "{ESC} (BACK): MEN\xDC"};

// The results panel: its title after a game over and after the ending, the five figures ({N} the game's,
// {T} the temple's), and how to leave it: a continue or the menu after a game over, any key after the ending.
const char* const kResultadosTitulo[2][4] = {
    {"FIN DE LA PARTIDA", "GAME OVER",
     "PARTIE TERMIN\xC9"
     "E",
     "SPIEL VORBEI"},
    {"MISI\xD3N CUMPLIDA", "MISSION ACCOMPLISHED", "MISSION ACCOMPLIE", "MISSION ERF\xDCLLT"},
};
constexpr int kCifras = 5;
const char* const kResultadosCifras[4][kCifras] = {
    {"PANTALLAS: {N} DE {T}", "TESOROS PUESTOS: {N} DE {T}", "VIDAS PERDIDAS: {N}", "CONTINUACIONES: {N}",
     "TIEMPO: {N}"},
    {"SCREENS: {N} OF {T}", "TREASURES LAID: {N} OF {T}", "LIVES LOST: {N}", "CONTINUES: {N}", "TIME: {N}"},
    {"\xC9"
     "CRANS: {N} SUR {T}",
     "TR\xC9SORS POS\xC9S: {N} SUR {T}", "VIES PERDUES: {N}", "REPRISES: {N}", "TEMPS: {N}"},
    {"SCHIRME: {N} VON {T}", "ABGELEGTE SCH\xC4TZE: {N} VON {T}", "VERLORENE LEBEN: {N}",
     "FORTSETZUNGEN: {N}", "SPIELZEIT: {N}"},
};
const char* const kResultadosContinuar[4] = {"{OK} (START): CONTINUAR", "{OK} (START): CONTINUE",
                                             "{OK} (START): CONTINUER", "{OK} (START): WEITER"};
const char* const kResultadosSalir[4] = {"UNA TECLA: MEN\xDA", "ANY KEY: MENU", "UNE TOUCHE: MENU",
                                         "EINE TASTE: MEN\xDC"};
// The panel's plate and rows: the title, the figures, then the keys, centred on the screen.
constexpr int kFilaCifras = 24, kPasoCifras = 17, kFilaTeclas = 119, kPasoTeclas = 18, kBordePanel = 8;

// The first game's hint, in place of the status line: which key jumps short and which long.
const char* const kAvisoTeclas[4] = {
    "{SJ1}: SALTO CORTO  {LJ1}: LARGO", "{SJ1}: SHORT JUMP  {LJ1}: LONG JUMP",
    "{SJ1}: SAUT COURT  {LJ1}: SAUT LONG", "{SJ1}: KURZER  {LJ1}: GROSSER SPRUNG"};
// The attract tour's label, in the status line.
const char* const kEtiquetaDemo[4] = {"DEMO - PULSA UNA TECLA", "DEMO - PRESS A KEY",
                                      "D\xC9"
                                      "MO - APPUIE SUR UNE TOUCHE",
                                      "DEMO - DR\xDC"
                                      "CKE EINE TASTE"};
// Ten seconds of play.
const int kFramesAvisoTeclas = 360;

// The pause keys besides Escape in play: P and the Pause key (the pad's Start), unless a slot is bound to
// them.
const int kTeclasPausa[] = {'p', TQVKeys::PAUSE};

// The slot's key, then (with todas) the extra keys that answer for it, as they are named on the keyboard.
std::string nombresRanura(int slot, bool todas) {
    std::string nombres = NombreTecla(TZephrelGame::ga_GameKeys[slot]);
    if (!todas) return nombres;
    for (int key : TZephrelGame::teclasExtra(slot)) nombres += " " + NombreTecla(key);
    return nombres;
}

// The pause keys the settings leave free.
std::string nombresPausa() {
    std::string nombres;
    for (int key : kTeclasPausa) {
        if (!TZephrelGame::teclaLibre(key)) continue;
        nombres += (nombres.empty() ? "" : " ") + NombreTecla(key);
    }
    return nombres;
}

void sustituir(std::string& texto, const std::string& marca, const std::string& valor) {
    for (size_t at = texto.find(marca); at != std::string::npos; at = texto.find(marca, at + valor.size()))
        texto.replace(at, marca.size(), valor);
}

// A line of the texts above with the names of the keys in place of its marks.
std::string conTeclas(const char* plantilla) {
    std::string texto = plantilla;
    sustituir(texto, "{L}", nombresRanura(GK_LEFT, false));
    sustituir(texto, "{R}", nombresRanura(GK_RIGHT, false));
    sustituir(texto, "{LJ}", nombresRanura(GK_LONG_JUMP, true));
    sustituir(texto, "{SJ}", nombresRanura(GK_SHORT_JUMP, true));
    // The hint has room for the slot's key only.
    sustituir(texto, "{LJ1}", nombresRanura(GK_LONG_JUMP, false));
    sustituir(texto, "{SJ1}", nombresRanura(GK_SHORT_JUMP, false));
    sustituir(texto, "{OK}", nombresRanura(GK_ENTER, false));
    sustituir(texto, "{ESC}", nombresRanura(GK_ESCAPE, false));
    sustituir(texto, "{RET}", NombreTecla(TQVKeys::RETURN));
    sustituir(texto, "{P}", nombresPausa());
    return texto;
}

bool teclaPausa() {
    for (int key : kTeclasPausa)
        if (TQVGame::KeyState[key] && TZephrelGame::teclaLibre(key)) return true;
    return false;
}

}  // namespace

bool TESC_Juego::pf_EscritorioRun(bool& consumida) {
    consumida = true;
    const bool enJuego = ii_estado == ESTADO_JUEGO || ii_estado == ESTADO_RECORRIDO;
    if (ib_pausa && ib_paginaEnPausa) {
        // The controls & options page over a paused game: Escape gives the pause panel back.
        if (io_juego != nullptr && io_pagina.run(*io_juego) == TPaginaControles::SALIR) {
            ib_paginaEnPausa = false;
            TQVGame::releaseKeys();
        }
        return true;
    }
    if (ib_pausa) {
        // Nothing advances. Escape (again) leaves as the exit key always did; F1 opens the controls & options
        // page; any other key goes on, and whatever is held then counts only once pressed anew.
        if (TQVGame::KeyState[TQVKeys::F1] && TZephrelGame::teclaLibre(TQVKeys::F1)) {
            ib_paginaEnPausa = true;
            io_pagina.abrir(false);
        } else if (TZephrelGame::testKey(GK_ESCAPE)) {
            pf_Reanudar();
            TQVGame::sleep(200);
            TQVGame::releaseKeys();
            pf_menuPrincipal();
        } else if (TZephrelGame::algunaTecla()) {
            pf_Reanudar();
        }
        return true;
    }
    // F2 turns the play clock on or off anywhere in the scene; one press, one change.
    if (TQVGame::KeyState[TQVKeys::F2] && TZephrelGame::teclaLibre(TQVKeys::F2)) {
        TQVGame::KeyState[TQVKeys::F2] = 0;
        if (io_juego) {
            io_juego->io_escritorio.ib_reloj = !io_juego->io_escritorio.ib_reloj;
            io_juego->saveDesktopConfiguration();
        }
    }
    if (enJuego && (teclaPausa() || (ii_estado == ESTADO_JUEGO && TZephrelGame::testKey(GK_ESCAPE)))) {
        pf_Pausar();
        return true;
    }
    if ((ii_estado == ESTADO_INSTRUCCIONES && TZephrelGame::isKeyPressed()) ||
        (ii_estado == ESTADO_MENU && TQVGame::KeyState[TQVKeys::F1] &&
         TZephrelGame::teclaLibre(TQVKeys::F1))) {
        // The end of the instructions, or F1 in the menu: the controls & options page, then the menu.
        io_pagina.abrir(true);
        ii_estado = ESTADO_CONTROLES;
        return true;
    }
    if (ii_estado == ESTADO_CONTROLES) {
        if (io_juego == nullptr) return true;
        switch (io_pagina.run(*io_juego)) {
            case TPaginaControles::SALIR:
                pf_menuPrincipal();
                break;
            case TPaginaControles::IDIOMA:
                // The language screen plays its anthem: there is one music stream.
                if (TQVGame::ib_soundAvailable) io_musica.stop();
                io_juego->setScene(new TESC_Seleccion_Idioma(), nullptr, true);
                break;
            case TPaginaControles::SEGUIR:
                break;
        }
        return true;
    }
    if (ii_estado == ESTADO_FINAL && TZephrelGame::isKeyPressed()) {
        // The ending page's key opens the results; a key pressed on them goes to the menu.
        pf_AbrirResultados(true);
        return true;
    }
    if (ii_estado == ESTADO_RESULTADOS) {
        // After a game over only the two keys the panel names count: a jump or a step pressed by a player
        // still playing must not throw the continue away.
        if (!ib_resultadosFinal && TZephrelGame::testKey(GK_ENTER)) {
            pf_Continuar();
        } else if (ib_resultadosFinal ? TZephrelGame::algunaTecla() : TZephrelGame::testKey(GK_ESCAPE)) {
            delete io_congelado;
            io_congelado = nullptr;
            pf_menuPrincipal();
            // Ready for the next game.
            ii_opcion = TXT_MENU_JUGAR;
        }
        return true;
    }
    consumida = false;
    return false;
}

bool TESC_Juego::pf_EscritorioPaint(TQVBitmap& frame) {
    if (ii_estado == ESTADO_CONTROLES || (ib_pausa && ib_paginaEnPausa)) {
        frame.clear(0u);
        pf_DibujaControles(frame);
        return true;
    }
    if (ib_pausa) {
        pf_DibujaPausa(frame);
        return true;
    }
    if (ii_estado == ESTADO_RESULTADOS) {
        pf_DibujaResultados(frame);
        return true;
    }
    return false;
}

void TESC_Juego::doFocusLost() {
    if (TZephrelGame::gb_escritorio && !ib_pausa &&
        (ii_estado == ESTADO_JUEGO || ii_estado == ESTADO_RECORRIDO))
        pf_Pausar();
}

void TESC_Juego::pf_Pausar() {
    ib_pausa = true;
    ib_paginaEnPausa = false;
    TQVGame::releaseKeys();
    if (TQVGame::ib_soundAvailable) TQVGame::pauseSound(true);
}

void TESC_Juego::pf_Reanudar() {
    ib_pausa = false;
    delete io_congelado;
    io_congelado = nullptr;
    if (TQVGame::ib_soundAvailable) TQVGame::pauseSound(false);
    TQVGame::releaseKeys();
}

void TESC_Juego::pf_DibujaPausa(TQVBitmap& frame) {
    // The frame still holds the last picture of play: it is kept and shown under the panel.
    if (io_congelado == nullptr) io_congelado = frame.clone();
    if (io_congelado != nullptr) frame.draw(io_congelado, 0, 0);
    frame.drawRectFilled(10, 70, 309, 158, 0x000040E0u);
    frame.drawRect(10, 70, 309, 158, 0xFFFF00FFu);
    if (io_juego == nullptr) return;
    const int idioma = IdiomaValido();
    const char* salir = ii_estado == ESTADO_JUEGO ? kPausaAbandonar[idioma] : kPausaMenu[idioma];
    io_juego->io_fontMulti.drawText(frame, kPausaTitulo[idioma], -1, 78, nullptr, 320);
    io_juego->io_fontBlue.drawText(frame, conTeclas(kPausaSeguir[idioma]).c_str(), -1, 100, nullptr, 320);
    io_juego->io_fontBlue.drawText(frame, conTeclas(salir).c_str(), -1, 118, nullptr, 320);
    io_juego->io_fontBlue.drawText(frame, textoTeclasMenu().c_str(), -1, 136, nullptr, 320);
}

void TESC_Juego::pf_DibujaControles(TQVBitmap& frame) {
    if (io_juego == nullptr) return;
    io_pagina.paint(*io_juego, frame, ia_tablaSenos);
    pf_rotarTablaSenosMenu();
}

void TESC_Juego::pf_EmpiezaAvisoTeclas() {
    ii_avisoTeclas = 0;
    if (io_juego == nullptr || io_juego->io_escritorio.ib_avisoVisto) return;
    ii_avisoTeclas = kFramesAvisoTeclas;
    io_juego->io_escritorio.ib_avisoVisto = true;
    io_juego->saveDesktopConfiguration();
}

void TESC_Juego::pf_DibujaAvisoTeclas(TQVBitmap& frame) {
    if (ii_avisoTeclas <= 0 || io_juego == nullptr) return;
    ii_avisoTeclas--;
    frame.drawRectFilled(0, 160, frame.getWidth() - 1, 177, 0x000000FFu);
    io_juego->io_fontBlue.drawText(frame, textoAvisoTeclas().c_str(), -1, 162, nullptr, 320);
}

std::string TESC_Juego::textoAvisoTeclas() { return conTeclas(kAvisoTeclas[IdiomaValido()]); }

std::string TESC_Juego::textoTeclasMenu() {
    return TZephrelGame::teclaLibre(TQVKeys::F1) ? kPausaOpciones[IdiomaValido()] : "";
}

std::string TESC_Juego::textoEtiquetaDemo() { return kEtiquetaDemo[IdiomaValido()]; }

void TESC_Juego::pf_DibujaTeclasMenu(TQVBitmap& frame) {
    if (io_juego != nullptr)
        io_juego->io_fontBlue.drawText(frame, textoTeclasMenu().c_str(), -1, 166, nullptr, 320);
}

void TESC_Juego::pf_DibujaEtiquetaDemo(TQVBitmap& frame) {
    if (io_juego == nullptr) return;
    frame.drawRectFilled(0, 160, frame.getWidth() - 1, 177, 0x000000FFu);
    io_juego->io_fontBlue.drawText(frame, textoEtiquetaDemo().c_str(), -1, 162, nullptr, 320);
}

std::vector<std::string> TESC_Juego::textosResultados(const TResultados& r, bool final) {
    const int idioma = IdiomaValido();
    std::vector<std::string> lineas{kResultadosTitulo[final ? 1 : 0][idioma]};
    const int cifras[kCifras] = {r.ii_pantallas, r.ii_tesoros, r.ii_vidasPerdidas, r.ii_continuaciones, 0};
    const int totales[kCifras] = {NUM_PANTALLAS, tesorosPorPoner(), 0, 0, 0};
    for (int i = 0; i < kCifras; i++) {
        std::string linea = kResultadosCifras[idioma][i];
        sustituir(linea, "{N}",
                  i == kCifras - 1 ? TextoTiempo(r.il_frames, 1000 / FPS_JUEGO) : std::to_string(cifras[i]));
        sustituir(linea, "{T}", std::to_string(totales[i]));
        lineas.push_back(linea);
    }
    if (final) {
        lineas.push_back(kResultadosSalir[idioma]);
    } else {
        lineas.push_back(conTeclas(kResultadosContinuar[idioma]));
        lineas.push_back(conTeclas(kPausaMenu[idioma]));
    }
    return lineas;
}

void TESC_Juego::pf_AbrirResultados(bool final) {
    ib_resultadosFinal = final;
    io_resultados.ii_pantallas = ii_visitadas;
    io_resultados.ii_tesoros = tesorosPuestos();
    ii_estado = ESTADO_RESULTADOS;
    // The panel stands on the last picture, taken when it is first painted.
    delete io_congelado;
    io_congelado = nullptr;
    // Keys held at the last death or on the ending page count only once pressed again.
    TQVGame::releaseKeys();
}

void TESC_Juego::pf_Continuar() {
    io_resultados.ii_continuaciones++;
    delete io_congelado;
    io_congelado = nullptr;
    // As after any death, with the lives of a new game: the marks of the screens, the treasures carried and
    // the screens visited are as the last life left them.
    ii_estado = ESTADO_JUEGO;
    io_heroe.ii_vidas = TSprPelko::VIDAS_INICIALES;
    pf_PrepararPantalla(ii_numeroPantalla);
    io_heroe.RestaurarPosicion();
    io_heroe.Matar(false);
    TQVGame::releaseKeys();
}

void TESC_Juego::pf_DibujaResultados(TQVBitmap& frame) {
    if (io_congelado == nullptr) io_congelado = frame.clone();
    if (io_congelado != nullptr) frame.draw(io_congelado, 0, 0);
    if (io_juego == nullptr) return;
    const std::vector<std::string> lineas = textosResultados(io_resultados, ib_resultadosFinal);
    const int teclas = (int)lineas.size() - 1 - kCifras;
    const int alto = kFilaTeclas + kPasoTeclas * (teclas - 1) + 15 + 2 * kBordePanel;
    const int arriba = (frame.getHeight() - alto) / 2, y0 = arriba + kBordePanel;
    frame.drawRectFilled(10, arriba, 309, arriba + alto - 1, 0x000040E0u);
    frame.drawRect(10, arriba, 309, arriba + alto - 1, 0xFFFF00FFu);
    io_juego->io_fontMulti.drawText(frame, lineas[0].c_str(), -1, y0, nullptr, 320);
    for (int i = 0; i < kCifras; i++)
        io_juego->io_fontBlue.drawText(frame, lineas[1 + i].c_str(), -1, y0 + kFilaCifras + kPasoCifras * i,
                                       nullptr, 320);
    for (int i = 0; i < teclas; i++)
        io_juego->io_fontBlue.drawText(frame, lineas[1 + kCifras + i].c_str(), -1,
                                       y0 + kFilaTeclas + kPasoTeclas * i, nullptr, 320);
}

void TESC_Juego::pf_DibujaReloj(TQVBitmap& frame) {
    if (io_juego == nullptr || !io_juego->io_escritorio.ib_reloj) return;
    // In the status area's right corner, under the status line and over the bottom strip: on no play.
    const std::string texto = TextoTiempo(io_resultados.il_frames, 1000 / FPS_JUEGO);
    TQVFont& fuente = io_juego->io_fontMulti;
    fuente.drawText(frame, texto.c_str(), frame.getWidth() - 6 - fuente.getTextWidth(texto.c_str()), 175,
                    nullptr, frame.getWidth());
}
