// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "demo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tqvfilecheck.h"

namespace {

// Eight bytes with no terminating zero, so sizeof gives 8 and they are written and compared byte
// for byte.
const char kMagia[8] = {'Z', 'E', 'P', 'H', 'D', 'E', 'M', 'O'};
// The pad has 16 buttons; a slot given none is written as 255.
const int kBotonesPad = 16;
// No button from 0 to 15 is 255, so a -1 slot survives being stored in one byte.
const int kSinBoton = 255;

void pon8(std::string& out, unsigned v) { out += (char)(v & 0xFF); }
// Low byte first: 0x1234 goes out as 0x34, 0x12; pon32 and pon64 work the same way.
void pon16(std::string& out, unsigned v) {
    for (int i = 0; i < 2; i++) pon8(out, v >> (8 * i));
}
void pon32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; i++) pon8(out, v >> (8 * i));
}
void pon64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; i++) pon8(out, (unsigned)(v >> (8 * i)));
}
// Seven bits a byte, lowest group first, with the top bit set on every byte but the last: 300
// becomes 0xAC, 0x02.
void ponVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        pon8(out, (unsigned)(v & 0x7F) | 0x80);
        v >>= 7;
    }
    pon8(out, (unsigned)v);
}

// Reads the file's fields in order, never past its end; the first field that cannot be read or does not
// hold what the game writes stops it with a message naming the part of the file.
class Lector {
  public:
    explicit Lector(const std::string& bytes) : is_bytes(bytes) {}

    void parte(const char* nombre) { ic_parte = nombre; }
    bool bien() const { return is_error.empty(); }
    const std::string& error() const { return is_error; }
    size_t posicion() const { return iz_pos; }
    size_t quedan() const { return is_bytes.size() - iz_pos; }

    // Only the first problem is kept; returning false lets a caller write return falla(...).
    bool falla(const std::string& por) {
        if (is_error.empty()) is_error = "damaged in its " + std::string(ic_parte) + ": " + por;
        return false;
    }
    // After an error every read returns 0 and moves nothing, so fields can be read in a row and
    // checked once.
    uint64_t n(int bytes) {
        if (!bien()) return 0;
        if (quedan() < (size_t)bytes) {
            is_error = "cut short in its " + std::string(ic_parte) + " (" + std::to_string(is_bytes.size()) +
                       " bytes)";
            iz_pos = is_bytes.size();
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; i++) v |= (uint64_t)(unsigned char)is_bytes[iz_pos + i] << (8 * i);
        iz_pos += bytes;
        return v;
    }
    std::string texto(size_t largo) {
        if (!bien()) return "";
        if (quedan() < largo) {
            is_error = "cut short in its " + std::string(ic_parte) + " (" + std::to_string(is_bytes.size()) +
                       " bytes)";
            iz_pos = is_bytes.size();
            return "";
        }
        std::string t = is_bytes.substr(iz_pos, largo);
        iz_pos += largo;
        return t;
    }
    // A number of at most 8 bytes of 7 bits, written in as few bytes as it needs.
    bool varint(uint64_t& v) {
        // The reverse of ponVarint; at most 56 bits fit in the eight bytes it allows.
        v = 0;
        for (int i = 0; i < 8; i++) {
            const uint64_t b = n(1);
            if (!bien()) return false;
            v |= (b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                // A last byte of 0 after others adds nothing: 0x80 0x00 spells 0, which the single
                // byte 0x00 already does, so each number has only one spelling.
                if (i > 0 && b == 0) return falla("a number written in more bytes than it needs");
                return true;
            }
        }
        return falla("a number longer than 8 bytes");
    }

  private:
    const std::string& is_bytes;
    size_t iz_pos = 0;
    const char* ic_parte = "start";
    std::string is_error;
};

// Each character must lie between desde and '~'; with '!' spaces are refused, with ' ' they are
// allowed. Bytes above 127 fail whether char is signed or not.
bool imprimible(const std::string& s, char desde) {
    for (char c : s)
        if (c < desde || c > '~') return false;
    return true;
}

}  // namespace

