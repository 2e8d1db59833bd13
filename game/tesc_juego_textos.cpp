// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: CC-BY-SA-4.0
// SPDX-License-Identifier: GPL-2.0-or-later

// The game's words in its four languages are content (CC-BY-SA-4.0); the functions that find their sections
// are code (GPL-2.0-or-later).
#include "tesc_juego_textos.h"

#include <cstring>

// Latin-1 bytes: each accented capital is one escaped byte, and the literal is closed after it so a
// following letter A..F cannot extend the escape.

const char* const gs_txtSeparador = "-*-";
const char* const gs_txtArcoiris = "[rainbow]";

// The deluxe credits say, by role and with no one's name, what this edition is made with: our own engine and
// tools over SDL 1.2, SDL_image, SDL_mixer, SDL_gfx, libpng and libvorbis (the fonts have no underscore, so
// the libraries are written with a space). The instructions end by telling what the status line counts; the
// ending rewards the player with the temple's secret phrase.

const char* const ia_txt_sp[] = {
    // menu
    "INSTRUCCIONES", "A CERCA DE", "JUGAR", "SALIR DEL JUEGO",
    // key help
    "(CTRL)(RET): VENTANA - PANTALLA", "(ESC) SALIR DEL JUEGO", "PULSE: IZQUIERDA", "PULSE: DERECHA",
    "PULSE: SALTO LARGO", "PULSE: SALTO CORTO", "PULSE: ABORTAR PARTIDA",
    // status line and cheat
    "PANTALLAS -", "VIDAS -",
    "CONTRASE\xD1"
    "A",
    // credits
    "-*-", "[rainbow]", "ZANTUMERE ZEPHREL", "*********************", "", "VERSION ORIGINAL SPECTRUM",
    "REALIZADA POR:", "[rainbow]", "EL EQUIPO ORIGINAL", "", "VERSION AMIGA Y PC:", "[rainbow]",
    "EL EQUIPO DE AMIGA", "[rainbow]", "EL EQUIPO DE PC", "", "[rainbow]", "VERSION DELUXE", "**************",
    "", "PROGRAMACION:", "[rainbow]", "NUESTRO MOTOR, SDL 1.2, SDL GFX", "", "GRAFICOS:", "[rainbow]",
    "DIBUJADOS PIXEL A PIXEL", "[rainbow]", "CON NUESTRAS HERRAMIENTAS", "[rainbow]", "SDL IMAGE Y LIBPNG",
    "", "MUSICA:", "[rainbow]", "SDL MIXER Y LIBVORBIS", "", "TRADUCCION:", "[rainbow]",
    "ESPA\xD1"
    "OL E INGLES",
    "[rainbow]", "FRANCES Y ALEMAN", "[rainbow]", "POR EL MISMO EQUIPO", "", "", "",
    // instructions
    "-*-", "DESCUBRE EL SECRETO DE", "ZANTUMERE PARA LIBERAR A", "PELKO DRAVIN DEL MALEFICIO.", "",
    "Y RECUERDA LAS DOS LEYENDAS", "QUE SOBRE EL TEMPLO DE", "ZANTUMERE NOS DEJARON LOS",
    "ANTIGUOS LIBROS....", "", "'ESPERA, CALCULA Y", "PIENSA ANTES DE ACTUAR...'",
    "PROVERBIOS EGIPCIONES. CAP.XXII", "", "'EL DIAMANTE TE MOSTRARA", "EL CAMINO...'", "",
    "TEMPLOS PERDIDOS. CAP.IX.PG.6", "", "PANTALLAS - NN CUENTA LAS", "PANTALLAS QUE HAS VISITADO", "", "",
    // ending
    "-*-", "MISION CUMPLIDA DRAVINS. STOP.", "LA FRASE SECRETA",
    "DE ZANTUMERE ES:", "'LA PACIENCIA ABRE TODO'. STOP.", "-*-"};

