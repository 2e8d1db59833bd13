// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprPelko.h"

#include "mapas.h"
#include "pantallas.h"
#include "tesc_juego.h"
#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "zephrel.h"

// The hero sprite moves on the 10-pixel cell grid of the current screen's mask. Each controlled
// tick, pf_ControlMovimiento does one of three things: it carries on a jump through
// pf_RealizarSalto, drops him 3 pixels when no floor is found, or walks him 2 pixels and may start
// a jump. Every grid probe goes through pf_Bloquea, which sorts a mask cell and, for treasure and
// door cells, calls the game scene. GuardarPosicion keeps a snapshot of position, motion and
// animation that RestaurarPosicion brings back; putAt and the enter methods refresh it. Matar sets
// ii_state to 1, which makes draw fade him out and report the end with false.
QV_DEFINE_CLASS(TSprPelko);

// Three groups of four pictures, each repeated four times; pf_EstablecerAnimacion(4) plays only
// the first four entries.
const int TSprPelko::ia_AnimAndando[48] = {1, 2,  3,  4,  1, 2,  3,  4,  1, 2,  3,  4,  1, 2,  3,  4,
                                           5, 6,  7,  8,  5, 6,  7,  8,  5, 6,  7,  8,  5, 6,  7,  8,
                                           9, 10, 11, 12, 9, 10, 11, 12, 9, 10, 11, 12, 9, 10, 11, 12};
// The idle sequence, shown with a frame delay of 60.
const int TSprPelko::ia_AnimParado[12] = {15, 13, 15, 14, 15, 16, 15, 14, 15, 13, 15, 16};
// A jump shows picture 17 throughout.
const int TSprPelko::ia_AnimSaltando[12] = {17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17};

namespace {

// The play area in cells.
const int kColumnas = 32;
// 32 columns and 16 rows of 10 pixels give the 320 by 160 limits used by the edge tests below.
const int kFilas = 16;

// Mask values the hero gives a meaning to.
const int kVacio = 0;
// Mask value 1 and any value above 6 fall to the default case of pf_Bloquea and block.
const int kMortal = 2;
const int kTesoroCoger = 3;
const int kPuerta = 4;
const int kInicio = 5;
const int kTesoroPoner = 6;

// A long jump rises 3 pixels on each of 13 ticks (39 pixels) within a 15-tick count; a short one
// rises 18 pixels within 7 ticks. After the count he falls 3 pixels a tick until he finds a floor.
const int kSubidaLarga = 13, kSaltoLargo = 15;
const int kSubidaCorta = 6, kSaltoCorto = 7;

// Nearest multiple of 10, halves rounding up; the division truncates toward zero as everywhere else.
int ajustar(int v) { return (v + 5) / 10 * 10; }

}  // namespace

// The bank stays null until init, so draw paints nothing before then.
TSprPelko::TSprPelko()
    : TQVSprite(nullptr),
      io_posicionGuardada(),
      io_juego(static_cast<TZephrelGame*>(TQVGame::getCurrentGame())),
      ib_izquierdaGuardada(false),
      ib_derechaGuardada(false),
      ib_saltandoGuardado(false),
      ib_espejoGuardado(false),
      ii_subidaGuardada(0),
      ii_saltoGuardado(0),
      ii_longitudAnimGuardada(0),
      ii_retardoAnimGuardado(0),
      ia_animGuardada(nullptr),
      ii_anchoCeldas(2),
      ii_altoCeldas(2),
      ib_izquierda(false),
      ib_derecha(false),
      ib_saltando(false),
      ii_subida(0),
      ii_salto(0),
      ib_sueloMortal(false),
      io_mapa(nullptr),
      io_pantalla(nullptr),
      ii_vidas(0) {}

void TSprPelko::init(TQVGameMap& map, int bank) {
    io_mapa = &map;
    // The picture bank is looked up by number in the map.
    io_bank = map.getImageBank(bank);
    // Clears all motion and sets the idle sequence.
    detenerSalto();
    ii_vidas = VIDAS_INICIALES;
    ib_sueloMortal = false;
    // A 20 by 20 box is 2 by 2 cells, matching the cell counts the probes loop over.
    io_rect.setSize(20, 20);
    ii_anchoCeldas = 2;
    ii_altoCeldas = 2;
    // State 0 means alive: animate reads the keys and draw paints him opaque.
    ii_state = 0;
}

void TSprPelko::putAt(int column, int row) {
    detenerSalto();
    io_rect.setLocation(column * 10, row * 10);
    pf_EstablecerAnimacion(2);
    // Makes this cell the point RestaurarPosicion returns to.
    GuardarPosicion();
}

