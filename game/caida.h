// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the falling traps share: the drop and the rock land with a sound, then show their splash or
// breaking pictures and start again from the top.
#ifndef CAIDA_H
#define CAIDA_H

#include "zephrel.h"

class TQVSprite;

namespace caida {

// Plays one of the application's landing sounds at the current volume, when there is sound.
void playLanding(TZephrelGame* game, TQVSound TZephrelGame::*sound);

// One tick after landing, counted on ii_state: a new picture every `period` ticks. When ii_frame reaches
// `end` the trap starts again: state 0, first picture, at `top`.
void stepAfterLanding(TQVSprite& sprite, int period, int end, int top);

}  // namespace caida

#endif
