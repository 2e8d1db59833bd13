// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The walk of the patrolling creatures back and forth between two limits on one axis. The creatures keep
// their own fields; these work on them.
#ifndef PATRULLA_H
#define PATRULLA_H

namespace patrulla {

// The speed of the screen table: beyond +-100 a slow mover, one pixel every |speed| - 100 ticks;
// otherwise |speed| pixels every tick (period 0). The sign is only the start direction.
void decodeSpeed(int speed, int& step, int& period);

// Counts a tick of the move period; true when the creature moves on this one (every tick for period 0).
bool moveDue(int& ticks, int period);

// Moves the coordinate by step towards max (forward) or min. A step may pass the limit by less than its
// length: the coordinate is put back onto it in the same tick. Returns whether it reached the limit
// there, so the creature must turn; how it turns is its own.
bool advance(int& coordinate, int step, int min, int max, bool forward);

}  // namespace patrulla

#endif