// Each byte is XORed in, then the value is multiplied by the FNV prime, wrapping mod 2^64; passing
// the last result back as h continues a hash across several pieces.
uint64_t TDemo::hash(uint64_t h, const void* bytes, size_t n) {
    const unsigned char* b = (const unsigned char*)bytes;
    for (size_t i = 0; i < n; i++) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Hashing the line and then a newline gives the same value as hashing the line with its newline in
// one piece.
uint64_t TDemo::hashLinea(uint64_t h, const std::string& linea) {
    h = hash(h, linea.data(), linea.size());
    return hash(h, "\n", 1);
}

std::string TDemo::escribir() const {
    std::string out(kMagia, sizeof kMagia);
    pon16(out, kVersionFormato);
    pon8(out, (unsigned)is_versionJuego.size());
    out += is_versionJuego;
    pon8(out, (unsigned)ii_plataforma);
    pon8(out, (unsigned)ii_banderas);
    pon32(out, iu_semilla);
    pon8(out, (unsigned)ii_idioma);
    pon8(out, (unsigned)ii_idiomaAnterior);
    pon8(out, (unsigned)ii_volumen);
    for (int k : ia_teclas) pon16(out, (unsigned)k);
    for (int b : ia_botones) pon8(out, b < 0 ? kSinBoton : (unsigned)b);

    // The entries the run touched, in order; each change is then one number: the frames since the last
    // change times their count, plus the entry's place among them (most take one or two bytes).
    std::vector<int> lugar(kEntradas, -1);
    // Marks each touched entry with 0 over the -1 of the rest; the loop below then turns each mark
    // into its place, in rising entry order, which leer requires.
    for (const Cambio& c : ia_cambios) lugar[(size_t)c.entrada] = 0;
    std::vector<int> entradas;
    for (int e = 0; e < kEntradas; e++)
        if (lugar[(size_t)e] == 0) {
            lugar[(size_t)e] = (int)entradas.size();
            entradas.push_back(e);
        }
    pon32(out, iu_frames);
    pon16(out, (unsigned)entradas.size());
    for (int e : entradas) pon16(out, (unsigned)e);
    std::string cambios;
    uint32_t anterior = 0;
    // The changes must be in frame order, or c.frame - anterior wraps as an unsigned value.
    for (const Cambio& c : ia_cambios) {
        // With 2 entries, a change of entry 529 at frame 5 after one at frame 3 gives (5 - 3) * 2
        // + 1 = 5, one byte; leer takes 5 / 2 = 2 frames and place 5 % 2 = 1.
        ponVarint(cambios,
                  (uint64_t)(c.frame - anterior) * entradas.size() + (uint64_t)lugar[(size_t)c.entrada]);
        anterior = c.frame;
    }
    pon32(out, (uint32_t)ia_cambios.size());
    pon32(out, (uint32_t)cambios.size());
    out += cambios;

    pon16(out, kIntervaloControl);
    pon32(out, (uint32_t)ia_controles.size());
    for (uint16_t c : ia_controles) pon16(out, c);
    pon16(out, (unsigned)is_ultimaTraza.size());
    out += is_ultimaTraza;
    pon64(out, iu_hashTraza);
    // Hashes every byte written so far, the trace hash included; leer recomputes over the same
    // span, all but these last eight bytes.
    pon64(out, hash(kHashInicial, out.data(), out.size()));
    return out;
}

// Starts from a default demo, so nothing from an earlier read survives; after a failure the fields
// hold whatever was read up to the error.
bool TDemo::leer(const std::string& bytes, std::string& error) {
    *this = TDemo();
    Lector l(bytes);
    l.parte("start");
    if (bytes.size() < sizeof kMagia || std::memcmp(bytes.data(), kMagia, sizeof kMagia) != 0) {
        error = "not a demo of this game (it does not start with ZEPHDEMO)";
        return false;
    }
    l.texto(sizeof kMagia);
    const int formato = (int)l.n(2);
    if (l.bien() && formato != kVersionFormato) {
        error = "a demo of format " + std::to_string(formato) + "; this game reads format " +
                std::to_string(kVersionFormato);
        return false;
    }
    const size_t largo = (size_t)l.n(1);
    is_versionJuego = l.texto(largo);
    if (l.bien() && (largo == 0 || largo > kMaxVersionJuego || !imprimible(is_versionJuego, '!')))
        l.falla("the game's version is no version");

    l.parte("settings");
    ii_plataforma = (int)l.n(1);
    if (l.bien() && ii_plataforma > GP2X) l.falla("no platform " + std::to_string(ii_plataforma));
    ii_banderas = (int)l.n(1);
    if (l.bien() && (ii_banderas & ~TODAS) != 0) l.falla("unknown start flags");
    iu_semilla = (uint32_t)l.n(4);
    ii_idioma = (int)l.n(1);
    ii_idiomaAnterior = (int)l.n(1);
    if (l.bien() && (ii_idioma > 3 || ii_idiomaAnterior > 3)) l.falla("no such language");
    ii_volumen = (int)l.n(1);
    if (l.bien() && ii_volumen > 128) l.falla("a volume over 128");
    for (int& k : ia_teclas) {
        k = (int)l.n(2);
        // Codes from kTeclas on name pad and focus entries, not keys, and code 0 is refused.
        if (l.bien() && (k == 0 || k >= kTeclas)) l.falla("key code " + std::to_string(k) + " of a slot");
    }
    for (int& b : ia_botones) {
        b = (int)l.n(1);
        if (b == kSinBoton)
            b = -1;
        else if (l.bien() && b >= kBotonesPad)
            l.falla("no pad button " + std::to_string(b));
    }

    l.parte("key changes");
    iu_frames = (uint32_t)l.n(4);
    if (l.bien() && (iu_frames == 0 || iu_frames > kMaxFrames))
        l.falla(std::to_string(iu_frames) + " frames (1 to " + std::to_string(kMaxFrames) + ")");
    const int k = (int)l.n(2);
    if (l.bien() && k > kEntradas) l.falla(std::to_string(k) + " entries of the key table");
    std::vector<int> entradas;
    for (int i = 0; i < k && l.bien(); i++) {
        const int e = (int)l.n(2);
        // Entries must be nonzero and strictly rising, which also rules out duplicates; this
        // matches the order escribir writes them in.
        if (l.bien() && (e == 0 || e >= kEntradas || (!entradas.empty() && e <= entradas.back())))
            l.falla("entry " + std::to_string(e) + " of the key table");
        entradas.push_back(e);
    }
    const uint32_t cuantos = (uint32_t)l.n(4);
    const uint32_t largoCambios = (uint32_t)l.n(4);
    // The bytes must be there, and every change takes one at least: the count cannot outgrow them.
    if (l.bien() && largoCambios > l.quedan()) l.texto(largoCambios);
    // Each change takes at least one byte, so the count cannot exceed the length; this also bounds
    // the reserve below by the file's size.
    if (l.bien() && cuantos > largoCambios)
        l.falla(std::to_string(cuantos) + " changes in " + std::to_string(largoCambios) + " bytes");
    // This also keeps the division and remainder by k below away from zero.
    if (l.bien() && cuantos > 0 && k == 0) l.falla("changes of no entry");
    const size_t finCambios = l.posicion() + largoCambios;
    // The frame each entry last changed in: a key goes down or up once a frame at most.
    std::vector<uint32_t> ultimo(kEntradas, 0);
    uint64_t frame = 0;
    ia_cambios.reserve(l.bien() ? cuantos : 0);
    for (uint32_t i = 0; i < cuantos && l.bien(); i++) {
        uint64_t v = 0;
        if (!l.varint(v)) break;
        // The reverse of escribir; a gap of 0 puts several entries in the same frame.
        frame += v / (uint64_t)k;
        const int e = entradas[(size_t)(v % (uint64_t)k)];
        if (frame == 0 || frame > iu_frames) {
            l.falla("a change at frame " + std::to_string(frame) + " of " + std::to_string(iu_frames));
            break;
        }
        // Frames start at 1 and ultimo starts at 0, so an entry's first change never matches; only
        // the lost-keyboard entry may repeat within a frame.
        if (e != kFocoPerdido && ultimo[(size_t)e] == frame) {
            l.falla("entry " + std::to_string(e) + " changed twice in frame " + std::to_string(frame));
            break;
        }
        ultimo[(size_t)e] = (uint32_t)frame;
        ia_cambios.push_back({(uint32_t)frame, e});
    }
    // Catches bytes left over after the last change, or a last varint that runs into the fields
    // that follow.
    if (l.bien() && l.posicion() != finCambios) l.falla("its length does not match its changes");

    l.parte("checks");
    const int intervalo = (int)l.n(2);
    if (l.bien() && intervalo != kIntervaloControl)
        l.falla("checks every " + std::to_string(intervalo) + " frames, not every " +
                std::to_string(kIntervaloControl));
    const uint32_t controles = (uint32_t)l.n(4);
    if (l.bien() && controles != iu_frames / kIntervaloControl)
        l.falla(std::to_string(controles) + " checks for " + std::to_string(iu_frames) + " frames");
    if (l.bien() && (uint64_t)controles * 2 > l.quedan()) l.texto((size_t)controles * 2);
    for (uint32_t i = 0; i < controles && l.bien(); i++) ia_controles.push_back((uint16_t)l.n(2));
    const size_t largoTraza = (size_t)l.n(2);
    is_ultimaTraza = l.texto(largoTraza);
    // The last trace line must start with its own frame, e.g. "frame=100 " for a 100-frame demo.
    const std::string comienzo = "frame=" + std::to_string(iu_frames) + " ";
    if (l.bien() && (largoTraza > kMaxLineaTraza || !imprimible(is_ultimaTraza, ' ') ||
                     is_ultimaTraza.compare(0, comienzo.size(), comienzo) != 0))
        l.falla("the last frame's trace is no trace of frame " + std::to_string(iu_frames));
    iu_hashTraza = l.n(8);
    const size_t antesDelControl = l.posicion();
    const uint64_t control = l.n(8);
    if (l.bien() && l.quedan() != 0) l.falla(std::to_string(l.quedan()) + " bytes after its end");
    if (l.bien() && control != hash(kHashInicial, bytes.data(), antesDelControl))
        l.falla("its bytes do not match their check");
    if (!l.bien()) {
        error = l.error();
        return false;
    }
    return true;
}

bool TDemo::leerFichero(const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes;
    const QVRead r = qvReadFile(path.c_str(), kMaxBytes, bytes);
    if (r != QVRead::OK) {
        error = path + ": " + (r == QVRead::TOO_LARGE ? "larger than any demo" : qvReadProblem(r));
        return false;
    }
    if (!leer(std::string(bytes.begin(), bytes.end()), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool TDemo::guardar(const std::string& path, std::string& error) const {
    const std::string bytes = escribir();
    // mkstemp replaces the six X characters in place; the temporary file sits beside the target,
    // so rename stays within one directory.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    size_t hecho = 0;
    // A short write carries on from where it stopped; a failure or a zero-byte write ends the loop
    // with hecho short.
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n <= 0) break;
        hecho += (size_t)n;
    }
    bool escrito = hecho == bytes.size();
    // A write that returned 0 may leave errno at 0, so EIO is reported in that case.
    int causa = escrito ? 0 : (errno != 0 ? errno : EIO);
    // A demo is shared like any document: readable by others unless the player's umask says otherwise.
    const mode_t mascara = umask(0);
    umask(mascara);
    // mkstemp makes the file 0600; this widens it to 0666 less the mask, e.g. 0644 under umask
    // 022.
    if (escrito && fchmod(fd, 0666 & ~mascara) != 0) escrito = false, causa = errno;
    if (close(fd) != 0 && escrito) escrito = false, causa = errno;
    // The target is replaced only after every step has succeeded, so on failure the old file stays
    // as it was.
    if (escrito && std::rename(temp.c_str(), path.c_str()) != 0) escrito = false, causa = errno;
    if (!escrito) {
        error = "cannot write " + path + ": " + std::strerror(causa);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
