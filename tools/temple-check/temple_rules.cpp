// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "temple_rules.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "mapas.h"
#include "tqvbitmap.h"

namespace {

// The screen is 32 x 16 cells of 10 pixels each, which is where the 320 x 160 pixel bounds of the
// creature test come from.
const int kColumns = 32;
const int kRows = 16;

// Screens the hero enters on their start cell, and where he comes from.
const struct {
    // checkCells keeps the text of the last entry whose screen equals the one checked; `from` only
    // feeds the failure message.
    int screen;
    const char* from;
} kStartCells[] = {
    {5, "the right edge of screen 4"},     {4, "the passage of screen 6"},
    {9, "the right edge of screen 8"},     {17, "the right edge of screen 16"},
    {23, "the right edge of screen 21"},   {13, "the teleport of screen 12"},
    {18, "the teleport of screen 17"},     {19, "the teleport of screen 22"},
    {26, "the teleport of screen 25"},     {37, "the hint trigger of screen 36"},
    {10, "the hint trigger of screen 36"}, {38, "the teleport of screen 37"},
    {45, "the teleport of screen 43"},
};

// The tablet on screen 10 that the hint picture replaces during play.
const int kHintScreen = 10, kHintBank = 3, kHintImage = 45, kHintColumn = 25, kHintRow = 6;

// How long the creatures are followed to see every place they reach.
const int kCreatureTicks = 1500;

// Mask values as stored per cell; checkCells counts only values below 8, and blocks() treats every
// value from 7 up as solid.
enum { VACIO = 0, SOLIDO = 1, MORTAL = 2, COGER = 3, PUERTA = 4, INICIO = 5, PONER = 6 };

// A door, deadly or start cell does not block, so an edge made only of those still counts as open
// in checkExits.
bool blocks(int v) { return v == SOLIDO || v == COGER || v == PONER || v >= 7; }
// Doors and every blocking value count against a creature, so a creature crossing a door cell is
// reported.
bool freeForCreature(int v) { return v == VACIO || v == MORTAL || v == INICIO; }

// Indexed by edge number, in the same left, top, right, bottom order as edgeCells and the
// neighbour arrays built from the screen record.
const char* kEdgeNames[4] = {"left", "top", "right", "bottom"};

// The cells along one edge, in order.
std::vector<std::pair<int, int>> edgeCells(int edge) {
    // Pairs are (column, row): edge 0 gives (0, 0) to (0, 15), edge 2 gives (31, 0) to (31, 15),
    // and edges 1 and 3 run from column 0 to 31.
    std::vector<std::pair<int, int>> cells;
    if (edge == 0 || edge == 2)
        for (int r = 0; r < kRows; r++) cells.push_back({edge == 0 ? 0 : kColumns - 1, r});
    else
        for (int c = 0; c < kColumns; c++) cells.push_back({c, edge == 1 ? 0 : kRows - 1});
    return cells;
}

// Looks through the layer-1 graphics operations for the bank and image at one cell. An operation
// placed in cells compares directly; one placed in pixels must sit exactly on the cell corner, so
// cell (25, 6) matches pixel (250, 60) but not (251, 60). A screen with no layer-1 list gives
// false.
bool hasLayer1Picture(TQVScreenMap& s, int bank, int image, int column, int row) {
    TQVVector* ops = s.getGraphicsOperationsForType(1);
    for (int i = 0; ops && i < ops->getCount(); i++) {
        auto* op = static_cast<TQVGraphOperation*>(ops->elementAt(i));
        if (op->ii_bank != bank || op->ii_image != image) continue;
        if (op->ib_inCells ? (op->ii_x == column && op->ii_y == row)
                           : (op->ii_x == column * 10 && op->ii_y == row * 10))
            return true;
    }
    return false;
}

void checkExits(TempleScene& scene, int n, TempleReport& report) {
    if (n == TESC_Juego::NUM_PANTALLAS) return;  // the ending page is only shown
    TQVScreenMap& s = *scene.io_pantalla;
    const TScrInfo& r = scene.record(n);
    // Same left, up, right, down order as edgeCells and kEdgeNames; 0 means no neighbour on that
    // side.
    const int next[4] = {r.ii_izquierda, r.ii_arriba, r.ii_derecha, r.ii_abajo};
    for (int e = 0; e < 4; e++) {
        const auto cells = edgeCells(e);
        // A neighbour needs only one passable cell anywhere along the edge for the check to pass.
        if (next[e]) {
            // Screen 6 is left on the right long before its edge.
            if (n == 6 && e == 2) continue;
            bool open = false;
            for (auto c : cells) open = open || !blocks(s.getMask(c.first, c.second));
            if (!open)
                report.fail(n, std::string("the ") + kEdgeNames[e] + " edge leads to screen " +
                                   std::to_string(next[e]) + " but every cell along it is solid");
            continue;
        }
        // Without a neighbour the edge is a wall (or a floor) the hero cannot pass; report each run of gaps.
        // Above a gap in the top edge the hero only rises and falls back (and may come in that way from a
        // screen whose bottom leads here), so the top needs no wall.
        if (e == 1) continue;
        // Each run of passable cells gives one failure at its first cell; gaps at rows 3 to 5 of
        // the left edge report cell (0, 3) "open up to cell (0, 5)".
        for (size_t i = 0; i < cells.size(); i++) {
            if (blocks(s.getMask(cells[i].first, cells[i].second))) continue;
            size_t j = i;
            while (j + 1 < cells.size() && !blocks(s.getMask(cells[j + 1].first, cells[j + 1].second))) j++;
            std::string what =
                std::string("the ") + kEdgeNames[e] + " edge has no neighbour screen, so it must be solid";
            if (j > i)
                what += " (open up to cell (" + std::to_string(cells[j].first) + ", " +
                        std::to_string(cells[j].second) + "))";
            report.fail(n, cells[i].first, cells[i].second, what);
            // The loop's own increment then steps to the cell after the run, which blocks, so no
            // run is reported twice.
            i = j;
        }
    }
}

void checkCells(TempleScene& scene, int n, TempleReport& report) {
    TQVScreenMap& s = *scene.io_pantalla;
    const TScrInfo& r = scene.record(n);
    // Only values 0 to 7 are tallied, so larger mask values never reach the counts read below.
    int counts[8] = {};
    for (int c = 0; c < kColumns; c++)
        for (int row = 0; row < kRows; row++) {
            const int v = s.getMask(c, row);
            if (v < 8) counts[v]++;
        }
    // Take and place cells exactly where the table keeps a treasure or a trigger.
    for (int c = 0; c < kColumns; c++)
        for (int row = 0; row < kRows; row++) {
            const int v = s.getMask(c, row);
            // A table value of 0 means the screen takes or lays nothing; any take or place cell
            // there is a failure of its own.
            if (v == COGER && r.ii_tesoroCoger == 0)
                report.fail(n, c, row, "take cell on a screen where nothing can be taken");
            if (v == PONER && r.ii_tesoroPoner == 0)
                report.fail(n, c, row, "place cell on a screen where nothing is laid down");
        }
    // A positive value names a treasure and any other nonzero value is reported as a trigger;
    // either needs at least one matching cell on the screen.
    if (r.ii_tesoroCoger != 0 && counts[COGER] == 0)
        report.fail(n, r.ii_tesoroCoger > 0
                           ? "treasure " + std::to_string(r.ii_tesoroCoger) +
                                 " is taken here but the screen has no take cell"
                           : std::string("the take trigger of this screen has no take cell"));
    if (r.ii_tesoroPoner != 0 && counts[PONER] == 0)
        report.fail(n, r.ii_tesoroPoner > 0
                           ? "treasure " + std::to_string(r.ii_tesoroPoner) +
                                 " is laid here but the screen has no place cell"
                           : std::string("the place trigger of this screen has no place cell"));

    // Start cells: where the hero comes out, inside free cells, landing on a floor.
    const char* from = nullptr;
    for (const auto& sc : kStartCells)
        if (sc.screen == n) from = sc.from;
    if (!from) {
        // Only a note: the count of failures does not grow.
        if (counts[INICIO] > 0)
            report.note(n, "has a start cell, but the hero never comes out on this screen");
    } else if (counts[INICIO] == 0) {
        report.fail(n, std::string("needs a start cell: the hero comes out here from ") + from);
    } else if (n != TESC_Juego::NUM_PANTALLAS) {
        // Moves the scene's own hero onto the start cell; the simulated hero is a copy of him.
        scene.placeOnStartCell();
        SimHero hero(&scene);
        // Assigns only the TSprPelko part, his position, flags and movement state, leaving
        // io_scene and the event fields of the SimHero as constructed.
        static_cast<TSprPelko&>(hero) = scene.io_heroe;
        // The cell reported is the column of his left edge and the row under his top cell: at
        // pixel (50, 60) that is (5, 7).
        const int c = hero.io_rect.ii_x / 10, row = hero.io_rect.ii_y / 10 + 1;
        if (hero.insideGround()) {
            report.fail(n, c, row,
                        "the start cell puts the hero inside a wall (his 2 x 2 cells above it must be free)");
        } else {
            const std::vector<TQVRectangle> none;
            bool landed = false;
            // Up to 80 frames with no keys held, no creature boxes and `harmless` set, stopping on
            // the first frame he is not jumping and has a floor.
            for (int t = 0; t < 80 && !landed; t++) {
                playTick(scene, hero, 0, none, true);
                landed = !hero.ib_saltando && hero.hasFloor();
            }
            // Even a landing fails when his top ends below pixel 140, the last 20 pixel rows of
            // the screen.
            if (!landed || hero.io_rect.ii_y > 140)
                report.fail(n, c, row, "the hero falls from the start cell without finding a floor");
        }
    }
}

void checkPictures(TempleScene& scene, int n, TempleReport& report) {
    TQVScreenMap& s = *scene.io_pantalla;
    bool doorScreen = false;
    // Only reveals of this screen that remove a picture are checked; each needs that picture on
    // layer 1 at its cell.
    for (const TESC_Juego::TRevelado& rv : TESC_Juego::ia_revelados) {
        if (rv.pantalla != n || !rv.quitar) continue;
        if (!hasLayer1Picture(s, rv.banco, rv.imagen, rv.columna, rv.fila)) {
            report.fail(n, rv.columna, rv.fila,
                        "needs the front picture bank " + std::to_string(rv.banco) + ", image " +
                            std::to_string(rv.imagen) + " here (the reveal removes it)");
            continue;
        }
        // Reveals with a nonzero destination are not taken as doors; only destination 0 goes on to
        // the door-cell test.
        if (rv.destino != 0) continue;
        // A door: its cells lie under its picture, and the picture covers some.
        doorScreen = true;
        TQVGraphBank* bank = scene.io_mapa.getGraphBank(rv.banco);
        TQVBitmap* image = bank ? bank->getImage(rv.imagen) : nullptr;
        if (!image) {
            report.fail(n, "the map has no picture bank " + std::to_string(rv.banco) + ", image " +
                               std::to_string(rv.imagen) + " for the door");
            continue;
        }
        // The picture's pixel box starts at its cell corner; a picture at column 12 with width 20
        // spans x 120 to 140.
        const int x0 = rv.columna * 10, y0 = rv.fila * 10, x1 = x0 + image->getWidth(),
                  y1 = y0 + image->getHeight();
        int covered = 0;
        for (int c = 0; c < kColumns; c++)
            for (int row = 0; row < kRows; row++) {
                if (s.getMask(c, row) != PUERTA) continue;
                // A door cell is under the picture only when its centre lies strictly inside the
                // box: with x from 120 to 140, cells 12 (centre 125) and 13 (centre 135) are under
                // it, cell 14 (centre 145) is not.
                const int cx = c * 10 + 5, cy = row * 10 + 5;
                if (cx > x0 && cx < x1 && cy > y0 && cy < y1)
                    covered++;
                else
                    report.fail(n, c, row,
                                "door cell outside the door picture, which covers cells (" +
                                    std::to_string(x0 / 10) + ", " + std::to_string(y0 / 10) + ") to (" +
                                    std::to_string((x1 - 1) / 10) + ", " + std::to_string((y1 - 1) / 10) +
                                    ")");
            }
        if (covered == 0)
            report.fail(n, rv.columna, rv.fila,
                        "the door picture stands here but no door cell lies under it");
    }
    // Runs only when no door reveal of this screen passed the picture tests, so each door cell is
    // then a failure.
    if (!doorScreen)
        for (int c = 0; c < kColumns; c++)
            for (int row = 0; row < kRows; row++)
                if (s.getMask(c, row) == PUERTA)
                    report.fail(n, c, row, "door cell on a screen without a door");
    if (n == kHintScreen && !hasLayer1Picture(s, kHintBank, kHintImage, kHintColumn, kHintRow))
        report.fail(n, kHintColumn, kHintRow,
                    "needs the front picture bank 3, image 45 here (the tablet the hint replaces)");
}

// What a kind of creature needs around its path.
enum Need { NEED_NOTHING, NEED_FLOOR, NEED_CEILING_AND_FLOOR };

// Maps a creature kind to what checkCreatures must find around its path; kinds not listed need
// nothing.
Need needOf(int kind) {
    if ((kind >= 6 && kind <= 15) || (kind >= 56 && kind <= 58) || kind == 82) return NEED_FLOOR;
    if ((kind >= 2 && kind <= 5) || kind == 80 || kind == 81) return NEED_CEILING_AND_FLOOR;
    return NEED_NOTHING;
}

// Walkers whose floor the screen table itself cuts: another creature of the same screen moves through the
// cells the walker would stand on, so the room leaves a gap there. Each is accepted here, with the reason.
struct TFloorException {
    int screen, creature;
    const char* why;
};
// Looked up by screen and 1-based creature slot; a match turns the missing-floor failure into a
// note.
static const TFloorException ia_floorExceptions[] = {
    {1, 2, "the plank (creature 3) rises through columns 28-29 from row 6, where the slug's ledge would be"},
    {27, 2, "the drop (creature 3) falls through column 7 past the slug's ledge in row 9"},
    {37, 3, "the drop (creature 2) at column 14 needs its floor a row lower than the slug's ledge in row 7"},
};

static const char* floorException(int screen, int creature) {
    for (const TFloorException& e : ia_floorExceptions)
        if (e.screen == screen && e.creature == creature) return e.why;
    return nullptr;
}

void checkCreatures(TempleScene& scene, int n, TempleReport& report) {
    TQVScreenMap& s = *scene.io_pantalla;
    const TScrInfo& r = scene.record(n);
    // Rows above the screen count as solid and rows from 16 down as open; columns are not clamped,
    // so callers keep them in range.
    auto solidAt = [&](int c, int row) { return row < 0 || (row < kRows && blocks(s.getMask(c, row))); };
    // Each of the three sprite slots pairs with the record's creature of the same slot; an empty
    // slot is skipped.
    for (int slot = 0; slot < 3; slot++) {
        TQVSprite* sprite = scene.ia_sprites[slot];
        if (!sprite) continue;
        const TScrSprite& e = r.ia_sprites[slot];
        const std::string who =
            "creature " + std::to_string(slot + 1) + " (kind " + std::to_string(e.ii_tipo) + ")";
        const Need need = needOf(e.ii_tipo);
        bool blocked = false, outside = false, noFloor = false, noCeiling = false, noBottom = false;
        // The extremes include ticks where the creature is outside the play area, since they are
        // taken before that test.
        int topY = 1 << 30, bottomY = -1;
        // Ticks 0 to 1500 give 1501 positions, the first being the prepared start before any
        // animation step.
        for (int t = 0; t <= kCreatureTicks; t++) {
            if (t > 0) sprite->animate();
            const int x = sprite->io_rect.ii_x, y = sprite->io_rect.ii_y;
            if (y < topY) topY = y;
            if (y > bottomY) bottomY = y;
            // The 20 x 20 box must stay inside the 320 x 160 area; the first escape is reported
            // once and every tick outside skips the cell tests.
            if (x < 0 || y < 0 || x + 20 > 320 || y + 20 > 160) {
                if (!outside) report.fail(n, x / 10, y / 10, who + " leaves the play area");
                outside = true;
                continue;
            }
            // The box the game tests (2 pixels in on every side); a drop or a rock dips below its floor for
            // one frame before it is put back, which is not counted; the screen's outer frame may be
            // overlapped (a fish at the bottom of its pool, say).
            int yy = y;
            // Clamping to the creature's lower limit in pixels hides the one frame it dips below
            // its floor.
            if (need == NEED_CEILING_AND_FLOOR) {
                const int bottom = e.ii_limite2 * 10;
                if (yy > bottom) yy = bottom;
            }
            // Columns from x + 2 to x + 17 and rows from y + 2 to y + 17, kept to 1..30 and 1..14
            // so the outer frame is never tested; at x = 45 that is columns 4 to 6. Only the first
            // non-free cell is reported.
            for (int c = std::max(1, (x + 2) / 10); c <= std::min(kColumns - 2, (x + 17) / 10); c++)
                for (int row = std::max(1, (yy + 2) / 10); row <= std::min(kRows - 2, (yy + 17) / 10); row++)
                    if (!freeForCreature(s.getMask(c, row)) && !blocked) {
                        report.fail(n, c, row, who + " moves through this cell, which is not empty");
                        blocked = true;
                    }
            if (need == NEED_FLOOR && !noFloor) {
                // The row just under the 20 pixel box, probed at x + 5 and x + 14; at x = 45, y =
                // 70 both probes fall on column 5, row 9.
                const int row = (y + 20) / 10;
                for (int c : {(x + 5) / 10, (x + 14) / 10})
                    if (!solidAt(c, row) && !noFloor) {
                        // An accepted gap is a note and adds no failure; either way the floor is
                        // reported only once per creature.
                        const char* why = floorException(n, slot + 1);
                        if (why)
                            report.note(n, who + " crosses a gap in its floor: " + why);
                        else
                            report.fail(n, c, row, who + " walks here with no floor under it");
                        noFloor = true;
                    }
            }
        }
        // Uses the creature's position after the last step: the ceiling row sits above its highest
        // top and the floor row under its lowest bottom, so topY 30 tests row 2 and bottomY 100
        // tests row 12. Each fails only when both probe columns are open.
        if (need == NEED_CEILING_AND_FLOOR && !outside) {
            const int x = sprite->io_rect.ii_x;
            const int c0 = (x + 5) / 10, c1 = (x + 14) / 10;
            const int above = topY / 10 - 1, below = (bottomY + 20) / 10;
            noCeiling = !solidAt(c0, above) && !solidAt(c1, above);
            noBottom = !solidAt(c0, below) && !solidAt(c1, below);
            if (noCeiling) report.fail(n, c0, above, who + " forms under no ceiling");
            if (noBottom) report.fail(n, c0, below, who + " lands on no floor");
        }
    }
}

}  // namespace

