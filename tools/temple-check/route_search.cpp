// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "route_search.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <unordered_set>

#include "mapas.h"
#include "pantallas.h"

namespace {

enum GoalKind { EXIT, TAKE, PLACE, HINT, EXPLORE };

// How many ways to a goal are turned down (the next goal unreachable from them) before giving up.
const int kMaxRefused = 200;

struct ChainStep {
    int screen;
    GoalKind kind;
    int target;  // EXIT: the next screen; HINT: the screen the trigger must send the hero to
};

// One order of the chain that works while carrying at most two treasures.
const ChainStep kChain[] = {
    {1, TAKE, 0},   {1, EXIT, 2},   {2, EXIT, 3},   {3, EXIT, 4},   {4, PLACE, 0},  {4, EXIT, 5},
    {5, EXIT, 6},   {6, TAKE, 0},   {6, EXIT, 4},   {4, EXIT, 7},   {7, EXIT, 8},   {8, TAKE, 0},
    {8, EXIT, 9},   {9, PLACE, 0},  {9, EXIT, 10},  {10, EXIT, 11}, {11, EXIT, 12}, {12, TAKE, 0},
    {12, PLACE, 0}, {12, EXIT, 13}, {13, EXIT, 14}, {14, EXIT, 15}, {15, EXIT, 16}, {16, TAKE, 0},
    {16, EXIT, 17}, {17, PLACE, 0}, {17, EXIT, 18}, {18, EXIT, 19}, {19, EXIT, 20}, {20, TAKE, 0},
    {20, EXIT, 21}, {21, PLACE, 0}, {21, EXIT, 23}, {23, EXIT, 24}, {24, EXIT, 25}, {25, TAKE, 0},
    {25, PLACE, 0}, {25, EXIT, 26}, {26, PLACE, 0}, {26, EXIT, 29}, {29, TAKE, 0},  {29, EXIT, 30},
    {30, EXIT, 31}, {31, EXIT, 32}, {32, EXIT, 33}, {33, EXIT, 34}, {34, EXIT, 35}, {35, EXIT, 36},
    {36, PLACE, 0}, {36, HINT, 37}, {36, EXIT, 37}, {37, TAKE, 0},  {37, PLACE, 0}, {37, EXIT, 38},
    {38, EXIT, 39}, {39, EXIT, 40}, {40, EXIT, 41}, {41, EXIT, 42}, {42, EXIT, 43}, {43, EXIT, 44},
    {44, TAKE, 0},  {44, EXIT, 43}, {43, PLACE, 0}, {43, EXIT, 45},
};

// Held keys tried from the floor; in the air the keys are not read, so only the first is tried there.
const uint8_t kMoves[] = {0,
                          KEY_RIGHT,
                          KEY_LEFT,
                          KEY_LONG,
                          KEY_SHORT,
                          KEY_RIGHT | KEY_LONG,
                          KEY_LEFT | KEY_LONG,
                          KEY_RIGHT | KEY_SHORT,
                          KEY_LEFT | KEY_SHORT};

std::string describe(const ChainStep& s) {
    switch (s.kind) {
        case EXIT:
            return "reach screen " + std::to_string(s.target);
        case TAKE:
            return "take the treasure";
        case PLACE:
            return "lay the treasure";
        default:
            return "touch the hint trigger in the hint's zone";
    }
}

// What one search looks for.
struct Goal {
    GoalKind kind;
    int target = 0;
    int zoneFirst = 0, zoneLast = 0;  // HINT with a zone: the columns c = (x + 10) / 10 allowed
};

// The state of the search for one goal on the current screen.
class SegmentSearch {
  public:
    SegmentSearch(TempleScene& scene, SimHero& hero, CreatureTimeline& timeline, long visitTick,
                  bool harmless, const RouteOptions& options)
        : io_scene(scene),
          io_hero(hero),
          io_tl(timeline),
          il_t0(visitTick),
          ib_harmless(harmless),
          io_options(options) {
        io_start = HeroState::of(hero);
        io_tes.push_back(scene.io_tesoro);
        // Without creatures only a running teleport makes time matter.
        ib_timed = !harmless || (scene.io_tesoro.ib_active && scene.io_tesoro.ii_destino != 0);
        pf_targets();
    }