// Snapshot of position, walking and jump state, facing and animation; the frame position is not
// part of it.
void TSprPelko::GuardarPosicion() {
    io_posicionGuardada = io_rect;
    ib_izquierdaGuardada = ib_izquierda;
    ib_derechaGuardada = ib_derecha;
    ib_saltandoGuardado = ib_saltando;
    ib_espejoGuardado = ib_flipX;
    ii_subidaGuardada = ii_subida;
    ii_saltoGuardado = ii_salto;
    // Only the pointer to the static sequence is kept; RestaurarPosicion reinstalls it through
    // setAnimSequence.
    ia_animGuardada = ia_anim;
    ii_longitudAnimGuardada = ii_animLength;
    ii_retardoAnimGuardado = ii_frameDelay;
}

void TSprPelko::RestaurarPosicion() {
    io_rect = io_posicionGuardada;
    ib_izquierda = ib_izquierdaGuardada;
    ib_derecha = ib_derechaGuardada;
    ib_saltando = ib_saltandoGuardado;
    ii_subida = ii_subidaGuardada;
    ii_salto = ii_saltoGuardado;
    setAnimSequence(ia_animGuardada, ii_longitudAnimGuardada);
    ii_frameDelay = ii_retardoAnimGuardado;
    ib_flipX = ib_espejoGuardado;
}

// Called at init, putAt, on landing and at the end of the death fade; it always leaves him idle.
void TSprPelko::detenerSalto() {
    ib_izquierda = false;
    ib_derecha = false;
    ib_saltando = false;
    ii_subida = 0;
    ii_salto = 0;
    pf_EstablecerAnimacion(2);
}

void TSprPelko::pf_EstablecerAnimacion(int kind) {
    switch (kind) {
        case 1:
            setAnimSequence(ia_AnimAndando, 48);
            ii_frameDelay = 2;
            break;
        case 2:
            setAnimSequence(ia_AnimParado, 12);
            ii_frameDelay = 60;
            break;
        case 3:
            setAnimSequence(ia_AnimSaltando, 12);
            ii_frameDelay = 60;
            break;
        case 4:
            setAnimSequence(ia_AnimAndando, 4);
            ii_frameDelay = 10;
            break;
        default:
            break;
    }
    // Every call rewinds to the first picture, so callers only call it when the state changes.
    ii_frame = 0;
}

// ---- cells ----

int TSprPelko::pf_Celda(int column, int row) const {
    // Past the right edge there is nothing: the probes of a hero walking out of a screen without a right
    // neighbour read empty cells there, never the start of the next mask row.
    if (io_pantalla == nullptr || column < 0 || column >= kColumnas || row < 0 || row >= kFilas)
        return kVacio;
    // Only reached with the cell inside the 32 by 16 grid.
    return io_pantalla->getMask(column, row);
}

// Empty, start and deadly cells return -1, so the scan goes on to the next cell. A deadly cell met
// by the floor probe sets ib_sueloMortal, which isCollisioningWith turns into contact.
int TSprPelko::pf_Bloquea(int column, int row, Sonda sonda) {
    switch (pf_Celda(column, row)) {
        case kVacio:
        case kInicio:
            return -1;
        case kMortal:
            if (sonda == kSuelo) ib_sueloMortal = true;
            return -1;
        case kTesoroCoger:
            // A treasure cell both notifies the scene and blocks; this happens on each probe that
            // reaches it, so the notice can repeat tick after tick.
            pf_AvisarCogerTesoro();
            return 1;
        case kPuerta:
            // An open door gives 0: side probes let him through, while floor and ceiling probes,
            // which want 1, see no floor or ceiling.
            return pf_PreguntarPuertaAbierta() ? 0 : 1;
        case kTesoroPoner:
            pf_AvisarPonerTesoro();
            return 1;
        default:
            return 1;
    }
}

// Probes the row just below the feet. For example, at y 100 with height 20, the row is 122 / 10 =
// 12; at x 100, columns 10 and 11 are checked. The first cell that is not passable decides.
bool TSprPelko::pf_HaySuelo() {
    // Reset on every floor probe, so a deadly floor counts only until the next one.
    ib_sueloMortal = false;
    int row = (io_rect.ii_y + io_rect.ii_height + 2) / 10;
    // Below the last row there is no floor, so he falls on until isEnterDown.
    if (row > kFilas - 1) return false;
    int column = (io_rect.ii_x + 5) / 10;
    for (int i = 0; i < ii_anchoCeldas; i++) {
        int r = pf_Bloquea(column + i, row, kSuelo);
        if (r >= 0) return r == 1;
    }
    return false;
}

