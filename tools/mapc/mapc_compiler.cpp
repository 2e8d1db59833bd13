// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "mapc_compiler.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace mapc {

using mapwriter::MpbBank;
using mapwriter::MpbMap;
using mapwriter::MpbOperation;
using mapwriter::MpbRect;
using mapwriter::MpbScreen;

std::string CompileError::text() const {
    if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
    return file + ": " + message;
}

// The file is read whole in binary mode, so '\r' bytes reach the tokenizer, which treats them as
// blanks. The function returns false if the file cannot be opened or the stream goes bad, and
// contents is then left untouched.
bool loadFromDisk(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    contents = text.str();
    return true;
}

namespace {

// Thrown inside the compiler and turned into a CompileError at the top.
struct SourceError {
    // Each field is copied into the CompileError that compileMap hands back.
    std::string file;
    int line;
    std::string message;
};

// quoted separates a string from a bare word. value() uses it to refuse strings as numbers, and
// declareScreen uses it so that only a bare none means a screen without a file.
struct Token {
    std::string text;
    bool quoted = false;
};

// Where a line came from, for messages.
struct Place {
    std::string file;
    int line = 0;
};

// Every check in the compiler ends the whole compile through this throw. Only compileMap catches
// it, so the first error stops everything.
[[noreturn]] void failAt(const Place& at, const std::string& message) {
    throw SourceError{at.file, at.line, message};
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits only on '\n' and keeps empty lines, so index n is always line n+1 in messages. A final
// newline adds no empty entry: "a\n\nb\n" gives {"a", "", "b"}.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// Splits one statement line into words and quoted strings, dropping the comment.
std::vector<Token> tokenize(const std::string& line, const Place& at) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) failAt(at, "unterminated string");
            tokens.push_back({line.substr(i + 1, close - i - 1), true});
            i = close + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !isBlank(line[end]) && line[end] != '#' && line[end] != '"') ++end;
            tokens.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return tokens;
}

// The first word of a line, with nothing dropped: mask rows use '#' as a cell.
std::string firstWord(const std::string& line) {
    size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && !isBlank(line[end])) ++end;
    return line.substr(start, end - start);
}

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// The first character must be a letter or '_', and the rest may also be digits or '.'. So "a.b" is
// a name and "1a" is not.
bool isName(const std::string& s) {
    if (s.empty() || !isNameStart(s[0])) return false;
    for (char c : s)
        if (!isNameChar(c)) return false;
    return true;
}

using Constants = std::map<std::string, long long>;

// The manifest is read first: header values, banks, constants and screen declarations. Each screen
// file is read afterwards, so its operations and masks are checked against every bank, constant
// and mask character in the whole manifest. All state lives in one Compiler for one compile.
class Compiler {
  public:
    Compiler(const SourceLoader& loader, CompileResult& result) : loader_(loader), result_(result) {}

    void compile(const std::string& manifestPath) {
        readManifest(manifestPath, Place{manifestPath, 0}, 0);
        // Screen files are read in declaration order and only after the manifest ends. An
        // operation may therefore use a bank declared after its screen line.
        for (const PendingScreen& pending : pendingScreens_) readScreen(pending);
        // The map is copied out only when nothing failed. result_.inputs is filled along the way
        // and is reset by compileMap on failure.
        result_.map = map_;
    }

  private:
    // The screen is held by index, not by reference, because map_.screens keeps growing with
    // push_back while the manifest is read.
    struct PendingScreen {
        size_t index;  // into map_.screens
        std::string path;
        Place declaredAt;
    };

    struct Statement {
        Place at;
        std::vector<Token> args;  // args[0] is the keyword
        size_t size() const { return args.size(); }
        const std::string& word(size_t i) const { return args[i].text; }
    };

    // A failed read is blamed on `from`, the include or screen line that named the file. Every
    // file read is appended to result_.inputs in read order, repeats included.
    std::vector<std::string> loadLines(const std::string& path, const Place& from) {
        std::string text;
        if (!loader_(path, text)) failAt(from, "cannot read " + path);
        result_.inputs.push_back(path);
        return splitLines(text);
    }

