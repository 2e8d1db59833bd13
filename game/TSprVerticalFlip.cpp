// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprVerticalFlip.h"

#include <cstdlib>

#include "criatura.h"
#include "patrulla.h"

QV_DEFINE_CLASS(TSprVerticalFlip);

TSprVerticalFlip::TSprVerticalFlip(TQVImageBank* bank, int kind, int column, int row, int top, int bottom,
                                   int speed, int delay)
    : TQVSprite(bank),
      ia_animAlt(nullptr),
      ii_minY(top * 10),
      ii_maxY(bottom * 10),
      ii_speed(std::abs(speed)),
      ii_direction(speed >= 0 ? 1 : 0) {
    io_rect.setBounds(column * 10, row * 10, 20, 20);
    ii_frameDelay = delay;
    if (const criatura::Kind* k = criatura::findKind(kind, criatura::VERTICAL_FLIP)) {
        setAnimSequence(k->anim, k->length);
        ia_animAlt = k->alt;
    }
    if (speed < 0) {
        if (ia_animAlt != nullptr) {
            // A fish starting upwards shows its rising sequence.
            pf_Girar();
            setAnimSequence(ia_anim, ii_animLength);
        } else if (ia_anim != nullptr) {
            // A slug starting upwards crawls upside down, as it does on every rising leg.
            ib_flipY = true;
        }
    }
    ii_frame = 0;
    ii_state = 0;
}

void TSprVerticalFlip::pf_Girar() {
    if (ia_animAlt == nullptr) {
        ib_flipY = !ib_flipY;
        return;
    }
    // The frame carries on in the other sequence.
    const int* other = ia_animAlt;
    ia_animAlt = ia_anim;
    ia_anim = other;
}

void TSprVerticalFlip::animate() {
    stepFrame();
    if (patrulla::advance(io_rect.ii_y, ii_speed, ii_minY, ii_maxY, ii_direction == 1)) {
        ii_direction = ii_direction == 1 ? 0 : 1;
        pf_Girar();
    }
    TQVSprite::animate();
}

bool TSprVerticalFlip::draw(TQVBitmap& target) { return TQVSprite::draw(target); }
