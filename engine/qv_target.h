// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The machine the program is built for and its start-of-game flags. The build defines one
// ZEPHREL_TARGET_x to 1 and both start flags to 0 or 1; here every one of them gets a value, so code can test
// them in `if constexpr` like any other constant, and `#if` where a target lacks a header or a function.
#ifndef QV_TARGET_H
#define QV_TARGET_H

#ifndef ZEPHREL_TARGET_DESKTOP
#define ZEPHREL_TARGET_DESKTOP 0
#endif
#ifndef ZEPHREL_TARGET_WEB
#define ZEPHREL_TARGET_WEB 0
#endif
#ifndef ZEPHREL_TARGET_WIZ
#define ZEPHREL_TARGET_WIZ 0
#endif
#ifndef ZEPHREL_TARGET_GP2X
#define ZEPHREL_TARGET_GP2X 0
#endif
#ifndef ZEPHREL_START_HARMLESS
#define ZEPHREL_START_HARMLESS 0
#endif
#ifndef ZEPHREL_START_INFINITE_LIVES
#define ZEPHREL_START_INFINITE_LIVES 0
#endif

namespace qvtarget {

constexpr bool kDesktop = ZEPHREL_TARGET_DESKTOP != 0;
constexpr bool kWeb = ZEPHREL_TARGET_WEB != 0;
constexpr bool kWiz = ZEPHREL_TARGET_WIZ != 0;
constexpr bool kGP2X = ZEPHREL_TARGET_GP2X != 0;
// The handhelds, whose display and buttons share one pair of platform files (tqvplatform.h); the desktop and
// the browser are hosted on a computer, whose player gets the desktop's additions.
constexpr bool kConsole = kWiz || kGP2X;
constexpr bool kHosted = !kConsole;

// The fuzzers compile engine files on their own, with no target: they count as hosted.
static_assert(kDesktop + kWeb + kWiz + kGP2X <= 1, "the build chooses one target");

}  // namespace qvtarget

#endif
