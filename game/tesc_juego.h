// The game scene: menu, text screens, attract tour, play and the ending.
// This is only its start: an empty black frame that Escape leaves, so a player who confirms the language
// is never stuck. The menu, the temple and the hero are built on this class later.
#ifndef TESC_JUEGO_H
#define TESC_JUEGO_H

#include "zephrel.h"

class TESC_Juego : public TZephrelScene {
    QV_DECLARE_CLASS

  public:
    TESC_Juego();
    ~TESC_Juego() override;

    bool doInit(TQVObject* param) override;
    // Leaves the frame's input to the application, whose Escape ends the program.
    bool doRun() override;
    void doPaint(TQVBitmap& frame) override;
    void describe(TZephrelTrace& trace) const override;

  protected:
    TZephrelGame* io_juego;
};

#endif
