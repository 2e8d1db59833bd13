// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "replay_driver.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <limits.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "demo_reproductora.h"
#include "qv_target.h"
#include "replay_trace.h"
#include "tesc_seleccion_idioma.h"
#include "tqvconsolebuttons.h"
#include "zephrel.h"
#include "zephrel_datos.h"
#include "zephrel_opciones.h"

namespace {

constexpr bool kConsole = qvtarget::kConsole;

bool copyFile(const std::string& from, const std::string& to) {
    // A pipe in the settings' place is no settings file: reading it would wait for ever.
    if (!qvIsRegularFile(from.c_str())) return false;
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return (bool)out;
}

}  // namespace

ReplayDriver::ReplayDriver(const ReplayOptions& options) : io_options(options) {}

ReplayDriver::~ReplayDriver() {
    delete io_game;
    // Audio is stopped before the process ends: with sdl12-compat the mixing thread would otherwise keep
    // calling into a library that is being unloaded.
    if (ib_sdlStarted) {
        if (TQVGame::ib_soundAvailable) Mix_CloseAudio();
        SDL_Quit();
    }
    if (!is_tempDir.empty()) {
        const std::string desktop = TZephrelDesktopConfig::pathFor(is_configPath);
        for (const std::string& f : {is_configPath, is_configPath + ".tmp", desktop, desktop + ".tmp"})
            std::remove(f.c_str());
    }
    if (!is_tempDir.empty()) rmdir(is_tempDir.c_str());
}

bool ReplayDriver::pf_copySettings(std::string& error) {
    // The player's own settings are never touched: the game works on a copy in a private folder.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zephrel-replay-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) {
        error = "cannot create a folder for the settings copy under " + pattern;
        return false;
    }
    is_tempDir = pattern;
    is_configPath = is_tempDir + "/config";
    copyFile(TZephrelGame::gs_configPath.c_str(), is_configPath);
    copyFile(TZephrelDesktopConfig::pathFor(TZephrelGame::gs_configPath.c_str()),
             TZephrelDesktopConfig::pathFor(is_configPath));
    TZephrelGame::gs_configPath = is_configPath.c_str();
    return true;
}

bool ReplayDriver::start(std::string& error) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    // The data is found as the game finds it, which may change the working directory: pictures the script
    // saves stay relative to where the driver was started.
    char here[PATH_MAX];
    is_startDir = getcwd(here, sizeof here) ? here : ".";
    // The player's configuration folder is made only for a run on the player's own settings.
    if (!TZephrelDatos::preparar(error, io_options.playerSettings)) return false;
    if (io_options.playerSettings)
        is_configPath = TZephrelGame::gs_configPath.c_str();
    else if (!pf_copySettings(error))
        return false;

    // The same start as the program's entry, minus the console hand-over at the end.
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == -1) {
        error = std::string("could not initialize SDL: ") + SDL_GetError();
        return false;
    }
    ib_sdlStarted = true;
    // As the program does: without a sound device nothing is loaded and the game plays silent.
    TQVGame::ib_soundAvailable = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128) == 0;

    io_game = new TZephrelGame();
    if (!io_game->init()) {
        error = "the game could not be initialised (no display mode)";
        return false;
    }
    if (io_options.handheldScene) {
        // The handhelds know nothing of the desktop's settings: no mute.
        TZephrelGame::gb_escritorio = false;
        TZephrelGame::gb_mudo = false;
        io_game->setVolume(TZephrelGame::volumenSonido());
    }
    if (io_options.hasSeed || io_options.handheldScene) {
        if (io_options.hasSeed) TQVRandom::setSeed(io_options.seed);
        // The language screen queued by init drew its animations' starting frames from the clock-seeded
        // generator; queue a fresh first scene, so that a seeded run repeats from its very first frame (and
        // the handheld scene starts where the handhelds do, at the language screen).
        TQVScene* first = io_game->primeraEscena();
        if (!io_game->setScene(first, nullptr, true)) delete first;
    }
    if (!io_options.start.empty()) {
        TZephrelGame::gb_startInmune = io_options.start == "harmless";
        TZephrelGame::gb_startVidasInfinitas = io_options.start != "normal";
    }
    // A recorded run starts seeded: with the seed asked for, else the one the game took from the clock.
    if (!io_options.record.empty())
        io_grabadora.empezar(*io_game, io_options.hasSeed ? io_options.seed : TQVRandom::getSeed());
    return true;
}

