// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The review sheet: every temple screen as the attract tour shows it (creatures included), on one picture.
#ifndef REVIEW_SHEET_H
#define REVIEW_SHEET_H

#include <string>

// A zephrel-replay script that confirms the language, lets the menu start the tour and saves each screen of
// the tour halfway through its showing as SHOTS/NN.png (NN the screen number).
std::string tourScript(const std::string& shots);
// Lays SHOTS/01.png .. SHOTS/45.png (their play areas) out in numbered rows on one PNG; false with a message.
bool writeSheet(const std::string& shots, const std::string& out, std::string& error);

#endif
