// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The review sheet: every temple screen as the attract tour shows it (creatures included), on one picture.
#ifndef REVIEW_SHEET_H
#define REVIEW_SHEET_H

#include <string>
#include <vector>

// A zephrel-replay script that confirms the language, lets the menu start the tour and saves each screen of
// the tour halfway through its showing as SHOTS/NN.png (NN the screen number).
std::string tourScript(const std::string& shots);
// Lays SHOTS/01.png .. SHOTS/45.png (their play areas) out in numbered rows on one PNG; false with a message.
bool writeSheet(const std::string& shots, const std::string& out, std::string& error);
// Lays pictures out on one PNG, `columns` to a row, each in a cell the size of the largest and numbered from
// 1 (a before and an after sheet side by side with two columns); false with a message.
bool writeMontage(const std::vector<std::string>& pictures, int columns, const std::string& out,
                  std::string& error);

#endif
