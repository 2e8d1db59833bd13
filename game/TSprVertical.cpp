#include "TSprVertical.h"

#include <cstdlib>

#include "tqvbitmap.h"
#include "tqvimagebank.h"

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

struct KindAnim {
    int kind;
    const int* anim;
    int length;
};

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
    int size = std::abs(speed);
    if (size > 100) {
        ii_movePeriod = size - 100;
        ii_step = 1;
    } else {
        ii_step = size;
    }
    for (const KindAnim& k : kKinds)
        if (k.kind == kind) setAnimSequence(k.anim, k.length);
    ii_frame = 0;
    ii_state = 0;
}

void TSprVertical::animate() {
    stepFrame();
    if (++ii_moveTicks >= ii_movePeriod) {
        io_rect.ii_y += ib_forward ? ii_step : -ii_step;
        ii_moveTicks = 0;
    }
    // A step may pass the limit by less than its length: back onto it in the same tick.
    if (ib_forward && io_rect.ii_y > ii_maxY) {
        io_rect.ii_y = ii_maxY;
        ib_forward = false;
    } else if (!ib_forward && io_rect.ii_y < ii_minY) {
        io_rect.ii_y = ii_minY;
        ib_forward = true;
    }
    TQVSprite::animate();
}

bool TSprVertical::draw(TQVBitmap& target) {
    if (isTranslucent(ii_kind) && io_bank != nullptr) {
        // Set on the bank's picture, so it stays see-through for every sprite drawing it.
        TQVBitmap* image = io_bank->getBitmap(ii_image);
        if (image != nullptr) image->setAlpha(150);
    }
    return TQVSprite::draw(target);
}
