// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The four text tables of the game scene: sizes, bytes the fonts can draw, the shared layout of the
// first 61 entries, exact wording of the lines other code and players rely on, and the sections.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resultados.h"
#include "tesc_juego_textos.h"
#include "zephrel.h"

namespace {

struct Idioma {
    const char* nombre;
    const char* const* tabla;
    int count;
};

const Idioma kIdiomas[] = {
    {"spanish", ia_txt_sp, ii_txt_sp_count},
    {"english", ia_txt_en, ii_txt_en_count},
    {"french", ia_txt_fr, ii_txt_fr_count},
    {"german", ia_txt_de, ii_txt_de_count},
};

// Expected lines are written in UTF-8 here and turned into Latin-1, independently of how the tables
// escape their accented bytes. Only one- and two-byte sequences occur (Latin-1 range).
std::string latin1(const char* utf8) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
        if (*p < 0x80) {
            out += static_cast<char>(*p);
        } else {
            out += static_cast<char>(((p[0] & 0x03) << 6) | (p[1] & 0x3F));
            ++p;
        }
    }
    return out;
}

int contarAcentos(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += c >= 0x80;
    return n;
}

TEST(Textos, TablesHaveTheirSizesAndAreChosenByLanguage) {
    const int expected[] = {89, 90, 92, 92};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kIdiomas[i].nombre);
        EXPECT_EQ(kIdiomas[i].count, expected[i]);
        EXPECT_EQ(TextosIdioma(i), kIdiomas[i].tabla);
        EXPECT_EQ(NumTextosIdioma(i), expected[i]);
        for (int k = 0; k < kIdiomas[i].count; ++k) EXPECT_NE(kIdiomas[i].tabla[k], nullptr) << k;
    }
    // A damaged language number from the settings still gets a whole table.
    for (int bad : {-1, 4, 255}) {
        EXPECT_EQ(TextosIdioma(bad), ia_txt_sp) << bad;
        EXPECT_EQ(NumTextosIdioma(bad), ii_txt_sp_count) << bad;
    }
}

// Every drawn byte has a glyph, and every line fits the 320-pixel screen in 10-pixel glyphs. The
// multicolour marker only occurs in the credits, where the scroller consumes it.
TEST(Textos, EveryLineIsDrawableAndFitsTheScreen) {
    const std::string charset = TZephrelGame::gs_charset.c_str();
    ASSERT_EQ(charset.size(), 67u);
    for (const Idioma& id : kIdiomas) {
        SCOPED_TRACE(id.nombre);
        const int creditos = InicioSeccion(id.tabla, id.count, SECCION_ACERCA_DE);
        const int finCreditos = creditos + LineasHastaSeparador(id.tabla, id.count, creditos);
        for (int k = 0; k < id.count; ++k) {
            const std::string line = id.tabla[k];
            if (EsArcoiris(id.tabla[k])) {
                EXPECT_TRUE(k >= creditos && k < finCreditos) << "marker outside the credits at " << k;
                continue;
            }
            EXPECT_LE(line.size(), 32u) << k << ": " << line;
            for (char c : line) {
                EXPECT_NE(charset.find(c), std::string::npos)
                    << "entry " << k << " byte 0x" << std::hex << (static_cast<unsigned>(c) & 0xFF);
            }
        }
    }
}

// Entries 0..60 play the same role in every language: separators, markers and blank lines sit at the
// same places, and each marker is followed by a line to draw.
TEST(Textos, FirstSixtyOneEntriesAreAligned) {
    const char* const* sp = ia_txt_sp;
    for (const Idioma& id : kIdiomas) {
        SCOPED_TRACE(id.nombre);
        for (int k = 0; k <= TXT_SEPARADOR_2; ++k) {
            EXPECT_EQ(EsSeparador(id.tabla[k]), EsSeparador(sp[k])) << k;
            EXPECT_EQ(EsArcoiris(id.tabla[k]), EsArcoiris(sp[k])) << k;
            EXPECT_EQ(id.tabla[k][0] == '\0', sp[k][0] == '\0') << k;
            if (EsArcoiris(id.tabla[k])) {
                const char* next = id.tabla[k + 1];
                EXPECT_TRUE(next[0] != '\0' && !EsArcoiris(next) && !EsSeparador(next)) << k;
            }
        }
        EXPECT_TRUE(EsSeparador(id.tabla[TXT_SEPARADOR_1]));
        EXPECT_TRUE(EsSeparador(id.tabla[TXT_SEPARADOR_2]));
        int separadores = 0;
        for (int k = 0; k < id.count; ++k) separadores += EsSeparador(id.tabla[k]);
        EXPECT_EQ(separadores, 4);
        EXPECT_TRUE(EsSeparador(id.tabla[id.count - 1]));
    }
}

