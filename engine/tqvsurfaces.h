// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The few things TQVBitmap asks of a surface that each target's SDL keeps its own way: SDL's own surfaces on
// the desktop and the handhelds (tqvsdlsurfaces.cpp), the engine's own memory in the browser
// (web/qv_web_surfaces.cpp, which also draws on them).
#ifndef TQVSURFACES_H
#define TQVSURFACES_H

#include <SDL.h>

#include <cstddef>

// The key colour and translucency a surface already carries (a converted or freshly decoded one).
void qvSurfaceKeyAndAlpha(SDL_Surface* s, bool& keyed, Uint32& key, bool& alphaOn, int& alpha);
// A checked picture file's bytes decoded into a new surface, or null.
SDL_Surface* qvDecodePicture(const unsigned char* bytes, size_t size);
// The surface written as a BMP file; false when it cannot be.
bool qvSavePicture(SDL_Surface* s, const char* path);

#endif
