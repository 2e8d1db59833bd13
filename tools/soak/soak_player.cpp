// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "soak_player.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "tesc_juego.h"
#include "tesc_seleccion_idioma.h"
#include "zephrel.h"

namespace {

// Keys read straight from the key table in free movement: previous and next screen.
const int kKeyPreviousScreen = 304;
const int kKeyNextScreen = 303;

const std::vector<int> kPlayKeys = {GK_LEFT, GK_RIGHT, GK_LONG_JUMP, GK_SHORT_JUMP, GK_UP, GK_DOWN, GK_ENTER};
const std::vector<int> kDirections = {GK_LEFT, GK_RIGHT, GK_UP, GK_DOWN};
// The menu's entries are chosen on purpose (never the last, which quits); ENTER is not among random holds.
const std::vector<int> kMenuKeys = {GK_LEFT,   GK_RIGHT, GK_LONG_JUMP, GK_SHORT_JUMP,
                                    GK_ESCAPE, GK_UP,    GK_DOWN};
// Escape on the language screen quits the program: never pressed there.
const std::vector<int> kLanguageKeys = {GK_LEFT, GK_RIGHT, GK_LONG_JUMP, GK_SHORT_JUMP, GK_UP, GK_DOWN};
const std::vector<int> kAnyKey = {GK_LEFT,   GK_RIGHT, GK_LONG_JUMP, GK_SHORT_JUMP,
                                  GK_ESCAPE, GK_ENTER, GK_UP,        GK_DOWN};

TESC_Juego* currentGameScene() {
    TQVGame* game = TQVGame::getCurrentGame();
    return game ? dynamic_cast<TESC_Juego*>(game->getScene()) : nullptr;
}

void pushKey(int key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = (SDLKey)key;
    SDL_PushEvent(&e);
}

}  // namespace

SoakPlayer::SoakPlayer(const SoakOptions& options) : io_options(options), io_random(options.seed) {}

long SoakPlayer::pf_residentKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long size = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

std::string SoakPlayer::pf_stateName() const {
    TQVGame* game = TQVGame::getCurrentGame();
    TQVScene* scene = game ? game->getScene() : nullptr;
    if (dynamic_cast<TESC_Seleccion_Idioma*>(scene)) return "language";
    const TESC_Juego* juego = dynamic_cast<TESC_Juego*>(scene);
    if (!juego) return "none";
    switch (juego->ii_estado) {
        case TESC_Juego::ESTADO_MENU:
            return "menu";
        case TESC_Juego::ESTADO_JUEGO:
            return juego->ib_modoLibre ? "play-free" : "play";
        case TESC_Juego::ESTADO_INSTRUCCIONES:
            return "instructions";
        case TESC_Juego::ESTADO_ACERCA_DE:
            return "about";
        case TESC_Juego::ESTADO_FINAL:
            return "ending";
        case TESC_Juego::ESTADO_RECORRIDO:
            return "tour";
        case TESC_Juego::ESTADO_CONTRASENA:
            return "password";
    }
    return "state-" + std::to_string(juego->ii_estado);
}

void SoakPlayer::pf_frame() {
    if (ib_ended || il_frame >= io_options.frames) return;
    TQVGame::getCurrentGame()->runFrame();
    il_frame++;
    if (TQVGame::ci_endgame) {
        // The player may quit as the game allows (the menu's last entry, Escape on the language screen):
        // a key held into a new state does that now and then. The quit is taken back and the run goes on
        // where it is. Any other end is a fault.
        TQVGame* game = TQVGame::getCurrentGame();
        const TESC_Juego* juego = currentGameScene();
        const bool menuQuit = juego && juego->ii_estado == TESC_Juego::ESTADO_MENU && juego->ii_opcion == 3;
        if (!menuQuit && !dynamic_cast<TESC_Seleccion_Idioma*>(game->getScene())) {
            ib_ended = true;
            return;
        }
        il_quits++;
        TQVGame::ci_endgame = false;
    }
    io_framesIn[pf_stateName()]++;
    if (const TESC_Juego* juego = currentGameScene()) {
        const int state = juego->ii_estado;
        if (state != ii_lastState) {
            if (state == TESC_Juego::ESTADO_JUEGO && ii_lastState == TESC_Juego::ESTADO_MENU) il_games++;
            if (state == TESC_Juego::ESTADO_CONTRASENA) il_cheats++;
            if (state == TESC_Juego::ESTADO_RECORRIDO) il_tours++;
        }
        ii_lastState = state;
        if (state == TESC_Juego::ESTADO_JUEGO || state == TESC_Juego::ESTADO_RECORRIDO)
            io_screens.insert(juego->pantallaActual());
    } else {
        ii_lastState = -1;
    }
    if (il_frame >= io_options.warmup && il_frame % io_options.sampleEvery == 0) {
        const long kb = pf_residentKb();
        io_samples.emplace_back(il_frame, kb);
        if (!io_options.quiet && il_frame % (io_options.sampleEvery * 10) == 0)
            std::printf("frame=%ld resident-kb=%ld\n", il_frame, kb), std::fflush(stdout);
    }
}