struct Linea {
    int idioma;
    int indice;
    const char* texto;  // UTF-8
};

const Linea kLineas[] = {
    // menu
    {0, 0, "INSTRUCCIONES"},
    {0, 1, "A CERCA DE"},
    {0, 2, "JUGAR"},
    {0, 3, "SALIR DEL JUEGO"},
    {1, 0, "INSTRUCTIONS"},
    {1, 1, "ABOUT"},
    {1, 2, "PLAY"},
    {1, 3, "EXIT GAME"},
    {2, 0, "INSTRUCTIONS"},
    {2, 1, "À PROPOS"},
    {2, 2, "JOUER"},
    {2, 3, "QUITTER LES JEUX"},
    {3, 0, "ANWSEISUNGEN"},
    {3, 1, "ÜBER"},
    {3, 2, "SPIELEN"},
    {3, 3, "ESCAPE"},
    // status line and the cheat label
    {0, 11, "PANTALLAS -"},
    {0, 12, "VIDAS -"},
    {0, 13, "CONTRASEÑA"},
    {1, 11, "SCREENS -"},
    {1, 12, "LIVES -"},
    {1, 13, "PASSWORD"},
    {2, 11, "ÉCRANS -"},
    {2, 12, "VIES -"},
    {2, 13, "MOT DE PASSE"},
    {3, 11, "SCHIRME -"},
    {3, 12, "LEBEN -"},
    {3, 13, "PASSWORD"},
    // separators and markers
    {0, 14, "-*-"},
    {1, 60, "-*-"},
    {2, 86, "-*-"},
    {3, 91, "-*-"},
    {0, 83, "-*-"},
    {1, 84, "-*-"},
    {2, 15, "[rainbow]"},
    {3, 55, "[rainbow]"},
    // accents, key help and the lines with trailing spaces
    {0, 4, "(CTRL)(RET): VENTANA - PANTALLA"},
    {1, 67, "THAT ANCIENT BOOKS "},
    {1, 68, "LEFT US ABOUT "},
    {2, 4, "(CTRL)(RET): FENÊTRE - ÉCRAN"},
    {2, 20, "REALISÉE PAR:"},
    {2, 61, "DÉCOUVRE LE SECRET DE"},
    {2, 63, "PELKO DRAVIN DU MALÉFICE."},
    {2, 73, "'PROVERBES ÉGYPTIENS'"},
    {2, 88, "LA PHRASE SECRÈTE DE"},
    {3, 16, "ZANTUMERE ZURA"},
    {3, 20, "AUSGEFÜHRT VON:"},
    {3, 68, "DIE ALTEN BÜCHER UNS AUF"},
    {3, 75, "EGYPTISCHE SPRICHWÖRTER,"},
    {3, 87, "ERFÜLLTE MISSION DRAVINS. STOP"},
    {0, 72, "PROVERBIOS EGIPCIONES. CAP.XXII"},
    {1, 87, "ZANTUMERE'S SECRET CODE IS:"},
};

TEST(Textos, LinesReadExactly) {
    for (const Linea& l : kLineas) {
        const Idioma& id = kIdiomas[l.idioma];
        EXPECT_EQ(std::string(id.tabla[l.indice]), latin1(l.texto)) << id.nombre << " entry " << l.indice;
    }
}

// The reward line keeps the quoted phrase and its closing words at the lengths the ending page is
// laid out for; German splits the phrase over two lines.
TEST(Textos, SecretPhraseHasItsLengths) {
    struct Caso {
        int idioma, indice, linea, frase;
    };
    const Caso casos[] = {{0, 87, 31, 22}, {1, 88, 28, 19}, {2, 90, 27, 18}};
    for (const Caso& c : casos) {
        const Idioma& id = kIdiomas[c.idioma];
        SCOPED_TRACE(id.nombre);
        const std::string line = id.tabla[c.indice];
        ASSERT_EQ(static_cast<int>(line.size()), c.linea);
        EXPECT_EQ(line.front(), '\'');
        EXPECT_EQ(line.substr(line.size() - 8), "'. STOP.");
        const std::string frase = line.substr(1, line.size() - 9);
        EXPECT_EQ(static_cast<int>(frase.size()), c.frase);
        EXPECT_EQ(frase.find('\''), std::string::npos);
    }
    EXPECT_EQ(contarAcentos(ia_txt_fr[90]), 1);

    const std::string de1 = ia_txt_de[89], de2 = ia_txt_de[90];
    ASSERT_EQ(de1.size(), 26u);
    ASSERT_EQ(de2.size(), 23u);
    EXPECT_EQ(de1.substr(0, 16), "ZANTUMERE IST: '");
    EXPECT_EQ(de2.substr(16), "'. STOP");
    EXPECT_EQ((de1.substr(16) + de2.substr(0, 16)).find('\''), std::string::npos);
}

