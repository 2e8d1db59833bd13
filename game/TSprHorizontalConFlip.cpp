// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprHorizontalConFlip.h"

#include <cstdlib>

#include "criatura.h"
#include "patrulla.h"

QV_DEFINE_CLASS(TSprHorizontalConFlip);

const int TSprHorizontalConFlip::AnimSerpienteRosa[6] = {31, 32, 33, 34, 33, 32};
const int TSprHorizontalConFlip::AnimSerpienteAmarilla[6] = {48, 49, 50, 51, 50, 49};
const int TSprHorizontalConFlip::AnimSerpienteVerde[6] = {65, 66, 67, 68, 67, 66};
const int TSprHorizontalConFlip::AnimSerpienteAzul[6] = {82, 83, 84, 85, 84, 83};
const int TSprHorizontalConFlip::AnimBabosaAmarilla[8] = {96, 95, 94, 93, 92, 93, 94, 95};
const int TSprHorizontalConFlip::AnimBabosaVerde[8] = {113, 112, 111, 110, 109, 110, 111, 112};
const int TSprHorizontalConFlip::AnimBabosaRoja[8] = {130, 129, 128, 127, 126, 127, 128, 129};
const int TSprHorizontalConFlip::AnimMomiaAzul[6] = {97, 98, 99, 100, 101, 102};
const int TSprHorizontalConFlip::AnimMomiaVerde[6] = {114, 115, 116, 117, 118, 119};
const int TSprHorizontalConFlip::AnimMomiaRoja[6] = {131, 132, 133, 134, 135, 136};

namespace {

using criatura::KindAnim;

const KindAnim kKinds[] = {
    {6, TSprHorizontalConFlip::AnimSerpienteRosa, 6},   {7, TSprHorizontalConFlip::AnimSerpienteAmarilla, 6},
    {8, TSprHorizontalConFlip::AnimSerpienteVerde, 6},  {9, TSprHorizontalConFlip::AnimSerpienteAzul, 6},
    {10, TSprHorizontalConFlip::AnimBabosaAmarilla, 8}, {11, TSprHorizontalConFlip::AnimBabosaVerde, 8},
    {12, TSprHorizontalConFlip::AnimBabosaRoja, 8},     {13, TSprHorizontalConFlip::AnimMomiaAzul, 6},
    {14, TSprHorizontalConFlip::AnimMomiaVerde, 6},     {15, TSprHorizontalConFlip::AnimMomiaRoja, 6},
};

}  // namespace

TSprHorizontalConFlip::TSprHorizontalConFlip(TQVImageBank* bank, int kind, int column, int row, int left,
                                             int right, int speed, int delay)
    : TQVSprite(bank), ii_minX(left * 10), ii_maxX(right * 10), ii_step(std::abs(speed)) {
    io_rect.setBounds(column * 10, row * 10, 20, 20);
    ii_frameDelay = delay;
    // Mirrored before the sequence is set, so the first picture already faces left.
    ib_flipX = speed < 0;
    if (const KindAnim* k = criatura::findKind(kKinds, kind)) setAnimSequence(k->anim, k->length);
    ii_frame = 0;
    ii_state = 0;
}

void TSprHorizontalConFlip::animate() {
    stepFrame();
    // Mirrored while walking left.
    if (patrulla::advance(io_rect.ii_x, ii_step, ii_minX, ii_maxX, !ib_flipX)) ib_flipX = !ib_flipX;
    TQVSprite::animate();
}

bool TSprHorizontalConFlip::draw(TQVBitmap& target) { return TQVSprite::draw(target); }
