// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "zephrel_datos.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "zephrel.h"

// The build tells where it installs the data: absolute, and relative to the installed program (so a copy
// installed under any prefix still finds its own data).
#ifndef ZEPHREL_INSTALL_DATA_DIR
#define ZEPHREL_INSTALL_DATA_DIR ""
#endif
#ifndef ZEPHREL_INSTALL_DATA_FROM_BIN
#define ZEPHREL_INSTALL_DATA_FROM_BIN ""
#endif

namespace {

bool esCarpeta(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A Data/ folder counts only when it holds the temple map: an unrelated ~/Data must not be taken for the
// game's.
bool tieneDatos(const std::string& carpeta) { return qvIsRegularFile((carpeta + "/Data/mapa.mpb").c_str()); }

// A Data/ folder without any write permission is read-only for the game, even when root could write there.
bool escribible(const char* carpeta) {
    struct stat st;
    return stat(carpeta, &st) == 0 && (st.st_mode & 0222) != 0 && access(carpeta, W_OK) == 0;
}

// Creates the folder and any missing parents; the player's settings are nobody else's business (0700).
bool crearCarpetas(const std::string& path) {
    for (size_t at = 1; at <= path.size(); at++) {
        if (at < path.size() && path[at] != '/') continue;
        if (mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return esCarpeta(path);
}

std::string carpetaActual() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string carpetaPrograma() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    const std::string exe(buffer, (size_t)n);
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace

std::string TZephrelDatos::rutaConfigUsuario() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/zephrel/config";
    std::string home;
    const char* env = std::getenv("HOME");
    if (env && env[0] != '\0') {
        home = env;
    } else if (const passwd* pw = getpwuid(getuid())) {
        if (pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) return "";
    return home + "/.config/zephrel/config";
}

std::vector<TZephrelDatos::Lugar> TZephrelDatos::lugaresInstalados() {
    std::vector<Lugar> lugares;
    const std::string programa = carpetaPrograma();
    if (!programa.empty()) {
        lugares.push_back({programa, false});
        if (ZEPHREL_INSTALL_DATA_FROM_BIN[0] != '\0')
            lugares.push_back({programa + "/" + ZEPHREL_INSTALL_DATA_FROM_BIN, true});
    }
    if (ZEPHREL_INSTALL_DATA_DIR[0] != '\0') lugares.push_back({ZEPHREL_INSTALL_DATA_DIR, true});
    return lugares;
}

bool TZephrelDatos::preparar(std::string& error, bool crearCarpetaConfig) {
    return preparar(lugaresInstalados(), error, crearCarpetaConfig);
}

bool TZephrelDatos::preparar(const std::vector<Lugar>& lugares, std::string& error, bool crearCarpetaConfig) {
    const std::string actual = carpetaActual();
    const Lugar* hallado = nullptr;
    if (!tieneDatos(".")) {
        for (const Lugar& lugar : lugares)
            if (!lugar.carpeta.empty() && tieneDatos(lugar.carpeta)) {
                hallado = &lugar;
                break;
            }
        if (hallado == nullptr) {
            error = "cannot find the game's Data/ folder (with mapa.mpb); looked in " + actual;
            for (const Lugar& lugar : lugares)
                if (!lugar.carpeta.empty()) error += ", " + lugar.carpeta;
            return false;
        }
        if (chdir(hallado->carpeta.c_str()) != 0) {
            error = "cannot enter " + hallado->carpeta + ": " + std::strerror(errno);
            return false;
        }
    }

    // Shared, installed data is never written; neither is a Data/ folder the player cannot write.
    const bool instalado = hallado != nullptr && hallado->instalado;
    std::string config = "Data/config";
    if (instalado || !escribible("Data")) {
        const std::string usuario = rutaConfigUsuario();
        if (!usuario.empty()) {
            config = usuario;
            // A folder that cannot be made leaves the settings in memory, as any unwritable settings file
            // does.
            if (crearCarpetaConfig) crearCarpetas(usuario.substr(0, usuario.rfind('/')));
        }
    }
    TZephrelGame::gs_configPath = config.c_str();
    return true;
}
