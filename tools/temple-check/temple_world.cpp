// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "temple_world.h"

#include "TSprGota.h"
#include "pantallas.h"
#include "zephrel.h"

// Names are joined with '+' in the fixed order LEFT, RIGHT, LONG_JUMP, SHORT_JUMP whatever order
// the bits were set in; 5 gives "LEFT+LONG_JUMP".
std::string keyNames(uint8_t keys) {
    static const struct {
        uint8_t bit;
        const char* name;
    } kNames[] = {
        {KEY_LEFT, "LEFT"}, {KEY_RIGHT, "RIGHT"}, {KEY_LONG, "LONG_JUMP"}, {KEY_SHORT, "SHORT_JUMP"}};
    std::string out;
    for (const auto& k : kNames)
        if (keys & k.bit) out += (out.empty() ? "" : "+") + std::string(k.name);
    return out;
}

// ---- scene ----

bool TempleScene::load(const char* path) {
    // The map reader puts its base folder in front of the file name; an absolute name needs none (the
    // pictures the map names are still found from the run folder).
    if (!io_mapa.setMapFile(path, TQVString(path[0] == '/' ? "" : "./"))) return false;
    // The drawing buffer is the 320 x 160 play area.
    return io_mapa.createBufferForFastDrawing(320, 160);
}

// The screen is prepared last, once the state is ESTADO_JUEGO and the hint is set, so its
// preparation sees a game in progress.
void TempleScene::startGame(int hint) {
    for (TScrInfo& info : ia_ScrInfo) info.ib_visitada = info.ib_cogido = info.ib_puesto = false;
    ii_tesoro1 = ii_tesoro2 = 0;
    ii_visitadas = 0;
    ib_inmune = ib_vidasInfinitas = ib_modoLibre = false;
    io_heroe.init(io_mapa, 1);
    io_heroe.putAt(pantallas::INICIO_COLUMNA, pantallas::INICIO_FILA);
    io_heroe.GuardarPosicion();
    io_heroe.Matar(false);
    ii_estado = ESTADO_JUEGO;
    ii_pista = hint;
    pf_PrepararPantalla(pantallas::INICIO_PANTALLA);
}

// ---- hero ----

void SimHero::pf_avisar(bool coger) {
    // The scene's treasure state is saved before and after the call, and only a call that changed
    // it counts as an event.
    if (!io_scene) return;
    TreasureState before;
    before.save(*io_scene);
    // The hint test reads the scene's own hero.
    io_scene->io_heroe.io_rect = io_rect;
    if (coger)
        io_scene->CogerTesoro();
    else
        io_scene->PonerTesoro();
    TreasureState after;
    after.save(*io_scene);
    const TSprTesoro &a = before.tesoro, &b = after.tesoro;
    // Any difference in the screen's marks, either treasure count or the treasure sprite's
    // activity, destination, progress or image counts as a change.
    const bool changed = before.cogido != after.cogido || before.puesto != after.puesto ||
                         before.tesoro1 != after.tesoro1 || before.tesoro2 != after.tesoro2 ||
                         a.ib_active != b.ib_active || a.ii_destino != b.ii_destino ||
                         a.ii_avance != b.ii_avance || a.io_imagen != b.io_imagen;
    // Only the first changing call of a tick is kept, since playTick clears ib_evento at the start
    // of each tick.
    if (changed && !ib_evento) {
        ib_evento = true;
        ib_eventoCoger = coger;
        ii_xEvento = io_rect.ii_x;
    }
}

void SimHero::pf_AvisarCogerTesoro() { pf_avisar(true); }
void SimHero::pf_AvisarPonerTesoro() { pf_avisar(false); }
// Without a scene the door is never open.
bool SimHero::pf_PreguntarPuertaAbierta() { return io_scene && io_scene->AbiertaPuertaSecreta(); }

// ---- states ----

void TreasureState::save(TempleScene& scene) {
    // Only the record of the current screen is saved, so restore() must run while the same screen
    // is current.
    const TScrInfo& r = scene.record(scene.pantallaActual());
    cogido = r.ib_cogido;
    puesto = r.ib_puesto;
    tesoro1 = scene.ii_tesoro1;
    tesoro2 = scene.ii_tesoro2;
    tesoro = scene.io_tesoro;
}

void TreasureState::restore(TempleScene& scene) const {
    TScrInfo& r = scene.record(scene.pantallaActual());
    r.ib_cogido = cogido;
    r.ib_puesto = puesto;
    scene.ii_tesoro1 = tesoro1;
    scene.ii_tesoro2 = tesoro2;
    scene.io_tesoro = tesoro;
}

// Packs x into bits 0-15, y into 16-31, flags into 32-39, subida into 40-47 and salto into 48-55;
// each field fits its slot, so different states give different keys.
uint64_t HeroState::key() const {
    return (uint64_t)(uint16_t)x | (uint64_t)(uint16_t)y << 16 | (uint64_t)flags << 32 |
           (uint64_t)(uint8_t)subida << 40 | (uint64_t)(uint8_t)salto << 48;
}

// Position and counters are narrowed to 16 and 8 bits; values outside those ranges wrap.
HeroState HeroState::of(const TSprPelko& h) {
    HeroState s;
    s.x = (int16_t)h.io_rect.ii_x;
    s.y = (int16_t)h.io_rect.ii_y;
    s.flags = (uint8_t)((h.ib_flipX ? 1 : 0) | (h.ib_izquierda ? 2 : 0) | (h.ib_derecha ? 4 : 0) |
                        (h.ib_saltando ? 8 : 0) | (h.ib_sueloMortal ? 16 : 0));
    s.subida = (int8_t)h.ii_subida;
    s.salto = (int8_t)h.ii_salto;
    return s;
}