const char* const ia_txt_en[] = {
    // menu
    "INSTRUCTIONS", "ABOUT", "PLAY", "EXIT GAME",
    // key help
    "(CTRL)(RET): WINDOW-FULLSCREEN", "(ESC) EXIT GAME", "PRESS: LEFT", "PRESS: RIGHT", "PRESS: LONG JUMP",
    "PRESS: SHORT JUMP", "PRESS: ABORT GAME",
    // status line and cheat
    "SCREENS -", "LIVES -", "PASSWORD",
    // credits
    "-*-", "[rainbow]", "ZANTUMERE ZEPHREL", "*********************", "", "SPECTRUM ORIGINAL VERSION",
    "MADE BY:", "[rainbow]", "THE ORIGINAL TEAM", "", "AMIGA AND PC VERSION:", "[rainbow]", "THE AMIGA TEAM",
    "[rainbow]", "THE PC TEAM", "", "[rainbow]", "DELUXE VERSION", "**************", "", "CODE:", "[rainbow]",
    "OUR ENGINE, SDL 1.2 AND SDL GFX", "", "GRAPHICS:", "[rainbow]", "DRAWN PIXEL BY PIXEL", "[rainbow]",
    "WITH OUR OWN TOOLS", "[rainbow]", "SDL IMAGE AND LIBPNG", "", "MUSIC:", "[rainbow]",
    "SDL MIXER AND LIBVORBIS", "", "TRANSLATION:", "[rainbow]", "SPANISH AND ENGLISH", "[rainbow]",
    "FRENCH AND GERMAN", "[rainbow]", "BY THE SAME SMALL TEAM", "", "", "",
    // instructions
    "-*-", "DISCOVER THE SECRET OF", "ZANTUMERE TO FREE", "PELKO DRAVIN FROM HIS", "ENCHANTMENT.", "",
    "AND REMEMBER THE TWO LEGENDS", "THAT ANCIENT BOOKS ", "LEFT US ABOUT ", "ZANTUMERE TEMPLE....", "",
    "'WAIT, CALCULATE AND", "THINK BEFORE ACTING...'", "EGYPTION PROVERBS CHAP.XXII", "",
    "'THE DIAMOND WILL SHOW YOU", "THE WAY...'", "", "LOST TEMPLES CHAP.IX.PG.6", "",
    "SCREENS - NN COUNTS THE", "SCREENS YOU HAVE VISITED", "", "",
    // ending
    "-*-", "MISSION ACCOMPLISHED", "DRAVINS. STOP.",
    "ZANTUMERE'S SECRET CODE IS:", "'PATIENCE IS THE KEY'. STOP.", "-*-"};

const char* const ia_txt_fr[] = {
    // menu
    "INSTRUCTIONS", "\xC0 PROPOS", "JOUER", "QUITTER LES JEUX",
    // key help
    "(CTRL)(RET): FEN\xCATRE - \xC9"
    "CRAN",
    "(ESC) QUITTER LES JEUX", "APPUYER SUR: GAUCHE", "APPUYER SUR: DROITTE", "APPUYER SUR: LONG SAUT",
    "APPUYER SUR: SAUT COURT", "APPUYER SUR: FINIR JEUX",
    // status line and cheat
    "\xC9"
    "CRANS -",
    "VIES -", "MOT DE PASSE",
    // credits
    "-*-", "[rainbow]", "ZANTUMERE ZEPHREL", "*********************", "", "VERSION ORIGINALE SPECTRUM",
    "REALIS\xC9"
    "E PAR:",
    "[rainbow]", "L'\xC9QUIPE ORIGINALE", "", "VERSION AMIGA ET PC:", "[rainbow]", "L'\xC9QUIPE AMIGA",
    "[rainbow]", "L'\xC9QUIPE PC", "", "[rainbow]", "VERSION DELUXE", "**************", "",
    "PROGRAMMATION:", "[rainbow]", "NOTRE MOTEUR, SDL 1.2, SDL GFX", "", "GRAPHIQUES:", "[rainbow]",
    "DESSIN\xC9"
    "S PIXEL PAR PIXEL",
    "[rainbow]", "AVEC NOS PROPRES OUTILS", "[rainbow]", "SDL IMAGE ET LIBPNG", "", "MUSIQUE:", "[rainbow]",
    "SDL MIXER ET LIBVORBIS", "", "TRADUCTION:", "[rainbow]", "ESPAGNOL ET ANGLAIS", "[rainbow]",
    "FRAN\xC7"
    "AIS ET ALLEMAND",
    "[rainbow]", "PAR LA M\xCAME PETITE \xC9QUIPE", "", "", "",
    // instructions
    "-*-",
    "D\xC9"
    "COUVRE LE SECRET DE",
    "ZANTUMERE POUR LIB\xC9RER",
    "PELKO DRAVIN DU MAL\xC9"
    "FICE.",
    "", "ET RAPPELLES-TOI DES", "DEUX L\xC9GENDES", "QUE SUR LE TEMPLE DE", "ZANTUMERE ON LAISSAIENT",
    "LES ANCIENS LIVRES....", "", "'ATTENDS, CALCULES ET", "PENSE AVANT D'AGIR...'",
    "'PROVERBES \xC9GYPTIENS'", "CHAP.XXII", "", "'LE DIAMANT TE MONTRERA", "LE CHEMIN...'", "",
    "'TEMPLES PERDUS'", "CHAP.IX.PG.6", "",
    "\xC9"
    "CRANS - NN COMPTE LES",
    "\xC9"
    "CRANS QUE TU AS VISIT\xC9S",
    "", "",
    // ending
    "-*-", "MISSION ACCOMPLIE DRAVIN. STOP.", "LA PHRASE SECR\xC8TE DE",
    "ZANTUMERE C'EST:", "'TOUT VIENT \xC0 POINT'. STOP.", "-*-"};

