/*
 * Feeds script lines to a HeadlessRunner over a small made-up world and checks the frames, input
 * and output that come of them. The fixture loads a scene whose probe component notes the input of
 * each frame that had some; a test then compares those notes, the frame counter, the text on the
 * two streams and the returned status. That status is 0 when the lines were carried out, 1 when
 * one failed but the run went on, and 2 when an unknown line stopped it. World, settings and
 * streams last for a whole test, so later lines build on earlier ones. The option tests at the end
 * use only the parser and need no world.
 */
#include "platform/headless/runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/settings_store.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/world.h"
#include "platform/headless/software_renderer.h"
#include "support/temp_folder.h"

namespace shunter {
namespace {

// What one frame brought to the probe.
struct Seen {
    // The world's frame count as the input arrived. Tests compare it between entries, so only the
    // distance matters: a difference of 1 means no idle frame lay between.
    uint64_t frame;
    std::vector<TouchPoint> touches;
    bool mouseDown;
    bool back;
};

// Writes down the input of every frame that had any.
class InputProbe : public Component {
public:
    // Borrowed from the fixture. The scene's builder sets it as it adds the component, because
    // update() writes through it on the first frame with input.
    std::vector<Seen>* log = nullptr;
    void update() override {
        const InputState& in = world().input();
        // Quiet frames leave no entry, so the size of the log counts frames with input, not frames
        // run: a click runs two frames but is logged once.
        if (in.touches.empty() && !in.mouseDownThisFrame && !in.backPressed) return;
        log->push_back({world().clock().frameCount, in.touches, in.mouseDownThisFrame, in.backPressed});
    }
};

// A component whose state cannot be written, as a broken scene might have.
class Thrower : public Component {
public:
    // Reached only by a dump after "load Broken". The text of the exception is what the runner
    // must repeat behind the line number.
    void dumpState(nlohmann::json&) const override { throw std::runtime_error("the dump broke"); }
};

class Runner : public ::testing::Test {
protected:
    // The swipe test also measures against these: its least travel is min(320, 180) / 5 = 36
    // pixels.
    static constexpr int W = 320, H = 180;

    // Registering a scene only stores its builder; the objects come into being when loadScene() or
    // a "load" line runs it. The store is provided before that, so it is there for whatever a
    // scene starts.
    Runner() : renderer(W, H), world(&renderer, nullptr) {
        world.provide<SettingsStore>(&store);
        world.registerScene("Probe", [this](World& w) {
            GameObject* pad = w.get(w.createObject("Pad"));
            pad->tag = "pad";
            pad->setPosition({2, -1, 0});
            pad->addComponent<BoxCollider>().size = {1, 1};
            GameObject* offset = w.get(w.createObject("Offset"));
            offset->setPosition({-3, 0, 0});
            // Puts the middle of the collider at (-3, 0) + (0, 2) = (-3, 2), away from the
            // object's own position, so a tap aimed at the wrong one of the two shows.
            offset->addComponent<BoxCollider>().offset = {0, 2};
            GameObject* away = w.get(w.createObject("FarAway"));
            // Active but outside the camera's view, so it is found by name and then refused as off
            // the screen. "Hidden" below fails a step earlier, at the search itself.
            away->setPosition({40, 0, 0});
            GameObject* hidden = w.get(w.createObject("Hidden"));
            hidden->setActive(false);
            w.get(w.createObject("Probe"))->addComponent<InputProbe>().log = &seen;
        });
        world.registerScene("Other", [](World& w) { w.createObject("Lonely"); });
        world.registerScene("Broken", [](World& w) { w.get(w.createObject("Thrower"))->addComponent<Thrower>(); });
        RunnerOptions options;
        // A coarse step keeps the sums short: "wait 1" is 10 frames, and a drag of 0.3 s has three
        // moves.
        options.dt = 0.1;
        options.shotsDir = shotsFolder.file("shots");
        shots = options.shotsDir;
        runner = std::make_unique<HeadlessRunner>(world, renderer, store, options, out, err);
        EXPECT_TRUE(runner->loadScene("Probe"));
    }

