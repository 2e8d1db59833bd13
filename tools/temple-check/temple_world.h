// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The temple as the checker plays it: the real game scene (its tables, reveals, doors and screen changes),
// the real hero driven by held keys, and the creatures of the current screen stepped tick by tick, all
// without a running application. One play frame is reproduced in the order the scene runs it.
#ifndef TEMPLE_WORLD_H
#define TEMPLE_WORLD_H

#include <cstdint>
#include <string>
#include <vector>

#include "TSprPelko.h"
#include "TSprTesoro.h"
#include "tesc_juego.h"
#include "tqvrectangle.h"

// Keys the hero reads, as bits.
enum HeroKeys : uint8_t { KEY_LEFT = 1, KEY_RIGHT = 2, KEY_LONG = 4, KEY_SHORT = 8 };
std::string keyNames(uint8_t keys);  // "LEFT+LONG_JUMP", "" for none

// The game scene with its screen operations within reach of the checker.
class TempleScene : public TESC_Juego {
  public:
    // Reads the map as the scene does for its menu; false when the file is missing or damaged.
    bool load(const char* path);
    // What a new game does: marks cleared, no treasures, the hero on screen 1 at column 5, row 13.
    void startGame(int hint);
    void prepare(int screen) { pf_PrepararPantalla(screen); }
    int changeScreen() { return pf_PasoPantalla(); }
    void placeOnStartCell() { pf_buscarPosicionInicialPelko(); }
    void drawTour(TQVBitmap& frame) { pf_DibujaRecorridoPorPantallas(frame); }
    TScrInfo& record(int screen) { return ia_ScrInfo[screen - 1]; }
};

// The hero with his treasure and door cells wired to the scene, and the record of what they did in a tick.
class SimHero : public TSprPelko {
  public:
    explicit SimHero(TempleScene* scene = nullptr) : io_scene(scene) {}
    bool hasFloor() { return pf_HaySuelo(); }
    bool insideGround() { return pf_DentroTierra(); }

    TempleScene* io_scene;
    // Set by the cells during a tick: a take or place call that changed the game, and the hero's x then.
    bool ib_evento = false;
    bool ib_eventoCoger = false;
    int ii_xEvento = 0;

  protected:
    void pf_AvisarCogerTesoro() override;
    void pf_AvisarPonerTesoro() override;
    bool pf_PreguntarPuertaAbierta() override;

  private:
    void pf_avisar(bool coger);
};

// What the treasure calls of one tick may change, kept to undo a tick that was only tried.
struct TreasureState {
    bool cogido, puesto;
    int tesoro1, tesoro2;
    TSprTesoro tesoro;
    void save(TempleScene& scene);
    void restore(TempleScene& scene) const;
};

// The compact state of the hero: everything his movement reads.
struct HeroState {
    int16_t x, y;
    uint8_t flags;  // facing left, walking left, walking right, jumping, deadly floor
    int8_t subida, salto;
    uint64_t key() const;
    static HeroState of(const TSprPelko& h);
    void applyTo(TSprPelko& h) const;
};

// The creatures of one screen visit, tick by tick from the moment the screen was prepared.
struct CreatureTimeline {
    std::vector<std::vector<TQVRectangle>> rects;  // rects[t]: the boxes after t animation steps
    std::vector<int> dropCount;                    // the drops' shared fall count after t steps
    void build(TempleScene& scene, int startDropCount, int ticks);
    // Steps the same creatures further.
    void extend(TempleScene& scene, int ticks);
};

// Sets the fall count every drop of the program shares, using two throw-away drops.
void setSharedDropCount(int value);

// Outcome of one play tick.
struct TickResult {
    bool died = false;
    bool event = false;      // a take or place call changed the game
    bool eventTake = false;  // ... and it was a take
    int eventX = 0;
    int nextScreen = 0;    // the screen the frame's screen change would prepare, 0 for none
    bool nowhere = false;  // the hero is past an edge that has no neighbour
};

// One play frame after the keys are read: the creatures step (their boxes come from `boxes`), the reveal
// effect steps, the hero moves with `keys`, the creatures are tested against him unless `harmless` or a
// teleport runs, and the screen change the frame would make is worked out (without making it).
TickResult playTick(TempleScene& scene, SimHero& hero, uint8_t keys, const std::vector<TQVRectangle>& boxes,
                    bool harmless);
// The contact test of the play frame for the boxes of one tick.
bool touchesCreature(TempleScene& scene, SimHero& hero, const std::vector<TQVRectangle>& boxes);
// The screen the scene's screen change would move to now, 0 for none; `nowhere` when the hero has left
// by a side or the bottom where there is no neighbour (above the top he falls back in).
int pendingScreen(TempleScene& scene, SimHero& hero, bool* nowhere);

#endif
