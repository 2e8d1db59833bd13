// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The application loop driven one frame at a time, scene switching and the input table.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tqvactions.h"
#include "tqvbitmap.h"
#include "tqvconsolebuttons.h"
#include "tqvgame.h"

namespace {

// Every scene and application hook call, in order; frame() clears it, so each check sees a single
// frame.
std::vector<std::string> gLog;

// Logs each hook as "name.hook". doRun returns `consumes` and doInit returns `initOk`, and `onRun`
// runs inside doRun so a test can act in the middle of a frame.
class LogScene : public TQVScene {
  public:
    explicit LogScene(std::string name, bool consumes = false, bool initOk = true)
        : name_(std::move(name)), consumes_(consumes), initOk_(initOk) {}
    // Logs its own deletion, so a test can see when the game deletes a scene it has taken over.
    ~LogScene() override { gLog.push_back(name_ + ".delete"); }
    bool doInit(TQVObject*) override {
        gLog.push_back(name_ + ".init");
        return initOk_;
    }
    bool doRun() override {
        gLog.push_back(name_ + ".run");
        if (onRun) onRun();
        return consumes_;
    }
    void doPaint(TQVBitmap&) override { gLog.push_back(name_ + ".paint"); }
    void doFocusLost() override { gLog.push_back(name_ + ".focus-lost"); }
    std::function<void()> onRun;

  private:
    std::string name_;
    bool consumes_, initOk_;
};

// Application with logged hooks; doPaint fills the frame with `paintColour`, which the display
// test reads back.
class LogGame : public TQVGame {
  public:
    void doRun() override { gLog.push_back("app.run"); }
    void doPaint(TQVBitmap& frame) override {
        gLog.push_back("app.paint");
        frame.clear(paintColour);
    }
    void doToggleFullScreen() override { gLog.push_back("app.toggle"); }
    void doNextScale() override { gLog.push_back("app.scale"); }
    // On-screen control n gives controlKeys[n].
    int getControlKey(int control) override { return control >= 0 && control < 2 ? controlKeys[control] : 0; }
    unsigned paintColour = 0x000000FF;
    // The keys given by on-screen controls 0 and 1; one test rebinds control 1 while the control
    // is held.
    int controlKeys[2] = {SDLK_RIGHT, 'y'};
};

class RuntimeTest : public ::testing::Test {
  protected:
    // SDL is started once for the whole suite and is not shut down here.
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_JOYSTICK), 0);
    }

    void SetUp() override {
        gLog.clear();
        game = new LogGame();
        // A 320×240 window at 16 bits, not full screen, for every test.
        ASSERT_TRUE(game->setGraphicsMode(320, 240, 16, false));
        SDL_Event e;
        // Drains any events already queued, so each test's frames see only the events the test
        // pushes.
        while (SDL_PollEvent(&e)) {
        }
    }
    void TearDown() override {
        delete game;
        gLog.clear();
    }

    // Runs one frame and returns what it logged.
    std::vector<std::string> frame() {
        // Clearing first means the returned log holds only what one runFrame did.
        gLog.clear();
        game->runFrame();
        return gLog;
    }

    LogGame* game = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(RuntimeTest, QueuedSceneTakesOverAtFrameBoundaryWithoutPainting) {
    LogScene* a = new LogScene("a");
    ASSERT_TRUE(game->setScene(a, nullptr, true));
    // setScene only queues a scene: getScene stays null until the next frame boundary.
    EXPECT_EQ(game->getScene(), nullptr);
    EXPECT_EQ(game->getNextScene(), a);
    EXPECT_EQ(frame(), (Log{"app.run"}));  // take-over frame: nothing painted
    EXPECT_EQ(game->getScene(), a);
    // The order within a frame is scene run, application run (this scene does not consume input),
    // then scene paint.
    EXPECT_EQ(frame(), (Log{"a.run", "app.run", "a.paint"}));

    // A scene switching from inside its own doRun finishes that doRun; the new one shows a frame later.
    LogScene* b = new LogScene("b");
    // Switching from inside a's doRun: b is initialised at once, a's doRun runs to its end, and a
    // is deleted after the application's run, with nothing painted in that frame.
    a->onRun = [&] {
        EXPECT_TRUE(game->setScene(b, nullptr, true));
        gLog.push_back("a.after-setScene");
    };
    EXPECT_EQ(frame(), (Log{"a.run", "b.init", "a.after-setScene", "app.run", "a.delete"}));
    EXPECT_EQ(game->getScene(), b);
    EXPECT_EQ(frame(), (Log{"b.run", "app.run", "b.paint"}));
}