void SoakPlayer::pf_hold(const std::vector<int>& slots, int frames) {
    for (int slot : slots) pushKey(TZephrelGame::ga_GameKeys[slot], true);
    for (int i = 0; i < frames; i++) pf_frame();
    for (int slot : slots) pushKey(TZephrelGame::ga_GameKeys[slot], false);
}

void SoakPlayer::pf_rawKey(int key) {
    pushKey(key, true);
    pf_frame();
    pushKey(key, false);
    pf_frame();
    il_screenKeys++;
}

std::vector<int> SoakPlayer::pf_randomKeys(const std::vector<int>& from) {
    // Mostly one key, sometimes two or three together (walk and jump, or contradictory directions).
    std::vector<int> keys;
    const int count = pf_chance(0.6) ? 1 : pf_between(2, 3);
    for (int i = 0; i < count; i++) keys.push_back(from[pf_between(0, (int)from.size() - 1)]);
    return keys;
}

void SoakPlayer::pf_actLanguage() {
    const double r = std::uniform_real_distribution<double>(0, 1)(io_random);
    if (r < 0.45)
        pf_hold({pf_chance(0.5) ? GK_LEFT : GK_RIGHT}, pf_between(1, 70));
    else if (r < 0.55)
        pf_hold(pf_randomKeys(kLanguageKeys), pf_between(1, 30));
    else if (r < 0.6)
        pf_hold({pf_chance(0.5) ? GK_VOLUME_UP : GK_VOLUME_DOWN}, pf_between(1, 20));
    else if (r < 0.8)
        pf_wait(pf_between(1, 80));
    else
        pf_press({GK_ENTER});
}

void SoakPlayer::pf_pickEntry(TESC_Juego& juego, int entry) {
    for (int step = 0; step < 4 && !ib_ended && juego.ii_estado == TESC_Juego::ESTADO_MENU; step++) {
        if (juego.ii_opcion == entry) break;
        pf_press({GK_DOWN});
    }
    // The menu may have given way to the tour meanwhile; only a confirmed choice of entry 0..2 is confirmed.
    TESC_Juego* still = currentGameScene();
    if (still == &juego && juego.ii_estado == TESC_Juego::ESTADO_MENU && juego.ii_opcion == entry)
        pf_press({GK_ENTER});
}

void SoakPlayer::pf_actMenu(TESC_Juego& juego) {
    const double r = std::uniform_real_distribution<double>(0, 1)(io_random);
    if (r < 0.25) {
        pf_press({pf_chance(0.5) ? GK_UP : GK_DOWN});
    } else if (r < 0.55) {
        const int entry = pf_chance(0.6) ? 2 : pf_between(0, 1);
        pf_pickEntry(juego, entry);
    } else if (r < 0.63) {
        pf_wait(pf_between(380, 450));  // long enough, from a fresh menu, for the tour to start
    } else if (r < 0.75) {
        pf_hold(pf_randomKeys(kMenuKeys), pf_between(1, 30));
    } else if (r < 0.78) {
        pf_hold({pf_chance(0.5) ? GK_VOLUME_UP : GK_VOLUME_DOWN}, pf_between(1, 20));
    } else if (r < 0.79) {
        // Back to the language screen, as at start: the game scene is destroyed and made again.
        TQVGame* game = TQVGame::getCurrentGame();
        TESC_Seleccion_Idioma* idioma = new TESC_Seleccion_Idioma();
        if (!game->setScene(idioma, nullptr, true)) delete idioma;
        il_restarts++;
        pf_wait(1);
    } else {
        pf_wait(pf_between(1, 100));
    }
}

