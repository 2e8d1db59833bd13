// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The demo file: what is written reads back the same, and every damaged or foreign file is refused with a
// message naming what is wrong: cut short anywhere, any byte changed, another format, another kind of file,
// fields the game could not have written.
#include "demo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A short run: a few keys down and up, the pad's button, the keyboard lost once.
TDemo muestra() {
    TDemo d;
    d.is_versionJuego = "1.0.0";
    d.ii_plataforma = TDemo::ESCRITORIO;
    d.ii_banderas = TDemo::ESCENA_ESCRITORIO | TDemo::INMUNE | TDemo::VIDAS_INFINITAS;
    // A seed above 2^31, so a round trip that read it back as signed would no longer compare
    // equal.
    d.iu_semilla = 4000000000u;
    d.ii_idioma = 3;
    d.ii_idiomaAnterior = 1;
    d.ii_volumen = 100;
    // One key code per slot, ten slots, parallel to ia_botones; the damage cases below edit slots
    // 0 and 2 of these two arrays.
    d.ia_teclas = {276, 275, 'q', 'x', 27, 13, 273, 274, '>', '<'};
    // -1 leaves a slot without a pad button; 15 is the highest one a file may hold, since 16 is
    // refused below.
    d.ia_botones = {-1, -1, 3, -1, -1, -1, -1, -1, -1, 15};
    d.iu_frames = 100;
    // Pairs of frame and input in frame order; one frame may carry several inputs (3, 40, 70), and
    // the focus marker twice at frame 70 reads back, while a key changed twice in one frame is
    // refused.
    d.ia_cambios = {{1, 13},
                    {3, 13},
                    {3, 276},
                    {40, 276},
                    {40, TDemo::kBotonPad + 2},
                    {41, TDemo::kSinBotonPad},
                    {70, TDemo::kFocoPerdido},
                    {70, TDemo::kFocoPerdido},
                    {100, 'q'}};
    // Three checks for 100 frames; dropping one is refused as "2 checks for 100 frames".
    d.ia_controles = {0x1234, 0xBEEF, 0x0001};
    // The trace must name the last frame: "frame=99" is refused against iu_frames 100.
    d.is_ultimaTraza =
        "frame=100 scene=game state=7 screen=1 x=50 y=130 lives=10 t1=0 t2=0 visited=1 language=3 "
        "volume=100";
    d.iu_hashTraza = 0x0123456789ABCDEFull;
    return d;
}

// "(read)" marks an accepted file, so a test can tell acceptance apart from any error text, even
// an empty one.
std::string leerError(const std::string& bytes) {
    TDemo d;
    std::string error;
    if (d.leer(bytes, error)) return "(read)";
    return error;
}

TEST(DemoTest, WhatIsWrittenReadsBackTheSame) {
    const TDemo d = muestra();
    TDemo leido;
    std::string error;
    // Each field is compared, then the bytes are written again, so reading loses nothing that
    // writing would put back.
    ASSERT_TRUE(leido.leer(d.escribir(), error)) << error;
    EXPECT_EQ(leido.is_versionJuego, d.is_versionJuego);
    EXPECT_EQ(leido.ii_banderas, d.ii_banderas);
    EXPECT_EQ(leido.iu_semilla, d.iu_semilla);
    EXPECT_EQ(leido.ii_idioma, d.ii_idioma);
    EXPECT_EQ(leido.ii_idiomaAnterior, d.ii_idiomaAnterior);
    EXPECT_EQ(leido.ii_volumen, d.ii_volumen);
    EXPECT_EQ(leido.ia_teclas, d.ia_teclas);
    EXPECT_EQ(leido.ia_botones, d.ia_botones);
    EXPECT_EQ(leido.iu_frames, d.iu_frames);
    EXPECT_EQ(leido.ia_cambios, d.ia_cambios);
    EXPECT_EQ(leido.ia_controles, d.ia_controles);
    EXPECT_EQ(leido.is_ultimaTraza, d.is_ultimaTraza);
    EXPECT_EQ(leido.iu_hashTraza, d.iu_hashTraza);
    EXPECT_EQ(leido.escribir(), d.escribir());
}

TEST(DemoTest, LongRunsStayCompact) {
    // Ten minutes at 32 frames a second, a key going down or up every few frames.
    TDemo d = muestra();
    // 19200 frames; a change every 7 frames from frame 5 gives 2743 changes, so under 8000 bytes
    // is under about 3 bytes per change.
    d.iu_frames = 10 * 60 * 32;
    d.ia_cambios.clear();
    const int teclas[] = {276, 275, 'y', 'x'};
    for (uint32_t f = 5, i = 0; f <= d.iu_frames; f += 7, i++) d.ia_cambios.push_back({f, teclas[i % 4]});
    // One check for each kIntervaloControl frames of the run.
    d.ia_controles.assign(d.iu_frames / TDemo::kIntervaloControl, 0x5A5A);
    d.is_ultimaTraza = "frame=19200 scene=game";
    const std::string bytes = d.escribir();
    EXPECT_LT(bytes.size(), 8000u) << d.ia_cambios.size() << " changes";
    TDemo leido;
    std::string error;
    ASSERT_TRUE(leido.leer(bytes, error)) << error;
    EXPECT_EQ(leido.ia_cambios, d.ia_cambios);
}