TEST_F(RuntimeTest, SceneConsumingInputSkipsTheApplicationKeys) {
    ASSERT_TRUE(game->setScene(new LogScene("s", true), nullptr, true));
    // The take-over frame.
    frame();
    // A scene whose doRun returns true has consumed the input, so app.run is missing from the
    // frame.
    EXPECT_EQ(frame(), (Log{"s.run", "s.paint"}));
}

TEST_F(RuntimeTest, SecondSetSceneInOneFrameDeletesTheFirst) {
    ASSERT_TRUE(game->setScene(new LogScene("first"), nullptr, true));
    LogScene* second = new LogScene("second");
    // Cleared so that the log shows only what the second setScene did: the queued scene, not yet
    // taken over, is deleted before the new one is initialised.
    gLog.clear();
    ASSERT_TRUE(game->setScene(second, nullptr, true));
    EXPECT_EQ(gLog, (Log{"first.delete", "second.init"}));
    frame();
    EXPECT_EQ(game->getScene(), second);
}

TEST_F(RuntimeTest, SetSceneOfInitialisedSceneChangesNothing) {
    LogScene ready("ready");
    // With ib_initialized already set, setScene returns true without calling init and without
    // queueing. The scene lives on the stack, because the game never takes it.
    ready.ib_initialized = true;
    gLog.clear();
    EXPECT_TRUE(game->setScene(&ready, nullptr, true));
    EXPECT_EQ(gLog, Log{});
    EXPECT_EQ(game->getNextScene(), nullptr);
}

TEST_F(RuntimeTest, FailedInitLeavesSceneWithCallerAndCurrentRunning) {
    LogScene* current = new LogScene("cur");
    ASSERT_TRUE(game->setScene(current, nullptr, true));
    frame();
    // On the stack: a scene whose init fails stays with the caller, and the current scene keeps
    // running.
    LogScene failing("bad", false, false);
    EXPECT_FALSE(game->setScene(&failing, nullptr, true));
    EXPECT_EQ(game->getNextScene(), nullptr);
    frame();
    EXPECT_EQ(game->getScene(), current);
}

TEST_F(RuntimeTest, OfferingTheQueuedOrCurrentSceneAgainKeepsItAlive) {
    LogScene* s = new LogScene("s");
    ASSERT_TRUE(game->setScene(s, nullptr, true));
    EXPECT_TRUE(game->setScene(s, nullptr, true));  // queued one again: not deleted, not re-initialised
    EXPECT_EQ(game->getNextScene(), s);
    frame();
    gLog.clear();
    EXPECT_TRUE(game->setScene(s, nullptr, true));  // the running one: no switch at all
    EXPECT_EQ(game->getNextScene(), nullptr);
    EXPECT_EQ(frame(), (Log{"s.run", "app.run", "s.paint"}));
    EXPECT_EQ(game->getScene(), s);
}

