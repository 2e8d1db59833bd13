// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvstring.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

QV_DEFINE_CLASS(TQVString);

TQVString::TQVString() : ia_text(nullptr), ii_length(0) {}

TQVString::TQVString(const char* s) : ia_text(nullptr), ii_length(0) {
    if (s && *s) pf_assign(s, (int)std::strlen(s));
}

TQVString::TQVString(const TQVString& other) : TQVObject(), ia_text(nullptr), ii_length(0) {
    if (other.ii_length > 0 && other.ia_text) pf_assign(other.ia_text, other.ii_length);
}

TQVString::~TQVString() { delete[] ia_text; }

void TQVString::pf_assign(const char* s, int n) {
    // Copy before freeing: s may be our own text.
    char* text = new char[n + 1];
    std::memcpy(text, s, n);
    text[n] = '\0';
    delete[] ia_text;
    ia_text = text;
    ii_length = n;
}

TQVString& TQVString::operator=(const char* s) {
    if (s)
        pf_assign(s, (int)std::strlen(s));
    else
        clear();
    return *this;
}

TQVString& TQVString::operator=(const TQVString& other) {
    if (&other == this) return *this;
    if (other.ii_length > 0 && other.ia_text)
        pf_assign(other.ia_text, other.ii_length);
    else
        clear();
    return *this;
}

void TQVString::clear() {
    delete[] ia_text;
    ia_text = nullptr;
    ii_length = 0;
}

TQVString TQVString::operator+(const char* s) const {
    if (!s || !*s) return *this;
    if (ii_length == 0) return TQVString(s);
    int n = (int)std::strlen(s);
    TQVString result;
    result.ia_text = new char[ii_length + n + 1];
    std::memcpy(result.ia_text, ia_text, ii_length);
    std::memcpy(result.ia_text + ii_length, s, n + 1);
    result.ii_length = ii_length + n;
    return result;
}

TQVString TQVString::operator+(const TQVString& other) const { return *this + other.c_str(); }

TQVString TQVString::mid(int pos, int n) const {
    TQVString result;
    if (pos < 0 || pos >= ii_length || n < 1) return result;
    int count = ii_length - pos < n ? ii_length - pos : n;
    result.pf_assign(ia_text + pos, count);
    return result;
}

TQVString TQVString::trim() const {
    if (ii_length == 0) return TQVString();
    // The two scans never cross, so text of spaces only keeps one space.
    int first = 0, last = ii_length - 1;
    while (first < last && ia_text[first] == ' ') first++;
    while (last > first && ia_text[last] == ' ') last--;
    return mid(first, last - first + 1);
}

// Only ASCII letters change case: Latin-1 letters above 0x7F stay as they are whatever the locale.
TQVString TQVString::toLowerCase() const {
    TQVString result(*this);
    for (int i = 0; i < result.ii_length; i++)
        if (result.ia_text[i] >= 'A' && result.ia_text[i] <= 'Z') result.ia_text[i] += 'a' - 'A';
    return result;
}

TQVString TQVString::toUpperCase() const {
    TQVString result(*this);
    for (int i = 0; i < result.ii_length; i++)
        if (result.ia_text[i] >= 'a' && result.ia_text[i] <= 'z') result.ia_text[i] -= 'a' - 'A';
    return result;
}

TQVString TQVString::numToStr(long value, int decimals) {
    // The digits libc's fcvt gives, without sign or point, worked out here so that every C library (and
    // the browser's) gives the same. The value goes through a double as it does for fcvt, so very large
    // numbers round alike.
    const double magnitude = std::fabs((double)value);
    unsigned long long whole = (unsigned long long)magnitude;
    if (decimals < 0) {
        // fcvt rounds to tens, hundreds... but never away the leading digit, halves to the even neighbour.
        int digits = 1;
        for (unsigned long long rest = whole; rest >= 10; rest /= 10) digits++;
        const int places = std::min(-decimals, digits - 1);
        unsigned long long unit = 1;
        for (int i = 0; i < places; i++) unit *= 10;
        const unsigned long long low = whole % unit, base = whole - low;
        if (low * 2 > unit || (low * 2 == unit && (base / unit) % 2 == 1))
            whole = base + unit;
        else
            whole = base;
    }
    std::string text = std::to_string(whole);
    if (decimals > 0) text.append((size_t)decimals, '0');
    return TQVString(text.c_str());
}

int TQVString::compare(const TQVString& other) const { return std::strcmp(c_str(), other.c_str()); }

int TQVString::intValue() const {
    long value = std::strtol(c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return (int)value;
}

int TQVString::findStr(const TQVString& sub) const {
    if (sub.ii_length == 0) return 1;
    for (int i = 0; i <= ii_length - sub.ii_length; i++)
        if (std::memcmp(ia_text + i, sub.ia_text, sub.ii_length) == 0) return i + 1;
    return 0;
}

void TQVString::replaceChar(char from, char to) {
    for (int i = 0; i < ii_length; i++)
        if (ia_text[i] == from) ia_text[i] = to;
}