TEST(DemoTest, CutShortAnywhereIsRefusedNamingThePart) {
    const std::string bytes = muestra().escribir();
    // Where each part starts: magic and version, the settings, the key changes, the checks.
    const size_t ajustes = 8 + 2 + 1 + 5, cambios = ajustes + 39;
    // The checks' start is counted back from the end, so it follows the sample's trace length and
    // its three checks.
    const size_t controles = bytes.size() - 8 - 8 - 2 - muestra().is_ultimaTraza.size() - 2 * 3 - 4 - 2;
    // Every prefix from empty up to one byte short is tried; the whole file is never passed here.
    for (size_t n = 0; n < bytes.size(); n++) {
        const std::string error = leerError(bytes.substr(0, n));
        ASSERT_NE(error, "(read)") << "cut at " << n;
        // Under 8 bytes not even the magic is whole, so the file is refused as no demo at all.
        if (n < 8) {
            EXPECT_NE(error.find("not a demo"), std::string::npos) << n << ": " << error;
            continue;
        }
        const char* parte = n < ajustes     ? "start"
                            : n < cambios   ? "settings"
                            : n < controles ? "key changes"
                                            : "checks";
        EXPECT_NE(error.find(std::string("cut short in its ") + parte), std::string::npos)
            << n << ": " << error;
    }
}

TEST(DemoTest, AnyByteChangedIsRefused) {
    const std::string bytes = muestra().escribir();
    // Each byte is flipped three ways (low bit, high bit, all bits), so size × 3 damaged copies
    // must each be refused.
    for (size_t i = 0; i < bytes.size(); i++)
        for (unsigned char x : {0x01, 0x80, 0xFF}) {
            std::string otro = bytes;
            otro[i] = (char)(otro[i] ^ x);
            EXPECT_NE(leerError(otro), "(read)") << "byte " << i << " ^ " << (int)x;
        }
}

TEST(DemoTest, DamagedOrForeignFilesAreRefusedWithAMessage) {
    const std::string bien = muestra().escribir();
    // A field changed and the file's check made again: what the game could not have written.
    auto con = [](void (*cambia)(TDemo&)) {
        TDemo d = muestra();
        cambia(d);
        return d.escribir();
    };
    std::string otraVersion = bien;
    // Byte 8 follows the 8-byte magic and holds the format; 2 must be named against format 1.
    otraVersion[8] = 2;
    const struct {
        const char* caso;
        std::string bytes;
        const char* mensaje;
    } casos[] = {
        {"empty", "", "not a demo"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0'), "not a demo"},
        {"a replay script", "wait 3\npress ENTER\n", "not a demo"},
        {"a settings file", std::string(53, '\0'), "not a demo"},
        {"another format", otraVersion, "format 2; this game reads format 1"},
        {"bytes after its end", bien + "x", "bytes after its end"},
        {"no game version", con([](TDemo& d) { d.is_versionJuego = ""; }), "version"},
        {"a language past German", con([](TDemo& d) { d.ii_idioma = 4; }), "no such language"},
        {"a volume over the top", con([](TDemo& d) { d.ii_volumen = 129; }), "volume"},
        {"a slot with key 0", con([](TDemo& d) { d.ia_teclas[2] = 0; }), "key code 0"},
        {"a key past the table", con([](TDemo& d) { d.ia_teclas[2] = 512; }), "key code 512"},
        {"no pad button 16", con([](TDemo& d) { d.ia_botones[0] = 16; }), "no pad button 16"},
        {"unknown start flags", con([](TDemo& d) { d.ii_banderas = 128; }), "start flags"},
        {"no frame", con([](TDemo& d) { d.iu_frames = 0; }), "0 frames"},
        {"a change after the last frame", con([](TDemo& d) {
             // Frame 101 lies past iu_frames, 100.
             d.ia_cambios.push_back({101, 'y'});
         }),
         "frame 101 of 100"},
        {"a key changed twice in a frame", con([](TDemo& d) {
             // The sample already changes 'q' at frame 100, so this second entry changes it twice
             // there.
             d.ia_cambios.push_back({100, 'q'});
         }),
         "twice"},
        {"too few checks", con([](TDemo& d) { d.ia_controles.pop_back(); }), "2 checks for 100 frames"},
        {"a trace of another frame", con([](TDemo& d) { d.is_ultimaTraza = "frame=99 scene=game"; }),
         "no trace of frame 100"},
        {"a trace with a control byte", con([](TDemo& d) { d.is_ultimaTraza += '\n'; }), "no trace"},
    };
    // Each expected message is searched as a substring, so the error may say more around it.
    for (const auto& c : casos) {
        const std::string error = leerError(c.bytes);
        EXPECT_NE(error.find(c.mensaje), std::string::npos) << c.caso << ": " << error;
    }
}

TEST(DemoTest, FilesAreReadOnlyWhenRegularAndSmall) {
    TDemo d;
    std::string error;
    // A path that does not exist is refused with the path named before the reason.
    EXPECT_FALSE(d.leerFichero("/nonexistent/run.zdm", error));
    EXPECT_NE(error.find("/nonexistent/run.zdm: no such file"), std::string::npos) << error;
    // A device that never ends is refused as not a regular file, without being read.
    EXPECT_FALSE(d.leerFichero("/dev/zero", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    const std::string path = testing::TempDir() + "demo_test.zdm";
    // guardar and leerFichero round-trip through a real file; the frame count shows the sample
    // came back.
    ASSERT_TRUE(muestra().guardar(path, error)) << error;
    EXPECT_TRUE(d.leerFichero(path, error)) << error;
    EXPECT_EQ(d.iu_frames, 100u);
    std::remove(path.c_str());
    // Writing into a directory that does not exist fails with a message naming the path.
    EXPECT_FALSE(muestra().guardar("/nonexistent/run.zdm", error));
    EXPECT_NE(error.find("cannot write /nonexistent/run.zdm"), std::string::npos) << error;
}

}  // namespace
