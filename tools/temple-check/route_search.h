// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The route through the temple: the chain of treasures as a list of goals, a search per goal over the hero's
// real movement (held keys as moves, the screen's creatures stepped in lockstep), and the replay script.
#ifndef ROUTE_SEARCH_H
#define ROUTE_SEARCH_H

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "temple_rules.h"
#include "temple_world.h"

struct RouteOptions {
    bool harmless = false;     // ignore the creatures (a hero who cannot be killed)
    int hint = 1;              // the hint picture drawn for this game, 1 to 5
    int segmentTicks = 2400;   // how long one goal may take
    long nodeLimit = 3000000;  // hero states tried for one goal before giving up
    std::set<int> screens;     // the screens whose ways in are checked
    // A second scene on the same map: a screen edge is crossed only where the next screen's goal can be
    // reached from the place the hero comes in (none: any crossing will do).
    TempleScene* lookahead = nullptr;
};

struct Route {
    std::vector<uint8_t> keys;                   // keys the game sees in each play frame, from the first
    std::vector<std::pair<long, int>> arrivals;  // (play frame, screen) for every screen change
    bool complete = false;                       // it reaches the ending, never touching a creature
    bool safe = true;  // false once a step had to be taken through a creature (to check the steps after it)
    int stepsDone = 0, stepsTotal = 0;
};

// Searches the whole chain from the start of a game; failures go to the report as they are met.
Route findRoute(TempleScene& scene, const RouteOptions& options, TempleReport& report);

// For every visit the chain makes to one of options.screens: from every way into the screen (its start
// cell, or each place along the edge the chain comes in by where the hero fits), the visit's goals can be
// reached one after the other. Returns the number of entries tried.
int checkEntries(TempleScene& scene, const RouteOptions& options, TempleReport& report);
// The screens off the chain (22, 27, 28) and the links 32-42 and 33-43 can be reached. Returns how many
// detours were looked at.
int checkDetours(TempleScene& scene, const RouteOptions& options, TempleReport& report);

// The commands from the start of the program to the first frame of play: confirm the language, choose PLAY.
extern const char* const kRoutePrologue;
// The whole script: the prologue, the moves frame by frame with a check at every screen change, the ending.
std::string routeScript(const Route& route, unsigned seed);

#endif
