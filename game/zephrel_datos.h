// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Where the desktop game finds its Data/ folder and keeps the player's settings, wherever it was started
// from.
#ifndef ZEPHREL_DATOS_H
#define ZEPHREL_DATOS_H

#include <string>
#include <vector>

class TZephrelDatos {
  public:
    // A folder that may hold Data/; an installed folder is shared and never takes the settings.
    struct Lugar {
        std::string carpeta;
        bool instalado;
    };

    // Looks for Data/ (holding the temple map) in the working directory, then beside the program (the build's
    // run folder), then in the installed data folder; changes into the folder that holds it, so every path
    // the game opens stays "Data/...", and points the settings path at Data/config when that Data/ is
    // writable and otherwise at the player's configuration folder, which it creates unless told not to (the
    // headless driver works on a copy of the settings). False, with a message naming every place looked at,
    // when none holds Data/.
    static bool preparar(std::string& error, bool crearCarpetaConfig = true);
    // The same over a list of places tried after the working directory.
    static bool preparar(const std::vector<Lugar>& lugares, std::string& error,
                         bool crearCarpetaConfig = true);

    // $XDG_CONFIG_HOME/zephrel/config, or ~/.config/zephrel/config; empty when there is no home either.
    static std::string rutaConfigUsuario();
    // The places tried after the working directory by this program.
    static std::vector<Lugar> lugaresInstalados();
};

#endif