// Probes 3 pixels above the head; at y 100 that is row 97 / 10 = 9.
bool TSprPelko::pf_HayTecho() {
    int row = (io_rect.ii_y - 3) / 10;
    // Because the division truncates toward zero, small negative values land on row 0.
    if (row < 0) return false;
    int column = (io_rect.ii_x + 5) / 10;
    for (int i = 0; i < ii_anchoCeldas; i++) {
        int r = pf_Bloquea(column + i, row, kTecho);
        if (r >= 0) return r == 1;
    }
    return false;
}

// Probes 2 pixels left of the box, on his two rows. Only an open door, returning 0, lets him pass
// a cell that stops the scan; columns outside the grid let him walk.
bool TSprPelko::pf_PosibleCaminarIzquierda() {
    int column = (io_rect.ii_x - 2) / 10;
    if (column < 0) return true;
    for (int j = 0; j < ii_altoCeldas; j++) {
        int r = pf_Bloquea(column, io_rect.ii_y / 10 + j, kLado);
        if (r >= 0) return r == 0;
    }
    return true;
}

bool TSprPelko::pf_PosibleCaminarDerecha() {
    // At x 100 and width 20 the probe column is 121 / 10 = 12.
    int column = (io_rect.ii_x + io_rect.ii_width + 1) / 10;
    if (column > kColumnas - 1) return true;
    for (int j = 0; j < ii_altoCeldas; j++) {
        int r = pf_Bloquea(column, io_rect.ii_y / 10 + j, kLado);
        if (r >= 0) return r == 0;
    }
    return true;
}

// Any cell of his body other than empty or start counts as ground, deadly cells included.
bool TSprPelko::pf_DentroTierra() {
    int c = (io_rect.ii_x + 5) / 10;
    int r = io_rect.ii_y / 10;
    if (c < 0 || r < 0) return false;
    for (int i = 0; i < ii_anchoCeldas; i++)
        for (int j = 0; j < ii_altoCeldas; j++) {
            int v = pf_Celda(c + i, r + j);
            if (v != kVacio && v != kInicio) return true;
        }
    return false;
}

// ---- the game scene ----

namespace {

// Null both when there is no game and when the running scene is not the game scene.
TESC_Juego* escenaDeJuego(TZephrelGame* juego) {
    if (juego == nullptr) return nullptr;
    // The language scene also runs under this application; only the game scene keeps treasures.
    return dynamic_cast<TESC_Juego*>(juego->getScene());
}

}  // namespace

void TSprPelko::pf_AvisarCogerTesoro() {
    if (TESC_Juego* escena = escenaDeJuego(io_juego)) escena->CogerTesoro();
}

void TSprPelko::pf_AvisarPonerTesoro() {
    if (TESC_Juego* escena = escenaDeJuego(io_juego)) escena->PonerTesoro();
}

bool TSprPelko::pf_PreguntarPuertaAbierta() {
    TESC_Juego* escena = escenaDeJuego(io_juego);
    return escena != nullptr && escena->AbiertaPuertaSecreta();
}

// ---- sounds ----

void TSprPelko::pf_Sonar(TQVSound& sound, bool loop) {
    // A sound already playing is left alone, so calling this every tick does not restart a loop.
    if (!TQVGame::ib_soundAvailable || sound.isPlaying()) return;
    sound.play(loop, TZephrelGame::volumenSonido());
}

void TSprPelko::pf_Callar(TQVSound& sound) {
    if (TQVGame::ib_soundAvailable && sound.isPlaying()) sound.stop();
}

// ---- movement ----

void TSprPelko::animate(bool control) {
    // The hero reads his sequence forwards also when facing left.
    if (ia_anim != nullptr && ii_frame >= 0 && ii_frame < ii_animLength) ii_image = ia_anim[ii_frame];
    // With control off or while dying, only the frame advances.
    if (control && ii_state == 0) pf_ControlMovimiento();
    stepFrame();
}

