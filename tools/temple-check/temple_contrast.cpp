// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "temple_contrast.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "mapas.h"
#include "tqvbitmap.h"

namespace {

// The screen is 320 x 160 pixels in 32 x 16 cells, so each cell is 10 x 10 pixels; the code finds
// a pixel's cell as (x / 10, y / 10).
const int kW = 320, kH = 160, kColumns = 32, kRows = 16;
// Each creature is sampled at its first placement and then after each of this many animate steps.
const int kCreatureTicks = 1500;
// Never a colour of the pictures: marks the pixels a drawing left alone.
const uint32_t kEmpty = 0x010203;
// The mask value, from getMask, of a cell that kills the hero.
const int kDeadly = 2;

// The pictures of deadly cells: spikes and embers of every stone (bank 10, kinds 14 and 15 of each row of
// sixteen), and the water and lava runs of the animated bank (12: frames 8-11 and 16-19).
bool isHazardPicture(int bank, int image) {
    // The kind is the place in a row of sixteen: image 30 gives 30 % 16 = 14, a hazard; image 29
    // gives 13, not one.
    if (bank == 10) return image % 16 == 14 || image % 16 == 15;
    if (bank == 12) return (image >= 8 && image <= 11) || (image >= 16 && image <= 19);
    return false;
}

// Weighted luminance 0 to 255 with the 299/587/114 weights: pure red 0xFF0000 gives 299 * 255 /
// 1000 = 76, white gives 255.
int luminance(uint32_t rgb) {
    return (299 * (int)((rgb >> 16) & 0xFF) + 587 * (int)((rgb >> 8) & 0xFF) + 114 * (int)(rgb & 0xFF)) /
           1000;
}

// A 320 x 160 picture in 0xRRGGBB, drawn through the engine.
class Canvas {
  public:
    // The masks lay each 32-bit pixel out as 0xRRGGBB with no alpha, which is what at() reads
    // back; io_surface is declared before io_bitmap, so it exists when the bitmap is built from
    // it.
    Canvas()
        : io_surface(SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, 32, 0xFF0000, 0xFF00, 0xFF, 0)),
          io_bitmap(io_surface, true) {}
    ~Canvas() { SDL_FreeSurface(io_surface); }
    TQVBitmap& bitmap() { return io_bitmap; }
    void fill(uint32_t colour) { SDL_FillRect(io_surface, nullptr, colour); }
    void fill(uint32_t colour, int x, int y, int w, int h) {
        SDL_Rect r{(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
        SDL_FillRect(io_surface, &r, colour);
    }
    // pitch is in bytes, so pitch / 4 is the row length in pixels; the top byte is masked off.
    // There is no bounds check: callers keep x in [0, kW) and y in [0, kH).
    uint32_t at(int x, int y) const {
        return static_cast<const uint32_t*>(io_surface->pixels)[y * (io_surface->pitch / 4) + x] & 0xFFFFFF;
    }

  private:
    SDL_Surface* io_surface;
    TQVBitmap io_bitmap;
};

// Edge points of one hazard: pixels just outside its drawing, each compared with the drawing's edge pixel and
// the one behind it (a dark outline on a dark wall still reads when the body inside it is bright).
struct EdgeCount {
    long points = 0, reading = 0;
    // With no points the share is 1.0, so a drawing with no edge at all passes the contrast check.
    double share() const { return points ? (double)reading / points : 1.0; }
};

// Counts the edge points of the drawn pixels `inside(x, y)` within the rectangle [x0, x1) x [y0, y1),
// colours from `picture(x, y)` inside and `around(x, y)` outside. `to` picks the tally for an inside pixel.
template <class Inside, class Picture, class Around, class Tally>
void countEdges(int x0, int y0, int x1, int y1, Inside inside, Picture picture, Around around, Tally to) {
    static const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int y = std::max(0, y0); y < std::min(kH, y1); y++)
        for (int x = std::max(0, x0); x < std::min(kW, x1); x++) {
            // Only pixels outside the drawing are looked at; each one adds up to four points, one
            // for each drawn neighbour.
            if (inside(x, y)) continue;
            const int lq = luminance(around(x, y));
            for (int d = 0; d < 4; d++) {
                const int px = x + dx[d], py = y + dy[d];
                if (px < 0 || py < 0 || px >= kW || py >= kH || !inside(px, py)) continue;
                // Example: outside luminance 40, edge pixel 50 (diff 10), the pixel behind it 200
                // (diff 160): the point counts 160 and reads.
                int diff = std::abs(lq - luminance(picture(px, py)));
                const int qx = px + dx[d], qy = py + dy[d];
                if (qx >= 0 && qy >= 0 && qx < kW && qy < kH && inside(qx, qy))
                    diff = std::max(diff, std::abs(lq - luminance(picture(qx, qy))));
                EdgeCount* e = to(px, py);
                // A null tally drops the point from both counts, so it neither helps nor hurts.
                if (!e) continue;
                e->points++;
                if (diff >= kContrastLuminance) e->reading++;
            }
        }
}

// The non-null operations of layer n, in stored order; empty when the screen has no vector for
// that layer.
std::vector<TQVGraphOperation*> layer(TQVScreenMap& s, int n) {
    std::vector<TQVGraphOperation*> out;
    TQVVector* v = s.getGraphicsOperationsForType(n);
    for (int i = 0; v && i < v->getCount(); i++)
        if (v->elementAt(i)) out.push_back(static_cast<TQVGraphOperation*>(v->elementAt(i)));
    return out;
}

// Layers in the order the play frame draws them around the actors: 0 and 3 behind, 1 and 2 in front.
const int kBehind[] = {0, 3};
const int kAll[] = {0, 3, 1, 2};

void checkDeadlyCells(TempleScene& scene, int n, TempleReport& report, bool verbose) {
    TQVScreenMap& s = *scene.io_pantalla;
    // Deadly cells joined into hazards (4-neighbours).
    std::vector<int> group(kColumns * kRows, -1);
    int groups = 0;
    // Flood fill with an explicit stack: each deadly cell gets the number of its 4-connected
    // hazard in group, indexed r * kColumns + c; -1 stays on the other cells.
    for (int c = 0; c < kColumns; c++)
        for (int r = 0; r < kRows; r++) {
            if (s.getMask(c, r) != kDeadly || group[r * kColumns + c] >= 0) continue;
            std::vector<std::pair<int, int>> todo{{c, r}};
            group[r * kColumns + c] = groups;
            while (!todo.empty()) {
                auto [cc, rr] = todo.back();
                todo.pop_back();
                const int nc[4] = {cc + 1, cc - 1, cc, cc}, nr[4] = {rr, rr, rr + 1, rr - 1};
                for (int k = 0; k < 4; k++)
                    if (nc[k] >= 0 && nr[k] >= 0 && nc[k] < kColumns && nr[k] < kRows &&
                        s.getMask(nc[k], nr[k]) == kDeadly && group[nr[k] * kColumns + nc[k]] < 0) {
                        group[nr[k] * kColumns + nc[k]] = groups;
                        todo.push_back({nc[k], nr[k]});
                    }
            }
            groups++;
        }
    // No deadly cells: nothing to draw or report.
    if (groups == 0) return;

    std::vector<TQVGraphOperation*> anims = layer(s, 3), front = layer(s, 2);
    anims.insert(anims.end(), front.begin(), front.end());
    int steps = 1;
    // Frames to sample: the longest animation run among layers 3 and 2, so every frame of each one
    // is drawn at least once.
    for (auto* op : anims) steps = std::max(steps, op->ii_lastFrame - op->ii_firstFrame + 1);
    std::vector<int> saved;
    // The images are put back after the loop, so the scene's animation is left as it was found.
    for (auto* op : anims) saved.push_back(op->ii_image);

    std::vector<EdgeCount> edges(groups);
    std::vector<int> drawn(kColumns * kRows, 0);  // most hazard pixels a deadly cell showed in one frame
    Canvas full, hazard;
    std::vector<char> mine(kW * kH);
    for (int k = 0; k < steps; k++) {
        for (auto* op : anims)
            if (op->ii_lastFrame >= op->ii_firstFrame)
                op->ii_image = op->ii_firstFrame + k % (op->ii_lastFrame - op->ii_firstFrame + 1);
        full.fill(0);
        // full starts black; hazard starts at kEmpty so pixels no hazard picture touched can be
        // told apart.
        hazard.fill(kEmpty);
        // Every layer is drawn in play order into full; hazard pictures are also drawn alone into
        // hazard.
        for (int l : kAll)
            for (auto* op : layer(s, l)) {
                scene.io_mapa.drawGraphOperation(full.bitmap(), *op);
                if (isHazardPicture(op->ii_bank, op->ii_image))
                    scene.io_mapa.drawGraphOperation(hazard.bitmap(), *op);
            }
        // A hazard pixel counts where it is seen: nothing in front of it covers it.
        std::vector<int> count(kColumns * kRows, 0);
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                const uint32_t h = hazard.at(x, y);
                // A hazard pixel is seen only where the full picture still holds the same colour,
                // i.e. nothing drawn later covered it with another colour.
                mine[y * kW + x] = h != kEmpty && h == full.at(x, y);
                if (mine[y * kW + x]) count[(y / 10) * kColumns + x / 10]++;
            }
        // drawn keeps, per cell, the best frame's count.
        for (int i = 0; i < kColumns * kRows; i++) drawn[i] = std::max(drawn[i], count[i]);
        // Both sides of an edge take their colour from the full picture; points whose inside pixel
        // lies in a cell outside every hazard are dropped through the null tally.
        countEdges(
            0, 0, kW, kH, [&](int x, int y) { return mine[y * kW + x] != 0; },
            [&](int x, int y) { return full.at(x, y); }, [&](int x, int y) { return full.at(x, y); },
            [&](int x, int y) -> EdgeCount* {
                const int g = group[(y / 10) * kColumns + x / 10];
                return g >= 0 ? &edges[g] : nullptr;
            });
    }
    for (size_t i = 0; i < anims.size(); i++) anims[i]->ii_image = saved[i];

