// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprVertical.h"

#include "criatura.h"
#include "patrulla.h"

QV_DEFINE_CLASS(TSprVertical);

const int TSprVertical::AnimRayoMorado[3] = {25, 26, 27};
const int TSprVertical::AnimRayoAmarillo[3] = {42, 43, 44};
const int TSprVertical::AnimRayoVerde[3] = {59, 60, 61};
const int TSprVertical::AnimRayoAzul[3] = {76, 77, 78};
const int TSprVertical::AnimTablaRoja[8] = {154, 155, 156, 157, 158, 159, 160, 161};
const int TSprVertical::AnimTablaMarron[8] = {137, 138, 139, 140, 141, 142, 143, 144};
const int TSprVertical::AnimTablaMorada[8] = {171, 172, 173, 174, 175, 176, 177, 178};
const int TSprVertical::AnimSpiderVerde[8] = {205, 206, 207, 208, 209, 208, 207, 206};
const int TSprVertical::AnimSpiderRoja[8] = {222, 223, 224, 225, 226, 225, 224, 223};
const int TSprVertical::AnimSpiderAzul[8] = {239, 240, 241, 242, 243, 242, 241, 240};
const int TSprVertical::AnimTornilloAzul[8] = {150, 151, 152, 153, 167, 168, 169, 170};
const int TSprVertical::AnimTornilloAmarillo[8] = {184, 185, 186, 187, 201, 202, 203, 204};
const int TSprVertical::AnimPelotaRoja[4] = {28, 29, 30, 29};
const int TSprVertical::AnimPelotaAmarilla[4] = {45, 46, 47, 46};
const int TSprVertical::AnimPelotaVerde[4] = {62, 63, 64, 63};
const int TSprVertical::AnimPelotaAzul[4] = {79, 80, 81, 80};
const int TSprVertical::AnimAroAmarillo[6] = {210, 211, 212, 213, 214, 215};
const int TSprVertical::AnimAroRojo[6] = {227, 228, 229, 230, 231, 232};
const int TSprVertical::AnimAroMorado[6] = {244, 245, 246, 247, 248, 249};
const int TSprVertical::AnimBolaPinchoRoja[10] = {191, 192, 193, 194, 195, 194, 195, 194, 193, 192};

namespace {

using criatura::KindAnim;

const KindAnim kKinds[] = {
    {16, TSprVertical::AnimRayoMorado, 3},   {17, TSprVertical::AnimRayoAmarillo, 3},
    {18, TSprVertical::AnimRayoVerde, 3},    {19, TSprVertical::AnimRayoAzul, 3},
    {20, TSprVertical::AnimTablaRoja, 8},    {21, TSprVertical::AnimTablaMarron, 8},
    {22, TSprVertical::AnimTablaMorada, 8},  {23, TSprVertical::AnimSpiderVerde, 8},
    {24, TSprVertical::AnimSpiderRoja, 8},   {25, TSprVertical::AnimSpiderAzul, 8},
    {26, TSprVertical::AnimTornilloAzul, 8}, {27, TSprVertical::AnimTornilloAmarillo, 8},
    {73, TSprVertical::AnimPelotaRoja, 4},   {74, TSprVertical::AnimPelotaAmarilla, 4},
    {75, TSprVertical::AnimPelotaVerde, 4},  {76, TSprVertical::AnimPelotaAzul, 4},
    {77, TSprVertical::AnimAroAmarillo, 6},  {78, TSprVertical::AnimAroRojo, 6},
    {79, TSprVertical::AnimAroMorado, 6},    {85, TSprVertical::AnimBolaPinchoRoja, 10},
};

// The balls are see-through.
bool isTranslucent(int kind) { return kind >= 73 && kind <= 76; }

}  // namespace

TSprVertical::TSprVertical(TQVImageBank* bank, int kind, int column, int row, int top, int bottom, int speed,
                           int delay)
    : TQVSprite(bank),
      ii_minY(top * 10),
      ii_maxY(bottom * 10),
      ii_step(0),
      ib_forward(speed >= 0),
      ii_kind(kind),
      ii_movePeriod(0),
      ii_moveTicks(0) {
    io_rect.setBounds(column * 10, row * 10, 20, 20);
    ii_frameDelay = delay;
    patrulla::decodeSpeed(speed, ii_step, ii_movePeriod);
    if (const KindAnim* k = criatura::findKind(kKinds, kind)) setAnimSequence(k->anim, k->length);
    ii_frame = 0;
    ii_state = 0;
}

void TSprVertical::animate() {
    stepFrame();
    // Between the moves of a slow mover it stays, but is still held at its limit.
    int step = patrulla::moveDue(ii_moveTicks, ii_movePeriod) ? ii_step : 0;
    if (patrulla::advance(io_rect.ii_y, step, ii_minY, ii_maxY, ib_forward)) ib_forward = !ib_forward;
    TQVSprite::animate();
}

bool TSprVertical::draw(TQVBitmap& target) {
    if (isTranslucent(ii_kind)) criatura::makeTranslucent(*this);
    return TQVSprite::draw(target);
}
