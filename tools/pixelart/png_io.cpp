// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "png_io.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace pixelart {

// Rows go out one at a time from a single reused buffer of width × channels bytes, so memory does
// not grow with the picture's height.
bool writePng(const std::string& path, const Canvas& canvas, bool withAlpha, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp returns zero on its first call, so this branch runs at once only when creation
    // failed; later, a libpng error inside any write call below jumps back here, frees both
    // structures, closes the file and fails.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = "libpng failed writing " + path;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, canvas.width(), canvas.height(), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 9 is zlib's strongest compression, so files are as small as zlib can make them at some
    // cost in speed.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    int channels = withAlpha ? 4 : 3;
    std::vector<png_byte> row(static_cast<size_t>(canvas.width()) * channels);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            Colour c = canvas.get(x, y);
            // Pixel x starts at byte x × channels: in an RGB row, pixel 5 starts at byte 15.
            png_byte* p = &row[static_cast<size_t>(x) * channels];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            if (withAlpha) p[3] = c.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The result rests on fclose, so a failure to flush the buffered bytes still reports false,
    // though `error` is left untouched in that case.
    return std::fclose(f) == 0;
}

bool readPng(const std::string& path, Canvas& canvas, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path;
        return false;
    }
    // Asking for RGBA makes the simplified API convert any input to four bytes per pixel;
    // PNG_IMAGE_SIZE then gives width × height × 4.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        error = "cannot decode " + path;
        png_image_free(&image);
        return false;
    }
    canvas = Canvas(static_cast<int>(image.width), static_cast<int>(image.height), Colour{});
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // Pixel (x, y) starts at byte (y × width + x) × 4: in a 10-wide picture, pixel (2, 1)
            // starts at byte 48.
            const png_byte* p = &buffer[(static_cast<size_t>(y) * image.width + x) * 4];
            canvas.plot(x, y, Colour{p[0], p[1], p[2], p[3]});
        }
    return true;
}

}  // namespace pixelart
