// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Demos through the real headless driver, in this process: a desktop player's run (keys and pad buttons
// pushed into SDL as the window sends them, a rebinding on the controls page, the keyboard lost, the volume)
// recorded and played back in sync; the handhelds' scene likewise; a demo whose final state or keys were
// edited goes out of sync where the edit shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo.h"
#include "demo_reproductora.h"
#include "replay_driver.h"
#include "replay_script.h"

namespace {

class DemoPlayTest : public ::testing::Test {
  public:
    void TearDown() override {
        driver.reset();
        std::remove(path.c_str());
    }

    void start(ReplayOptions options) {
        driver = std::make_unique<ReplayDriver>(options);
        std::string error;
        ASSERT_TRUE(driver->start(error)) << error;
    }
    void run(const std::string& script) {
        std::vector<ReplayCommand> commands;
        std::string error;
        ASSERT_TRUE(parseReplayScript(script, commands, error)) << error;
        ASSERT_EQ(driver->run(commands), ReplayDriver::OK) << script;
    }
    // Records the run `play` makes into `path`, from a fresh game.
    void record(bool handheld, void (DemoPlayTest::*play)()) {
        ReplayOptions options;
        options.hasSeed = true;
        options.seed = 11;
        options.handheldScene = handheld;
        options.record = path;
        start(options);
        (this->*play)();
        std::string error;
        ASSERT_TRUE(driver->saveDemo(error)) << error;
        driver.reset();
    }
    // Plays the demo in a fresh game; the driver's status.
    int play(const TDemo& demo, std::string& verdict) {
        start(ReplayOptions());
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int status = driver->playDemo(demo);
        verdict = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        driver.reset();
        return status;
    }
    TDemo load() {
        TDemo demo;
        std::string error;
        EXPECT_TRUE(demo.leerFichero(path, error)) << error;
        return demo;
    }

    void pad(int button) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = e.jbutton.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
            e.jbutton.button = (Uint8)button;
            e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            ASSERT_EQ(SDL_PushEvent(&e), 0);
            run("wait 1");
        }
    }

    // The desktop's game: German, the long jump rebound to Q and the pad's Back given to it on the controls
    // page, a game with jumps, the keyboard lost (the pause panel), the volume, Escape twice back to the
    // menu.
    void desktopRun() {
        run("wait 2\nhold RIGHT 60\npress ENTER\nwait 2\npress KEY_F1\npress DOWN\npress DOWN\npress ENTER\n"
            "press KEY_q\nexpect key.LONG_JUMP q\npress ENTER\nexpect waiting 1");
        pad(6);
        run("expect waiting 0\nexpect pad.LONG_JUMP 3,6\npress ESCAPE\nwait 2\n"
            "press DOWN\npress DOWN\npress ENTER\nwait 1\nexpect state 7\nhold RIGHT 30\npress KEY_q\nwait "
            "20");
        pad(6);
        run("hold LEFT+KEY_q 12\nwait 20\nfocus lost\nwait 5\nexpect paused 1\npress ENTER\nwait 3\n"
            "hold VOLUME_DOWN 10\nhold RIGHT 40\npress ESCAPE\npress ESCAPE\nwait 20\nexpect state 0");
    }
    // The handhelds' scene: Escape leaves play at once.
    void handheldRun() {
        run("wait 3\npress ENTER\nwait 2\npress DOWN\npress DOWN\npress ENTER\nwait 1\nexpect state 7\n"
            "hold RIGHT 50\nhold RIGHT+LONG_JUMP 10\nwait 30\nhold LEFT+SHORT_JUMP 10\nwait 30\npress "
            "ESCAPE\n"
            "wait 10");
    }

    std::string path = testing::TempDir() + "demo_play_test.zdm";
    std::unique_ptr<ReplayDriver> driver;
};

TEST_F(DemoPlayTest, ADesktopRunWithRebindingPadAndPausePlaysInSync) {
    record(false, &DemoPlayTest::desktopRun);
    const TDemo demo = load();
    EXPECT_EQ(demo.ia_teclas[2], 'y') << "the keys in force when the run began";
    EXPECT_NE(demo.ii_banderas & TDemo::ESCENA_ESCRITORIO, 0);
    EXPECT_EQ(demo.iu_semilla, 11u);
    std::string verdict;
    EXPECT_EQ(play(demo, verdict), ReplayDriver::OK) << verdict;
    EXPECT_EQ(verdict, "in sync (" + std::to_string(demo.iu_frames) + " frames)\n");
}

TEST_F(DemoPlayTest, AHandheldSceneRunPlaysInSync) {
    record(true, &DemoPlayTest::handheldRun);
    const TDemo demo = load();
    EXPECT_EQ(demo.ii_banderas & TDemo::ESCENA_ESCRITORIO, 0);
    std::string verdict;
    EXPECT_EQ(play(demo, verdict), ReplayDriver::OK) << verdict;
}

TEST_F(DemoPlayTest, AnEditedDemoGoesOutOfSyncWhereTheEditShows) {
    record(true, &DemoPlayTest::handheldRun);
    const TDemo recorded = load();
    std::string verdict;

    // The last frame's state: found at the last frame, with both lines.
    TDemo edited = recorded;
    const size_t x = edited.is_ultimaTraza.find(" x=");
    ASSERT_NE(x, std::string::npos);
    edited.is_ultimaTraza.insert(x + 3, "1");
    EXPECT_EQ(play(edited, verdict), ReplayDriver::EXPECT_FAILED);
    EXPECT_NE(verdict.find("out of sync at frame " + std::to_string(recorded.iu_frames) + ": recorded " +
                           edited.is_ultimaTraza + "\nplayed   " + recorded.is_ultimaTraza),
              std::string::npos)
        << verdict;

    // A jump left out: found at the first check after it, the frames before it proven.
    edited = recorded;
    size_t jump = 0;
    while (jump < edited.ia_cambios.size() && edited.ia_cambios[jump].entrada != edited.ia_teclas[2]) jump++;
    ASSERT_LT(jump, edited.ia_cambios.size());
    const uint32_t frame = edited.ia_cambios[jump].frame;
    edited.ia_cambios.erase(edited.ia_cambios.begin() + (long)jump,
                            edited.ia_cambios.begin() + (long)jump + 2);
    EXPECT_EQ(play(edited, verdict), ReplayDriver::EXPECT_FAILED);
    const uint32_t found =
        (frame + TDemo::kIntervaloControl - 1) / TDemo::kIntervaloControl * TDemo::kIntervaloControl;
    EXPECT_NE(verdict.find("out of sync at frame " + std::to_string(found) + " (frames to " +
                           std::to_string(found - TDemo::kIntervaloControl) + " were in sync"),
              std::string::npos)
        << "jump at frame " << frame << ": " << verdict;
}

}  // namespace
