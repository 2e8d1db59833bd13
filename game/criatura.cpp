// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "criatura.h"

#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "tqvsprite.h"

namespace criatura {

namespace {

// clang-format off
// The sequences of the creature bank, each once; creatures of several classes share them.
const int kGotaRojo[] = {18, 19, 20, 21, 22, 23, 24};
// Every drop colour runs its seven pictures once through and starts over; the table lists the
// yellow drop last, as kind 5.
const int kGotaAmarillo[] = {35, 36, 37, 38, 39, 40, 41};
const int kGotaVerde[] = {52, 53, 54, 55, 56, 57, 58};
const int kGotaAzul[] = {69, 70, 71, 72, 73, 74, 75};
// Lightning loops three pictures straight round and is shown only by the VERTICAL kinds 16 to 19.
const int kRayoMorado[] = {25, 26, 27};
const int kRayoAmarillo[] = {42, 43, 44};
const int kRayoVerde[] = {59, 60, 61};
const int kRayoAzul[] = {76, 77, 78};
// Four entries over three pictures: the middle one comes again last, so the loop swings 28, 29,
// 30, 29 and back to 28 with no jump. Each ball sequence serves a HORIZONTAL kind and a VERTICAL
// kind, and the yellow one also serves the bouncing kind 84.
const int kPelotaRoja[] = {28, 29, 30, 29};
const int kPelotaAmarilla[] = {45, 46, 47, 46};
const int kPelotaVerde[] = {62, 63, 64, 63};
const int kPelotaAzul[] = {79, 80, 81, 80};
// The snake rises to its fourth picture and back in six entries, so after 32 the loop returns
// straight to 31.
const int kSerpienteRosa[] = {31, 32, 33, 34, 33, 32};
const int kSerpienteAmarilla[] = {48, 49, 50, 51, 50, 49};
const int kSerpienteVerde[] = {65, 66, 67, 68, 67, 66};
const int kSerpienteAzul[] = {82, 83, 84, 85, 84, 83};
// Fish pair a rising and a sinking sequence for each colour; the table takes the sinking one as
// anim and this one as alt, both four long as the A macro needs.
const int kPezAmarilloSube[] = {86, 87, 88, 87};
const int kPezAmarilloBaja[] = {89, 90, 91, 90};
const int kPezAzulSube[] = {103, 104, 105, 104};
const int kPezAzulBaja[] = {106, 107, 108, 107};
const int kPezVerdeSube[] = {120, 121, 122, 121};
const int kPezVerdeBaja[] = {123, 124, 125, 124};
// A slug crawling up or down stretches from its tail; one crawling sideways starts stretched.
const int kBabosaAmarilla[] = {92, 93, 94, 95, 96, 95, 94, 93};
// Same stretch as the yellow slug: eight entries out to the fifth picture and back.
const int kBabosaVerde[] = {109, 110, 111, 112, 113, 112, 111, 110};
const int kBabosaRoja[] = {126, 127, 128, 129, 130, 129, 128, 127};
// The same pictures as the climbing slug, started from the stretched end: 96 first where the
// climbing one starts at 92.
const int kBabosaAmarillaLado[] = {96, 95, 94, 93, 92, 93, 94, 95};
const int kBabosaVerdeLado[] = {113, 112, 111, 110, 109, 110, 111, 112};
const int kBabosaRojaLado[] = {130, 129, 128, 127, 126, 127, 128, 129};
// Mummies walk six pictures straight through; the table marks them all as HORIZONTAL_CON_FLIP
// walkers.
const int kMomiaAzul[] = {97, 98, 99, 100, 101, 102};
const int kMomiaVerde[] = {114, 115, 116, 117, 118, 119};
const int kMomiaRoja[] = {131, 132, 133, 134, 135, 136};
// Planks run eight pictures straight; both the VERTICAL kinds 20 to 22 and the HORIZONTAL kinds 64
// to 66 show them.
const int kTablaMarron[] = {137, 138, 139, 140, 141, 142, 143, 144};
const int kTablaRoja[] = {154, 155, 156, 157, 158, 159, 160, 161};
const int kTablaMorada[] = {171, 172, 173, 174, 175, 176, 177, 178};
// Sticks go out to a fifth picture and back in eight entries, and are shown only by the HORIZONTAL
// kinds 53 to 55.
const int kPaloAzul[] = {145, 146, 147, 148, 149, 148, 147, 146};
const int kPaloAmarillo[] = {162, 163, 164, 165, 166, 165, 164, 163};
const int kPaloVerde[] = {179, 180, 181, 182, 183, 182, 181, 180};
// Two runs of four pictures, the second taken further on in the bank; kinds 26 and 51 share the
// blue one.
const int kTornilloAzul[] = {150, 151, 152, 153, 167, 168, 169, 170};
const int kTornilloAmarillo[] = {184, 185, 186, 187, 201, 202, 203, 204};
// The first picture comes between each of the other two: 188, 189, 188, 190. Only kind 83, the one
// FLECHA kind, shows it.
const int kFlecha[] = {188, 189, 188, 190};
// Ten entries: out to the fifth picture, a wobble between the last two, then back; the red one
// serves kinds 62 and 85.
const int kBolaPinchoRoja[] = {191, 192, 193, 194, 195, 194, 195, 194, 193, 192};
const int kBolaPinchoAzul[] = {196, 197, 198, 199, 200, 199, 200, 199, 198, 197};
// Spiders swing out and back like the sticks; the HORIZONTAL spider kinds 56 to 58 walk a floor,
// the VERTICAL ones 23 to 25 do not.
const int kAranaVerde[] = {205, 206, 207, 208, 209, 208, 207, 206};
const int kAranaRoja[] = {222, 223, 224, 225, 226, 225, 224, 223};
const int kAranaAzul[] = {239, 240, 241, 242, 243, 242, 241, 240};
// Rings loop six pictures straight round.
const int kAroAmarillo[] = {210, 211, 212, 213, 214, 215};
const int kAroRojo[] = {227, 228, 229, 230, 231, 232};
const int kAroMorado[] = {244, 245, 246, 247, 248, 249};
// The falling rocks' six pictures, used by the ROCA kinds 80 and 81 alone.
const int kRocaBlanca[] = {216, 217, 218, 219, 220, 221};
const int kRocaMarron[] = {233, 234, 235, 236, 237, 238};
// Six pictures straight round, shown by kind 82, a HORIZONTAL walker.
const int kHormiguero[] = {250, 251, 252, 253, 254, 255};
// clang-format on

}  // namespace

// A sequence as its name in the catalogue, its pictures and their number; the other direction's has as many.
#define S(nombre, a) nombre, a, (int)(sizeof(a) / sizeof(a[0]))
// This macro gives no length of its own: the entry's length from S serves both sequences, so the
// alt array must hold at least as many pictures.
#define A(nombre, a) nombre, a
// Null name and null sequence for kinds that keep one sequence; a VERTICAL_FLIP creature given
// these flips its picture instead of swapping sequences.
#define SOLO nullptr, nullptr

// clang-format off
// Kind, class, sequence, the other direction's, see-through, walks on a floor. Kinds missing here build
// nothing.
const Kind kKinds[] = {
    {2,  GOTA,                S("Gota.Rojo", kGotaRojo),                  SOLO, true,  false},
    {3,  GOTA,                S("Gota.Verde", kGotaVerde),                SOLO, true,  false},
    {4,  GOTA,                S("Gota.Azul", kGotaAzul),                  SOLO, true,  false},
    {5,  GOTA,                S("Gota.Amarillo", kGotaAmarillo),          SOLO, true,  false},
    {6,  HORIZONTAL_CON_FLIP, S("Serpiente.Rosa", kSerpienteRosa),        SOLO, false, true},
    {7,  HORIZONTAL_CON_FLIP, S("Serpiente.Amarilla", kSerpienteAmarilla), SOLO, false, true},
    {8,  HORIZONTAL_CON_FLIP, S("Serpiente.Verde", kSerpienteVerde),      SOLO, false, true},
    {9,  HORIZONTAL_CON_FLIP, S("Serpiente.Azul", kSerpienteAzul),        SOLO, false, true},
    {10, HORIZONTAL_CON_FLIP, S("Babosa.Amarilla.Lado", kBabosaAmarillaLado), SOLO, false, true},
    {11, HORIZONTAL_CON_FLIP, S("Babosa.Verde.Lado", kBabosaVerdeLado),   SOLO, false, true},
    {12, HORIZONTAL_CON_FLIP, S("Babosa.Roja.Lado", kBabosaRojaLado),     SOLO, false, true},
    {13, HORIZONTAL_CON_FLIP, S("Momia.Azul", kMomiaAzul),                SOLO, false, true},
    {14, HORIZONTAL_CON_FLIP, S("Momia.Verde", kMomiaVerde),              SOLO, false, true},
    {15, HORIZONTAL_CON_FLIP, S("Momia.Roja", kMomiaRoja),                SOLO, false, true},
    {16, VERTICAL,            S("Rayo.Morado", kRayoMorado),              SOLO, false, false},
    {17, VERTICAL,            S("Rayo.Amarillo", kRayoAmarillo),          SOLO, false, false},
    {18, VERTICAL,            S("Rayo.Verde", kRayoVerde),                SOLO, false, false},
    {19, VERTICAL,            S("Rayo.Azul", kRayoAzul),                  SOLO, false, false},
    {20, VERTICAL,            S("Tabla.Roja", kTablaRoja),                SOLO, false, false},
    {21, VERTICAL,            S("Tabla.Marron", kTablaMarron),            SOLO, false, false},
    {22, VERTICAL,            S("Tabla.Morada", kTablaMorada),            SOLO, false, false},
    {23, VERTICAL,            S("Arana.Verde", kAranaVerde),              SOLO, false, false},
    {24, VERTICAL,            S("Arana.Roja", kAranaRoja),                SOLO, false, false},
    {25, VERTICAL,            S("Arana.Azul", kAranaAzul),                SOLO, false, false},
    {26, VERTICAL,            S("Tornillo.Azul", kTornilloAzul),          SOLO, false, false},
    {27, VERTICAL,            S("Tornillo.Amarillo", kTornilloAmarillo),  SOLO, false, false},
    {29, HORIZONTAL,          S("Pelota.Roja", kPelotaRoja),              SOLO, true,  false},
    {30, HORIZONTAL,          S("Pelota.Amarilla", kPelotaAmarilla),      SOLO, true,  false},
    {40, HORIZONTAL,          S("Pelota.Verde", kPelotaVerde),            SOLO, true,  false},
    {50, HORIZONTAL,          S("Pelota.Azul", kPelotaAzul),              SOLO, true,  false},
    {51, HORIZONTAL,          S("Tornillo.Azul", kTornilloAzul),          SOLO, false, false},
    {52, HORIZONTAL,          S("Tornillo.Amarillo", kTornilloAmarillo),  SOLO, false, false},
    {53, HORIZONTAL,          S("Palo.Azul", kPaloAzul),                  SOLO, false, false},
    {54, HORIZONTAL,          S("Palo.Amarillo", kPaloAmarillo),          SOLO, false, false},
    {55, HORIZONTAL,          S("Palo.Verde", kPaloVerde),                SOLO, false, false},
    {56, HORIZONTAL,          S("Arana.Verde", kAranaVerde),              SOLO, false, true},
    {57, HORIZONTAL,          S("Arana.Roja", kAranaRoja),                SOLO, false, true},
    {58, HORIZONTAL,          S("Arana.Azul", kAranaAzul),                SOLO, false, true},
    {59, HORIZONTAL,          S("Aro.Amarillo", kAroAmarillo),            SOLO, false, false},
    {60, HORIZONTAL,          S("Aro.Rojo", kAroRojo),                    SOLO, false, false},
    {61, HORIZONTAL,          S("Aro.Morado", kAroMorado),                SOLO, false, false},
    {62, HORIZONTAL,          S("BolaPincho.Roja", kBolaPinchoRoja),      SOLO, false, false},
    {63, HORIZONTAL,          S("BolaPincho.Azul", kBolaPinchoAzul),      SOLO, false, false},
    {64, HORIZONTAL,          S("Tabla.Roja", kTablaRoja),                SOLO, false, false},
    {65, HORIZONTAL,          S("Tabla.Marron", kTablaMarron),            SOLO, false, false},
    {66, HORIZONTAL,          S("Tabla.Morada", kTablaMorada),            SOLO, false, false},
    // Going down first; the fish show the other sequence rising, the slugs crawl upside down.
    {67, VERTICAL_FLIP,       S("Babosa.Amarilla", kBabosaAmarilla),      SOLO, false, false},
    {68, VERTICAL_FLIP,       S("Babosa.Verde", kBabosaVerde),            SOLO, false, false},
    {69, VERTICAL_FLIP,       S("Babosa.Roja", kBabosaRoja),              SOLO, false, false},
    {70, VERTICAL_FLIP,       S("Pez.Amarillo.Baja", kPezAmarilloBaja),
                              A("Pez.Amarillo.Sube", kPezAmarilloSube), false, false},
    {71, VERTICAL_FLIP,       S("Pez.Azul.Baja", kPezAzulBaja),
                              A("Pez.Azul.Sube", kPezAzulSube), false, false},
    {72, VERTICAL_FLIP,       S("Pez.Verde.Baja", kPezVerdeBaja),
                              A("Pez.Verde.Sube", kPezVerdeSube), false, false},
    {73, VERTICAL,            S("Pelota.Roja", kPelotaRoja),              SOLO, true,  false},
    {74, VERTICAL,            S("Pelota.Amarilla", kPelotaAmarilla),      SOLO, true,  false},
    {75, VERTICAL,            S("Pelota.Verde", kPelotaVerde),            SOLO, true,  false},
    {76, VERTICAL,            S("Pelota.Azul", kPelotaAzul),              SOLO, true,  false},
    {77, VERTICAL,            S("Aro.Amarillo", kAroAmarillo),            SOLO, false, false},
    {78, VERTICAL,            S("Aro.Rojo", kAroRojo),                    SOLO, false, false},
    {79, VERTICAL,            S("Aro.Morado", kAroMorado),                SOLO, false, false},
    {80, ROCA,                S("Roca.Blanca", kRocaBlanca),              SOLO, false, false},
    {81, ROCA,                S("Roca.Marron", kRocaMarron),              SOLO, false, false},
    {82, HORIZONTAL,          S("Hormiguero", kHormiguero),               SOLO, false, true},
    {83, FLECHA,              S("Flecha", kFlecha),                       SOLO, false, false},
    {84, PELOTA_BOTA,         S("Pelota.Amarilla", kPelotaAmarilla),      SOLO, true,  false},
    {85, VERTICAL,            S("BolaPincho.Roja", kBolaPinchoRoja),      SOLO, false, false},
};
// clang-format on
const int kKindCount = (int)(sizeof(kKinds) / sizeof(kKinds[0]));

#undef SOLO
#undef A
#undef S

// A linear scan of the table in its order; each kind number appears once in it, so the first match
// is the only one.
const Kind* findKind(int kind) {
    for (const Kind& k : kKinds)
        if (k.kind == kind) return &k;
    // Unlisted numbers, such as 28 or 31 to 39, end here.
    return nullptr;
}

// Kind 26 asked for as VERTICAL gives the blue screw; kind 51 is a blue screw too, but asked for
// as VERTICAL it gives null because its entry is HORIZONTAL.
const Kind* findKind(int kind, Clase clase) {
    const Kind* k = findKind(kind);
    return k != nullptr && k->clase == clase ? k : nullptr;
}

// Returns the first entry of the class in table order: FLECHA and PELOTA_BOTA have exactly one
// each (83 and 84); for a class with several, such as GOTA, it returns the first listed, kind 2.
const Kind* kindOfClass(Clase clase) {
    for (const Kind& k : kKinds)
        if (k.clase == clase) return &k;
    // Null only for a class that no entry has; every Clase value has at least one entry in the
    // table.
    return nullptr;
}

// Acts on the one bank picture that ii_image names at the time of the call; the sprite's other
// pictures are untouched unless it is called again on them.
void makeTranslucent(TQVSprite& sprite) {
    // A sprite with no bank, or an image index for which the bank returns no picture, is left as
    // it is.
    if (sprite.io_bank == nullptr) return;
    TQVBitmap* image = sprite.io_bank->getBitmap(sprite.ii_image);
    if (image != nullptr) image->setAlpha(150);
}

}  // namespace criatura
