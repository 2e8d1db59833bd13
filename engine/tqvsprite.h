// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The base of everything that moves: one image of a bank, an animation sequence, a position and a box.
#ifndef TQVSPRITE_H
#define TQVSPRITE_H

#include "qv_core.h"
#include "tqvrectangle.h"

class TQVBitmap;
class TQVImageBank;

class TQVSprite : public TQVObject {
    QV_DECLARE_CLASS

  public:
    // The bank is borrowed and may be null for sprites that draw otherwise.
    explicit TQVSprite(TQVImageBank* bank);
    ~TQVSprite() override = default;

    // Picks ii_image from the sequence (read from its end while mirrored); does not advance ii_frame.
    virtual void animate();
    // Box test; boxes that only touch do not collide.
    virtual bool isCollisioningWith(TQVSprite& other);
    // Moves the box; its size stays.
    virtual void putAt(int x, int y);
    // Returns whether the sprite is still shown.
    virtual bool draw(TQVBitmap& target);

    // The sequence is a static table, never owned. Shows its first entry at once (the last while mirrored).
    void setAnimSequence(const int* sequence, int length);
    // The common frame step: holds each position for ii_frameDelay + 1 ticks and loops the sequence.
    // Subclasses call it at the start of their animate, before moving.
    void stepFrame();

    bool ib_active;
    int ii_frame;
    int ii_frameDelay;
    int ii_frameTicks;
    const int* ia_anim;
    int ii_animLength;
    int ii_state;
    int ii_image;
    bool ib_flipX;
    bool ib_flipY;
    TQVImageBank* io_bank;
    TQVRectangle io_rect;
};

#endif
