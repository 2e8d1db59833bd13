// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A random player for long runs: seeded key holds chosen by what the game shows (language screen, menu, text
// screens, tour, play, the cheat and free movement), one unpaced frame at a time, with resident memory
// sampled as it goes.
#ifndef SOAK_PLAYER_H
#define SOAK_PLAYER_H

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

class TESC_Juego;

struct SoakOptions {
    unsigned seed = 1;
    long frames = 2000000;
    // Frames before the memory baseline is taken: maps, pictures, sounds and allocator pools settle first.
    long warmup = 200000;
    // Frames between two memory samples.
    long sampleEvery = 10000;
    // Growth of resident memory after warm-up, in KiB, above which the run fails.
    long maxGrowthKb = 1024;
    bool quiet = false;
};

class SoakPlayer {
  public:
    explicit SoakPlayer(const SoakOptions& options);
    // Plays until the frames are used up; 0 when memory stayed flat and the game never ended but by the
    // player's quitting, 1 otherwise. Needs a started game (see ReplayDriver::start).
    int run();

  private:
    // One action of the player for the state the game is in: keys held for some frames, or none.
    void pf_act();
    void pf_actLanguage();
    void pf_actMenu(TESC_Juego& juego);
    void pf_actPlay(TESC_Juego& juego);
    void pf_pickEntry(TESC_Juego& juego, int entry);

    void pf_hold(const std::vector<int>& slots, int frames);
    void pf_press(const std::vector<int>& slots) {
        pf_hold(slots, 1);
        pf_wait(1);
    }
    void pf_wait(int frames) { pf_hold({}, frames); }
    void pf_rawKey(int key);
    void pf_frame();
    std::vector<int> pf_randomKeys(const std::vector<int>& from);
    int pf_between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(io_random); }
    bool pf_chance(double p) { return std::bernoulli_distribution(p)(io_random); }

    static long pf_residentKb();
    std::string pf_stateName() const;

    SoakOptions io_options;
    std::mt19937 io_random;
    long il_frame = 0;
    bool ib_ended = false;
    // What the run went through, reported at the end.
    std::map<std::string, long> io_framesIn;
    std::set<int> io_screens;
    long il_games = 0, il_cheats = 0, il_tours = 0, il_freeFrames = 0, il_screenKeys = 0, il_restarts = 0,
         il_quits = 0;
    int ii_lastState = -1;
    // Resident memory samples after warm-up: (frame, KiB).
    std::vector<std::pair<long, long>> io_samples;
};

#endif