    // May be called several times in a test. Line numbers start at 1 again for each script, while
    // out, err and seen keep growing until the test clears them.
    int run(const std::string& script) {
        std::istringstream in(script);
        return runner->run(in);
    }
    uint64_t frames() const { return world.clock().frameCount; }
    // Uses the camera as it is now, so a touch must be turned back before the window changes size
    // again.
    Vec2 touchedWorld(const TouchPoint& t) const { return world.camera().screenToWorld(t.position).xy(); }

    SoftwareRenderer renderer;
    MemorySettingsStore store;
    World world;
    std::vector<Seen> seen;
    std::ostringstream out, err;
    TempFolder shotsFolder;  // goes with the fixture, and the pictures in it
    std::string shots;
    // Declared last so that it is destroyed first, before the world, renderer, store and streams
    // it was built on.
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(Runner, ATapBeginsInOneFrameAndEndsInTheNext) {
    uint64_t before = frames();
    EXPECT_EQ(run("tap Pad\n"), 0);
    EXPECT_EQ(frames(), before + 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].frame, seen[0].frame + 1);
    ASSERT_EQ(seen[0].touches.size(), 1u);
    ASSERT_EQ(seen[1].touches.size(), 1u);
    EXPECT_EQ(seen[0].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(seen[0].mouseDown);
    Vec2 at = touchedWorld(seen[0].touches[0]);
    EXPECT_NEAR(at.x, 2, 1e-3);
    EXPECT_NEAR(at.y, -1, 1e-3);
}

TEST_F(Runner, TwoTapsNeverShareAFrame) {
    EXPECT_EQ(run("tap Pad\ntap pad\ntap-at 1 1\n"), 0);
    // Three taps of two frames each: even entries are the finger going down, odd ones the lift.
    // Entry 4 therefore opens the third tap, the one at (1, 1).
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i].touches.size(), 1u) << i;
        EXPECT_EQ(seen[i].touches[0].phase, i % 2 == 0 ? TouchPhase::Began : TouchPhase::Ended) << i;
        if (i > 0) {
            EXPECT_EQ(seen[i].frame, seen[i - 1].frame + 1) << i;
        }
    }
    Vec2 at = touchedWorld(seen[4].touches[0]);
    EXPECT_NEAR(at.x, 1, 1e-3);
    EXPECT_NEAR(at.y, 1, 1e-3);
}

TEST_F(Runner, TapsAimAtTheColliderOfTheObject) {
    EXPECT_EQ(run("tap Offset\n"), 0);
    ASSERT_FALSE(seen.empty());
    Vec2 at = touchedWorld(seen[0].touches[0]);
    EXPECT_NEAR(at.x, -3, 1e-3);
    EXPECT_NEAR(at.y, 2, 1e-3);
    // Asks the world itself what lies under the tapped point, so the tap is known to hit the
    // collider and not merely to have the expected coordinates.
    EXPECT_EQ(world.raycast(at).object, world.find("Offset"));
}

TEST_F(Runner, ADragMovesOneFingerEvenlyAndLiftsItAtTheEnd) {
    // 0.3 s at 0.1 s a frame: down, three moves, up.
    EXPECT_EQ(run("drag -2 -1 4 2 0.3\n"), 0);
    ASSERT_EQ(seen.size(), 5u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Moved,
                                 TouchPhase::Ended};
    Vec2 moved;
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i].touches.size(), 1u) << i;
        EXPECT_EQ(seen[i].touches[0].phase, phases[i]) << i;
        if (phases[i] == TouchPhase::Moved) moved += seen[i].touches[0].deltaPosition;
    }
    const Vec2 from = touchedWorld(seen[0].touches[0]), to = touchedWorld(seen[4].touches[0]);
    EXPECT_NEAR(from.x, -2, 1e-3);
    EXPECT_NEAR(to.y, 2, 1e-3);
    // The way from (-2, -1) to (4, 2), 6 by 3 world units, in pixels. The Moved steps alone must
    // add up to it, so the finger has arrived before the frame that lifts it.
    const Vec2 pixels = world.camera().worldToScreen({4, 2, 0}) - world.camera().worldToScreen({-2, -1, 0});
    EXPECT_NEAR(moved.x, pixels.x, 1e-2);
    EXPECT_NEAR(moved.y, pixels.y, 1e-2);
}