    // Relative names resolve against the folder of the file that names them. "rooms/01.screen"
    // named in "maps/a/mapa.map" becomes "maps/a/rooms/01.screen", and lexically_normal folds any
    // "..".
    static std::string resolve(const std::string& base, const std::string& name) {
        std::filesystem::path p(name);
        if (p.is_absolute()) return name;
        return (std::filesystem::path(base).parent_path() / p).lexically_normal().string();
    }

    // ----- values -----

    long long term(const std::string& t, const Place& at, const Constants* local) const {
        if (std::isdigit(static_cast<unsigned char>(t[0]))) {
            bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
            size_t from = hex ? 2 : 0;
            // Nine digits at most, so even 0xFFFFFFFFF fits in long long before value() checks the
            // range.
            if (t.size() - from > 9) failAt(at, "number too large: " + t);
            long long v = 0;
            for (size_t i = from; i < t.size(); ++i) {
                char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
                int digit;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else
                    failAt(at, "bad number: " + t);
                v = v * (hex ? 16 : 10) + digit;
            }
            return v;
        }
        if (!isName(t)) failAt(at, "expected a number or a constant name, not '" + t + "'");
        if (local) {
            auto found = local->find(t);
            // Screen-local constants are looked up first, then the manifest's. define() refuses a
            // local that reuses a manifest name, so the order never hides one.
            if (found != local->end()) return found->second;
        }
        auto found = constants_.find(t);
        if (found == constants_.end()) failAt(at, "unknown constant '" + t + "'");
        return found->second;
    }