const char* const ia_txt_de[] = {
    // menu
    "ANWSEISUNGEN",
    "\xDC"
    "BER",
    "SPIELEN", "ESCAPE",
    // key help
    "CTRL. RET. FENSTER - SCHIRM", "ESC. ESCAPE", "SCHLAGE: LINKS", "SCHLAGE: RECHTS",
    "SCHLAGE: GROSSER SPRING", "SCHLAGE: KURZER SPRING", "SCHLAGE: ABORT SPIELE",
    // status line and cheat
    "SCHIRME -", "LEBEN -", "PASSWORD",
    // credits
    "-*-", "[rainbow]", "ZANTUMERE ZURA", "**************", "", "ORIGINAL FASSUNG",
    "AUSGEF\xDCHRT VON:", "[rainbow]", "DAS URSPR\xDCNGLICHE TEAM", "", "FASSUNG AMIGA UND P.C.", "[rainbow]",
    "DAS AMIGA-TEAM", "[rainbow]", "DAS PC-TEAM", "", "[rainbow]", "DELUXE FASSUNG", "**************", "",
    "PROGRAMMIERUNG:", "[rainbow]", "UNSERE ENGINE, SDL 1.2, SDL GFX", "",
    "GRAFISCHE DARSTELLUNGEN:", "[rainbow]",
    "PIXEL F\xDC"
    "R PIXEL GEZEICHNET",
    "[rainbow]", "MIT UNSEREN EIGENEN WERKZEUGEN", "[rainbow]", "SDL IMAGE UND LIBPNG", "",
    "MUSIK:", "[rainbow]", "SDL MIXER UND LIBVORBIS", "", "TRANSLATION:", "[rainbow]",
    "SPANISCH UND ENGLISCH", "[rainbow]", "FRANZ\xD6SISCH UND DEUTSCH", "[rainbow]",
    "VOM SELBEN KLEINEN TEAM", "", "", "",
    // instructions
    "-*-", "ENTDECKE DAS GEHEIMNIS VON", "ZANTUMERE UM JEMANDEN ZU", "BEFREIEN PELKO DRAVIN", "VOM ZAUBER",
    "", "UND ERINERE DICH AN DIE", "ZWEI LEGENDEN, DASS",
    "DIE ALTEN B\xDC"
    "CHER UNS AUF",
    "DEM TEMPEL VON", "ZANTUMERE LIESSEN", "", "'WARTE UND RECHNE UND DENKE", "BEVOR DU ETWAS TUST'", "",
    "EGYPTISCHE SPRICHW\xD6RTER,", "KAPITEL XXII", "", "'DAS DIAMANT WIRD", "DIR DEN WEG'",
    "ZEIGEN, KAPITEL IX, SEITE 6", "", "SCHIRME - NN Z\xC4HLT DIE", "SCHIRME, DIE DU BESUCHT HAST", "", "",
    // ending: the secret phrase is split over two lines
    "-*-", "ERF\xDCLLTE MISSION DRAVINS. STOP", "DER GEHEIME SATZ VON", "ZANTUMERE IST: 'DER WEISE ",
    "WARTET UND SIEGT'. STOP", "-*-"};

const int ii_txt_sp_count = sizeof(ia_txt_sp) / sizeof(ia_txt_sp[0]);
const int ii_txt_en_count = sizeof(ia_txt_en) / sizeof(ia_txt_en[0]);
const int ii_txt_fr_count = sizeof(ia_txt_fr) / sizeof(ia_txt_fr[0]);
const int ii_txt_de_count = sizeof(ia_txt_de) / sizeof(ia_txt_de[0]);

// The scene and the tests rely on these sizes; a slip while editing a table fails the build.
static_assert(sizeof(ia_txt_sp) / sizeof(ia_txt_sp[0]) == 89, "Spanish table size");
static_assert(sizeof(ia_txt_en) / sizeof(ia_txt_en[0]) == 90, "English table size");
static_assert(sizeof(ia_txt_fr) / sizeof(ia_txt_fr[0]) == 92, "French table size");
static_assert(sizeof(ia_txt_de) / sizeof(ia_txt_de[0]) == 92, "German table size");

const char* const* TextosIdioma(int idioma) {
    switch (idioma) {
        case 1:
            return ia_txt_en;
        case 2:
            return ia_txt_fr;
        case 3:
            return ia_txt_de;
        default:
            return ia_txt_sp;
    }
}

int NumTextosIdioma(int idioma) {
    switch (idioma) {
        case 1:
            return ii_txt_en_count;
        case 2:
            return ii_txt_fr_count;
        case 3:
            return ii_txt_de_count;
        default:
            return ii_txt_sp_count;
    }
}

bool EsSeparador(const char* linea) { return linea != nullptr && std::strcmp(linea, gs_txtSeparador) == 0; }

bool EsArcoiris(const char* linea) { return linea != nullptr && std::strcmp(linea, gs_txtArcoiris) == 0; }

int InicioSeccion(const char* const* tabla, int count, int seccion) {
    if (tabla == nullptr || seccion <= 0) return 0;
    int vistos = 0;
    for (int i = 0; i < count; ++i) {
        // A separator closing the table starts no section.
        if (EsSeparador(tabla[i]) && ++vistos == seccion) return i + 1 < count ? i + 1 : 0;
    }
    return 0;
}

int LineasHastaSeparador(const char* const* tabla, int count, int inicio) {
    if (tabla == nullptr || inicio < 0) return 0;
    int n = 0;
    while (inicio + n < count && !EsSeparador(tabla[inicio + n])) ++n;
    return n;
}
