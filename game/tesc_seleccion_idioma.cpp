// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tesc_seleccion_idioma.h"

#include <string>

#include "TSprSeleccion.h"
#include "nombres_teclas.h"
#include "tesc_juego.h"
#include "tqvbitmap.h"
#include "tqvfont.h"

QV_DEFINE_CLASS(TESC_Seleccion_Idioma);

const TESC_Seleccion_Idioma::Himno TESC_Seleccion_Idioma::ia_himnos[4] = {
    {"Data/Idioma/Himnos/espana.ogg", "ESPA\xD1OL"},
    {"Data/Idioma/Himnos/inglaterra.ogg", "ENGLISH"},
    {"Data/Idioma/Himnos/francia.ogg",
     "FRAN\xC7"
     "AIS"},
    {"Data/Idioma/Himnos/alemania.ogg", "DEUTSCH"},
};

const int TESC_Seleccion_Idioma::ia_cursor_pos[4] = {38, 108, 178, 248};

namespace {

const char kMapFile[] = "Data/Idioma.mpb";
const char kLogoFile[] = "Data/Idioma/qvlogo.png";

// The logo kept with 8 bits a channel, as drawn, for the fade: these very values are blended into the frame
// (a copy in the display's format would round them first, and the fade would come out a shade different).
// In 32 bits instead of 24, the bitmap's quick translucent path blends it onto the 16-bit frame, and SDL
// takes its quick 32-to-16-bit path when it converts the logo once opaque.
TQVBitmap* cargarLogo() {
    TQVBitmap* leido = TQVBitmap::loadFromFile(kLogoFile, false);
    if (leido == nullptr || leido->getColorDepth() != 24 || leido->isAlpha() || leido->isTransparent())
        return leido;
    TQVBitmap* logo = TQVBitmap::create(leido->getWidth(), leido->getHeight(), 32);
    if (logo == nullptr) return leido;
    logo->draw(leido, 0, 0);
    delete leido;
    return logo;
}

}  // namespace

TESC_Seleccion_Idioma::TESC_Seleccion_Idioma()
    : io_juego(static_cast<TZephrelGame*>(TQVGame::getCurrentGame())),
      io_pantalla(nullptr),
      io_lista(10, 10, true),
      io_logo(nullptr),
      ii_alfaLogo(0),
      io_cursor(nullptr) {}

TESC_Seleccion_Idioma::~TESC_Seleccion_Idioma() {
    delete io_pantalla;
    delete io_cursor;
    delete io_logo;
}

bool TESC_Seleccion_Idioma::doInit(TQVObject*) {
    ii_alfaLogo = 0;
    // Without its map, or the screen it draws, the language screen has nothing to show and the game cannot
    // start: the program ends and says why.
    if (!io_mapa.setMapFile(kMapFile, TQVString("./"))) {
        io_juego->faltaFicheroImprescindible(kMapFile,
                                             "a damaged map, or a picture it names cannot be loaded");
        return false;
    }
    gotoSelectLanguage();
    if (io_pantalla == nullptr) {
        io_juego->faltaFicheroImprescindible(kMapFile, "it holds no screen 1, the language screen");
        return false;
    }
    io_logo = cargarLogo();
    if (io_logo == nullptr)
        TZephrelGame::avisarFichero(kLogoFile, "the language screen goes on without the logo");
    pf_prepararFondo();
    io_cursor = new TSprSeleccion(io_mapa.getImageBank(2), true, this);
    io_cursor->putAt(ia_cursor_pos[TZephrelGame::gi_idioma], kCursorY);
    io_cursor->ii_idioma = TZephrelGame::gi_idioma;
    return true;
}

bool TESC_Seleccion_Idioma::doRun() {
    doRunLanguage();
    return false;
}

void TESC_Seleccion_Idioma::doPaint(TQVBitmap& frame) { doPaintLanguage(frame); }

void TESC_Seleccion_Idioma::describe(TZephrelTrace& trace) const {
    trace.scene = "language";
    if (io_cursor == nullptr) return;
    trace.state = io_cursor->isMoving() ? "moving" : "still";
    trace.x = io_cursor->io_rect.ii_x;
    trace.y = io_cursor->io_rect.ii_y;
}

void TESC_Seleccion_Idioma::languageChanged() {
    TZephrelGame::gi_idioma = io_cursor->ii_idioma;
    playCountryMidi();
    io_juego->saveConfiguration();
}

void TESC_Seleccion_Idioma::playCountryMidi() {
    if (!TQVGame::ib_soundAvailable) return;
    io_himno.stop();
    const char* fichero = ia_himnos[TZephrelGame::gi_idioma].is_fichero.c_str();
    if (io_himno.load(fichero))
        io_himno.play(true, TZephrelGame::volumenSonido());
    else
        TZephrelGame::avisarFichero(fichero, "this language's anthem stays silent");
}

void TESC_Seleccion_Idioma::gotoSelectLanguage() {
    TQVGame::releaseKeys();
    ii_status = -1;
    delete io_pantalla;
    io_pantalla = io_mapa.getScreen(1);
    playCountryMidi();
    ii_status = 0;
}

void TESC_Seleccion_Idioma::gotoMainMenu() {
    ii_status = -1;
    // The anthem goes before the game scene starts its own music: there is one music stream.
    if (TQVGame::ib_soundAvailable) io_himno.close();
    TZephrelGame::gi_idioma_anterior = TZephrelGame::gi_idioma;
    // A run of volume steps still under way ends with this screen.
    io_juego->guardarAjustesPendientes();
    io_juego->setScene(new TESC_Juego(), nullptr, true);
}