bool ReplayDriver::saveDemo(std::string& error) {
    const std::string& path = io_options.record;
    return io_grabadora.guardar(path[0] == '/' ? path : is_startDir + "/" + path, error);
}

void ReplayDriver::pf_frame() {
    io_game->runFrame();
    il_frame++;
    if (io_options.traceEveryFrame) std::cout << traceLine() << '\n';
}

bool ReplayDriver::pf_reachable(const ReplayCommand& c, std::string& error) const {
    if (!kConsole) return true;
    for (int slot : c.slots) {
        if (TQVConsoleButtons::buttonOf(TZephrelGame::ga_GameKeys[slot]) >= 0) continue;
        error = "key " + std::to_string(TZephrelGame::ga_GameKeys[slot]) + " of slot " +
                replaySlotName(slot) + " is on no console button";
        return false;
    }
    for (int key : c.keys) {
        if (TQVConsoleButtons::buttonOf(key) >= 0) continue;
        error = "key " + std::to_string(key) + " is on no console button";
        return false;
    }
    return true;
}

bool ReplayDriver::pushKeys(const ReplayCommand& c, bool down, std::string& error) {
    if (!pf_reachable(c, error)) return false;
    // Real events through the loop's own event drain, so the game sees them as on the device: the
    // console builds read joystick 0's buttons (found through the game's own button table), the desktop
    // its keyboard.
    std::vector<int> keys;
    for (int slot : c.slots) keys.push_back(TZephrelGame::ga_GameKeys[slot]);
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    for (int key : keys) {
        SDL_Event e{};
        if (kConsole) {
            e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
            e.jbutton.type = e.type;
            e.jbutton.which = 0;
            e.jbutton.button = (Uint8)TQVConsoleButtons::buttonOf(key);
            e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        } else {
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.type = e.type;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = (SDLKey)key;
            e.key.keysym.mod = KMOD_NONE;
        }
        SDL_PushEvent(&e);
    }
    return true;
}

void ReplayDriver::pushFocus(const std::string& what) {
    // The event a window manager's focus change or iconify gives, through the same drain.
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.type = SDL_ACTIVEEVENT;
    e.active.gain = what == "gained" ? 1 : 0;
    e.active.state = what == "iconified" ? SDL_APPACTIVE : SDL_APPINPUTFOCUS;
    SDL_PushEvent(&e);
}

void ReplayDriver::trace(const std::string& line) { std::cout << line << '\n'; }

int ReplayDriver::run(const std::vector<ReplayCommand>& commands) {
    const auto began = std::chrono::steady_clock::now();
    ReplayStepper stepper(commands, io_game, is_configPath, *this, il_frame);
    stepper.traceEveryFrame(io_options.traceEveryFrame);
    stepper.shotEvery(io_options.shotEvery, io_options.shotDir);
    while (stepper.step(LONG_MAX)) {
    }
    il_frame = stepper.frame();
    if (stepper.status() != ReplayStepper::OK) {
        std::cerr << "zephrel-replay: " << stepper.message() << '\n';
        return stepper.status();
    }
    if (stepper.commandsLeft() > 0)
        std::cerr << "zephrel-replay: the game ended at frame " << il_frame << "; the script's last "
                  << stepper.commandsLeft() << " command(s) were not run\n";
    if (io_options.printRate) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("frames=%ld seconds=%.3f frames-per-second=%.1f\n", il_frame, seconds,
                    seconds > 0 ? il_frame / seconds : 0.0);
    }
    // As the program's exit status: a data file the game could not do without ended it.
    return io_game != nullptr && io_game->hadFatalError() ? FAILED : OK;
}

