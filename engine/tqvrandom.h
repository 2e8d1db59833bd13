// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The process-wide random numbers: the GNU C library's rand() sequence on every target.
#ifndef TQVRANDOM_H
#define TQVRANDOM_H

#include "qv_core.h"

class TQVRandom : public TQVObject {
    QV_DECLARE_CLASS
    // Seed 0 seeds from the processor time used so far.
    static void init(unsigned long seed);
    // Exactly this seed (0 counts as 1, as for srand).
    static void setSeed(unsigned seed);
    // The seed last given (a demo writes it down).
    static unsigned getSeed();
    static int nextInt();
    // A value from 0 to n - 1; 0 when n is 0 or 1.
    static int nextInt(unsigned long n);
};

#endif