TEST_F(RuntimeTest, PaintedFrameReachesTheDisplay) {
    game->paintColour = 0xFF0000FF;
    frame();
    // Reads the real screen back; the colour must reach both opposite corners.
    TQVBitmap display(TQVGame::RealScreen, true);
    EXPECT_EQ(display.getPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(display.getPixel(319, 239), 0xFF0000FFu);
    EXPECT_EQ(game->getScreenWidth(), 320);
    EXPECT_EQ(game->getScreenHeight(), 240);
    EXPECT_EQ(game->getScreenDepth(), 16);
    EXPECT_FALSE(game->isFullScreen());
}

TEST_F(RuntimeTest, FrameRateSetsThePeriod) {
    // The period is 1000/fps rounded down: 32 gives 31, 36 gives 27 and 1000 gives 1. Rates of 0
    // or less and rates above 1000 give 0.
    const struct { int fps, millis; } cases[] = {{32, 31}, {36, 27}, {1000, 1}, {0, 0}, {-5, 0}, {1001, 0}};
    for (const auto& c : cases) {
        game->setGameFPS(c.fps);
        EXPECT_EQ(game->getFrameMillis(), c.millis) << c.fps;
    }
}

// A scene that ends the game after a number of frames, for runs of the real loop.
class CountdownScene : public TQVScene {
  public:
    // Ends the game on its n-th run, and returns true so that the input counts as consumed.
    explicit CountdownScene(int frames) : left(frames) {}
    bool doInit(TQVObject*) override { return true; }
    bool doRun() override {
        if (--left <= 0) TQVGame::getCurrentGame()->endGame();
        return true;
    }
    int left;
};

TEST_F(RuntimeTest, LoopPacesOnlyWithAPositivePeriod) {
    const struct {
        int fps;
        bool paced;
    } cases[] = {{50, true}, {0, false}, {-1, false}, {2000, false}};
    for (const auto& c : cases) {
        // ci_endgame is the static flag that stops run(); the previous case left it set, so it is
        // cleared first.
        TQVGame::ci_endgame = false;
        game->setGameFPS(c.fps);
        ASSERT_TRUE(game->setScene(new CountdownScene(6), nullptr, true));
        const Uint32 start = SDL_GetTicks();
        game->run();  // one take-over frame, then six
        const Uint32 took = SDL_GetTicks() - start;
        // 50 fps is a 20 ms period, so six paced frames take at least 120 ms; the unpaced rates
        // must finish in under 100 ms.
        if (c.paced)
            EXPECT_GE(took, 6u * 20u) << c.fps;
        else
            EXPECT_LT(took, 100u) << c.fps;
    }
}

// Pushes a copy of the event onto SDL's queue, where the next runFrame reads it.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }

SDL_Event quitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// Builds a key event as SDL 1.2 delivers it: `unicode` is the character typed, 0 for a key that
// types nothing.
SDL_Event keyEvent(SDLKey sym, bool down, Uint16 unicode = 0, SDLMod mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.keysym.unicode = unicode;
    return e;
}

// The pad events fill only the fields the test sets; the joystick index stays 0.
SDL_Event buttonEvent(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.type = e.type;
    e.jbutton.button = button;
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event hatEvent(Uint8 value) {
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.type = e.type;
    e.jhat.value = value;
    return e;
}

SDL_Event axisEvent(int axis, int value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.type = e.type;
    e.jaxis.axis = axis;
    e.jaxis.value = value;
    return e;
}

TEST_F(RuntimeTest, QuitEventEndsTheLoopAfterTheFrame) {
    push(quitEvent());
    game->run();
    // The quit event still lets the current frame run and paint; run() then stops with ci_endgame
    // set.
    EXPECT_TRUE(TQVGame::ci_endgame);
    EXPECT_EQ(gLog, (Log{"app.run", "app.paint"}));
}

TEST_F(RuntimeTest, KeyboardDrivesTheKeyTable) {
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<int> held;  // keys expected held afterwards; every other key released
        int ascii;
    } cases[] = {
        {"arrow held", {keyEvent(SDLK_LEFT, true)}, {SDLK_LEFT}, 0},
        {"arrow released", {keyEvent(SDLK_LEFT, true), keyEvent(SDLK_LEFT, false)}, {}, 0},
        {"letter typed", {keyEvent(SDLK_y, true, 'Y')}, {SDLK_y}, 'Y'},
        {"escape", {keyEvent(SDLK_ESCAPE, true, 27)}, {SDLK_ESCAPE}, 27},
        {"keypad plus", {keyEvent(SDLK_KP_PLUS, true, '+')}, {SDLK_KP_PLUS, '>'}, '+'},
        {"page down", {keyEvent(SDLK_PAGEDOWN, true)}, {SDLK_PAGEDOWN, '<'}, 0},
        {"page up released", {keyEvent(SDLK_PAGEUP, true), keyEvent(SDLK_PAGEUP, false)}, {}, 0},
        // The volume characters as typed: Shift and '.' or ',' on a US keyboard, '<' with and without Shift
        // on a German one; released by the key that typed them, which types nothing on its release.
        {"US shift+period types >", {keyEvent(SDLK_PERIOD, true, '>', KMOD_LSHIFT)}, {SDLK_PERIOD, '>'}, '>'},
        {"US shift+comma types <", {keyEvent(SDLK_COMMA, true, '<', KMOD_LSHIFT)}, {SDLK_COMMA, '<'}, '<'},
        {"US > released",
         {keyEvent(SDLK_PERIOD, true, '>', KMOD_LSHIFT), keyEvent(SDLK_PERIOD, false)},
         {},
         '>'},
        {"German < key types <", {keyEvent(SDLK_LESS, true, '<')}, {'<'}, '<'},
        {"German shift+< types >, not <", {keyEvent(SDLK_LESS, true, '>', KMOD_RSHIFT)}, {'>'}, '>'},
        {"German > released",
         {keyEvent(SDLK_LESS, true, '>', KMOD_RSHIFT), keyEvent(SDLK_LESS, false)},
         {},
         '>'},
        {"no character: the key code", {keyEvent(SDLK_GREATER, true)}, {'>'}, 0},
        {"alt+enter toggles only", {keyEvent(SDLK_RETURN, true, 13, KMOD_LALT)}, {}, 0},
        {"ctrl+return toggles only", {keyEvent(SDLK_RETURN, true, 13, KMOD_RCTRL)}, {}, 0},
        {"F10 scales only", {keyEvent(SDLK_F10, true)}, {}, 0},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty key table.
        TQVGame::releaseKeys();
        for (const SDL_Event& e : c.events) push(e);
        gLog.clear();
        game->runFrame();
        // All 512 entries are checked, so a stray extra key fails the case too.
        for (int k = 0; k < 512; ++k) {
            const bool expected = std::find(c.held.begin(), c.held.end(), k) != c.held.end();
            EXPECT_EQ(TQVGame::KeyState[k] != 0, expected) << c.what << " key " << k;
        }
        EXPECT_EQ(TQVGame::getLastAsciiKeyPressed(), c.ascii) << c.what;
        const bool toggled = std::find(gLog.begin(), gLog.end(), "app.toggle") != gLog.end();
        // A case whose description contains "toggles" or "scales" must call that hook, and every
        // other case must not.
        EXPECT_EQ(toggled, std::string(c.what).find("toggles") != std::string::npos) << c.what;
        const bool scaled = std::find(gLog.begin(), gLog.end(), "app.scale") != gLog.end();
        EXPECT_EQ(scaled, std::string(c.what).find("scales") != std::string::npos) << c.what;
    }
}

TEST_F(RuntimeTest, PadDrivesTheSameKeys) {
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<int> held;
    } cases[] = {
        {"A short jump", {buttonEvent(0, true)}, {'x'}},
        {"B long jump", {buttonEvent(1, true)}, {'y'}},
        {"Start confirms and pauses", {buttonEvent(7, true)}, {SDLK_PAUSE}},
        {"Back abandons", {buttonEvent(6, true)}, {SDLK_ESCAPE}},
        {"pressed and released in one frame", {buttonEvent(7, true), buttonEvent(7, false)}, {}},
        {"unmapped button", {buttonEvent(8, true), buttonEvent(20, true)}, {}},
        {"hat up-left", {hatEvent(SDL_HAT_UP | SDL_HAT_LEFT)}, {SDLK_UP, SDLK_LEFT}},
        {"hat back to centre", {hatEvent(SDL_HAT_RIGHT), hatEvent(SDL_HAT_CENTERED)}, {}},
        {"stick right", {axisEvent(0, 30000)}, {SDLK_RIGHT}},
        {"stick down", {axisEvent(1, 20000)}, {SDLK_DOWN}},
        {"stick inside dead zone", {axisEvent(0, -9000), axisEvent(1, 9000)}, {}},
        {"stick swings left", {axisEvent(0, 30000), axisEvent(0, -30000)}, {SDLK_LEFT}},
        {"stick back to centre", {axisEvent(0, -30000), axisEvent(0, 0)}, {}},
    };
    for (const auto& c : cases) {
        // Every case starts from a centred pad and an empty table.
        push(hatEvent(SDL_HAT_CENTERED));
        push(axisEvent(0, 0));
        push(axisEvent(1, 0));
        // Runs the centring events first so the pad position starts centred, then empties the
        // table.
        game->runFrame();
        TQVGame::releaseKeys();
        for (const SDL_Event& e : c.events) push(e);
        // All of a case's events are read in one frame, so only the state after the last of them
        // counts: Start pressed and released leaves nothing held.
        game->runFrame();
        for (int k = 0; k < 512; ++k) {
            const bool expected = std::find(c.held.begin(), c.held.end(), k) != c.held.end();
            EXPECT_EQ(TQVGame::KeyState[k] != 0, expected) << c.what << " key " << k;
        }
    }
}