    // A number, a constant, or a sum/difference of them written without blanks.
    long long value(const Token& token, const Place& at, const Constants* local) const {
        if (token.quoted) failAt(at, "expected a number, not a string");
        const std::string& s = token.text;
        long long total = 0;
        size_t i = 0;
        int sign = 1;
        if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
            sign = s[0] == '-' ? -1 : 1;
            i = 1;
        }
        while (true) {
            size_t end = i;
            while (end < s.size() && s[end] != '+' && s[end] != '-') ++end;
            if (end == i) failAt(at, "bad number: " + s);
            total += sign * term(s.substr(i, end - i), at, local);
            // The running total is checked after every piece, so it stays within ±0x7FFFFFFF and
            // each cast to 32 bits or less in the callers starts from an in-range value.
            if (total > 0x7FFFFFFF || total < -0x7FFFFFFF) failAt(at, "number too large: " + s);
            if (end == s.size()) break;
            sign = s[end] == '-' ? -1 : 1;
            i = end + 1;
        }
        return total;
    }

    // Both bounds are inclusive. The message names the value, its bounds and the statement's
    // place.
    long long ranged(const Statement& st, size_t i, long long lo, long long hi, const char* what,
                     const Constants* local = nullptr) const {
        long long v = value(st.args[i], st.at, local);
        if (v < lo || v > hi)
            failAt(st.at, std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(lo) +
                              ".." + std::to_string(hi));
        return v;
    }

    uint16_t word(const Statement& st, size_t i, const char* what, const Constants* local = nullptr) const {
        return static_cast<uint16_t>(ranged(st, i, 0, 0xFFFF, what, local));
    }

    // count includes the keyword, so "include FILE" needs exactly 2.
    static void arity(const Statement& st, size_t count, const char* usage) {
        if (st.size() != count) failAt(st.at, std::string("usage: ") + usage);
    }

    // Either "R G B" or one 0xRRGGBB value, starting at argument 1.
    void colour(const Statement& st, const char* usage, uint8_t& r, uint8_t& g, uint8_t& b) const {
        if (st.size() == 4) {
            r = static_cast<uint8_t>(ranged(st, 1, 0, 255, "red"));
            g = static_cast<uint8_t>(ranged(st, 2, 0, 255, "green"));
            b = static_cast<uint8_t>(ranged(st, 3, 0, 255, "blue"));
        } else if (st.size() == 2) {
            long long v = ranged(st, 1, 0, 0xFFFFFF, "colour");
            r = static_cast<uint8_t>(v >> 16);
            g = static_cast<uint8_t>(v >> 8);
            b = static_cast<uint8_t>(v);
        } else {
            failAt(st.at, std::string("usage: ") + usage);
        }
    }

    // The value is evaluated against `into`, so a constant may use those defined before it. A name
    // already in `into`, or in `shadowed` for screen locals, is refused rather than redefined.
    // Screens are read after the manifest, so a local clashes with a manifest constant wherever
    // that constant is defined.
    void define(const Statement& st, Constants& into, const Constants* shadowed) {
        arity(st, 3, "define NAME VALUE");
        const std::string& name = st.word(1);
        if (st.args[1].quoted || !isName(name)) failAt(st.at, "bad constant name '" + name + "'");
        if (into.count(name) || (shadowed && shadowed->count(name)))
            failAt(st.at, "constant '" + name + "' is already defined");
        into[name] = value(st.args[2], st.at, &into);
    }

    // ----- manifest -----

    void headerOnce(const Statement& st) {
        if (seenBankOrScreen_)
            failAt(st.at, "'" + st.word(0) + "' must come before the first bank or screen");
        if (!headerSeen_.insert(st.word(0)).second) failAt(st.at, "'" + st.word(0) + "' given twice");
    }

    // Nesting deeper than 16 includes fails. This turns an include loop into an error instead of
    // endless recursion.
    void readManifest(const std::string& path, const Place& from, int depth) {
        if (depth > 16) failAt(from, "includes nested too deeply (an include loop?)");
        std::vector<std::string> lines = loadLines(path, from);
        for (size_t n = 0; n < lines.size(); ++n) {
            Statement st{Place{path, static_cast<int>(n + 1)}, {}};
            st.args = tokenize(lines[n], st.at);
            if (st.args.empty()) continue;
            const std::string& key = st.word(0);
            if (key == "screen-size") {
                headerOnce(st);
                arity(st, 3, "screen-size WIDTH HEIGHT");
                // Sizes start at 1, so the cell counts in readScreen never divide by zero.
                map_.screenWidth = static_cast<uint16_t>(ranged(st, 1, 1, 0xFFFF, "width"));
                map_.screenHeight = static_cast<uint16_t>(ranged(st, 2, 1, 0xFFFF, "height"));
            } else if (key == "cell-size") {
                headerOnce(st);
                arity(st, 3, "cell-size WIDTH HEIGHT");
                map_.cellWidth = static_cast<uint16_t>(ranged(st, 1, 1, 0xFFFF, "cell width"));
                map_.cellHeight = static_cast<uint16_t>(ranged(st, 2, 1, 0xFFFF, "cell height"));
            } else if (key == "background") {
                headerOnce(st);
                colour(st, "background R G B  or  background 0xRRGGBB", map_.backgroundRed,
                       map_.backgroundGreen, map_.backgroundBlue);
            } else if (key == "mask-bits") {
                headerOnce(st);
                arity(st, 2, "mask-bits N");
                // maskValue requires each mask value to be below 1 << maskBits. With 0 bits only
                // value 0 fits.
                map_.maskBits = static_cast<int>(ranged(st, 1, 0, 7, "bits per mask cell"));
            } else if (key == "mask-char") {
                // Unlike the header statements, mask-char may appear anywhere and repeat. The last
                // mapping of a character wins, and it may override a default in maskChars_.
                arity(st, 3, "mask-char CHARACTER VALUE");
                if (st.word(1).size() != 1) failAt(st.at, "a mask character is one character");
                maskChars_[st.word(1)[0]] = static_cast<int>(ranged(st, 2, 0, 127, "mask value"));
            } else if (key == "define") {
                define(st, constants_, nullptr);
            } else if (key == "include") {
                arity(st, 2, "include FILE");
                readManifest(resolve(path, st.word(1)), st.at, depth + 1);
            } else if (key == "bank") {
                seenBankOrScreen_ = true;
                // readBank returns the index of its 'end' line, and the loop's ++n resumes just
                // after the block.
                n = readBank(st, lines, n);
            } else if (key == "screen") {
                seenBankOrScreen_ = true;
                declareScreen(st, path);
            } else if (key == "end") {
                failAt(st.at, "'end' without a block");
            } else {
                failAt(st.at, "unknown statement '" + key + "'");
            }
        }
    }

    std::string text(const Statement& st, size_t i, size_t maxBytes, const char* what) const {
        const std::string& s = st.word(i);
        if (s.size() > maxBytes)
            failAt(st.at, std::string(what) + " longer than " + std::to_string(maxBytes) + " bytes");
        return s;
    }

    // Reads a bank block starting at lines[first]; returns the index of its 'end' line.
    size_t readBank(const Statement& head, const std::vector<std::string>& lines, size_t first) {
        arity(head, 3, "bank ID NAME");
        MpbBank bank;
        bank.id = word(head, 1, "bank id");
        bank.name = text(head, 2, mapwriter::kBankNameSize, "bank name");
        // The id is checked against earlier banks before the block is read, so a duplicate fails
        // at its head line.
        if (banks_.count(bank.id))
            failAt(head.at, "bank " + std::to_string(bank.id) + " is already declared");
        bool haveImage = false, haveFrame = false, haveGrid = false;
        std::set<uint16_t> rectIndices;
        for (size_t n = first + 1; n < lines.size(); ++n) {
            Statement st{Place{head.at.file, static_cast<int>(n + 1)}, {}};
            st.args = tokenize(lines[n], st.at);
            if (st.args.empty()) continue;
            const std::string& key = st.word(0);
            if (key == "end") {
                arity(st, 1, "end");
                if (!haveImage) failAt(head.at, "bank " + std::to_string(bank.id) + " has no image");
                if (bank.rects.empty()) {
                    if (!haveFrame || !haveGrid)
                        failAt(head.at, "bank " + std::to_string(bank.id) +
                                            " needs frame-size and grid, or rect lines");
                    if (bank.frameWidth == 0 || bank.frameHeight == 0 || bank.rows == 0 || bank.columns == 0)
                        failAt(head.at, "bank " + std::to_string(bank.id) + " has an empty grid");
                }
                // This is kept for operation checks. A grid of 4 columns and 2 rows allows frames
                // 0..7, while rect banks allow exactly the listed indices, which need not be
                // contiguous.
                banks_[bank.id] = BankFrames{bank.rects.empty(), bank.columns * bank.rows, rectIndices};
                map_.banks.push_back(bank);
                return n;
            } else if (key == "image") {
                arity(st, 2, "image FILE");
                if (haveImage) failAt(st.at, "image given twice");
                std::string file = st.word(1);
                if (file.empty()) failAt(st.at, "empty image path");
                // A path starting with either slash is refused. Every other path is stored with a
                // "./" prefix: "gfx/a.png" becomes "./gfx/a.png".
                if (file[0] == '/' || file[0] == '\\')
                    failAt(st.at, "the image path must be relative to the run folder");
                // The game drops the first two characters of the stored name.
                if (file.rfind("./", 0) != 0 && file.rfind(".\\", 0) != 0) file = "./" + file;
                bank.imageFile = file;
                haveImage = true;
            } else if (key == "frame-size") {
                arity(st, 3, "frame-size WIDTH HEIGHT");
                bank.frameWidth = word(st, 1, "frame width");
                bank.frameHeight = word(st, 2, "frame height");
                haveFrame = true;
            } else if (key == "grid") {
                arity(st, 3, "grid COLUMNS ROWS");
                bank.columns = word(st, 1, "columns");
                bank.rows = word(st, 2, "rows");
                haveGrid = true;
            } else if (key == "rect") {
                arity(st, 6, "rect INDEX LEFT TOP WIDTH HEIGHT");
                MpbRect rect;
                rect.index = word(st, 1, "frame index");
                rect.left = static_cast<uint32_t>(ranged(st, 2, 0, 0x7FFFFFFF, "left"));
                rect.top = static_cast<uint32_t>(ranged(st, 3, 0, 0x7FFFFFFF, "top"));
                rect.width = static_cast<uint32_t>(ranged(st, 4, 1, 0x7FFFFFFF, "width"));
                rect.height = static_cast<uint32_t>(ranged(st, 5, 1, 0x7FFFFFFF, "height"));
                // Each frame index may have only one rect within a bank.
                if (!rectIndices.insert(rect.index).second)
                    failAt(st.at, "frame " + std::to_string(rect.index) + " already has a rect");
                bank.rects.push_back(rect);
            } else if (key == "key") {
                // Giving a key colour is what marks the bank transparent. A later key line
                // overrides an earlier one.
                colour(st, "key R G B  or  key 0xRRGGBB", bank.keyRed, bank.keyGreen, bank.keyBlue);
                bank.transparent = true;
            } else if (key == "type") {
                arity(st, 2, "type N");
                bank.type = static_cast<uint8_t>(ranged(st, 1, 0, 255, "bank type"));
            } else if (key == "define") {
                // A define inside a bank goes into the manifest-wide constants, just like one
                // outside it.
                define(st, constants_, nullptr);
            } else {
                failAt(st.at, "unknown bank statement '" + key + "'");
            }
        }
        // Reaching the end of the file without 'end' is reported at the bank's head line.
        failAt(head.at, "bank " + std::to_string(bank.id) + " has no 'end'");
    }

    // An unquoted none declares a screen with no file, whose hasRecord is false. A quoted "none"
    // is an ordinary file name. Either way the screen is appended in declaration order, and ids
    // must be unique.
    void declareScreen(const Statement& st, const std::string& manifestPath) {
        arity(st, 4, "screen ID NAME FILE  or  screen ID NAME none");
        MpbScreen screen;
        screen.id = word(st, 1, "screen id");
        screen.name = text(st, 2, mapwriter::kScreenNameSize, "screen name");
        if (!screenIds_.insert(screen.id).second)
            failAt(st.at, "screen " + std::to_string(screen.id) + " is already declared");
        if (st.word(3) == "none" && !st.args[3].quoted) {
            screen.hasRecord = false;
        } else {
            pendingScreens_.push_back({map_.screens.size(), resolve(manifestPath, st.word(3)), st.at});
        }
        map_.screens.push_back(screen);
    }

    // ----- screens -----

    struct BankFrames {
        bool grid = true;
        int gridFrames = 0;
        std::set<uint16_t> rects;
        // Frames reach here as 0..65535 from word(), so a grid bank accepts exactly
        // 0..gridFrames-1.
        bool has(long long frame) const {
            return grid ? frame < gridFrames : rects.count(static_cast<uint16_t>(frame)) > 0;
        }
    };

    int maskValue(char c, const Place& at) const {
        auto found = maskChars_.find(c);
        if (found == maskChars_.end()) failAt(at, std::string("unknown mask character '") + c + "'");
        int v = found->second;
        // With mask-bits 2, for example, 'T' (3) fits and 'D' (4) fails.
        if (v >= (1 << map_.maskBits))
            failAt(at, std::string("mask character '") + c + "' is " + std::to_string(v) +
                           ", which does not fit in " + std::to_string(map_.maskBits) + " bits");
        return v;
    }

    // The grid size uses integer division, so a 320-wide screen with 10-wide cells has 32 columns.
    // A screen file without a mask block keeps every cell 0. Constants defined here live only for
    // this file. Any other statement becomes a drawing operation, in file order.
    void readScreen(const PendingScreen& pending) {
        MpbScreen& screen = map_.screens[pending.index];
        std::vector<std::string> lines = loadLines(pending.path, pending.declaredAt);
        const int columns = map_.screenWidth / map_.cellWidth;
        const int rows = map_.screenHeight / map_.cellHeight;
        std::vector<std::vector<int>> cells(rows, std::vector<int>(columns, 0));
        Constants local;
        bool haveMask = false;
        for (size_t n = 0; n < lines.size(); ++n) {
            Statement st{Place{pending.path, static_cast<int>(n + 1)}, {}};
            st.args = tokenize(lines[n], st.at);
            if (st.args.empty()) continue;
            const std::string& key = st.word(0);
            if (key == "mask") {
                arity(st, 1, "mask");
                if (haveMask) failAt(st.at, "second mask block");
                haveMask = true;
                n = readMask(st.at, lines, n, cells);
            } else if (key == "define") {
                define(st, local, &constants_);
            } else if (key == "end") {
                failAt(st.at, "'end' without a block");
            } else {
                screen.operations.push_back(operation(st, local));
            }
        }
        std::string error;
        // The error from setMaskCells is reported at the screen's declaration line in the
        // manifest, not inside the screen file.
        if (!screen.setMaskCells(cells, map_.maskBits, &error)) failAt(pending.declaredAt, error);
    }

    // The mask must have exactly one row per screen row, each exactly `columns` characters long.
    // Blank lines are skipped, and a row whose first word is end closes the block.
    size_t readMask(const Place& head, const std::vector<std::string>& lines, size_t first,
                    std::vector<std::vector<int>>& cells) {
        const size_t columns = cells.empty() ? 0 : cells[0].size();
        size_t row = 0;
        for (size_t n = first + 1; n < lines.size(); ++n) {
            Place at{head.file, static_cast<int>(n + 1)};
            std::string cellsText = firstWord(lines[n]);
            if (cellsText.empty()) continue;
            if (cellsText == "end") {
                if (row != cells.size())
                    failAt(at, "mask has " + std::to_string(row) + " rows, the screen needs " +
                                   std::to_string(cells.size()));
                return n;
            }
            // Checked before the row is used, so an extra row fails here instead of writing past
            // `cells`.
            if (row == cells.size())
                failAt(at, "mask has more than " + std::to_string(cells.size()) + " rows (missing 'end'?)");
            if (cellsText.size() != columns)
                failAt(at, "mask row has " + std::to_string(cellsText.size()) + " cells, the screen needs " +
                               std::to_string(columns));
            for (size_t c = 0; c < columns; ++c) cells[row][c] = maskValue(cellsText[c], at);
            ++row;
        }
        failAt(head, "mask has no 'end'");
    }

    // Each line reads LAYER BANK IMAGE cell|pixel X Y and then options. The bank must already be
    // known, and every bank is by now. firstFrame and lastFrame default to the image, so an
    // operation with no frames option has a one-frame range.
    MpbOperation operation(const Statement& st, const Constants& local) {
        static const std::map<std::string, uint8_t> kLayers = {{"back", mapwriter::OP_BACK},
                                                               {"front", mapwriter::OP_FRONT},
                                                               {"anim-front", mapwriter::OP_ANIM_FRONT},
                                                               {"anim-back", mapwriter::OP_ANIM_BACK}};
        auto layer = kLayers.find(st.word(0));
        // A quoted keyword is refused even if its text names a layer.
        if (layer == kLayers.end() || st.args[0].quoted)
            failAt(st.at, "unknown statement '" + st.word(0) + "'");
        if (st.size() < 6) failAt(st.at, "usage: LAYER BANK IMAGE cell|pixel X Y [options]");
        MpbOperation op;
        op.type = layer->second;
        op.bank = word(st, 1, "bank id", &local);
        auto bank = banks_.find(op.bank);
        if (bank == banks_.end()) failAt(st.at, "bank " + std::to_string(op.bank) + " is not declared");
        op.image = word(st, 2, "image", &local);
        if (!bank->second.has(op.image))
            failAt(st.at, "bank " + std::to_string(op.bank) + " has no frame " + std::to_string(op.image));
        if (st.word(3) == "cell")
            op.inCells = true;
        else if (st.word(3) == "pixel")
            op.inCells = false;
        else
            failAt(st.at, "expected 'cell' or 'pixel', not '" + st.word(3) + "'");
        op.x = static_cast<int16_t>(ranged(st, 4, -32768, 32767, "x", &local));
        op.y = static_cast<int16_t>(ranged(st, 5, -32768, 32767, "y", &local));
        op.firstFrame = op.lastFrame = op.image;

        // `seen` holds the option words already given on this line, so each option may appear only
        // once.
        std::set<std::string> seen;
        for (size_t i = 6; i < st.size();) {
            const std::string& option = st.word(i);
            if (!seen.insert(option).second) failAt(st.at, "option '" + option + "' given twice");
            auto needs = [&](size_t count) {
                // The values must follow the option on the same line. With i at the option, i +
                // count must still be a valid index.
                if (i + count >= st.size())
                    failAt(st.at, "'" + option + "' needs " + std::to_string(count) + " values");
            };
            // This refuses animation options whenever op.animated() reports false for this layer.
            auto animatedOnly = [&]() {
                if (!op.animated()) failAt(st.at, "'" + option + "' is only for anim-front and anim-back");
            };
            if (option == "tile") {
                needs(2);
                op.countX = word(st, i + 1, "tile columns", &local);
                op.countY = word(st, i + 2, "tile rows", &local);
                i += 3;
            } else if (option == "step") {
                needs(2);
                op.stepX = static_cast<uint16_t>(ranged(st, i + 1, 1, 0xFFFF, "step", &local));
                op.stepY = static_cast<uint16_t>(ranged(st, i + 2, 1, 0xFFFF, "step", &local));
                i += 3;
            } else if (option == "frames") {
                animatedOnly();
                needs(2);
                op.firstFrame = word(st, i + 1, "first frame", &local);
                op.lastFrame = word(st, i + 2, "last frame", &local);
                // The range is inclusive and every frame in it must exist. frames 2 5 on a 2 x 2
                // grid, which has frames 0..3, fails at 4.
                if (op.lastFrame < op.firstFrame) failAt(st.at, "the last frame comes before the first");
                for (int f = op.firstFrame; f <= op.lastFrame; ++f)
                    if (!bank->second.has(f))
                        failAt(st.at,
                               "bank " + std::to_string(op.bank) + " has no frame " + std::to_string(f));
                i += 3;
            } else if (option == "delay") {
                animatedOnly();
                needs(1);
                op.frameDelay = word(st, i + 1, "delay", &local);
                i += 2;
            } else if (option == "pause") {
                animatedOnly();
                needs(1);
                op.endPause = word(st, i + 1, "pause", &local);
                i += 2;
            } else if (option == "pingpong") {
                animatedOnly();
                op.pingPong = true;
                i += 1;
            } else {
                failAt(st.at, "unknown option '" + option + "'");
            }
        }
        return op;
    }

    const SourceLoader& loader_;
    CompileResult& result_;
    MpbMap map_;
    Constants constants_;
    // '#' stands for 1, which is why mask rows are read with firstWord instead of tokenize. The
    // digits map to their own values, so masks can also be written numerically.
    std::map<char, int> maskChars_ = {{'.', 0}, {'#', 1}, {'^', 2}, {'T', 3}, {'D', 4},
                                      {'S', 5}, {'P', 6}, {'0', 0}, {'1', 1}, {'2', 2},
                                      {'3', 3}, {'4', 4}, {'5', 5}, {'6', 6}, {'7', 7}};
    std::set<std::string> headerSeen_;
    // Set by the first bank or screen line, after which headerOnce refuses header statements.
    bool seenBankOrScreen_ = false;
    std::map<uint16_t, BankFrames> banks_;
    std::set<uint16_t> screenIds_;
    std::vector<PendingScreen> pendingScreens_;
};

}  // namespace

// result is reset before compiling and again on failure, so a failed compile never leaves a
// partial map or input list behind. error is written only on failure, and any exception other than
// SourceError passes through to the caller.
bool compileMap(const std::string& manifestPath, CompileResult& result, CompileError& error,
                const SourceLoader& loader) {
    result = CompileResult{};
    try {
        Compiler(loader, result).compile(manifestPath);
        return true;
    } catch (const SourceError& e) {
        error = CompileError{e.file, e.line, e.message};
        result = CompileResult{};
        return false;
    }
}

}  // namespace mapc
