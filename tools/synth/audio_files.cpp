// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace synth {

namespace {

// A fixed stream serial number keeps the Ogg files reproducible.
constexpr int kOggSerial = 0x5A45504C;

// Writes the low 16 bits little-endian, as RIFF needs: 0x1234 becomes the bytes 0x34, 0x12.
void put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

// Writes the low half first, so 0x00012345 gives 45 23 01 00.
void put32(std::vector<unsigned char>& b, unsigned v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Copies exactly four bytes with no terminator, so every tag passed in must be four characters
// long, as "fmt " is with its space.
void putTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// An Ogg page is stored as its header bytes followed by its body bytes.
void appendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

// Scales by 32767, rounds, and clamps to ±32767, so -32768 never appears. For example, 1.2 gives
// 39320, which is clamped to 32767, and -0.5 rounds away from zero to -16384.
std::vector<short> toPcm16(const Audio& audio) {
    std::vector<short> pcm(audio.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        const double v = std::lround(audio.samples[i] * 32767.0);
        pcm[i] = static_cast<short>(std::fmax(-32767.0, std::fmin(32767.0, v)));
    }
    return pcm;
}

std::vector<unsigned char> encodeWav(const Audio& audio) {
    const std::vector<short> pcm = toPcm16(audio);
    // Counts interleaved samples across all channels at two bytes each, e.g. 1000 stereo frames
    // give 4000 bytes.
    const unsigned dataBytes = static_cast<unsigned>(pcm.size() * 2);
    std::vector<unsigned char> b;
    putTag(b, "RIFF");
    // 36 covers "WAVE" (4 bytes), the fmt chunk (8 + 16) and the data chunk header (8).
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, audio.channels);
    put32(b, audio.rate);
    // Byte rate: for example 44100 Hz × 2 channels × 2 bytes = 176400.
    put32(b, audio.rate * audio.channels * 2);
    // Block align is one frame's size: 4 bytes for stereo, 2 for mono.
    put16(b, audio.channels * 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (short s : pcm) put16(b, static_cast<unsigned short>(s));
    return b;
}

std::vector<unsigned char> encodeOgg(const Audio& audio, float quality) {
    std::vector<unsigned char> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // When the encoder rejects the rate, channels or quality, an empty vector is returned; the
    // caller treats empty output as an encoding failure.
    if (vorbis_encode_init_vbr(&vi, audio.channels, audio.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "zephrel-synth");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kOggSerial);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) appendPage(out, page);

    // The samples go in as the 16-bit values a WAV would hold, so both formats carry the same levels.
    const std::vector<short> pcm = toPcm16(audio);
    const size_t frames = audio.frames();
    const size_t chunk = 4096;
    // The condition is `<=` so that one more pass runs with n == 0 and tells the encoder the
    // stream has ended. Empty audio reaches that pass at once.
    for (size_t done = 0; done <= frames;) {
        const size_t n = std::min(chunk, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int ch = 0; ch < audio.channels; ++ch)
                    buffer[ch][i] = pcm[(done + i) * audio.channels + ch] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
        }
        // Blocks are drained after every write, so pages are appended as they fill rather than all
        // at the end.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) appendPage(out, page);
            }
        }
        // The end-of-stream pass has drained its final blocks, so the loop stops here instead of
        // adding 0 to `done` forever.
        if (n == 0) break;
        done += n;
    }
    while (ogg_stream_flush(&os, &page)) appendPage(out, page);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Truncates any existing file. A single stream check after the write catches failures both to open
// and to write, and errno then supplies the reason.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace synth
