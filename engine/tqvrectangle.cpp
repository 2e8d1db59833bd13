// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvrectangle.h"

#include <algorithm>

QV_DEFINE_CLASS(TQVRectangle);

void TQVRectangle::setBounds(int x, int y, int width, int height) {
    ii_x = x;
    ii_y = y;
    ii_width = width;
    ii_height = height;
}

void TQVRectangle::setBounds(const TQVRectangle& other) {
    setBounds(other.ii_x, other.ii_y, other.ii_width, other.ii_height);
}

void TQVRectangle::setLocation(int x, int y) {
    ii_x = x;
    ii_y = y;
}

void TQVRectangle::setSize(int width, int height) {
    ii_width = width;
    ii_height = height;
}

void TQVRectangle::translate(int dx, int dy) {
    ii_x += dx;
    ii_y += dy;
}

// Edge sums are taken in 64 bits so that far-off coordinates cannot overflow.
bool TQVRectangle::contains(int px, int py) const {
    // Right and bottom edges are outside: in (0, 0, 10, 10), x = 10 fails 10 - 0 < 10, and a width
    // or height of 0 or less holds no point.
    return px >= ii_x && (long long)px - ii_x < ii_width && py >= ii_y && (long long)py - ii_y < ii_height;
}

bool TQVRectangle::intersects(const TQVRectangle& r) const {
    // Rectangles that only touch do not intersect: (0, 0, 10, 10) and (10, 0, 5, 5) fail on 10 < 0
    // + 10.
    return (long long)r.ii_x + r.ii_width > ii_x && (long long)r.ii_y + r.ii_height > ii_y &&
           r.ii_x < (long long)ii_x + ii_width && r.ii_y < (long long)ii_y + ii_height;
}

// Empty rectangles are not skipped, so they still stretch the result: (0, 0, 2, 2) with (5, 5, 1,
// 1) gives (0, 0, 6, 6).
TQVRectangle TQVRectangle::unionRect(const TQVRectangle& r) const {
    int left = std::min(ii_x, r.ii_x);
    int top = std::min(ii_y, r.ii_y);
    int right = std::max(ii_x + ii_width, r.ii_x + r.ii_width);
    int bottom = std::max(ii_y + ii_height, r.ii_y + r.ii_height);
    return TQVRectangle(left, top, right - left, bottom - top);
}

// With no overlap a width or height comes out zero or negative, which isEmpty reports: (0, 0, 4,
// 4) with (6, 0, 4, 4) gives width 4 - 6 = -2.
TQVRectangle TQVRectangle::intersection(const TQVRectangle& r) const {
    int left = std::max(ii_x, r.ii_x);
    int top = std::max(ii_y, r.ii_y);
    int right = std::min(ii_x + ii_width, r.ii_x + r.ii_width);
    int bottom = std::min(ii_y + ii_height, r.ii_y + r.ii_height);
    return TQVRectangle(left, top, right - left, bottom - top);
}