TEST_F(Runner, ASwipeIsAQuickFlickAcrossTheMiddle) {
    struct Case {
        const char* line;
        Vec2 way;  // sign of the finger's travel
    };
    for (const Case& c : {Case{"swipe left\n", {-1, 0}}, Case{"swipe right\n", {1, 0}}, Case{"swipe up\n", {0, 1}},
                          Case{"swipe down\n", {0, -1}}}) {
        seen.clear();
        EXPECT_EQ(run(c.line), 0) << c.line;
        ASSERT_GE(seen.size(), 3u) << c.line;
        const Vec2 travel = seen.back().touches[0].position - seen.front().touches[0].position;
        // The dot product with the wanted direction gives the travel along it: 50 pixels to the
        // left under "swipe left" is (-50)(-1) = 50, which passes, while the same travel to the
        // right gives -50. Up is positive y here.
        EXPECT_GT(travel.x * c.way.x + travel.y * c.way.y, float(std::min(W, H)) / 5) << c.line;
        EXPECT_LE(seen.size(), 9u) << c.line << ": a flick, not a slow drag";
    }
}

TEST_F(Runner, ADragOffTheGlassIsRefused) {
    // The start is on the screen and only the end is not. The whole drag is refused before the
    // finger goes down, which is why the probe saw nothing.
    EXPECT_EQ(run("drag 0 0 400 0 0.2\n"), 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_NE(err.str().find("drag: a point is off the screen"), std::string::npos);
}

TEST_F(Runner, AClickIsTheMouseForOneFrame) {
    uint64_t before = frames();
    EXPECT_EQ(run("click Pad\n"), 0);
    // The second frame carries neither a press, a touch nor the back key, so it counts here but is
    // missing from the log.
    EXPECT_EQ(frames(), before + 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].mouseDown);
    EXPECT_TRUE(seen[0].touches.empty());
}

TEST_F(Runner, BackIsOneFrame) {
    uint64_t before = frames();
    EXPECT_EQ(run("key back\n"), 0);
    EXPECT_EQ(frames(), before + 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].back);
}

TEST_F(Runner, SizeResizesTheWindowFromTheNextFrameOnAndTapsFollowIt) {
    uint64_t before = frames();
    EXPECT_EQ(run("size 180x320\n"), 0);
    EXPECT_EQ(frames(), before) << "a resize is no frame of its own";
    // The frame lets the new size take hold before the tap works out where Pad now lies on the
    // screen.
    EXPECT_EQ(run("frames 1\ntap Pad\n"), 0) << err.str();
    EXPECT_EQ(world.screenWidth(), 180);
    EXPECT_EQ(world.screenHeight(), 320);
    ASSERT_EQ(renderer.readPixels()->width, 180);
    ASSERT_FALSE(seen.empty());
    Vec2 at = touchedWorld(seen.back().touches[0]);
    EXPECT_NEAR(at.x, 2, 1e-3);
    EXPECT_NEAR(at.y, -1, 1e-3);
}

TEST_F(Runner, FramesAndWaitsFollowTheVirtualClock) {
    struct Case {
        const char* script;
        uint64_t frames;
    };
    // A wait is its time divided by the step, rounded up. In the last row the step as a float is
    // about 0.69999999, so 1.4 divided by it is slightly over 2; rounding that up without any
    // tolerance would give 3 frames.
    const Case cases[] = {
        {"frames 7\n", 7},
        {"frames 0\n", 0},
        {"wait 1\n", 10},         // at the runner's 0.1 s a frame
        {"wait 0.05\n", 1},       // at least that long: a whole frame
        {"wait 0\n", 0},
        {"dt 0.25\nwait 1\n", 4},
        {"dt 0.25\nframes 2\n", 2},
        {"dt 0.7\nwait 1.4\n", 2},  // 0.7 is a little less as a float
    };
    for (const Case& c : cases) {
        // A "dt" line stays in force after run() returns, so each row starts from 0.1 again and
        // the rows do not depend on their order.
        runner->executeLine("dt 0.1", 0);
        uint64_t before = frames();
        EXPECT_EQ(run(c.script), 0) << c.script;
        EXPECT_EQ(frames() - before, c.frames) << c.script;
    }
}