    // Finds held keys frame by frame from the current state to the goal; false when there are none. A goal
    // met is taken only when `accept` (called in the game as the goal left it, with the frame count) agrees.
    bool run(const Goal& goal, std::vector<uint8_t>& path, long& tried,
             const std::function<bool(int)>& accept = nullptr);

  private:
    struct Node {
        HeroState s;
        int t;
        int parent;
        uint8_t keys;
    };
    void pf_targets();
    int pf_heuristic(const HeroState& s, const Goal& goal) const;
    bool pf_reached(const TickResult& r, const Goal& goal) const;

    TempleScene& io_scene;
    SimHero& io_hero;
    CreatureTimeline& io_tl;
    long il_t0;
    bool ib_harmless;
    const RouteOptions& io_options;
    HeroState io_start;
    bool ib_timed;
    std::vector<TSprTesoro> io_tes;  // the reveal effect tick by tick (it does not depend on the hero)
    std::vector<std::pair<int, int>> io_takeCells, io_placeCells;

  public:
    // The first place found from which the hero leaves by an edge that has no neighbour (edge -1: none).
    int ii_nowhereEdge = -1, ii_nowhereX = 0, ii_nowhereY = 0;
};

void SegmentSearch::pf_targets() {
    TQVScreenMap* s = io_scene.io_pantalla;
    if (!s) return;
    for (int c = 0; c < 32; c++)
        for (int r = 0; r < 16; r++) {
            if (s->getMask(c, r) == 3) io_takeCells.push_back({c, r});
            if (s->getMask(c, r) == 6) io_placeCells.push_back({c, r});
        }
}

int SegmentSearch::pf_heuristic(const HeroState& s, const Goal& goal) const {
    if (goal.kind == EXIT) {
        if (io_tes[0].ii_destino != 0) return 0;  // a teleport: only time helps
        const TScrInfo& r = io_scene.record(io_scene.pantallaActual());
        if (r.ii_izquierda == goal.target) return std::max(0, (int)s.x) / 2;
        if (r.ii_arriba == goal.target) return std::max(0, (int)s.y) / 3;
        const int borde = pantallas::de(io_scene.pantallaActual()).ii_bordeDerecho;
        if (r.ii_derecha == goal.target) return std::max(0, (borde > 0 ? borde + 1 : 301) - s.x) / 2;
        if (r.ii_abajo == goal.target) return std::max(0, 141 - s.y) / 3;
        return 0;
    }
    const auto& cells = goal.kind == PLACE ? io_placeCells : io_takeCells;
    int best = cells.empty() ? 0 : 1 << 20;
    for (auto c : cells) {
        const int cx = c.first * 10, cy = c.second * 10;
        const int dx = std::max(0, std::max(cx - (s.x + 22), s.x - 2 - (cx + 10)));
        const int dy = std::max(0, std::max(cy - (s.y + 22), s.y - 3 - (cy + 10)));
        best = std::min(best, std::max(dx / 2, dy / 3));
    }
    return best;
}

bool SegmentSearch::pf_reached(const TickResult& r, const Goal& goal) const {
    switch (goal.kind) {
        case EXIT:
            return !r.event && r.nextScreen == goal.target;
        case TAKE:
            return r.event && r.eventTake && r.nextScreen == 0;
        case PLACE:
            return r.event && !r.eventTake && r.nextScreen == 0;
        case EXPLORE:
            return false;
        case HINT: {
            if (!r.event || !r.eventTake) return false;
            if (goal.zoneFirst) {
                const int c = (r.eventX + 10) / 10;
                return c >= goal.zoneFirst && c <= goal.zoneLast;
            }
            return io_scene.io_tesoro.ii_destino == -goal.target;
        }
    }
    return false;
}

bool SegmentSearch::run(const Goal& goal, std::vector<uint8_t>& path, long& tried,
                        const std::function<bool(int)>& accept) {
    int refused = 0;
    const int maxT = io_options.segmentTicks;
    if ((long)io_tl.rects.size() < il_t0 + maxT + 2) {
        const int need = (int)(il_t0 + maxT + 2 - (long)io_tl.rects.size());
        io_tl.extend(io_scene, need);
    }
    std::vector<Node> nodes;
    std::unordered_set<uint64_t> seen;
    using Entry = std::pair<int, int>;  // (priority, node)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    auto keyOf = [&](const HeroState& s, int t) {
        uint64_t k = (uint64_t)((s.x + 128) & 0x3FF) | (uint64_t)((s.y + 128) & 0x3FF) << 10 |
                     (uint64_t)(s.flags & 0x1F) << 20 | (uint64_t)(s.subida & 0xF) << 25 |
                     (uint64_t)(s.salto & 0xF) << 29;
        return ib_timed ? k | (uint64_t)t << 34 : k;
    };
    nodes.push_back({io_start, 0, -1, 0});
    seen.insert(keyOf(io_start, 0));
    open.push({0, 0});
    tried = 0;
    while (!open.empty()) {
        const int idx = open.top().second;
        open.pop();
        const Node n = nodes[idx];
        if (n.t >= maxT) continue;
        while ((int)io_tes.size() <= n.t + 1) {
            TSprTesoro next = io_tes.back();
            if (next.ib_active) next.animate();
            io_tes.push_back(next);
        }
        const auto& boxes = io_tl.rects[il_t0 + n.t + 1];
        bool airborne = false;
        for (uint8_t keys : kMoves) {
            if (airborne) break;
            if (++tried > io_options.nodeLimit) return false;
            n.s.applyTo(io_hero);
            io_scene.io_tesoro = io_tes[n.t];
            TreasureState snap;
            snap.save(io_scene);
            const TickResult r = playTick(io_scene, io_hero, keys, boxes, ib_harmless);
            const HeroState s = HeroState::of(io_hero);
            bool done = !r.died && pf_reached(r, goal);
            if (done && accept) {
                // Only so many ways to the goal are weighed before the search gives up on it.
                done = refused < kMaxRefused && accept(n.t + 1);
                if (!done) refused++;
                s.applyTo(io_hero);
            }
            if (r.event) snap.restore(io_scene);
            // Keys are read only on the floor: in a jump or a fall the other moves would repeat this one.
            if (keys == 0 && (n.s.flags & 8 || (s.y == n.s.y + 3 && !(s.flags & 8)))) airborne = true;
            if (done) {
                path.clear();
                path.push_back(keys);
                for (int i = idx; nodes[i].parent >= 0; i = nodes[i].parent) path.push_back(nodes[i].keys);
                std::reverse(path.begin(), path.end());
                return true;
            }
            if (r.nowhere && ii_nowhereEdge < 0) {
                ii_nowhereEdge = io_hero.isEnterLeft()    ? 0
                                 : io_hero.isEnterUp()    ? 1
                                 : io_hero.isEnterRight() ? 2
                                                          : 3;
                ii_nowhereX = n.s.x;
                ii_nowhereY = n.s.y;
            }
            if (r.died || r.event || r.nextScreen || r.nowhere) continue;
            if (s.x < -60 || s.x > 380 || s.y < -100 || s.y > 200) continue;
            if (!seen.insert(keyOf(s, n.t + 1)).second) continue;
            nodes.push_back({s, n.t + 1, idx, keys});
            const int h = pf_heuristic(s, goal);
            open.push({(ib_timed ? n.t + 1 : 0) + 2 * h, (int)nodes.size() - 1});
        }
    }
    return false;
}