void SoakPlayer::pf_actPlay(TESC_Juego& juego) {
    const double r = std::uniform_real_distribution<double>(0, 1)(io_random);
    if (juego.ib_modoLibre) {
        // Every frame with a direction held stalls the loop 100 ms, as on the device: short holds.
        if (r < 0.25)
            pf_hold({kDirections[pf_between(0, 3)]}, pf_between(1, 2));
        else if (r < 0.55)
            pf_rawKey(pf_chance(0.5) ? kKeyPreviousScreen : kKeyNextScreen);
        else if (r < 0.7)
            pf_press({GK_ENTER});
        else if (r < 0.73)
            pf_press({GK_ESCAPE});
        else
            pf_wait(pf_between(1, 40));
        return;
    }
    if (r < 0.012) {
        // The cheat: each step pressed and let go.
        for (int slot : TESC_Juego::ia_secuenciaTrampa) pf_press({slot});
        pf_wait(2);
    } else if (r < 0.03) {
        pf_press({GK_ESCAPE});
    } else if (r < 0.7) {
        pf_hold(pf_randomKeys(kPlayKeys), pf_between(1, 60));
    } else {
        pf_wait(pf_between(1, 60));
    }
}

void SoakPlayer::pf_act() {
    TQVGame* game = TQVGame::getCurrentGame();
    TQVScene* scene = game ? game->getScene() : nullptr;
    if (dynamic_cast<TESC_Seleccion_Idioma*>(scene)) return pf_actLanguage();
    TESC_Juego* juego = dynamic_cast<TESC_Juego*>(scene);
    if (!juego) return pf_wait(1);
    switch (juego->ii_estado) {
        case TESC_Juego::ESTADO_MENU:
            return pf_actMenu(*juego);
        case TESC_Juego::ESTADO_JUEGO:
            return pf_actPlay(*juego);
        case TESC_Juego::ESTADO_RECORRIDO:
            // Mostly watch (sometimes the whole tour), sometimes leave.
            if (pf_chance(0.8)) return pf_wait(pf_chance(0.05) ? 4600 : pf_between(1, 600));
            return pf_hold(pf_randomKeys(kAnyKey), pf_between(1, 10));
        case TESC_Juego::ESTADO_CONTRASENA:
            return pf_wait(1);
        default:
            // Text screens and the ending: read a while, then any key.
            if (pf_chance(0.7)) return pf_wait(pf_between(1, 400));
            return pf_hold(pf_randomKeys(kAnyKey), pf_between(1, 10));
    }
}

int SoakPlayer::run() {
    const auto began = std::chrono::steady_clock::now();
    const long startKb = pf_residentKb();
    while (!ib_ended && il_frame < io_options.frames) pf_act();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::printf("frames=%ld seconds=%.1f seed=%u resident-kb-at-start=%ld\n", il_frame, seconds,
                io_options.seed, startKb);
    std::printf("frames by state:");
    for (const auto& entry : io_framesIn) std::printf(" %s=%ld", entry.first.c_str(), entry.second);
    std::printf(
        "\ngames=%ld cheats=%ld tours=%ld screen-keys=%ld back-to-language=%ld quits=%ld screens-seen=%zu\n",
        il_games, il_cheats, il_tours, il_screenKeys, il_restarts, il_quits, io_screens.size());

    int status = 0;
    if (ib_ended) {
        std::printf("FAIL: the game ended at frame %ld in state %s\n", il_frame, pf_stateName().c_str());
        status = 1;
    }
    if (io_samples.size() < 2) {
        std::printf("memory: too few samples after warm-up (%zu)\n", io_samples.size());
        return status;
    }
    // Growth: from the first sample after warm-up to the highest later one; slope: least squares.
    const long baseline = io_samples.front().second;
    long highest = baseline;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& s : io_samples) {
        if (s.second > highest) highest = s.second;
        const double x = s.first / 1e6, y = (double)s.second;
        n++, sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double slope = n * sxx - sx * sx != 0 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0;
    const long growth = highest - baseline;
    std::printf(
        "memory: resident-kb-after-warmup=%ld highest=%ld final=%ld growth-kb=%ld "
        "slope-kb-per-million-frames=%.1f samples=%zu limit-kb=%ld\n",
        baseline, highest, io_samples.back().second, growth, slope, io_samples.size(),
        io_options.maxGrowthKb);
    if (growth > io_options.maxGrowthKb) {
        std::printf("FAIL: resident memory grew by %ld KiB after warm-up\n", growth);
        status = 1;
    }
    return status;
}