TEST_F(Runner, AnUnknownLineStopsTheRunWithStatusTwo) {
    uint64_t before = frames();
    // Comments and blank lines are skipped but still counted, which makes the bad line number 4.
    EXPECT_EQ(run("frames 1\n# fine\n\nfly away\nframes 5\n"), 2);
    EXPECT_EQ(frames(), before + 1);  // nothing after the bad line ran
    EXPECT_NE(err.str().find("line 4"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("fly away"), std::string::npos) << err.str();
}

// A huge bad line is quoted once and clipped: the message stays a line.
TEST_F(Runner, ABadLineIsQuotedOnceAndShort) {
    for (const std::string& line : {std::string(1'000'000, 'x'), "warp " + std::string(1'000'000, '9')}) {
        err.str("");
        EXPECT_EQ(run(line + "\n"), 2);
        EXPECT_LT(err.str().size(), 400u);
        // The message gives the length of the line: 1000000 characters for the first and 1000005
        // for the second, so both contain this beginning.
        EXPECT_NE(err.str().find("(1000"), std::string::npos) << err.str().substr(0, 400);
        // The first line break is also the last character, so the message has no other.
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
    }
}

// One line may run at most ten million frames: a day's wait at the smallest
// step is refused (and reported) instead of keeping a pipe waiting for a day.
TEST_F(Runner, OneLineRunsAtMostTenMillionFrames) {
    uint64_t before = frames();
    EXPECT_EQ(run("dt 0.0001\nwait 86400\nframes 1\n"), 1);
    EXPECT_EQ(frames(), before + 1);
    EXPECT_NE(err.str().find("line 2: wait: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("more than 10000000 frames"), std::string::npos) << err.str();
}

TEST_F(Runner, CommandsThatCannotBeCarriedOutAreReportedAndTheRunGoesOn) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"tap Nobody", "no active object named or tagged 'Nobody'"},
        {"tap Hidden", "no active object named or tagged 'Hidden'"},
        {"click nothing", "no active object"},
        {"load Nowhere", "no scene named 'Nowhere'"},
        {"tap FarAway", "tap: 'FarAway' is off the screen"},
        {"click FarAway", "click: 'FarAway' is off the screen"},
        {"tap-at 0 -30", "tap-at: the point is off the screen"},
    };
    for (const Case& c : cases) {
        err.str("");
        uint64_t before = frames();
        EXPECT_EQ(run(std::string(c.line) + "\nframes 2\n"), 1) << c.line;
        // Just the two frames of the second line: a refused command runs none of its own.
        EXPECT_EQ(frames(), before + 2) << c.line;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << " -> " << err.str();
        EXPECT_NE(err.str().find("line 1"), std::string::npos) << err.str();
    }
}

TEST_F(Runner, ALineThatThrowsFailsAndTheRunGoesOn) {
    uint64_t before = frames();
    EXPECT_EQ(run("load Broken\ndump\nframes 2\n"), 1);
    EXPECT_NE(err.str().find("line 2: the dump broke"), std::string::npos) << err.str();
    // More than the two frames asked for, because bringing up the scene runs frames as well.
    EXPECT_GT(frames(), before + 2);
}

TEST_F(Runner, QuitStopsReading) {
    uint64_t before = frames();
    // Had the last line been read, the status would be 2.
    EXPECT_EQ(run("frames 1\nquit\nframes 5\nnonsense\n"), 0);
    EXPECT_EQ(frames(), before + 1);
}

TEST_F(Runner, SetWritesIntegersAndStringsAndSettingsListsThem) {
    // A value that is wholly an integer is stored as one; anything else is a string and keeps its
    // spaces, so 1.5 stays the text "1.5".
    EXPECT_EQ(run("set coins 250\nset world_sub -1\nset name Big Yard\nset half 1.5\nsettings\n"), 0);
    EXPECT_EQ(store.getInt("coins", 0), 250);
    EXPECT_EQ(store.getInt("world_sub", 0), -1);
    EXPECT_EQ(store.getString("name", ""), "Big Yard");
    EXPECT_EQ(store.getString("half", ""), "1.5");
    EXPECT_EQ(nlohmann::json::parse(out.str()),
              nlohmann::json({{"coins", 250}, {"world_sub", -1}, {"name", "Big Yard"}, {"half", "1.5"}}));
}