// `gain` 0 is a loss and 1 a gain; `state` names which of mouse focus, input focus and being
// active the event is about.
SDL_Event activeEvent(int gain, int state) {
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.type = e.type;
    e.active.gain = gain;
    e.active.state = state;
    return e;
}

// Losing the keyboard or being iconified releases every key (their key-up events may never arrive) and tells
// the scene; the pointer leaving the window and focus coming back change nothing.
TEST_F(RuntimeTest, LostFocusReleasesTheKeysAndTellsTheScene) {
    const struct {
        const char* what;
        SDL_Event event;
        bool lost;
    } cases[] = {
        {"keyboard focus lost", activeEvent(0, SDL_APPINPUTFOCUS), true},
        {"iconified", activeEvent(0, SDL_APPACTIVE), true},
        {"pointer left", activeEvent(0, SDL_APPMOUSEFOCUS), false},
        {"focus back", activeEvent(1, SDL_APPINPUTFOCUS | SDL_APPACTIVE), false},
    };
    for (const auto& c : cases) {
        TQVGame::releaseKeys();
        LogScene* scene = new LogScene("s");
        ASSERT_TRUE(game->setScene(scene, nullptr, true));
        frame();
        // RIGHT must be held before the event, so that its release can be seen.
        push(keyEvent(SDLK_RIGHT, true));
        frame();
        ASSERT_TRUE(TQVGame::KeyState[SDLK_RIGHT]) << c.what;
        push(c.event);
        const Log log = frame();
        EXPECT_EQ(std::find(log.begin(), log.end(), "s.focus-lost") != log.end(), c.lost) << c.what;
        EXPECT_EQ(TQVGame::KeyState[SDLK_RIGHT] == 0, c.lost) << c.what;
    }
}