// The jump is checked first, so keys are ignored for its whole length.
void TSprPelko::pf_ControlMovimiento() {
    if (ib_saltando) {
        pf_RealizarSalto();
        return;
    }
    if (!pf_HaySuelo()) {
        // Walking off a ledge: fall straight down the cell column, deaf to the keys until the floor.
        if (io_juego != nullptr) {
            pf_Callar(io_juego->io_sndCamina);
            pf_Sonar(io_juego->io_sndCaida, false);
        }
        // Snaps x to the nearest column so the fall follows one cell column.
        pf_CorregirPosicionX();
        // Falls 3 pixels a tick.
        io_rect.ii_y += 3;
        return;
    }
    if (io_juego != nullptr) pf_Callar(io_juego->io_sndCaida);
    // Once on a floor, y is snapped onto the row.
    pf_CorregirPosicionY();

    // Left wins when both keys are held.
    const bool izquierda = TZephrelGame::testKey(GK_LEFT);
    const bool derecha = TZephrelGame::testKey(GK_RIGHT);
    if (izquierda) {
        if (pf_PosibleCaminarIzquierda()) {
            // The walking sequence restarts only on a change of direction, so a held key does not
            // rewind it.
            if (!ib_izquierda) {
                ib_izquierda = true;
                ib_derecha = false;
                pf_EstablecerAnimacion(1);
            }
            // Facing the other way, the first tick only turns him round.
            if (ib_flipX)
                io_rect.ii_x -= 2;
            else
                ib_flipX = true;
        }
    } else if (derecha) {
        // Same as left, except that here ib_flipX false means facing right.
        if (pf_PosibleCaminarDerecha()) {
            if (!ib_derecha) {
                ib_derecha = true;
                ib_izquierda = false;
                pf_EstablecerAnimacion(1);
            }
            if (!ib_flipX)
                io_rect.ii_x += 2;
            else
                ib_flipX = false;
        }
    } else if (ib_izquierda || ib_derecha) {
        // Releasing both keys stops the walk sound and returns to the idle sequence.
        if (io_juego != nullptr) pf_Callar(io_juego->io_sndCamina);
        ib_izquierda = false;
        ib_derecha = false;
        pf_EstablecerAnimacion(2);
    }

    // A long jump wins over a short one when both keys are held.
    if (TZephrelGame::testKey(GK_LONG_JUMP)) {
        ii_subida = kSubidaLarga;
        ii_salto = kSaltoLargo;
    } else if (TZephrelGame::testKey(GK_SHORT_JUMP)) {
        ii_subida = kSubidaCorta;
        ii_salto = kSaltoCorto;
    } else {
        // Without a jump the walk sound keeps looping; pf_Sonar does not restart it.
        if ((ib_izquierda || ib_derecha) && io_juego != nullptr) pf_Sonar(io_juego->io_sndCamina, true);
        return;
    }
    // A direction key held against a wall still makes the jump sideways.
    ib_saltando = true;
    // The jump keeps the direction held as it starts; with none it goes straight up.
    if (izquierda) {
        ib_izquierda = true;
        ib_flipX = true;
        ib_derecha = false;
    } else if (derecha) {
        ib_derecha = true;
        ib_izquierda = false;
        ib_flipX = false;
    }
    // A straight-up jump keeps the current sequence.
    if (ib_izquierda || ib_derecha) pf_EstablecerAnimacion(3);
    if (io_juego != nullptr) pf_Callar(io_juego->io_sndCamina);
}

// Example for a long jump: on ticks 1 to 13 he rises 3 pixels unless there is a ceiling, on ticks
// 14 and 15 he hovers, and after that he falls 3 pixels a tick. He drifts 2 pixels sideways on
// every tick except the landing tick, which returns early.
void TSprPelko::pf_RealizarSalto() {
    if (ii_salto > 0) {
        ii_salto--;
        if (ii_subida > 0) {
            ii_subida--;
            // A ceiling stops the rise but not the count.
            if (!pf_HayTecho()) io_rect.ii_y -= 3;
        }
        // The jump sound is asked for on each counted tick, but only starts when it is silent.
        if (io_juego != nullptr) pf_Sonar(io_juego->io_sndSalto, false);
    } else if (pf_HaySuelo()) {
        if (io_juego != nullptr) {
            pf_Callar(io_juego->io_sndCaida);
            pf_Callar(io_juego->io_sndSalto);
        }
        // Snaps both axes onto the grid before the ground check.
        pf_CorregirPosicion();
        // Landing on the grid can sink him into a step: lift him onto it.
        if (pf_DentroTierra()) io_rect.ii_y -= 10;
        // Ends the jump and returns to idle.
        detenerSalto();
        return;
    } else {
        io_rect.ii_y += 3;
        if (io_juego != nullptr) pf_Sonar(io_juego->io_sndCaida, false);
    }

    if (ib_izquierda) {
        if (pf_PosibleCaminarIzquierda()) io_rect.ii_x -= 2;
    } else if (ib_derecha) {
        if (pf_PosibleCaminarDerecha()) io_rect.ii_x += 2;
    }
}

