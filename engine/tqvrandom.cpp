// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvrandom.h"

#include <cstdlib>
#include <ctime>

QV_DEFINE_CLASS(TQVRandom);

void TQVRandom::init(unsigned long seed) { std::srand(seed != 0 ? (unsigned)seed : (unsigned)std::clock()); }

int TQVRandom::nextInt() { return std::rand(); }

int TQVRandom::nextInt(unsigned long n) {
    if (n <= 1) return 0;
    return (int)((unsigned long)std::rand() % n);
}
