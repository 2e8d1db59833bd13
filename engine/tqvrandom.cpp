// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvrandom.h"

#include <cstdint>
#include <ctime>

QV_DEFINE_CLASS(TQVRandom);

namespace {

// The generator of the GNU C library's rand(), written out so that every target draws the same numbers
// from the same seed (the browser's C library has another): an additive feedback generator over 31 words,
// filled from the seed by the minimal standard generator, its first 310 outputs thrown away.
struct Additive {
    int32_t state[31];
    int front = 3, rear = 0;

    void seed(unsigned int s) {
        if (s == 0) s = 1;
        state[0] = (int32_t)s;
        for (int i = 1; i < 31; ++i) {
            const int32_t hi = state[i - 1] / 127773, lo = state[i - 1] % 127773;
            int32_t word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            state[i] = word;
        }
        front = 3;
        rear = 0;
        for (int i = 0; i < 310; ++i) next();
    }

    int next() {
        state[front] = (int32_t)((uint32_t)state[front] + (uint32_t)state[rear]);
        const int result = (int)(((uint32_t)state[front] >> 1) & 0x7fffffff);
        if (++front >= 31) {
            front = 0;
            ++rear;
        } else if (++rear >= 31) {
            rear = 0;
        }
        return result;
    }

    Additive() { seed(1); }
};

Additive& generator() {
    static Additive g;
    return g;
}

unsigned gu_seed = 1;

}  // namespace

void TQVRandom::init(unsigned long seed) { setSeed(seed != 0 ? (unsigned)seed : (unsigned)std::clock()); }

void TQVRandom::setSeed(unsigned seed) {
    gu_seed = seed;
    generator().seed(seed);
}

unsigned TQVRandom::getSeed() { return gu_seed; }

int TQVRandom::nextInt() { return generator().next(); }

int TQVRandom::nextInt(unsigned long n) {
    if (n <= 1) return 0;
    return (int)((unsigned long)nextInt() % n);
}
