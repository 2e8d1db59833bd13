// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A picture in memory: 8-bit RGBA pixels and the drawing primitives the picture sources use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pixelart {

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

// "#rrggbb" or "#rrggbbaa"; false when the text is not such a colour.
bool parseColour(const std::string& text, Colour& out);

// A clipping rectangle that every primitive respects: drawing never leaks into a neighbouring frame.
struct Region {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class Canvas {
  public:
    Canvas() = default;
    Canvas(int w, int h, Colour fill);

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<Colour>& pixels() const { return px_; }

    Colour get(int x, int y) const;
    // Plots inside the canvas and the clip region; anything else is ignored.
    void plot(int x, int y, Colour c);
    void setClip(const Region& r) { clip_ = r; }
    void resetClip() { clip_ = Region{0, 0, w_, h_}; }
    const Region& clip() const { return clip_; }

    void fillRect(int x, int y, int w, int h, Colour c);
    void frameRect(int x, int y, int w, int h, Colour c);
    void line(int x1, int y1, int x2, int y2, Colour c);
    void disc(int cx, int cy, int r, Colour c);
    void ring(int cx, int cy, int r, Colour c);
    // Filled ellipse; radii may be 0 (a line).
    void ellipse(int cx, int cy, int rx, int ry, Colour c);
    // A straight bar of the given length and thickness through (cx, cy), turned by `degrees`.
    void bar(double cx, double cy, double length, double thickness, double degrees, Colour c);
    // Filled convex or concave polygon (even-odd rule, pixel centres).
    void polygon(const std::vector<double>& xy, Colour c);
    // Every background pixel of the clip region next to a non-background one becomes `c`.
    void outline(Colour background, Colour c, bool diagonal);
    // Pixels of colour `from` in the clip region become `to`.
    void replace(Colour from, Colour to);

  private:
    int w_ = 0, h_ = 0;
    std::vector<Colour> px_;
    Region clip_;
};

// Deterministic generator for texture sprinkles: the same seed always gives the same picture.
class Noise {
  public:
    explicit Noise(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        s_ = s_ * 1664525u + 1013904223u;
        return s_ >> 8;
    }

  private:
    uint32_t s_;
};

}  // namespace pixelart
