// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The engine's owned single-byte string (Latin-1 text, file names, names read from maps).
#ifndef TQVSTRING_H
#define TQVSTRING_H

#include "qv_core.h"

class TQVString : public TQVObject {
    QV_DECLARE_CLASS
    // Owned buffer of ii_length + 1 bytes ending in NUL, or null for an empty string.
    char* ia_text;
    int ii_length;

    TQVString();
    TQVString(const char* s);
    TQVString(const TQVString& other);
    ~TQVString() override;

    // Assigning from a non-null pointer always leaves an owned buffer, even for empty text.
    TQVString& operator=(const char* s);
    TQVString& operator=(const TQVString& other);
    void clear();

    TQVString operator+(const char* s) const;
    TQVString operator+(const TQVString& other) const;
    TQVString mid(int pos, int n) const;
    TQVString trim() const;
    TQVString toLowerCase() const;
    TQVString toUpperCase() const;
    static TQVString numToStr(long value, int decimals);

    int compare(const TQVString& other) const;
    int intValue() const;
    int findStr(const TQVString& sub) const;
    void replaceChar(char from, char to);

    // The text, never null: an empty string gives "".
    const char* c_str() const { return ia_text ? ia_text : ""; }
    int length() const { return ii_length; }

  private:
    // Replaces the text with a copy of n bytes of s (s may point into this string's own buffer).
    void pf_assign(const char* s, int n);
};

#endif