// The reveal row of a screen that opens a door, if any.
const TESC_Juego::TRevelado* doorOf(int screen) {
    for (const TESC_Juego::TRevelado& r : TESC_Juego::ia_revelados)
        if (r.pantalla == screen && r.quitar && r.destino == 0) return &r;
    return nullptr;
}

std::string where(const SimHero& h) {
    return "from x " + std::to_string(h.io_rect.ii_x) + ", y " + std::to_string(h.io_rect.ii_y);
}

}  // namespace

namespace {

const size_t kSteps = sizeof kChain / sizeof kChain[0];

// Whether a goal can be reached from the current state; the hero and the reveal effect are left as they were.
bool reachable(TempleScene& scene, SimHero& hero, CreatureTimeline& tl, long t0, const Goal& goal,
               bool harmless, const RouteOptions& options, std::vector<uint8_t>* path = nullptr,
               bool* gaveUp = nullptr, const std::function<bool(int)>& accept = nullptr) {
    const HeroState keep = HeroState::of(hero);
    const TSprTesoro effect = scene.io_tesoro;
    SegmentSearch search(scene, hero, tl, t0, harmless, options);
    std::vector<uint8_t> local;
    long tried = 0;
    const bool found = search.run(goal, path ? *path : local, tried, accept);
    keep.applyTo(hero);
    scene.io_tesoro = effect;
    if (gaveUp) *gaveUp = tried > options.nodeLimit;
    return found;
}

// The rules a step adds besides its own goal: the hint trigger answers from every zone, and a door holds the
// way shut until it opens.
void checkAround(TempleScene& scene, SimHero& hero, CreatureTimeline& tl, long t0, size_t i,
                 const RouteOptions& options, TempleReport& report) {
    const ChainStep& step = kChain[i];
    if (step.kind == HINT)
        for (int z = 1; z <= pantallas::PISTA_ZONAS; z++) {
            const int first = pantallas::PISTA_PRIMERA_COLUMNA + pantallas::PISTA_ANCHO_ZONA * (z - 1);
            const Goal zone{HINT, 0, first, first + pantallas::PISTA_ANCHO_ZONA - 1};
            if (!reachable(scene, hero, tl, t0, zone, true, options))
                report.fail(step.screen, zone.zoneFirst, 0,
                            "the hint trigger cannot be touched standing in zone " + std::to_string(z) +
                                " (hero columns " + std::to_string(zone.zoneFirst) + " to " +
                                std::to_string(zone.zoneLast) + ", c = (x + 10) / 10)");
        }
    const TESC_Juego::TRevelado* door = doorOf(step.screen);
    if (door && i + 1 < kSteps &&
        ((step.kind == TAKE && door->coger) || (step.kind == PLACE && !door->coger))) {
        const ChainStep& after = kChain[i + 1];
        if (reachable(scene, hero, tl, t0, Goal{after.kind, after.target}, true, options))
            report.fail(step.screen, "the door does not close the way: the hero can " + describe(after) +
                                         " before it opens");
    }
}

// The edge (0 left, 1 up, 2 right, 3 down) by which the current screen leads to `target` with the hero
// coming in along the opposite edge; -1 when he comes out on a start cell instead.
int edgeTowards(TempleScene& scene, int target) {
    const int n = scene.pantallaActual();
    const TScrInfo& r = scene.record(n);
    if (scene.io_tesoro.ii_destino != 0) return -1;
    const int next[4] = {r.ii_izquierda, r.ii_arriba, r.ii_derecha, r.ii_abajo};
    for (int d = 0; d < 4; d++)
        if (next[d] == target) {
            const bool passage = d == 2 && pantallas::de(n).ib_pasadizo;
            return passage ? -1 : d;
        }
    return -1;
}

// Finds the moves for one step and plays them for real (the treasure and door calls now change the game).
// The keys go to `keys`; false, with the failure reported, when there are none.
bool playStep(TempleScene& scene, SimHero& hero, CreatureTimeline& tl, long& t0, size_t i,
              const RouteOptions& options, TempleReport& report, const std::string& from,
              std::vector<uint8_t>& keys) {
    const ChainStep& step = kChain[i];
    std::vector<uint8_t> path;
    bool gaveUp = false;
    // A treasure or trigger touched in a way that leaves the next goal of the same screen out of reach is
    // no use (the hero could fall back out of the screen right after, say).
    std::function<bool(int)> accept;
    if (step.kind != EXIT && i + 1 < kSteps && kChain[i + 1].screen == step.screen) {
        const Goal next{kChain[i + 1].kind, kChain[i + 1].target};
        accept = [&, next](int ticks) { return reachable(scene, hero, tl, t0 + ticks, next, true, options); };
    }
    // Likewise an edge is crossed only where the hero can go on in the next screen.
    TempleScene* ahead = options.lookahead;
    SimHero aheadHero(ahead);
    CreatureTimeline aheadTl;
    const int edge = step.kind == EXIT ? edgeTowards(scene, step.target) : -1;
    if (ahead && edge >= 0 && i + 1 < kSteps && kChain[i + 1].screen == step.target &&
        step.target != TESC_Juego::NUM_PANTALLAS) {
        ahead->ii_estado = TESC_Juego::ESTADO_JUEGO;
        ahead->ii_pista = scene.ii_pista;
        ahead->ii_tesoro1 = scene.ii_tesoro1;
        ahead->ii_tesoro2 = scene.ii_tesoro2;
        ahead->prepare(step.target);
        static_cast<TSprPelko&>(aheadHero) = ahead->io_heroe;
        aheadTl.build(*ahead, 0, 0);
        const Goal next{kChain[i + 1].kind, kChain[i + 1].target};
        accept = [&, next, edge](int) {
            static_cast<TSprPelko&>(aheadHero) = hero;
            aheadHero.io_pantalla = ahead->io_pantalla;
            if (edge == 0) aheadHero.enterLeft();
            if (edge == 1) aheadHero.enterUp();
            if (edge == 2) aheadHero.enterRight();
            if (edge == 3) aheadHero.enterDown();
            return reachable(*ahead, aheadHero, aheadTl, 0, next, true, options);
        };
    }
    // Where the goal is out of reach even for a hero nothing can kill, the creatures need not be followed.
    const Goal goal{step.kind, step.target};
    if ((!options.harmless && !reachable(scene, hero, tl, t0, goal, true, options)) ||
        !reachable(scene, hero, tl, t0, goal, options.harmless, options, &path, &gaveUp, accept)) {
        report.fail(step.screen, "the hero cannot " + describe(step) + " " + from +
                                     (options.harmless ? "" : " without touching a creature") +
                                     (gaveUp ? " (search gave up)" : ""));
        return false;
    }
    for (size_t k = 0; k < path.size(); k++) {
        const TickResult r = playTick(scene, hero, path[k], tl.rects[t0 + 1], options.harmless);
        t0++;
        keys.push_back(path[k]);
        if (k + 1 < path.size() && (r.died || r.event || r.nextScreen)) {
            report.fail(step.screen, "internal: the found moves did not play back the same way");
            return false;
        }
    }
    return true;
}

// Lays the treasures and fires the triggers of the chain's steps before `end`, as the scene does when the
// hero touches their cells, so that a screen can be entered with the game as the chain leaves it.
void replayMarks(TempleScene& scene, size_t end) {
    scene.startGame(scene.ii_pista);
    for (size_t i = 0; i < end; i++) {
        const ChainStep& step = kChain[i];
        if (step.kind != TAKE && step.kind != PLACE) continue;
        scene.ii_numeroPantalla = step.screen;
        scene.io_tesoro.ii_destino = 0;
        if (step.kind == TAKE)
            scene.CogerTesoro();
        else
            scene.PonerTesoro();
    }
    scene.io_tesoro.ii_destino = 0;
    scene.io_tesoro.ib_active = false;
}

// The ways into screen n as the chain enters it from screen p: start cell, or every place along the edge
// where the hero fits on both sides. Each entry is the hero's state as he comes in.
std::vector<HeroState> entriesOf(TempleScene& scene, SimHero& hero, int p, int n) {
    std::vector<HeroState> out;
    const TScrInfo& from = scene.record(p);
    int edge = -1;  // as the scene tries them: left, up, right, down
    const int next[4] = {from.ii_izquierda, from.ii_arriba, from.ii_derecha, from.ii_abajo};
    for (int d = 0; d < 4 && edge < 0; d++)
        if (next[d] == n) edge = d;
    const bool passage = edge == 2 && pantallas::de(p).ib_pasadizo;
    if (edge < 0 || passage) {
        scene.placeOnStartCell();
        static_cast<TSprPelko&>(hero) = scene.io_heroe;
        out.push_back(HeroState::of(hero));
        return out;
    }
    TQVScreenMap* before = scene.io_mapa.getScreen(p);
    TQVScreenMap* now = scene.io_pantalla;
    auto freeAt = [](TQVScreenMap* s, int c, int r) {
        if (!s || r < 0 || r > 15 || c < 0 || c > 31) return true;
        const int v = s->getMask(c, r);
        return v == 0 || v == 2 || v == 5 || v == 4;
    };
    auto boxFree = [&](TQVScreenMap* s, int c, int r) {
        return freeAt(s, c, r) && freeAt(s, c + 1, r) && freeAt(s, c, r + 1) && freeAt(s, c + 1, r + 1);
    };
    HeroState base = HeroState::of(hero);
    base.flags = 0;
    base.subida = base.salto = 0;
    if (edge == 0 || edge == 2) {
        // Walking across a side edge, at every height where he fits on both screens.
        for (int r = 0; r <= 14; r++) {
            const int cNow = edge == 0 ? 30 : 0, cBefore = edge == 0 ? 0 : 30;
            if (!boxFree(now, cNow, r) || !boxFree(before, cBefore, r)) continue;
            HeroState s = base;
            s.x = (int16_t)(edge == 0 ? 300 : 0);
            s.y = (int16_t)(r * 10);
            s.flags = edge == 0 ? (1 | 2) : 4;
            out.push_back(s);
        }
    } else {
        // Up: rising in a long jump through the opening; down: falling through the hole.
        for (int c = 0; c <= 30; c++) {
            const int rNow = edge == 1 ? 14 : 0, rBefore = edge == 1 ? 0 : 14;
            if (!boxFree(before, c, rBefore)) continue;
            if (edge == 1 && !boxFree(now, c, rNow)) continue;
            for (uint8_t dir : {0, 1 | 2, 4}) {
                HeroState s = base;
                s.x = (int16_t)(c * 10);
                s.y = (int16_t)(edge == 1 ? 140 : 0);
                s.flags = dir;
                if (edge == 1) {
                    s.flags |= 8;
                    s.subida = 9;
                    s.salto = 11;
                }
                out.push_back(s);
            }
        }
    }
    delete before;
    return out;
}

}  // namespace