// Players read the status line's "SCREENS - NN" as the number of the screen they are on: the instructions
// of every language explain it, starting a line with that very label.
TEST(Textos, InstructionsExplainTheScreensCounter) {
    for (const Idioma& id : kIdiomas) {
        const std::string label = std::string(id.tabla[11]) + " NN ";
        const int inicio = InicioSeccion(id.tabla, id.count, 2);
        const int lineas = LineasHastaSeparador(id.tabla, id.count, inicio);
        bool explained = false;
        for (int k = inicio; k < inicio + lineas; ++k)
            explained = explained || std::string(id.tabla[k]).rfind(label, 0) == 0;
        EXPECT_TRUE(explained) << id.nombre << ": no instruction line starts with '" << label << "'";
    }
}

TEST(Textos, SectionsStartAfterTheirSeparator) {
    struct Caso {
        int idioma, seccion, inicio;
    };
    const Caso casos[] = {
        {0, 0, 0},
        {0, -2, 0},
        {0, 1, 15},
        {0, 2, 61},
        {0, 3, 84},
        {1, 1, 15},
        {1, 2, 61},
        {1, 3, 85},
        {2, 1, 15},
        {2, 2, 61},
        {2, 3, 87},
        {3, 1, 15},
        {3, 2, 61},
        {3, 3, 87},
        // the closing separator opens nothing, and there is no fifth one
        {0, 4, 0},
        {3, 4, 0},
        {1, 5, 0},
    };
    for (const Caso& c : casos) {
        const Idioma& id = kIdiomas[c.idioma];
        EXPECT_EQ(InicioSeccion(id.tabla, id.count, c.seccion), c.inicio)
            << id.nombre << " section " << c.seccion;
    }
}

TEST(Textos, SectionSearchStaysInsideTheTable) {
    const char* const abierta[] = {"A", "-*-", "B", "C"};  // no closing separator
    const char* const vacia[] = {"-*-", "-*-"};
    EXPECT_EQ(InicioSeccion(abierta, 4, 1), 2);
    EXPECT_EQ(LineasHastaSeparador(abierta, 4, 2), 2);
    EXPECT_EQ(InicioSeccion(abierta, 4, 2), 0);
    EXPECT_EQ(InicioSeccion(vacia, 2, 1), 1);
    EXPECT_EQ(LineasHastaSeparador(vacia, 2, 1), 0);
    EXPECT_EQ(InicioSeccion(nullptr, 0, 1), 0);
    EXPECT_EQ(LineasHastaSeparador(nullptr, 0, 0), 0);
    EXPECT_EQ(LineasHastaSeparador(abierta, 4, 9), 0);
}

// The ending page is the third section up to the closing separator: four lines in each language,
// the last ones holding the secret phrase.
TEST(Textos, EndingPageHasFourLines) {
    for (const Idioma& id : kIdiomas) {
        const int inicio = InicioSeccion(id.tabla, id.count, SECCION_FINAL);
        EXPECT_EQ(LineasHastaSeparador(id.tabla, id.count, inicio), 4) << id.nombre;
        EXPECT_EQ(inicio + 4, id.count - 1) << id.nombre;
    }
    // Instructions and credits run until their closing separator too.
    EXPECT_EQ(LineasHastaSeparador(ia_txt_sp, ii_txt_sp_count, InicioSeccion(ia_txt_sp, ii_txt_sp_count, 1)),
              45);
    EXPECT_EQ(LineasHastaSeparador(ia_txt_fr, ii_txt_fr_count, InicioSeccion(ia_txt_fr, ii_txt_fr_count, 2)),
              25);
}

// The play time at the game's pace of 27 ms a frame: whole seconds, minutes and seconds always two digits,
// hours only once there is one.
TEST(TextoTiempo, CountsWholeSecondsOfTheGamesFrames) {
    const struct {
        long frames;
        const char* texto;
    } casos[] = {
        {0, "00:00"},     {37, "00:00"},       {38, "00:01"}, {2223, "01:00"},
        {79920, "35:57"}, {133334, "1:00:00"}, {-5, "00:00"}, {1333334, "10:00:00"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoTiempo(c.frames, 27), c.texto) << c.frames;
}

}  // namespace
