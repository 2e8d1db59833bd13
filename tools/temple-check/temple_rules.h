// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The rules every temple screen must keep, checked on the compiled map screen by screen.
#ifndef TEMPLE_RULES_H
#define TEMPLE_RULES_H

#include <set>
#include <string>

#include "temple_world.h"

// Collects the findings; a finding names its screen and, where it has one, its cell.
class TempleReport {
  public:
    explicit TempleReport(bool print = true) : ib_print(print) {}
    void fail(int screen, const std::string& message);
    void fail(int screen, int column, int row, const std::string& message);
    void note(int screen, const std::string& message);
    int failures() const { return ii_failures; }

  private:
    bool ib_print;
    int ii_failures = 0;
};

// The structural rules: exits, start cells, treasure cells, door pictures and cells, the hint picture and
// where the creatures move. Screens outside `screens` are not looked at.
void checkScreens(TempleScene& scene, const std::set<int>& screens, TempleReport& report);

#endif