int checkDetours(TempleScene& scene, const RouteOptions& routeOptions, TempleReport& report) {
    // The screens and links off the chain: each is reached from some way into the screen before it, with the
    // game as the chain leaves it when it first passes there.
    static const struct {
        int cameFrom, screen, chainScreen;
        GoalKind kind;
        int target;
    } kDetours[] = {
        {20, 21, 21, EXIT, 22}, {21, 22, 21, TAKE, 0},  {25, 26, 26, EXIT, 27},
        {26, 27, 26, EXIT, 28}, {27, 28, 26, EXIT, 25}, {31, 32, 32, EXIT, 42},
        {32, 42, 32, EXIT, 31}, {32, 33, 33, EXIT, 43}, {33, 43, 33, EXIT, 33},
    };
    RouteOptions options = routeOptions;
    options.harmless = true;
    int checked = 0;
    for (const auto& d : kDetours) {
        if (!options.screens.count(d.screen)) continue;
        size_t first = 0;
        while (first < kSteps && kChain[first].screen != d.chainScreen) first++;
        replayMarks(scene, first);
        scene.prepare(d.screen);
        SimHero hero(&scene);
        static_cast<TSprPelko&>(hero) = scene.io_heroe;
        hero.io_pantalla = scene.io_pantalla;
        const TreasureState atEntry = [&] {
            TreasureState t;
            t.save(scene);
            return t;
        }();
        bool found = false;
        for (const HeroState& way : entriesOf(scene, hero, d.cameFrom, d.screen)) {
            scene.prepare(d.screen);
            atEntry.restore(scene);
            way.applyTo(hero);
            hero.io_pantalla = scene.io_pantalla;
            CreatureTimeline tl;
            tl.build(scene, 0, 0);
            if ((found = reachable(scene, hero, tl, 0, Goal{d.kind, d.target}, true, options))) break;
        }
        checked++;
        if (!found)
            report.fail(d.screen, std::string("coming in from screen ") + std::to_string(d.cameFrom) +
                                      ", the hero can never " +
                                      (d.kind == EXIT ? "reach screen " + std::to_string(d.target)
                                                      : std::string("touch the trigger")) +
                                      " (off the chain, but part of the temple)");
        for (TScrInfo& info : TESC_Juego::ia_ScrInfo) info.ib_cogido = info.ib_puesto = false;
    }
    return checked;
}