TEST_F(RuntimeTest, ReleasedKeyStaysReleasedWhileHeld) {
    push(hatEvent(SDL_HAT_LEFT));
    push(buttonEvent(1, true));
    game->runFrame();
    ASSERT_TRUE(TQVGame::KeyState[SDLK_LEFT]);
    // Set by hand to show that releaseKeys clears the last typed character too.
    TQVGame::ii_last_ascii_key = 'q';
    TQVGame::releaseKeys();
    EXPECT_EQ(TQVGame::getLastAsciiKeyPressed(), 0);
    // The table must stay clear even though the pad still reports LEFT and button 1 was never let
    // go.
    push(hatEvent(SDL_HAT_LEFT));  // the pad repeats the same position
    game->runFrame();
    EXPECT_FALSE(TQVGame::KeyState[SDLK_LEFT]);
    EXPECT_FALSE(TQVGame::KeyState['y']);
}

// Builds an input event of the kind TQVActions::apply takes, with a kind, a code and a value.
TQVInputEvent inputEvent(TQVInputEvent::Kind kind, int code, int value) {
    TQVInputEvent e;
    e.kind = kind;
    e.code = code;
    e.value = value;
    return e;
}

// Several things may hold one key of the table (a keyboard key and a touch control, two pad buttons, the
// d-pad and the stick): the key goes up with the last of them, and each lets go of the key it pressed.
TEST_F(RuntimeTest, AKeyHeldTwiceGoesUpWithItsLastHolder) {
    using E = TQVInputEvent;
    // Each case starts from an empty record of holders and an empty table. Pad buttons 0 and 2
    // both give 'x', and the d-pad and the stick both give RIGHT.
    const struct {
        const char* what;
        std::vector<TQVInputEvent> events;
        int key;
        bool held;
    } cases[] = {
        {"control gives its key", {inputEvent(E::CONTROL, 0, 1)}, SDLK_RIGHT, true},
        {"key let go, control still holds",
         {inputEvent(E::KEY, SDLK_RIGHT, 1), inputEvent(E::CONTROL, 0, 1), inputEvent(E::KEY, SDLK_RIGHT, 0)},
         SDLK_RIGHT,
         true},
        {"both let go",
         {inputEvent(E::KEY, SDLK_RIGHT, 1), inputEvent(E::CONTROL, 0, 1), inputEvent(E::KEY, SDLK_RIGHT, 0),
          inputEvent(E::CONTROL, 0, 0)},
         SDLK_RIGHT,
         false},
        {"two pad buttons giving x, one let go",
         {inputEvent(E::PAD_BUTTON, 0, 1), inputEvent(E::PAD_BUTTON, 2, 1), inputEvent(E::PAD_BUTTON, 0, 0)},
         'x',
         true},
        {"d-pad let go, stick still right",
         {inputEvent(E::PAD_HAT, 0, E::HAT_RIGHT), inputEvent(E::PAD_AXIS, 0, 30000),
          inputEvent(E::PAD_HAT, 0, 0)},
         SDLK_RIGHT,
         true},
        {"a key pressed twice goes up once",
         {inputEvent(E::KEY, SDLK_LEFT, 1), inputEvent(E::KEY, SDLK_LEFT, 1),
          inputEvent(E::KEY, SDLK_LEFT, 0)},
         SDLK_LEFT,
         false},
    };
    for (const auto& c : cases) {
        // reset is called together with releaseKeys, so that no holder from the previous case
        // survives into the next.
        TQVActions::reset();
        TQVGame::releaseKeys();
        for (const TQVInputEvent& e : c.events) TQVActions::apply(e, *game);
        EXPECT_EQ(TQVGame::KeyState[c.key] != 0, c.held) << c.what;
    }
    // A control lets go of the key it pressed, though it gives another by then (the player rebound it).
    TQVActions::reset();
    TQVGame::releaseKeys();
    // Control 1 presses 'y' and is rebound to 'q' while still held; its release must let go of
    // 'y', the key it pressed, not look the key up again.
    TQVActions::apply(inputEvent(E::CONTROL, 1, 1), *game);
    game->controlKeys[1] = 'q';
    TQVActions::apply(inputEvent(E::CONTROL, 1, 0), *game);
    EXPECT_FALSE(TQVGame::KeyState['y']);
    // The release presses nothing, so 'q' stays up.
    EXPECT_FALSE(TQVGame::KeyState['q']);
}

