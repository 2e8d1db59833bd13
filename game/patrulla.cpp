// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "patrulla.h"

#include <cstdlib>

namespace patrulla {

// Examples: speed 103 gives step 1 and period 3; speed -4 gives step 4 and period 0. A magnitude
// of exactly 100 stays in the second branch, as step 100.
void decodeSpeed(int speed, int& step, int& period) {
    int size = std::abs(speed);
    if (size > 100) {
        step = 1;
        period = size - 100;
    } else {
        step = size;
        period = 0;
    }
}

// The counter is raised before the test, so a period of 0 or 1 fires on every call; period 3 fires
// on every third call, then restarts from 0.
bool moveDue(int& ticks, int period) {
    if (++ticks < period) return false;
    ticks = 0;
    return true;
}

bool advance(int& coordinate, int step, int min, int max, bool forward) {
    coordinate += forward ? step : -step;
    // The limit is tested only in the direction of travel, so a coordinate sitting past the other
    // limit is left where the step puts it.
    if (forward && coordinate > max) {
        coordinate = max;
        return true;
    }
    if (!forward && coordinate < min) {
        coordinate = min;
        return true;
    }
    return false;
}

}  // namespace patrulla