Route findRoute(TempleScene& scene, const RouteOptions& options, TempleReport& report) {
    Route route;
    route.stepsTotal = (int)kSteps;
    SimHero hero(&scene);
    scene.startGame(options.hint);
    static_cast<TSprPelko&>(hero) = scene.io_heroe;
    CreatureTimeline tl;
    tl.build(scene, 0, 0);

    // The frame that starts the game already tests the creatures at their first places; the first frame
    // of play sees no key yet (the key that chose PLAY was just let go).
    if (!options.harmless && touchesCreature(scene, hero, tl.rects[0])) {
        report.fail(1, 5, 13, "a creature touches the hero where the game starts");
        return route;
    }
    tl.extend(scene, 1);
    const TickResult first = playTick(scene, hero, 0, tl.rects[1], options.harmless);
    route.keys.push_back(0);
    long t0 = 1;
    if (first.died || first.event || first.nextScreen) {
        report.fail(1, 5, 13, "the first frame of a game already ends badly where the game starts");
        return route;
    }

    for (size_t i = 0; i < kSteps; i++) {
        const ChainStep& step = kChain[i];
        if (scene.pantallaActual() != step.screen) {
            report.fail(step.screen,
                        "the route arrived on screen " + std::to_string(scene.pantallaActual()) + " instead");
            return route;
        }
        checkAround(scene, hero, tl, t0, i, options, report);
        if (!playStep(scene, hero, tl, t0, i, options, report, where(hero), route.keys)) {
            // Where only the creatures stand in the way, the rest of the chain is still worth checking: this
            // step is taken as a hero nothing can kill would take it, and the route is no longer safe.
            RouteOptions harmless = options;
            harmless.harmless = true;
            TempleReport quiet(false);
            if (options.harmless ||
                !playStep(scene, hero, tl, t0, i, harmless, quiet, where(hero), route.keys))
                return route;
            route.safe = false;
        }
        route.stepsDone = (int)i + 1;
        if (step.kind != EXIT) continue;
        // The screen change of the frame, made by the scene itself.
        static_cast<TSprPelko&>(scene.io_heroe) = hero;
        scene.changeScreen();
        static_cast<TSprPelko&>(hero) = scene.io_heroe;
        route.arrivals.push_back({(long)route.keys.size(), scene.pantallaActual()});
        if (scene.pantallaActual() != step.target) {
            report.fail(step.screen, "internal: the screen change led to screen " +
                                         std::to_string(scene.pantallaActual()));
            return route;
        }
        const int count = tl.dropCount[t0];
        tl.build(scene, count, 0);
        t0 = 0;
        if (scene.pantallaActual() == TESC_Juego::NUM_PANTALLAS) break;
    }
    route.complete = route.safe && scene.pantallaActual() == TESC_Juego::NUM_PANTALLAS &&
                     scene.ii_estado == TESC_Juego::ESTADO_FINAL;
    return route;
}

