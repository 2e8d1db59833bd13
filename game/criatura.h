// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What every creature of the temple shares: the table from its kind to its sequence, and the
// see-through pictures of the balls and the drops.
#ifndef CRIATURA_H
#define CRIATURA_H

#include <cstddef>

class TQVSprite;

namespace criatura {

// One kind of a creature class and the sequence it shows; `alt` is the sequence for the other
// direction of the creatures that change sequence when they turn.
struct KindAnim {
    int kind;
    const int* anim;
    int length;
    const int* alt = nullptr;
};

// The entry of a kind, or null for a kind the table does not list (such a creature keeps no sequence).
template <std::size_t N>
const KindAnim* findKind(const KindAnim (&table)[N], int kind) {
    for (const KindAnim& k : table)
        if (k.kind == kind) return &k;
    return nullptr;
}

// Makes the sprite's current picture see-through. It is set on the bank's picture, so it stays
// see-through for every sprite drawing it.
void makeTranslucent(TQVSprite& sprite);

}  // namespace criatura

#endif
