// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Thin wrapper over the process-wide libc generator.
#ifndef TQVRANDOM_H
#define TQVRANDOM_H

#include "qv_core.h"

class TQVRandom : public TQVObject {
    QV_DECLARE_CLASS
    // Seed 0 seeds from the processor time used so far.
    static void init(unsigned long seed);
    static int nextInt();
    // A value from 0 to n - 1; 0 when n is 0 or 1.
    static int nextInt(unsigned long n);
};

#endif
