#include "route_search.h"

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <unordered_set>

#include "mapas.h"

namespace {

enum GoalKind { EXIT, TAKE, PLACE, HINT };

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

    // Finds held keys frame by frame from the current state to the goal; false when there are none.
    bool run(const Goal& goal, std::vector<uint8_t>& path, long& tried);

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
        if (r.ii_derecha == goal.target)
            return std::max(0, (io_scene.pantallaActual() == 6 ? 258 : 301) - s.x) / 2;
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

bool SegmentSearch::run(const Goal& goal, std::vector<uint8_t>& path, long& tried) {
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
            const bool done = !r.died && pf_reached(r, goal);
            if (r.event) snap.restore(io_scene);
            const HeroState s = HeroState::of(io_hero);
            // Keys are read only on the floor: in a jump or a fall the other moves would repeat this one.
            if (keys == 0 && (n.s.flags & 8 || (s.y == n.s.y + 3 && !(s.flags & 8)))) airborne = true;
            if (done) {
                path.clear();
                path.push_back(keys);
                for (int i = idx; nodes[i].parent >= 0; i = nodes[i].parent) path.push_back(nodes[i].keys);
                std::reverse(path.begin(), path.end());
                return true;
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

Route findRoute(TempleScene& scene, const RouteOptions& options, TempleReport& report) {
    Route route;
    route.stepsTotal = (int)(sizeof kChain / sizeof kChain[0]);
    SimHero hero(&scene);
    scene.startGame(options.hint);
    static_cast<TSprPelko&>(hero) = scene.io_heroe;
    CreatureTimeline tl;
    tl.build(scene, 0, 0);
    long t0 = 0;
    auto wanted = [&](int screen) { return options.screens.empty() || options.screens.count(screen); };

    // The frame that starts the game already tests the creatures at their first places; the first frame
    // of play sees no key yet (the key that chose PLAY was just let go).
    if (!options.harmless && touchesCreature(scene, hero, tl.rects[0])) {
        report.fail(1, 5, 13, "a creature touches the hero where the game starts");
        return route;
    }
    tl.extend(scene, 1);
    const TickResult first = playTick(scene, hero, 0, tl.rects[1], options.harmless);
    route.keys.push_back(0);
    t0 = 1;
    if (first.died || first.event || first.nextScreen) {
        report.fail(1, 5, 13, "the first frame of a game already ends badly where the game starts");
        return route;
    }

    for (size_t i = 0; i < sizeof kChain / sizeof kChain[0]; i++) {
        const ChainStep& step = kChain[i];
        if (scene.pantallaActual() != step.screen) {
            report.fail(step.screen,
                        "the route arrived on screen " + std::to_string(scene.pantallaActual()) + " instead");
            return route;
        }
        Goal goal{step.kind, step.target};
        // The hint trigger must answer from every zone, whichever hint the game drew.
        if (step.kind == HINT && wanted(step.screen)) {
            for (int z = 1; z <= 5; z++) {
                Goal zone{HINT, 0, 15 + 3 * (z - 1), 17 + 3 * (z - 1)};
                const HeroState keep = HeroState::of(hero);
                const TSprTesoro effect = scene.io_tesoro;
                SegmentSearch probe(scene, hero, tl, t0, true, options);
                std::vector<uint8_t> unused;
                long tried = 0;
                if (!probe.run(zone, unused, tried))
                    report.fail(step.screen, zone.zoneFirst, 0,
                                "the hint trigger cannot be touched standing in zone " + std::to_string(z) +
                                    " (hero columns " + std::to_string(zone.zoneFirst) + " to " +
                                    std::to_string(zone.zoneLast) + ", c = (x + 10) / 10)");
                keep.applyTo(hero);
                scene.io_tesoro = effect;
            }
        }
        // A door must hold the way shut until it opens.
        const TESC_Juego::TRevelado* door = doorOf(step.screen);
        if (door && wanted(step.screen) && i + 1 < sizeof kChain / sizeof kChain[0] &&
            ((step.kind == TAKE && door->coger) || (step.kind == PLACE && !door->coger))) {
            const ChainStep& after = kChain[i + 1];
            Goal beyond{after.kind, after.target};
            const HeroState keep = HeroState::of(hero);
            const TSprTesoro effect = scene.io_tesoro;
            SegmentSearch probe(scene, hero, tl, t0, true, options);
            std::vector<uint8_t> unused;
            long tried = 0;
            if (probe.run(beyond, unused, tried))
                report.fail(step.screen, "the door does not close the way: the hero can " + describe(after) +
                                             " before it opens");
            keep.applyTo(hero);
            scene.io_tesoro = effect;
        }

        // The search tries its moves on the hero and the reveal effect; they go back to where they were.
        const HeroState start = HeroState::of(hero);
        const TSprTesoro effect = scene.io_tesoro;
        SegmentSearch search(scene, hero, tl, t0, options.harmless, options);
        std::vector<uint8_t> path;
        long tried = 0;
        const bool found = search.run(goal, path, tried);
        start.applyTo(hero);
        scene.io_tesoro = effect;
        if (!found) {
            const bool gaveUp = tried > options.nodeLimit;
            report.fail(step.screen, "the hero cannot " + describe(step) + " " + where(hero) +
                                         (options.harmless ? "" : " without touching a creature") +
                                         (gaveUp ? " (search gave up)" : ""));
            return route;
        }
        // Play the moves for real: the treasure and door calls now change the game.
        TickResult r;
        for (size_t k = 0; k < path.size(); k++) {
            r = playTick(scene, hero, path[k], tl.rects[t0 + 1], options.harmless);
            t0++;
            route.keys.push_back(path[k]);
            if (k + 1 < path.size() && (r.died || r.event || r.nextScreen)) {
                report.fail(step.screen, "internal: the found moves did not play back the same way (frame " +
                                             std::to_string(k) + " of " + std::to_string(path.size()) +
                                             (r.died ? ", died" : "") + (r.event ? ", event" : "") +
                                             (r.nextScreen ? ", screen change" : "") + ")");
                return route;
            }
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
    route.complete =
        scene.pantallaActual() == TESC_Juego::NUM_PANTALLAS && scene.ii_estado == TESC_Juego::ESTADO_FINAL;
    return route;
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