    // Fewer than 10 seen hazard pixels out of a cell's 100 in every frame fails the cell.
    for (int c = 0; c < kColumns; c++)
        for (int r = 0; r < kRows; r++)
            if (s.getMask(c, r) == kDeadly && drawn[r * kColumns + c] < 10)
                report.fail(n, c, r,
                            "deadly cell with (almost) no spikes, embers, water or lava drawn on it");
    for (int g = 0; g < groups; g++) {
        // Bounding cells of the hazard: the failure is placed at its top-left (c0, r0), the
        // message names its bottom-right (c1, r1).
        int c0 = kColumns, r0 = kRows, c1 = -1, r1 = -1;
        for (int c = 0; c < kColumns; c++)
            for (int r = 0; r < kRows; r++)
                if (group[r * kColumns + c] == g) {
                    c0 = std::min(c0, c), r0 = std::min(r0, r), c1 = std::max(c1, c), r1 = std::max(r1, r);
                }
        char what[160];
        std::snprintf(what, sizeof what, "the deadly cells to (%d, %d) stand out on %d%% of their edge", c1,
                      r1, (int)(edges[g].share() * 100));
        if (edges[g].share() < kContrastShare)
            report.fail(n, c0, r0,
                        std::string(what) + " (at least " + std::to_string((int)(kContrastShare * 100)) +
                            "% must differ by " + std::to_string(kContrastLuminance) + " in luminance)");
        else if (verbose)
            report.note(n, what);
    }
}

