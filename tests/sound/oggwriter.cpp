// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "oggwriter.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>

namespace {

// An Ogg page is its header bytes followed by its body bytes, so the two writes must stay in this
// order.
void writePage(const ogg_page& page, FILE* out) {
    fwrite(page.header, 1, page.header_len, out);
    fwrite(page.body, 1, page.body_len, out);
}

// Moves every finished packet of the encoder into the stream and the stream's full pages into the file.
void drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, FILE* out) {
    ogg_packet packet;
    ogg_page page;
    // Each block from the analysis goes through the bitrate manager, which may give back zero or
    // several packets, so the packets are read in an inner loop.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            // Pageout returns a page only once enough data has gathered, so the tail stays
            // buffered until a flush.
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) writePage(page, out);
        }
    }
}

}  // namespace

bool writeToneOgg(const char* path, int rate, int milliseconds, double frequency) {
    vorbis_info info;
    vorbis_info_init(&info);
    // The encoder is set up for one channel at VBR quality 0.1. The file is opened only after this
    // succeeds, so a rejected rate leaves no file behind.
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    // The identification, comment and codebook headers come out in that order and go into the
    // stream in the same order.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The headers must sit on pages of their own before the first audio page.
    while (ogg_stream_flush(&stream, &page)) writePage(page, out);

    // Integer division truncates: 22050 Hz for 250 ms gives 5512 samples, not 5512.5.
    const int samples = rate * milliseconds / 1000;
    float** buffer = vorbis_analysis_buffer(&dsp, samples);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < samples; i++) buffer[0][i] = (float)(0.4 * std::sin(2 * pi * frequency * i / rate));
    // Audio is drained once after the samples, then again after the zero-length write, so the last
    // packets carry the end of the stream.
    vorbis_analysis_wrote(&dsp, samples);
    drain(dsp, block, stream, out);
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page)) writePage(page, out);

    // Teardown runs in the reverse order of the setup calls.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(out) == 0;
}