TEST(ConsoleButtons, TranslateToKeyCodes) {
    // The even buttons 0 to 6 are the four directions, and the odd ones below 8 give no key, as
    // the loop below checks; buttonOf must map each key back to its own button.
    const struct {
        int button, key;
    } cases[] = {{0, SDLK_UP},     {2, SDLK_LEFT},    {4, SDLK_DOWN},    {6, SDLK_RIGHT}, {8, SDLK_ESCAPE},
                 {9, SDLK_RETURN}, {10, SDLK_RSHIFT}, {11, SDLK_LSHIFT}, {12, 'a'},       {13, 'b'},
                 {14, 'y'},        {15, 'x'},         {16, '>'},         {17, '<'}};
    for (const auto& c : cases) {
        EXPECT_EQ(TQVConsoleButtons::keyOf(c.button), c.key) << c.button;
        // The way back, which the replay driver takes to press a key on a console build.
        EXPECT_EQ(TQVConsoleButtons::buttonOf(c.key), c.button) << c.key;
    }
    // Diagonals and unknown buttons give no key; keys no button gives have no button.
    for (int button : {1, 3, 5, 7, 18, 255, -1}) EXPECT_EQ(TQVConsoleButtons::keyOf(button), 0) << button;
    // Keys that no button gives, 0 and 511 among them, have no button: -1.
    for (int key : {0, (int)SDLK_SPACE, (int)SDLK_PAGEUP, (int)'z', 511})
        EXPECT_EQ(TQVConsoleButtons::buttonOf(key), -1) << key;
}

// Tools make application objects one after another in one process: the newest is the current one, and a
// deleted one is never handed out.
TEST(ApplicationObject, TheNewestIsCurrentAndForgottenWhenDeleted) {
    // Constructing an object makes it current even while an older one lives. Deleting one that is
    // not current leaves the current one as it is; deleting the current one leaves none at all,
    // rather than falling back to an older one.
    TQVGame* first = new TQVGame();
    EXPECT_EQ(TQVGame::getCurrentGame(), first);
    TQVGame* second = new TQVGame();
    EXPECT_EQ(TQVGame::getCurrentGame(), second);
    delete first;
    EXPECT_EQ(TQVGame::getCurrentGame(), second);
    delete second;
    EXPECT_EQ(TQVGame::getCurrentGame(), nullptr);
    TQVGame* third = new TQVGame();
    EXPECT_EQ(TQVGame::getCurrentGame(), third);
    delete third;
    EXPECT_EQ(TQVGame::getCurrentGame(), nullptr);
}

}  // namespace