TEST_F(Runner, EachLinePrintsAsSoonAsItRuns) {
    // Goes around run() to show that the answer is complete once the line returns. A driver on a
    // pipe waits for it before sending the next.
    runner->executeLine("dump", 1);
    std::string first = out.str();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), '\n');
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1);  // one line
    nlohmann::json dump = nlohmann::json::parse(first);
    EXPECT_EQ(dump["scene"], "Probe");
    bool pad = false;
    for (const auto& o : dump["objects"])
        if (o["name"] == "Pad") {
            pad = true;
            EXPECT_EQ(o["tag"], "pad");
            EXPECT_EQ(o["active"], true);
            EXPECT_EQ(o["position"], nlohmann::json({2.0, -1.0, 0.0}));
        }
    EXPECT_TRUE(pad);

    runner->executeLine("settings", 2);
    EXPECT_EQ(out.str().substr(first.size()), "{}\n");
}

TEST_F(Runner, LoadBringsTheSceneUp) {
    EXPECT_EQ(run("load Other\ndump\n"), 0);
    EXPECT_EQ(world.sceneName(), "Other");
    nlohmann::json dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["scene"], "Other");
    // Nothing of the "Probe" scene is left after the load.
    ASSERT_EQ(dump["objects"].size(), 1u);
    EXPECT_EQ(dump["objects"][0]["name"], "Lonely");
}

TEST_F(Runner, ShotSavesThePictureOfTheLastFrame) {
    // Names are taken relative to the shots folder. The test does not make "deeper", so the runner
    // has to.
    EXPECT_EQ(run("frames 1\nshot first.png\nshot deeper/second.png\n"), 0) << err.str();
    for (const char* file : {"first.png", "deeper/second.png"}) {
        std::ifstream png(std::filesystem::path(shots) / file, std::ios::binary);
        ASSERT_TRUE(png) << file;
        char magic[8] = {};
        png.read(magic, 8);
        // A PNG file starts with one byte that is not text, followed by these three letters.
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << file;
    }
}

TEST(RunnerArgs, ReadsEveryOption) {
    RunnerArgs none = parseRunnerArgs({});
    ASSERT_TRUE(none.options);
    EXPECT_EQ(none.options->width, 1280);
    EXPECT_EQ(none.options->height, 720);
    EXPECT_DOUBLE_EQ(none.options->dt, 1.0 / 60.0);
    EXPECT_TRUE(none.options->scene.empty());
    EXPECT_TRUE(none.options->settingsFile.empty());
    EXPECT_TRUE(none.options->script.empty());

    // Mixes both spellings, a value as the next argument and a value behind an equals sign.
    RunnerArgs all = parseRunnerArgs({"--scene", "GamePlay", "--settings", "s.json", "--dt", "0.02", "--script", "-",
                                      "--shots", "out", "--size", "800x600", "--fonts=/f"});
    ASSERT_TRUE(all.options) << all.error;
    EXPECT_EQ(all.options->scene, "GamePlay");
    EXPECT_EQ(all.options->settingsFile, "s.json");
    EXPECT_DOUBLE_EQ(all.options->dt, 0.02);
    EXPECT_EQ(all.options->script, "-");
    EXPECT_EQ(all.options->shotsDir, "out");
    EXPECT_EQ(all.options->width, 800);
    EXPECT_EQ(all.options->height, 600);
    EXPECT_EQ(all.options->fontsDir, "/f");

    EXPECT_TRUE(parseRunnerArgs({"--help"}).help);
}

TEST(RunnerArgs, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Besides missing values, the rows cover numbers that can be read but not used: a width of
    // zero, a side that is too large, and an infinite step.
    const std::vector<Case> cases = {
        {{"--colour", "red"}, "unknown option '--colour'"},
        {{"scene"}, "unknown option 'scene'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene="}, "--scene needs a value"},
        {{"--size", "800"}, "--size needs"},
        {{"--size", "0x600"}, "--size needs"},
        {{"--size", "800x-1"}, "--size needs"},
        {{"--size", "99999x10"}, "--size needs"},
        {{"--dt", "0"}, "--dt needs"},
        {{"--dt", "-0.1"}, "--dt needs"},
        {{"--dt", "often"}, "--dt needs"},
        {{"--dt", "inf"}, "--dt needs"},
    };
    for (const Case& c : cases) {
        RunnerArgs r = parseRunnerArgs(c.args);
        // A refusal leaves the options empty, so a caller cannot go on with half-read ones; the
        // error names the option at fault.
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << " -> " << r.error;
    }
}

}  // namespace
}  // namespace shunter