int checkEntries(TempleScene& scene, const RouteOptions& routeOptions, TempleReport& report) {
    // The ways in are a matter of the screen's shape: the creatures are left to the route.
    RouteOptions options = routeOptions;
    options.harmless = true;
    int entries = 0;
    for (size_t i = 0; i < kSteps;) {
        // One visit: the steps on one screen in a row, entered by the exit step before them.
        size_t end = i;
        while (end < kSteps && kChain[end].screen == kChain[i].screen) end++;
        const int n = kChain[i].screen, p = i > 0 ? kChain[i - 1].screen : 0;
        if (!options.screens.count(n) || n == TESC_Juego::NUM_PANTALLAS) {
            i = end;
            continue;
        }
        replayMarks(scene, i);
        scene.prepare(n);
        SimHero hero(&scene);
        static_cast<TSprPelko&>(hero) = scene.io_heroe;
        hero.io_pantalla = scene.io_pantalla;
        std::vector<HeroState> ways;
        if (p == 0)
            ways.push_back(HeroState::of(hero));  // the start of a game
        else
            ways = entriesOf(scene, hero, p, n);
        if (ways.empty()) report.fail(n, "the hero has no way in from screen " + std::to_string(p));
        // The world each entry starts from: marks, carried treasures, the screen with its reveal.
        TreasureState atEntry;
        atEntry.save(scene);
        bool firstWay = true, firstNowhere = true;
        for (const HeroState& way : ways) {
            entries++;
            scene.prepare(n);
            atEntry.restore(scene);
            way.applyTo(hero);
            hero.io_pantalla = scene.io_pantalla;
            CreatureTimeline tl;
            tl.build(scene, 0, 0);
            long t0 = 0;
            const std::string from = p == 0 ? std::string("where the game starts")
                                            : "coming in from screen " + std::to_string(p) + " at x " +
                                                  std::to_string(way.x) + ", y " + std::to_string(way.y);
            // A way in from which the hero can only go back where he came from traps nobody.
            const ChainStep& goal = kChain[i];
            if (p != 0 &&
                !reachable(scene, hero, tl, 0, Goal{goal.kind, goal.target}, options.harmless, options) &&
                reachable(scene, hero, tl, 0, Goal{EXIT, p}, options.harmless, options))
                continue;
            std::vector<uint8_t> keys;
            const int failuresBefore = report.failures();
            for (size_t k = i; k < end; k++) {
                if (firstWay) checkAround(scene, hero, tl, t0, k, options, report);
                if (!playStep(scene, hero, tl, t0, k, options, report, from, keys)) break;
            }
            firstWay = false;
            // Everywhere the hero can go from here (the screen as the visit leaves it), no edge without a
            // neighbour lets him out.
            if (firstNowhere) {
                SegmentSearch all(scene, hero, tl, t0, true, options);
                std::vector<uint8_t> unused;
                long tried = 0;
                all.run(Goal{EXPLORE}, unused, tried);
                if (all.ii_nowhereEdge >= 0) {
                    static const char* const kEdges[4] = {"left", "top", "right", "bottom"};
                    report.fail(n, all.ii_nowhereX / 10, all.ii_nowhereY / 10,
                                std::string("the hero can leave by the ") + kEdges[all.ii_nowhereEdge] +
                                    " edge from here, and it has no neighbour screen");
                    firstNowhere = false;
                }
            }
            // Another entry that fails the same way would only repeat the message.
            if (report.failures() > failuresBefore) break;
        }
        // Back to a clean game for the next visit.
        for (TScrInfo& info : TESC_Juego::ia_ScrInfo) info.ib_cogido = info.ib_puesto = false;
        i = end;
    }
    return entries;
}

