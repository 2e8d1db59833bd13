// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The words of the game scene in its four languages (0 Spanish, 1 English, 2 French, 3 German).
// Every string is upper case, one Latin-1 byte per character, drawn with the fonts' 67 glyphs.
#ifndef TESC_JUEGO_TEXTOS_H
#define TESC_JUEGO_TEXTOS_H

// Layout shared by the four tables: entries 0..60 hold the same role in every language.
enum {
    TXT_MENU_INSTRUCCIONES = 0,
    TXT_MENU_ACERCA_DE = 1,
    TXT_MENU_JUGAR = 2,
    TXT_MENU_SALIR = 3,
    TXT_AYUDA_PRIMERA = 4,  // key-help lines 4..10, shown by no screen
    TXT_AYUDA_ULTIMA = 10,
    TXT_PANTALLAS = 11,  // status line labels
    TXT_VIDAS = 12,
    TXT_CONTRASENA = 13,  // shown when the cheat is accepted
    TXT_SEPARADOR_1 = 14,
    TXT_SEPARADOR_2 = 60
};

// The sections between separators: the credits, the instructions and the ending page.
enum { SECCION_ACERCA_DE = 1, SECCION_INSTRUCCIONES = 2, SECCION_FINAL = 3 };

// A section ends at this line and the scroller starts the section over there.
extern const char* const gs_txtSeparador;  // "-*-"
// In the credits, this line is never drawn: the line after it uses the multicolour font.
extern const char* const gs_txtArcoiris;  // "[rainbow]"

extern const char* const ia_txt_sp[];
extern const char* const ia_txt_en[];
extern const char* const ia_txt_fr[];
extern const char* const ia_txt_de[];
extern const int ii_txt_sp_count;  // 89
extern const int ii_txt_en_count;  // 90
extern const int ii_txt_fr_count;  // 92
extern const int ii_txt_de_count;  // 92

// The table of a language and its number of entries; an unknown language gets the Spanish one.
const char* const* TextosIdioma(int idioma);
int NumTextosIdioma(int idioma);

bool EsSeparador(const char* linea);
bool EsArcoiris(const char* linea);

// First entry of section n: the entry just after the n-th separator, 0 for n <= 0. A table with fewer
// than n separators (or ending with its n-th) gives 0 too, so a bad section number shows the table's start
// instead of reading past its end.
int InicioSeccion(const char* const* tabla, int count, int seccion);

// Number of entries from `inicio` up to (not counting) the next separator, or to the table's end.
int LineasHastaSeparador(const char* const* tabla, int count, int inicio);

#endif