// Counted whether or not it is printed, so a silent report still gives the total through
// failures().
void TempleReport::fail(int screen, const std::string& message) {
    if (ib_print) std::printf("screen %d: %s\n", screen, message.c_str());
    ii_failures++;
}

void TempleReport::fail(int screen, int column, int row, const std::string& message) {
    if (ib_print) std::printf("screen %d, cell (%d, %d): %s\n", screen, column, row, message.c_str());
    ii_failures++;
}

// Notes are printed but never counted.
void TempleReport::note(int screen, const std::string& message) {
    if (ib_print) std::printf("screen %d: note: %s\n", screen, message.c_str());
}

void checkScreens(TempleScene& scene, const std::set<int>& screens, TempleReport& report) {
    // The state is saved and put back at the end; the marks cleared below are not restored.
    const int estado = scene.ii_estado;
    scene.ii_estado = TESC_Juego::ESTADO_MENU;  // prepared as the tour does: no hint, no ending
    // Clearing taken and placed marks on every record gives each screen the state it has before
    // the hero has done anything.
    for (TScrInfo& info : TESC_Juego::ia_ScrInfo) info.ib_cogido = info.ib_puesto = false;
    for (int n : screens) {
        scene.prepare(n);
        if (!scene.io_pantalla) {
            report.fail(n, "the map has no such screen");
            continue;
        }
        // The mask must hold at least 16 rows and enough bits per row for 32 cells; at 2 bits per
        // cell that is 8 bytes a row.
        if (scene.io_pantalla->ii_maskRows < kRows ||
            scene.io_pantalla->ii_maskRowBytes * 8 < kColumns * scene.io_pantalla->ii_bitsPerCell) {
            report.fail(n, "the collision mask is smaller than 32 x 16 cells");
            continue;
        }
        checkExits(scene, n, report);
        checkPictures(scene, n, report);
        checkCreatures(scene, n, report);
        // checkCreatures has stepped the creatures 1500 times; preparing again puts them back at
        // their start for the start-cell fall in checkCells.
        scene.prepare(n);  // the creatures back at their start for the start-cell test
        checkCells(scene, n, report);
        // Screen 1 is also where a new game puts the hero, at column 5, row 13, independent of its
        // start cells.
        if (n == 1) {
            SimHero hero(&scene);
            hero.init(scene.io_mapa, 1);
            hero.io_pantalla = scene.io_pantalla;
            hero.putAt(5, 13);
            if (hero.insideGround() || !hero.hasFloor())
                report.fail(1, 5, 15,
                            "a game starts with the hero at column 5, row 13: he needs free cells there and "
                            "a floor under him");
        }
    }
    scene.ii_estado = estado;
}
