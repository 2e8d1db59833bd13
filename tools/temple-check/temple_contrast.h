// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// How the temple reads at a glance: every deadly cell and every creature must stand out from the pixels
// around it on its own screen, and a creature's drawing must fill the box the game kills with.
#ifndef TEMPLE_CONTRAST_H
#define TEMPLE_CONTRAST_H

#include <set>

#include "temple_rules.h"
#include "temple_world.h"

// The least luminance difference (0-255) that makes an edge point stand out, and the share of a hazard's edge
// points that must.
const int kContrastLuminance = 40;
const double kContrastShare = 0.75;
// The most rows or columns of its collision box (16 x 16, 2 pixels in from the frame) a creature's drawing
// may leave empty on any side: less than half, so a touch that kills is a touch the player sees.
const int kFillGap = 7;

// Checks the screens as they are first shown (every frame of their animations for the deadly cells, every
// place a creature reaches in 1500 frames). With `verbose` each hazard's share is printed as a note.
void checkContrast(TempleScene& scene, const std::set<int>& screens, TempleReport& report, bool verbose);

#endif
