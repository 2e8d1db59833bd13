#include "tesc_juego.h"

#include "tqvbitmap.h"

QV_DEFINE_CLASS(TESC_Juego);

TESC_Juego::TESC_Juego() : io_juego(static_cast<TZephrelGame*>(TQVGame::getCurrentGame())) {}

TESC_Juego::~TESC_Juego() = default;

bool TESC_Juego::doInit(TQVObject*) {
    TQVGame::releaseKeys();
    return true;
}

bool TESC_Juego::doRun() { return false; }

void TESC_Juego::doPaint(TQVBitmap& frame) { frame.clear(0u); }

void TESC_Juego::describe(TZephrelTrace& trace) const { trace.scene = "game"; }