void TSprPelko::pf_CorregirPosicion() {
    pf_CorregirPosicionX();
    pf_CorregirPosicionY();
}

// Example: x 14 gives 19 / 10 * 10 = 10, and x 15 gives 20.
void TSprPelko::pf_CorregirPosicionX() { io_rect.ii_x = ajustar(io_rect.ii_x); }

void TSprPelko::pf_CorregirPosicionY() { io_rect.ii_y = ajustar(io_rect.ii_y); }

// ---- edges ----

bool TSprPelko::isEnterLeft() const { return io_rect.ii_x < 0; }

bool TSprPelko::isEnterUp() const { return io_rect.ii_y < 0; }

// 160 is the height of 16 rows.
bool TSprPelko::isEnterDown() const { return io_rect.ii_y + io_rect.ii_height > 160; }

bool TSprPelko::isEnterRight() const {
    // Some screens hand over early: their right side hides a passage the hero must not walk up to.
    const int borde = io_pantalla != nullptr ? pantallas::de(io_pantalla->ii_id).ii_bordeDerecho : 0;
    // A positive border from the screen table replaces the 320-pixel edge.
    if (borde > 0) return io_rect.ii_x > borde;
    return io_rect.ii_x + io_rect.ii_width > 320;
}

// Stands him against the right edge of the new screen, at x 300 for his width of 20, and makes
// that the restore point.
void TSprPelko::enterLeft() {
    io_rect.ii_x = 320 - io_rect.ii_width;
    GuardarPosicion();
}

// Restarts him at the left edge.
void TSprPelko::enterRight() {
    io_rect.ii_x = 0;
    GuardarPosicion();
}

// Stands him on the bottom edge, at y 140 for his height of 20.
void TSprPelko::enterUp() {
    io_rect.ii_y = 160 - io_rect.ii_height;
    GuardarPosicion();
}

// Restarts him at the top.
void TSprPelko::enterDown() {
    io_rect.ii_y = 0;
    GuardarPosicion();
}

// ---- contact and death ----

bool TSprPelko::isCollisioningWith(TQVSprite& other) {
    // A deadly floor seen by the latest floor probe counts as contact with any sprite.
    if (ib_sueloMortal) return true;
    // Shrunk boxes forgive a brush of the outline.
    const TQVRectangle& a = io_rect;
    const TQVRectangle& b = other.io_rect;
    // A 20 by 20 box becomes 16 by 16, inset by 2 pixels.
    TQVRectangle mio(a.ii_x + 2, a.ii_y + 2, a.ii_width - 4, a.ii_height - 4);
    TQVRectangle suyo(b.ii_x + 2, b.ii_y + 2, b.ii_width - 4, b.ii_height - 4);
    return mio.intersects(suyo);
}

void TSprPelko::Matar(bool kill) {
    if (!kill) {
        // A false argument revives him and clears the deadly-floor flag.
        ii_state = 0;
        ib_sueloMortal = false;
        return;
    }
    // State 1 starts the fade in draw and stops key control in animate.
    ii_state = 1;
    if (TQVGame::ib_soundAvailable && io_juego != nullptr) {
        pf_Callar(io_juego->io_sndCamina);
        // The scream is played directly, not through pf_Sonar.
        io_juego->io_sndGrito.play(false, TZephrelGame::volumenSonido());
    }
}

bool TSprPelko::draw(TQVBitmap& target) {
    TQVBitmap* frame = io_bank != nullptr ? io_bank->getBitmap(ii_image) : nullptr;
    if (ii_state == 0) {
        if (frame != nullptr) {
            // Alive, he is drawn fully opaque.
            frame->disableAlpha();
            target.drawSprite(frame, io_rect.ii_x, io_rect.ii_y, ib_flipX, ib_flipY);
        }
        return true;
    }
    // Dying: each frame fades him by 10 more, from 255 down to 5.
    if (frame != nullptr) {
        // The alpha is 256 minus the state: state 1 gives 255, state 11 gives 245, and so on down
        // to 251, which gives 5, over 26 frames.
        frame->setAlpha(256 - ii_state);
        target.drawSprite(frame, io_rect.ii_x, io_rect.ii_y, ib_flipX, ib_flipY);
    }
    ii_state += 10;
    // The state 261 that follows 251 passes 255 and ends the fade.
    if (ii_state <= 255) return true;
    // Leaves him alive, idle and at the first frame, so the caller can restore or place him.
    detenerSalto();
    ii_state = 0;
    ii_frame = 0;
    return false;
}