void HeroState::applyTo(TSprPelko& h) const {
    h.io_rect.ii_x = x;
    h.io_rect.ii_y = y;
    h.ib_flipX = flags & 1;
    h.ib_izquierda = flags & 2;
    h.ib_derecha = flags & 4;
    h.ib_saltando = flags & 8;
    h.ib_sueloMortal = flags & 16;
    h.ii_subida = subida;
    h.ii_salto = salto;
}

// ---- creatures ----

void setSharedDropCount(int value) {
    // A fast drop already falling sets the count back to 0 on its first fall step; a very slow one then
    // adds 1 a step without ever moving.
    TSprGota fast(nullptr, 2, 0, 5, 0, 100, 1, 1);
    // Two steps of a drop with slowness 1 bring the shared count back to 0 before the slow drop
    // starts counting.
    fast.animate();
    fast.animate();
    TSprGota slow(nullptr, 2, 0, 5, 0, 100, 199, 1);
    slow.animate();
    for (int i = 0; i < value; i++) slow.animate();
}

void CreatureTimeline::build(TempleScene& scene, int startDropCount, int ticks) {
    // rects[0] and dropCount[0] hold the prepared start, so after build rects[t] and dropCount[t]
    // describe t steps for t up to `ticks`.
    rects.assign(1, {});
    dropCount.assign(1, startDropCount);
    for (TQVSprite* s : scene.ia_sprites)
        if (s) rects[0].push_back(s->io_rect);
    extend(scene, ticks);
}

void CreatureTimeline::extend(TempleScene& scene, int ticks) {
    // Other drops may have run in between: the count goes back to where these creatures left it.
    int count = dropCount.back();
    // The shared count is set before stepping, since other drops may have changed it since the
    // last step of this timeline.
    setSharedDropCount(count);
    for (int t = 0; t < ticks; t++) {
        std::vector<TQVRectangle> now;
        for (TQVSprite* s : scene.ia_sprites) {
            if (!s) continue;
            // The drops' shared count, followed as their animate changes it.
            if (auto* g = dynamic_cast<TSprGota*>(s))
                if (g->ii_state == 11 && g->io_rect.ii_y < g->ii_bottom && ++count >= g->ii_slowness)
                    count = 0;
            s->animate();
            now.push_back(s->io_rect);
        }
        rects.push_back(now);
        dropCount.push_back(count);
    }
}

// ---- one frame ----

bool touchesCreature(TempleScene& scene, SimHero& hero, const std::vector<TQVRectangle>& boxes) {
    // While a reveal with a destination runs, no creature kills.
    if (scene.io_tesoro.ib_active && scene.io_tesoro.ii_destino != 0) return false;
    if (hero.ii_state > 0) return false;
    // One bare sprite is reused for every box, since the hero's collision test takes a sprite.
    TQVSprite other(nullptr);
    for (const TQVRectangle& box : boxes) {
        other.io_rect = box;
        if (hero.isCollisioningWith(other)) return true;
    }
    return false;
}

int pendingScreen(TempleScene& scene, SimHero& hero, bool* nowhere) {
    if (nowhere) *nowhere = false;
    // A running reveal's destination comes before any edge.
    if (scene.io_tesoro.ii_destino > 0) return scene.io_tesoro.ii_destino;
    const int n = scene.pantallaActual();
    // The ending page and screens out of range have no edges to leave by.
    if (n < 1 || n > TESC_Juego::NUM_PANTALLAS) return 0;
    const TScrInfo& r = scene.record(n);
    const bool edges[4] = {hero.isEnterLeft(), hero.isEnterUp(), hero.isEnterRight(), hero.isEnterDown()};
    const int next[4] = {r.ii_izquierda, r.ii_arriba, r.ii_derecha, r.ii_abajo};
    // Edges are tried left, up, right, down, and the first one the hero is crossing that has a
    // neighbour wins.
    for (int d = 0; d < 4; d++)
        if (edges[d] && next[d]) return next[d];
    // Above the top edge he only rises and falls back; past the others nothing holds him.
    if (nowhere) *nowhere = edges[0] || edges[2] || edges[3];
    return 0;
}

TickResult playTick(TempleScene& scene, SimHero& hero, uint8_t keys, const std::vector<TQVRectangle>& boxes,
                    bool harmless) {
    TickResult out;
    // The reveal steps before the hero moves, as in the play frame.
    if (scene.io_tesoro.ib_active) scene.io_tesoro.animate();
    const int* k = TZephrelGame::ga_GameKeys.data();
    // The held keys are written into the game's global key table through its key bindings, where
    // the hero's animate reads them.
    TQVGame::KeyState[k[GK_LEFT]] = keys & KEY_LEFT ? 1 : 0;
    TQVGame::KeyState[k[GK_RIGHT]] = keys & KEY_RIGHT ? 1 : 0;
    TQVGame::KeyState[k[GK_LONG_JUMP]] = keys & KEY_LONG ? 1 : 0;
    TQVGame::KeyState[k[GK_SHORT_JUMP]] = keys & KEY_SHORT ? 1 : 0;
    hero.ib_evento = false;
    hero.animate(true);
    out.event = hero.ib_evento;
    out.eventTake = hero.ib_eventoCoger;
    out.eventX = hero.ii_xEvento;
    // With `harmless` no contact test is made, so a tried tick cannot die.
    out.died = !harmless && touchesCreature(scene, hero, boxes);
    out.nextScreen = pendingScreen(scene, hero, &out.nowhere);
    return out;
}