const char* const kRoutePrologue =
    "# The language screen: confirm the language shown.\n"
    "wait 3\n"
    "press ENTER\n"
    "wait 2\n"
    "expect scene game\n"
    "expect state 0\n"
    "# The menu: down to PLAY and start.\n"
    "press DOWN\n"
    "press DOWN\n"
    "press ENTER\n"
    "expect state 7\n"
    "expect screen 1\n";

std::string routeScript(const Route& route, unsigned seed) {
    std::string out =
        "# The whole game, found by zephrel-temple-check. Play it with:\n"
        "#   zephrel-replay --seed " +
        std::to_string(seed) +
        " [--start harmless|normal] THIS_FILE\n"
        "# (the seed decides the hint picture the route was found for).\n";
    out += kRoutePrologue;
    // A key held in one frame is seen by the game in the next, so the command for play frame f carries the
    // keys of frame f + 1; the first play frame sees none.
    const long n = (long)route.keys.size();
    auto command = [&](long f) -> uint8_t { return f < n ? route.keys[f] : 0; };
    size_t arrival = 0;
    for (long f = 1; f <= n;) {
        // A run of the same keys, ending at the next screen change so that a check can follow it.
        const long stop = arrival < route.arrivals.size() ? route.arrivals[arrival].first : n;
        long end = f;
        while (end < stop && command(end + 1) == command(f)) end++;
        const std::string names = keyNames(command(f));
        const std::string frames = std::to_string(end - f + 1);
        out += names.empty() ? "wait " + frames + "\n" : "hold " + names + " " + frames + "\n";
        if (arrival < route.arrivals.size() && end == route.arrivals[arrival].first) {
            const int screen = route.arrivals[arrival].second;
            out += "expect screen " + std::to_string(screen) + "\n";
            // No life may be lost on the way (the ending page shows no lives).
            if (screen != TESC_Juego::NUM_PANTALLAS) out += "expect lives 10\n";
            arrival++;
        }
        f = end + 1;
    }
    if (route.complete) out += "wait 10\nexpect state 800\n";
    return out;
}
