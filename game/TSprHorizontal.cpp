// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprHorizontal.h"

#include "criatura.h"
#include "patrulla.h"

QV_DEFINE_CLASS(TSprHorizontal);

const int TSprHorizontal::AnimPelotaRoja[4] = {28, 29, 30, 29};
const int TSprHorizontal::AnimPelotaAmarilla[4] = {45, 46, 47, 46};
const int TSprHorizontal::AnimPelotaVerde[4] = {62, 63, 64, 63};
const int TSprHorizontal::AnimPelotaAzul[4] = {79, 80, 81, 80};
const int TSprHorizontal::AnimTornilloAzul[8] = {150, 151, 152, 153, 167, 168, 169, 170};
const int TSprHorizontal::AnimTornilloAmarillo[8] = {184, 185, 186, 187, 201, 202, 203, 204};
const int TSprHorizontal::AnimPaloAzul[8] = {145, 146, 147, 148, 149, 148, 147, 146};
const int TSprHorizontal::AnimPaloAmarillo[8] = {162, 163, 164, 165, 166, 165, 164, 163};
const int TSprHorizontal::AnimPaloVerde[8] = {179, 180, 181, 182, 183, 182, 181, 180};
const int TSprHorizontal::AnimSpiderVerde[8] = {205, 206, 207, 208, 209, 208, 207, 206};
const int TSprHorizontal::AnimSpiderRoja[8] = {222, 223, 224, 225, 226, 225, 224, 223};
const int TSprHorizontal::AnimSpiderAzul[8] = {239, 240, 241, 242, 243, 242, 241, 240};
const int TSprHorizontal::AnimAroAmarillo[6] = {210, 211, 212, 213, 214, 215};
const int TSprHorizontal::AnimAroRojo[6] = {227, 228, 229, 230, 231, 232};
const int TSprHorizontal::AnimAroMorado[6] = {244, 245, 246, 247, 248, 249};
const int TSprHorizontal::AnimBolaPinchoRoja[10] = {191, 192, 193, 194, 195, 194, 195, 194, 193, 192};
const int TSprHorizontal::AnimBolaPinchoAzul[10] = {196, 197, 198, 199, 200, 199, 200, 199, 198, 197};
const int TSprHorizontal::AnimTablaRoja[8] = {154, 155, 156, 157, 158, 159, 160, 161};
const int TSprHorizontal::AnimTablaMarron[8] = {137, 138, 139, 140, 141, 142, 143, 144};
const int TSprHorizontal::AnimTablaMorada[8] = {171, 172, 173, 174, 175, 176, 177, 178};
const int TSprHorizontal::AnimHormiguero[6] = {250, 251, 252, 253, 254, 255};

namespace {

using criatura::KindAnim;

const KindAnim kKinds[] = {
    {29, TSprHorizontal::AnimPelotaRoja, 4},      {30, TSprHorizontal::AnimPelotaAmarilla, 4},
    {40, TSprHorizontal::AnimPelotaVerde, 4},     {50, TSprHorizontal::AnimPelotaAzul, 4},
    {51, TSprHorizontal::AnimTornilloAzul, 8},    {52, TSprHorizontal::AnimTornilloAmarillo, 8},
    {53, TSprHorizontal::AnimPaloAzul, 8},        {54, TSprHorizontal::AnimPaloAmarillo, 8},
    {55, TSprHorizontal::AnimPaloVerde, 8},       {56, TSprHorizontal::AnimSpiderVerde, 8},
    {57, TSprHorizontal::AnimSpiderRoja, 8},      {58, TSprHorizontal::AnimSpiderAzul, 8},
    {59, TSprHorizontal::AnimAroAmarillo, 6},     {60, TSprHorizontal::AnimAroRojo, 6},
    {61, TSprHorizontal::AnimAroMorado, 6},       {62, TSprHorizontal::AnimBolaPinchoRoja, 10},
    {63, TSprHorizontal::AnimBolaPinchoAzul, 10}, {64, TSprHorizontal::AnimTablaRoja, 8},
    {65, TSprHorizontal::AnimTablaMarron, 8},     {66, TSprHorizontal::AnimTablaMorada, 8},
    {82, TSprHorizontal::AnimHormiguero, 6},
};

// The balls are see-through.
bool isTranslucent(int kind) { return kind == 29 || kind == 30 || kind == 40 || kind == 50; }

}  // namespace

TSprHorizontal::TSprHorizontal(TQVImageBank* bank, int kind, int column, int row, int left, int right,
                               int speed, int delay)
    : TQVSprite(bank),
      ii_minX(left * 10),
      ii_maxX(right * 10),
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

void TSprHorizontal::animate() {
    stepFrame();
    // Between the moves of a slow mover it stays, but is still held at its limit.
    int step = patrulla::moveDue(ii_moveTicks, ii_movePeriod) ? ii_step : 0;
    if (patrulla::advance(io_rect.ii_x, step, ii_minX, ii_maxX, ib_forward)) ib_forward = !ib_forward;
    TQVSprite::animate();
}

bool TSprHorizontal::draw(TQVBitmap& target) {
    if (isTranslucent(ii_kind)) criatura::makeTranslucent(*this);
    return TQVSprite::draw(target);
}
