// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pixelart {

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hex pairs after '#' fill v in order; 7 characters set red, green and blue and keep alpha at 255,
// while 9 also set alpha. "#ff8000" gives 255, 128, 0, 255. A bad digit returns before `out` is
// written.
bool parseColour(const std::string& text, Colour& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Colour{v[0], v[1], v[2], v[3]};
    return true;
}

// Pixels are stored row by row at index y*w + x, and the clip starts as the whole canvas.
Canvas::Canvas(int w, int h, Colour fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {
    resetClip();
}

Colour Canvas::get(int x, int y) const {
    // Reads outside the canvas give an all-zero Colour; the clip region is not checked here.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Colour{};
    return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::plot(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || !clip_.contains(x, y)) return;
    px_[static_cast<size_t>(y) * w_ + x] = c;
}

// Clipping is left to plot, and a zero or negative size draws nothing.
void Canvas::fillRect(int x, int y, int w, int h, Colour c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) plot(x + i, y + j, c);
}

void Canvas::frameRect(int x, int y, int w, int h, Colour c) {
    if (w <= 0 || h <= 0) return;
    line(x, y, x + w - 1, y, c);
    line(x, y + h - 1, x + w - 1, y + h - 1, c);
    line(x, y, x, y + h - 1, c);
    line(x + w - 1, y, x + w - 1, y + h - 1, c);
}

// Integer Bresenham line in any direction, with both end points plotted. From (0,0) to (3,1): dx
// 3, dy -1, err 2, giving (0,0), (1,0), (2,1), (3,1).
void Canvas::line(int x1, int y1, int x2, int y2, Colour c) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Canvas::disc(int cx, int cy, int r, Colour c) { ellipse(cx, cy, r, r, c); }

void Canvas::ring(int cx, int cy, int r, Colour c) {
    // Pixels whose distance to the centre rounds to r.
    for (int y = -r - 1; y <= r + 1; ++y)
        for (int x = -r - 1; x <= r + 1; ++x) {
            // The scan runs one pixel past r on each side to catch distances just under r + 0.5; r
            // = 0 plots only the centre.
            double d = std::sqrt(double(x * x + y * y));
            if (std::fabs(d - r) < 0.5) plot(cx + x, cy + y, c);
        }
}

void Canvas::ellipse(int cx, int cy, int rx, int ry, Colour c) {
    // Radii grow by half a pixel so the axis ends pass the test. With rx = ry = 1 the corners also
    // pass (0.44 + 0.44 <= 1), giving a 3x3 square; with rx = 0 only x = 0 is tried, giving a
    // vertical run.
    double ax = rx + 0.5, ay = ry + 0.5;
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
            double u = x / ax, v = y / ay;
            if (u * u + v * v <= 1.0) plot(cx + x, cy + y, c);
        }
}

void Canvas::polygon(const std::vector<double>& xy, Colour c) {
    size_t n = xy.size() / 2;
    // Fewer than three points draw nothing, and an odd trailing value is ignored.
    if (n < 3) return;
    double minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i) {
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        double py = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < n; ++i) {
            double x1 = xy[2 * i], y1 = xy[2 * i + 1];
            double x2 = xy[2 * ((i + 1) % n)], y2 = xy[2 * ((i + 1) % n) + 1];
            // Rows are sampled at pixel centres. The half-open test counts a shared vertex once
            // and skips horizontal edges, so the division below never sees y2 == y1.
            if ((y1 <= py && y2 > py) || (y2 <= py && y1 > py))
                xs.push_back(x1 + (py - y1) * (x2 - x1) / (y2 - y1));
        }
        // Sorted crossings pair up into spans. A pixel is filled when x + 0.5 lies in one, so
        // crossings at 2.0 and 5.0 fill x = 2, 3 and 4.
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5)); x + 0.5 <= xs[k + 1]; ++x) plot(x, y, c);
    }
}

void Canvas::bar(double cx, double cy, double length, double thickness, double degrees, Colour c) {
    double a = degrees * 3.14159265358979 / 180.0;
    // u is half the length along the angle and v half the thickness across it; the four corners go
    // to polygon in order round the bar.
    double ux = std::cos(a) * length / 2, uy = std::sin(a) * length / 2;
    double vx = -std::sin(a) * thickness / 2, vy = std::cos(a) * thickness / 2;
    // Pixel centres are at +0.5: shift so that (cx, cy) names the middle of a pixel.
    cx += 0.5;
    cy += 0.5;
    polygon({cx - ux - vx, cy - uy - vy, cx + ux - vx, cy + uy - vy, cx + ux + vx, cy + uy + vy, cx - ux + vx,
             cy - uy + vy},
            c);
}

// Marks are painted only after the scan, so outline pixels drawn in this call do not spread
// themselves. Neighbours outside the clip, or already of colour c, never count, and diagonal false
// checks only the four edge neighbours.
void Canvas::outline(Colour background, Colour c, bool diagonal) {
    std::vector<std::pair<int, int>> marks;
    for (int y = clip_.y; y < clip_.y + clip_.h; ++y)
        for (int x = clip_.x; x < clip_.x + clip_.w; ++x) {
            if (get(x, y) != background) continue;
            bool touch = false;
            for (int dy = -1; dy <= 1 && !touch; ++dy)
                for (int dx = -1; dx <= 1 && !touch; ++dx) {
                    if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
                    int nx = x + dx, ny = y + dy;
                    if (!clip_.contains(nx, ny)) continue;
                    Colour n = get(nx, ny);
                    if (n != background && n != c) touch = true;
                }
            if (touch) marks.emplace_back(x, y);
        }
    for (auto& m : marks) plot(m.first, m.second, c);
}

void Canvas::replace(Colour from, Colour to) {
    for (int y = clip_.y; y < clip_.y + clip_.h; ++y)
        for (int x = clip_.x; x < clip_.x + clip_.w; ++x)
            if (get(x, y) == from) plot(x, y, to);
}

}  // namespace pixelart
