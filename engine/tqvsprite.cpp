// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvsprite.h"

#include "tqvbitmap.h"
#include "tqvimagebank.h"

QV_DEFINE_CLASS(TQVSprite);

TQVSprite::TQVSprite(TQVImageBank* bank)
    : ib_active(true),
      ii_frame(0),
      ii_frameDelay(0),
      ii_frameTicks(0),
      ia_anim(nullptr),
      ii_animLength(0),
      ii_state(0),
      ii_image(0),
      ib_flipX(false),
      ib_flipY(false),
      io_bank(bank),
      io_rect() {}

void TQVSprite::setAnimSequence(const int* sequence, int length) {
    ii_frame = 0;
    ii_animLength = length;
    ia_anim = sequence;
    // A mirrored sprite reads its sequence from the end, so its first picture is the last entry.
    if (sequence != nullptr && length > 0) ii_image = ib_flipX ? sequence[length - 1] : sequence[0];
}

void TQVSprite::stepFrame() {
    if (ii_frameTicks < ii_frameDelay) {
        ii_frameTicks++;
        return;
    }
    ii_frame = ii_frame >= ii_animLength - 1 ? 0 : ii_frame + 1;
    ii_frameTicks = 0;
}

void TQVSprite::animate() {
    if (ia_anim == nullptr) return;
    int index = ib_flipX ? ii_animLength - 1 - ii_frame : ii_frame;
    // A frame left over from a longer sequence must not read past this one.
    if (index < 0 || index >= ii_animLength) return;
    ii_image = ia_anim[index];
}

bool TQVSprite::isCollisioningWith(TQVSprite& other) { return io_rect.intersects(other.io_rect); }

void TQVSprite::putAt(int x, int y) { io_rect.setLocation(x, y); }

bool TQVSprite::draw(TQVBitmap& target) {
    if (io_bank == nullptr) return true;
    TQVBitmap* image = io_bank->getBitmap(ii_image);
    // A missing picture draws nothing instead of handing SDL a null surface.
    if (image != nullptr) target.drawSprite(image, io_rect.ii_x, io_rect.ii_y, ib_flipX, ib_flipY);
    return true;
}
