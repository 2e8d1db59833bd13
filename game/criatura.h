// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What every creature of the temple shares: the table of creature kinds (the class a kind builds, the
// sequence it shows, whether it is see-through) and the see-through pictures of the balls and the drops.
#ifndef CRIATURA_H
#define CRIATURA_H

class TQVSprite;

namespace criatura {

// The classes a kind of the screen table builds.
enum Clase { GOTA, ROCA, HORIZONTAL, HORIZONTAL_CON_FLIP, VERTICAL, VERTICAL_FLIP, FLECHA, PELOTA_BOTA };

// One creature kind. The sequences are named as content/pictures/catalogue.txt names them; `alt` is the
// sequence for the other direction of the creatures that change sequence when they turn (as long as `anim`).
struct Kind {
    int kind;
    Clase clase;
    const char* animName;
    const int* anim;
    int length;
    const char* altName;
    const int* alt;
    bool translucent;  // its pictures are drawn see-through
    bool walker;       // it walks along a floor and needs one under it everywhere
};

extern const Kind kKinds[];
extern const int kKindCount;

// The entry of a kind, or null for a kind the table does not list (such a creature builds nothing).
const Kind* findKind(int kind);
// The same for a creature of a class: null too when the kind belongs to another class (it keeps no sequence).
const Kind* findKind(int kind, Clase clase);
// The entry of the one kind of a class that takes no kind (the arrow, the bouncing ball).
const Kind* kindOfClass(Clase clase);

// Makes the sprite's current picture see-through. It is set on the bank's picture, so it stays
// see-through for every sprite drawing it.
void makeTranslucent(TQVSprite& sprite);

}  // namespace criatura

#endif
