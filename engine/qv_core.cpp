// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "qv_core.h"

#include <sys/stat.h>

#include <csignal>

// The engine's entry QVMain lives in qv_entry.cpp, on its own: any program that only uses the classes
// (the tests, the tools) then links without needing the game's MainProc.
const char TQVObject::CLASS_ID = 0;

bool qvIsRegularFile(const char* path) {
    struct stat info;
    return path != nullptr && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

volatile std::sig_atomic_t gi_quitSignal = 0;

void onQuitSignal(int signal) {
    if (gi_quitSignal != 0) {
        // Asked twice: whatever the program is doing, it ends now, as the signal itself would end it.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gi_quitSignal = signal;
}

}  // namespace

void qvCatchQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool qvQuitSignalled() { return gi_quitSignal != 0; }
