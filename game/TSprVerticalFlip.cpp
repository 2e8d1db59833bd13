// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprVerticalFlip.h"

#include <cstdlib>

#include "criatura.h"
#include "patrulla.h"

QV_DEFINE_CLASS(TSprVerticalFlip);

const int TSprVerticalFlip::AnimBabosaAmarilla[8] = {92, 93, 94, 95, 96, 95, 94, 93};
const int TSprVerticalFlip::AnimBabosaVerde[8] = {109, 110, 111, 112, 113, 112, 111, 110};
const int TSprVerticalFlip::AnimBabosaRoja[8] = {126, 127, 128, 129, 130, 129, 128, 127};
const int TSprVerticalFlip::AnimPezAmarilloS[4] = {86, 87, 88, 87};
const int TSprVerticalFlip::AnimPezAmarilloB[4] = {89, 90, 91, 90};
const int TSprVerticalFlip::AnimPezAzulS[4] = {103, 104, 105, 104};
const int TSprVerticalFlip::AnimPezAzulB[4] = {106, 107, 108, 107};
const int TSprVerticalFlip::AnimPezVerdeS[4] = {120, 121, 122, 121};
const int TSprVerticalFlip::AnimPezVerdeB[4] = {123, 124, 125, 124};

namespace {

using criatura::KindAnim;

// The first sequence is the one shown going down; both have the same length.
const KindAnim kKinds[] = {
    {67, TSprVerticalFlip::AnimBabosaAmarilla, 8},
    {68, TSprVerticalFlip::AnimBabosaVerde, 8},
    {69, TSprVerticalFlip::AnimBabosaRoja, 8},
    {70, TSprVerticalFlip::AnimPezAmarilloB, 4, TSprVerticalFlip::AnimPezAmarilloS},
    {71, TSprVerticalFlip::AnimPezAzulB, 4, TSprVerticalFlip::AnimPezAzulS},
    {72, TSprVerticalFlip::AnimPezVerdeB, 4, TSprVerticalFlip::AnimPezVerdeS},
};

}  // namespace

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
    if (const KindAnim* k = criatura::findKind(kKinds, kind)) {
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