void checkCreatures(TempleScene& scene, int n, TempleReport& report, bool verbose) {
    TQVScreenMap& s = *scene.io_pantalla;
    // back holds only the layers behind the actors (0 and 3) on black, the colours a creature's
    // outline is compared with; actor starts at kEmpty.
    Canvas back, actor;
    back.fill(0);
    for (int l : kBehind)
        for (auto* op : layer(s, l)) scene.io_mapa.drawGraphOperation(back.bitmap(), *op);
    actor.fill(kEmpty);
    // The screen record gives each slot's kind and its cell, where failures are placed.
    const TScrInfo& info = scene.record(n);
    for (int slot = 0; slot < 3; slot++) {
        TQVSprite* sprite = scene.ia_sprites[slot];
        if (!sprite) continue;
        const std::string who = "creature " + std::to_string(slot + 1) + " (kind " +
                                std::to_string(info.ia_sprites[slot].ii_tipo) + ")";
        std::set<uint64_t> seen;
        EdgeCount total;
        std::vector<double> shares;
        // The widest gap between a drawing and the box the game tests (2 pixels in from the 20 x 20 frame).
        int worstGap = 0, worstImage = -1;
        for (int t = 0; t <= kCreatureTicks; t++) {
            if (t > 0) sprite->animate();
            const int x = sprite->io_rect.ii_x, y = sprite->io_rect.ii_y;
            // Placements inactive, or wholly off screen, add nothing.
            if (!sprite->ib_active || x < -20 || y < -20 || x >= kW || y >= kH) continue;
            // x + 32 and y + 32 fit in 10 bits each (at most 351 and 191), the image sits from bit
            // 20 and the flips at bits 40 and 41; a placement already measured is skipped, so a
            // repeating walk does not weigh its frames again.
            const uint64_t key = (uint64_t)(x + 32) | (uint64_t)(y + 32) << 10 |
                                 (uint64_t)sprite->ii_image << 20 | (uint64_t)sprite->ib_flipX << 40 |
                                 (uint64_t)sprite->ib_flipY << 41;
            if (!seen.insert(key).second) continue;
            sprite->draw(actor.bitmap());
            // Inside means within this 20 x 20 frame and drawn on.
            auto inside = [&](int px, int py) {
                return px >= x && py >= y && px < x + 20 && py < y + 20 && actor.at(px, py) != kEmpty;
            };
            int xmin = 99, xmax = -1, ymin = 99, ymax = -1;
            for (int py = std::max(0, y); py < std::min(kH, y + 20); py++)
                for (int px = std::max(0, x); px < std::min(kW, x + 20); px++)
                    if (inside(px, py)) {
                        xmin = std::min(xmin, px - x), xmax = std::max(xmax, px - x);
                        ymin = std::min(ymin, py - y), ymax = std::max(ymax, py - y);
                    }
            // The gap is measured only when something was drawn and the whole frame is on screen,
            // so clipping cannot pass for an empty border.
            if (xmax >= 0 && x >= 0 && y >= 0 && x + 20 <= kW && y + 20 <= kH) {
                // The tested box spans offsets 2 to 17: a drawing from column 4 to 15 leaves 4 - 2
                // = 2 and 17 - 15 = 2, so a gap of 2.
                const int gap = std::max({xmin - 2, 17 - xmax, ymin - 2, 17 - ymax, 0});
                if (gap > worstGap) worstGap = gap, worstImage = sprite->ii_image;
            }
            EdgeCount one;
            // The rectangle is the frame plus a one-pixel ring, so the ring around the drawing
            // gets looked at.
            countEdges(
                x - 1, y - 1, x + 21, y + 21, inside, [&](int px, int py) { return actor.at(px, py); },
                [&](int px, int py) { return back.at(px, py); }, [&](int, int) { return &one; });
            // The frame is wiped back to kEmpty so the next placement starts on an empty canvas.
            actor.fill(kEmpty, std::max(0, x), std::max(0, y), 20, 20);
            if (one.points == 0) continue;
            total.points += one.points;
            total.reading += one.reading;
            shares.push_back(one.share());
        }
        if (shares.empty()) continue;
        // Most places must read, not only on average: the tenth worst in a hundred decides.
        std::sort(shares.begin(), shares.end());
        // Shares are sorted upward, so index size / 10 is the tenth worst in a hundred: with 25
        // placements it is index 2, the third worst.
        const double low = shares[shares.size() / 10];
        char what[200];
        std::snprintf(what, sizeof what,
                      "%s stands out on %d%% of its edge (%d%% where it reads worst), its drawing leaves %d "
                      "pixel(s) of its box empty (image %d)",
                      who.c_str(), (int)(total.share() * 100), (int)(low * 100), worstGap, worstImage);
        const int c = info.ia_sprites[slot].ii_columna;
        const int r = info.ia_sprites[slot].ii_fila;
        if (low < kContrastShare)
            report.fail(n, c, r,
                        std::string(what) + ": at least " + std::to_string((int)(kContrastShare * 100)) +
                            "% must differ by " + std::to_string(kContrastLuminance) + " in luminance");
        if (worstGap > kFillGap)
            report.fail(n, c, r,
                        std::string(what) + ": at most " + std::to_string(kFillGap) +
                            " may stay empty on a side, or a kill looks like a graze");
        // A note only when both tests pass, so a creature is never both failed and noted.
        if (verbose && low >= kContrastShare && worstGap <= kFillGap) report.note(n, what);
    }
}

}  // namespace

void checkContrast(TempleScene& scene, const std::set<int>& screens, TempleReport& report, bool verbose) {
    const int estado = scene.ii_estado;
    // The saved state is put back once every screen is checked.
    scene.ii_estado = TESC_Juego::ESTADO_MENU;  // the screens as first shown: nothing taken or laid
    for (TScrInfo& info : TESC_Juego::ia_ScrInfo) info.ib_cogido = info.ib_puesto = false;
    for (int n : screens) {
        // The number one past the last screen is the ending page, which is skipped.
        if (n == TESC_Juego::NUM_PANTALLAS) continue;  // the ending page has no hazards
        scene.prepare(n);
        // A screen the map lacks leaves io_pantalla null; it is reported and the rest still run.
        if (!scene.io_pantalla) {
            report.fail(n, "the map has no such screen");
            continue;
        }
        checkDeadlyCells(scene, n, report, verbose);
        checkCreatures(scene, n, report, verbose);
    }
    scene.ii_estado = estado;
}
