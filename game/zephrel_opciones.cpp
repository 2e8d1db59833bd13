// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "zephrel_opciones.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "demo_sesion.h"
#include "qv_core.h"
#include "qv_target.h"
#include "zephrel.h"
#include "zephrel_version.h"

namespace {

// The largest --scale taken: far beyond any desktop (the window never grows past what fits).
const int kEscalaMaxima = 32;

bool leerEscala(const char* texto, int& escala) {
    if (texto == nullptr || *texto == '\0' || std::strlen(texto) > 3) return false;
    for (const char* c = texto; *c; c++)
        if (*c < '0' || *c > '9') return false;
    escala = std::atoi(texto);
    return escala >= 1 && escala <= kEscalaMaxima;
}

}  // namespace

TZephrelOpciones TZephrelOpciones::leer(int argc, const char* const* argv) {
    TZephrelOpciones o;
    auto falla = [&o](const std::string& por) {
        o.accion = ERROR;
        o.error = por;
        return o;
    };
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i] ? argv[i] : "";
        // Help and version answer at once: what follows them is not looked at.
        if (a == "--help" || a == "-h") {
            o.accion = AYUDA;
            return o;
        } else if (a == "--version") {
            o.accion = VERSION;
            return o;
        } else if (a == "--fullscreen") {
            o.pantalla = 1;
        } else if (a == "--window") {
            o.pantalla = 0;
        } else if (a == "--scale" || a.compare(0, 8, "--scale=") == 0) {
            const bool junto = a.size() > 7;
            const char* valor = junto ? argv[i] + 8 : (i + 1 < argc ? argv[++i] : nullptr);
            if (valor == nullptr) return falla("option '--scale' needs a number");
            if (!leerEscala(valor, o.escala))
                return falla("--scale takes a whole number from 1 to " + std::to_string(kEscalaMaxima) +
                             ", not '" + valor + "'");
        } else if (a == "--record" || a == "--playdemo") {
            const char* fichero = i + 1 < argc ? argv[++i] : nullptr;
            if (fichero == nullptr || *fichero == '\0') return falla("option '" + a + "' needs a file");
            (a == "--record" ? o.grabar : o.reproducir) = fichero;
            if (!o.grabar.empty() && !o.reproducir.empty())
                return falla("a demo is either recorded or played, not both at once");
        } else if (!a.empty() && a[0] == '-') {
            return falla("unknown option '" + a + "'");
        } else {
            return falla("unexpected argument '" + a + "'");
        }
    }
    return o;
}

const char* TZephrelOpciones::version() { return ZEPHREL_VERSION; }

std::string TZephrelOpciones::uso() {
    return "Usage: zephrel [OPTION]...\n"
           "Zantumere Zephrel Deluxe, a flip-screen platform game.\n"
           "\n"
           "  --fullscreen   play in full screen this time (the saved choice stays)\n"
           "  --window       play in a window this time\n"
           "  --scale N      make the window N times 320x240, if it fits the desktop\n"
           "                 (in the game, F10 steps through the sizes that fit)\n"
           "  --record FILE  record this game as a demo into FILE, written when the game\n"
           "                 ends (the window closed, Escape in the menu, or SIGTERM)\n"
           "  --playdemo FILE  play the demo FILE at the game's pace (any key stops it)\n"
           "                 and say whether it stayed in sync (exit status 1 if not)\n"
           "  --help         print this help and exit\n"
           "  --version      print the version and exit\n"
           "\n"
           "Keys: arrows walk; X or C short jump; Y, Z or Space long jump; P pauses;\n"
           "Escape pauses, and Escape again abandons the game; Alt+Return full screen;\n"
           "F1 in the menu shows every key and pad button.\n";
}

int OptionsProc(int argc, char** argv) {
    const TZephrelOpciones o = TZephrelOpciones::leer(argc, argv);
    // The program settles in its data's folder before the game starts: a demo's file is named from here.
    auto absoluto = [](const std::string& path) {
        char aqui[4096];
        if (path.empty() || path[0] == '/' || getcwd(aqui, sizeof aqui) == nullptr) return path;
        return std::string(aqui) + "/" + path;
    };
    // The consoles answer --help and --version too, and take a demo to record or play (their launcher may
    // pass one, named in the game's folder); their menu program starts the game with no options, and
    // anything else on their command line is left alone, as it always was.
    if (!qvtarget::kDesktop && o.accion != TZephrelOpciones::AYUDA && o.accion != TZephrelOpciones::VERSION) {
        if (o.accion == TZephrelOpciones::JUGAR) {
            TDemoSesion::gs_grabar = absoluto(o.grabar);
            TDemoSesion::gs_reproducir = absoluto(o.reproducir);
        }
        return -1;
    }
    switch (o.accion) {
        case TZephrelOpciones::AYUDA:
            std::fputs(TZephrelOpciones::uso().c_str(), stdout);
            return 0;
        case TZephrelOpciones::VERSION:
            std::printf("zephrel %s\n", TZephrelOpciones::version());
            return 0;
        case TZephrelOpciones::ERROR:
            std::fprintf(stderr, "zephrel: %s\n%s", o.error.c_str(), TZephrelOpciones::uso().c_str());
            return 2;
        case TZephrelOpciones::JUGAR:
            break;
    }
    TZephrelGame::gi_forzarPantalla = o.pantalla;
    TZephrelGame::gi_forzarEscala = o.escala;
    TDemoSesion::gs_grabar = absoluto(o.grabar);
    TDemoSesion::gs_reproducir = absoluto(o.reproducir);
    return -1;
}
