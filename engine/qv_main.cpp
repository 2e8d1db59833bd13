// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The program's entry point; everything else lives in the engine and game libraries. The command line is the
// game's (OptionsProc), answered by QVMain before SDL or a display is touched.
#include "qv_core.h"

int main(int argc, char** argv) { return QVMain(argc, argv); }
