// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Integer rectangle with exclusive right and bottom edges: sprite positions, collision boxes, frame cuts.
#ifndef TQVRECTANGLE_H
#define TQVRECTANGLE_H

#include "qv_core.h"

class TQVRectangle : public TQVObject {
    QV_DECLARE_CLASS
    int ii_x;
    int ii_y;
    int ii_width;
    int ii_height;

    TQVRectangle() : ii_x(0), ii_y(0), ii_width(0), ii_height(0) {}
    TQVRectangle(int x, int y, int width, int height)
        : ii_x(x), ii_y(y), ii_width(width), ii_height(height) {}
    TQVRectangle(const TQVRectangle& other) = default;
    // Kept for old callers; its arguments were never used, so it gives an empty rectangle at the origin.
    TQVRectangle(int, int) : TQVRectangle() {}

    TQVRectangle& operator=(const TQVRectangle& other) = default;

    void setBounds(int x, int y, int width, int height);
    void setBounds(const TQVRectangle& other);
    void setLocation(int x, int y);
    void setSize(int width, int height);
    void translate(int dx, int dy);

    bool contains(int px, int py) const;
    bool intersects(const TQVRectangle& r) const;
    bool isEmpty() const { return ii_width <= 0 || ii_height <= 0; }
    TQVRectangle unionRect(const TQVRectangle& r) const;
    TQVRectangle intersection(const TQVRectangle& r) const;
};

#endif