int ReplayDriver::playDemo(const TDemo& demo) {
    TDemoReproductora player(demo);
    if (player.otraVersion())
        std::cerr << "zephrel-replay: the demo was recorded by version " << demo.is_versionJuego
                  << " of the game; this is " << TZephrelOpciones::version() << ": it may not stay in sync\n";
    player.empezar(*io_game);
    while (!player.terminada() && !TQVGame::ci_endgame) pf_frame();
    if (io_game->hadFatalError()) return FAILED;
    if (player.estado() == TDemoReproductora::EN_SINCRONIA) {
        std::cout << player.veredicto() << '\n';
        return OK;
    }
    std::cerr << "zephrel-replay: " << player.veredicto() << '\n';
    return EXPECT_FAILED;
}

std::vector<std::pair<std::string, std::string>> ReplayDriver::traceFields() const {
    return replayTraceFields(io_game, il_frame, is_configPath);
}

std::string ReplayDriver::traceLine() const { return replayTraceLine(traceFields()); }

bool ReplayDriver::shot(const std::string& path, std::string& error) {
    if (TQVGame::Screen == nullptr || TQVGame::ScreenSurf == nullptr) {
        error = "no picture to save";
        return false;
    }
    const std::string file = path.empty() || path[0] == '/' ? path : is_startDir + "/" + path;
    return replayWritePng(file.c_str(), TQVGame::ScreenSurf, error);
}

namespace {

// What libpng reports when it fails, in plain C data: nothing with a destructor may live in the frame libpng
// leaves by longjmp.
struct PngFailure {
    char message[128];
    int errnum;
};

[[noreturn]] void pngError(png_structp png, png_const_charp message) {
    PngFailure* failure = (PngFailure*)png_get_error_ptr(png);
    failure->errnum = errno;  // a failed write's cause, before anything else can change it
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Encodes the surface into `f` through `row` (3 bytes a pixel of one row). libpng leaves this frame by
// longjmp on any error, so it holds no C++ object with a destructor; the surface is unlocked and libpng's
// memory freed on every path.
bool encodePng(FILE* f, SDL_Surface* surface, png_byte* row, PngFailure* failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::snprintf(failure->message, sizeof failure->message, "out of memory");
        return false;
    }
    volatile bool locked = false;
    if (setjmp(png_jmpbuf(png))) {
        if (locked) SDL_UnlockSurface(surface);
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const int w = surface->w, h = surface->h;
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int bpp = surface->format->BytesPerPixel;
    if (SDL_LockSurface(surface) != 0) {
        std::snprintf(failure->message, sizeof failure->message, "cannot lock the picture");
        png_destroy_write_struct(&png, &info);
        return false;
    }
    locked = true;
    for (int y = 0; y < h; y++) {
        const Uint8* src = (const Uint8*)surface->pixels + y * surface->pitch;
        for (int x = 0; x < w; x++) {
            Uint32 pixel = 0;
            const Uint8* p = src + x * bpp;
            switch (bpp) {
                case 1:
                    pixel = *p;
                    break;
                case 2:
                    pixel = *(const Uint16*)p;
                    break;
                case 3:
                    pixel = p[0] | p[1] << 8 | p[2] << 16;
                    break;
                default:
                    pixel = *(const Uint32*)p;
                    break;
            }
            SDL_GetRGB(pixel, surface->format, &row[3 * x], &row[3 * x + 1], &row[3 * x + 2]);
        }
        png_write_row(png, row);
    }
    locked = false;
    SDL_UnlockSurface(surface);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool replayWritePng(const char* path, SDL_Surface* surface, std::string& error) {
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<png_byte> row(3 * (size_t)surface->w + 1);
    PngFailure failure{};
    errno = 0;
    const bool encoded = encodePng(f, surface, row.data(), &failure);
    // A full disk may show only now, when the last buffered bytes are written.
    const bool closed = std::fclose(f) == 0;
    const int closeErrno = errno;
    if (!encoded) {
        error = std::string("cannot write ") + path + ": " + failure.message;
        if (failure.errnum != 0) error += std::string(" (") + std::strerror(failure.errnum) + ")";
        return false;
    }
    if (!closed) {
        error = std::string("cannot write ") + path + ": " + std::strerror(closeErrno);
        return false;
    }
    return true;
}