void TESC_Seleccion_Idioma::doRunLanguage() {
    io_mapa.animateGraphOperations(io_pantalla, 2);
    const int idioma = TZephrelGame::gi_idioma;
    // Keys are not released: a held direction walks on, one language per arrival.
    if (TZephrelGame::testKey(GK_LEFT) && idioma > 0 && !io_cursor->isMoving()) {
        io_cursor->ii_idioma = idioma - 1;
        io_cursor->moveTo(ia_cursor_pos[idioma - 1], io_cursor->io_rect.ii_y);
        return;
    }
    if (TZephrelGame::testKey(GK_RIGHT) && idioma < 3 && !io_cursor->isMoving()) {
        io_cursor->ii_idioma = idioma + 1;
        io_cursor->moveTo(ia_cursor_pos[idioma + 1], io_cursor->io_rect.ii_y);
        return;
    }
    if (TZephrelGame::testKey(GK_ENTER) && !io_cursor->isMoving()) gotoMainMenu();
}

void TESC_Seleccion_Idioma::doPaintLanguage(TQVBitmap& frame) {
    pf_pintarFondo(frame);
    io_cursor->animate();
    io_cursor->draw(frame);
    io_juego->io_fontBlue.drawText(frame, ia_himnos[TZephrelGame::gi_idioma].is_nombre.c_str(), -1, 180,
                                   nullptr, 320);
    pf_pintarLogo(frame);
    if (TZephrelGame::gb_escritorio) pf_pintarTeclas(frame);
}

namespace {

// The desktop's line of keys at the foot, in the language the cursor is on: {L} {R} {OK} {ESC} stand for
// the keys the screen reads. Latin-1, in the fonts' glyphs.
const char* const kTeclasIdioma[4][2] = {
    {"{L} {R}: ELEGIR", "{OK}: ACEPTAR  {ESC}: SALIR"},
    {"{L} {R}: CHOOSE", "{OK}: CONFIRM  {ESC}: QUIT"},
    {"{L} {R}: CHOISIR", "{OK}: OK  {ESC}: QUITTER"},
    {"{L} {R}: W\xC4"
     "HLEN",
     "{OK}: OK  {ESC}: BEENDEN"},
};
constexpr int kYTeclas = 206, kPasoTeclas = 16;

void sustituir(std::string& texto, const std::string& marca, const std::string& valor) {
    const size_t at = texto.find(marca);
    if (at != std::string::npos) texto.replace(at, marca.size(), valor);
}

}  // namespace

std::string TESC_Seleccion_Idioma::textoTeclas(int linea) {
    std::string texto = kTeclasIdioma[IdiomaValido()][linea == 0 ? 0 : 1];
    sustituir(texto, "{L}", NombreRanura(GK_LEFT));
    sustituir(texto, "{R}", NombreRanura(GK_RIGHT));
    sustituir(texto, "{OK}", NombreRanura(GK_ENTER));
    sustituir(texto, "{ESC}", NombreRanura(GK_ESCAPE));
    return texto;
}

void TESC_Seleccion_Idioma::pf_pintarTeclas(TQVBitmap& frame) {
    // A plain fill, the same on every target (the browser's boxes leave out their last row and column).
    frame.clear(0u, 0, kYTeclas - 3, frame.getWidth(), 2 * kPasoTeclas + 2);
    for (int i = 0; i < 2; i++)
        io_juego->io_fontBlue.drawText(frame, textoTeclas(i).c_str(), -1, kYTeclas + kPasoTeclas * i, nullptr,
                                       320);
}

void TESC_Seleccion_Idioma::pf_prepararFondo() {
    if (TQVGame::Screen != nullptr &&
        io_mapa.createBufferForFastDrawing(TQVGame::Screen->getWidth(), TQVGame::Screen->getHeight()))
        io_mapa.drawFastBuffer(io_pantalla, (int)io_mapa.il_backgroundColor);
}

void TESC_Seleccion_Idioma::pf_pintarFondo(TQVBitmap& frame) {
    // Without a buffer that covers the frame, the screen is drawn whole on its background colour.
    const TQVBitmap* fondo = io_mapa.io_fastBuffer;
    const bool cubre =
        fondo != nullptr && fondo->getWidth() >= frame.getWidth() && fondo->getHeight() >= frame.getHeight();
    if (!cubre) frame.clear(io_mapa.il_backgroundColor);
    io_mapa.drawScreen(frame, io_pantalla, cubre);
}

void TESC_Seleccion_Idioma::pf_pintarLogo(TQVBitmap& frame) {
    if (io_logo == nullptr) return;
    if (ii_alfaLogo > 254) {
        // Opaque from now on: converted once, the logo's copy is a plain row copy. SDL converts it exactly
        // as it would on every blit, so the picture is the same.
        if (io_logo->getColorDepth() != frame.getColorDepth()) io_logo->makeDisplayCompatible();
        frame.draw(io_logo, 35, 25);
        return;
    }
    io_logo->setAlpha(ii_alfaLogo);
    ii_alfaLogo += 2;
    frame.draw(io_logo, 35, 25);
    if (ii_alfaLogo > 253) io_logo->disableAlpha();
}
