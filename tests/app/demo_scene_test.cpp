// The demo scene played headless, as a player would: taps, waits and a dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "app/game/shunter_game.h"
#include "audio/game_sounds.h"
#include "core/settings_store.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/engine/world.h"
#include "platform/headless/runner.h"
#include "platform/headless/software_renderer.h"
#include "scenes/demo/demo_scene.h"

namespace shunter {
namespace {

// What one run leaves behind: the last line the runner printed, parsed as JSON, and the text of
// its error stream.
struct Played {
    nlohmann::json dump;
    std::string errors;
};

// One world for every case, painted once; each case loads the scene afresh.
struct Game {
    // Members are built in this order and destroyed in reverse, so the renderer and the audio
    // exist before the world that takes their addresses, and outlive it.
    SoftwareRenderer renderer{640, 360};
    MemorySettingsStore store;
    RecordingAudioOutput audio;
    World world{&renderer, &audio};
    Game() {
        world.provide<SettingsStore>(&store);
        shunterGame().install(world);
    }
};

// Built on the first call and shared by the cases that follow, so the sounds one case records are
// still there for the next unless it clears them.
Game& game() {
    static Game g;
    return g;
}

Played play(const std::string& script) {
    // The qualified name is needed: the local variable hides the function of the same name from
    // its own initialiser on.
    Game& game = shunter::game();
    std::ostringstream out, err;
    HeadlessRunner runner(game.world, game.renderer, game.store, RunnerOptions{}, out, err);
    EXPECT_TRUE(runner.loadScene(DemoSceneName));
    // A script must be empty or end with a newline, or its last line would run into the dump
    // command.
    std::istringstream in(script + "dump\n");
    EXPECT_EQ(runner.run(in), 0) << err.str();
    std::string text = out.str();
    // The search starts before the closing newline, so it finds the one in front of the last line.
    // In "a\n{}\n" it starts at 3, finds 1 and cuts from 2. With a single line nothing is found,
    // and npos + 1 wraps to 0, the whole text.
    return {nlohmann::json::parse(text.substr(text.rfind('\n', text.size() - 2) + 1)), err.str()};
}

nlohmann::json object(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return o;
    // No object of that name gives a null value, on which reading a position as a number throws
    // and fails the test.
    return {};
}

TEST(DemoScene, TapsLiftSetDownAndSwapWagons) {
    struct Case {
        const char* script;
        std::vector<std::string> order;
        std::string selected;
        int taps;
    };
    const std::vector<std::string> start = {"Wagon1", "Wagon2", "Wagon3", "Wagon4"};
    // Two different wagons tapped in turn trade places. In the longest script Wagon4 and Wagon1
    // give 4, 2, 3, 1, then Wagon2 and Wagon4 give 2, 4, 3, 1.
    const std::vector<Case> cases = {
        {"", start, "", 0},
        {"tap Wagon3\n", start, "Wagon3", 1},
        {"tap Wagon3\ntap Wagon3\n", start, "", 2},
        {"tap Wagon3\nkey back\n", start, "", 1},
        {"tap Wagon2\ntap Wagon4\n", {"Wagon1", "Wagon4", "Wagon3", "Wagon2"}, "", 2},
        {"tap Wagon1\ntap wagon\n", start, "", 2},  // the tag finds the first wagon: the same one
        {"tap Wagon4\ntap Wagon1\nwait 1\ntap Wagon2\ntap Wagon4\n", {"Wagon2", "Wagon4", "Wagon3", "Wagon1"}, "", 4},
        {"tap-at 0 4.5\n", start, "", 0},  // the sky is not a wagon
        {"click Wagon2\n", start, "Wagon2", 1},
    };
    for (const Case& c : cases) {
        Played p = play(c.script);
        EXPECT_EQ(p.dump["scene"], "Demo") << c.script;
        EXPECT_EQ(p.dump["demo"]["order"], nlohmann::json(c.order)) << c.script;
        EXPECT_EQ(p.dump["demo"]["selected"], c.selected) << c.script;
        EXPECT_EQ(p.dump["demo"]["taps"], c.taps) << c.script;
    }
}

TEST(DemoScene, SwappedWagonsRollIntoEachOthersPlaces) {
    Played before = play("");
    Played lifted = play("tap Wagon2\nwait 1\n");
    Played after = play("tap Wagon2\ntap Wagon4\nwait 2\n");
    auto at = [](const Played& p, const char* name) { return object(p.dump, name)["position"]; };

    EXPECT_GT(at(lifted, "Wagon2")[1].get<float>(), at(before, "Wagon2")[1].get<float>() + 0.3f);
    // Both axes are checked, so the wagons must also have come down again from the lift.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(at(after, "Wagon4")[axis].get<float>(), at(before, "Wagon2")[axis].get<float>(), 0.01f);
        EXPECT_NEAR(at(after, "Wagon2")[axis].get<float>(), at(before, "Wagon4")[axis].get<float>(), 0.01f);
    }
    // Halfway there after a short while: they roll, they do not jump.
    Played moving = play("tap Wagon2\ntap Wagon4\nframes 3\n");
    float x = at(moving, "Wagon4")[0].get<float>();
    // The margin of 0.05 at either end rules out a wagon that has not started as well as one that
    // has already arrived.
    EXPECT_GT(x, at(before, "Wagon2")[0].get<float>() + 0.05f);
    EXPECT_LT(x, at(before, "Wagon4")[0].get<float>() - 0.05f);
}

TEST(DemoScene, EveryTapOnAWagonClicks) {
    struct Case {
        const char* script;
        int clicks;
    };
    const Case cases[] = {
        {"tap Wagon1\n", 1},
        {"tap Wagon1\ntap Wagon3\n", 2},
        {"click Wagon2\n", 1},
        {"tap-at 0 4.5\n", 0},
        {"key back\n", 0},
    };
    for (const Case& c : cases) {
        // The recording outlives a case, so without this the clicks of earlier scripts would be
        // counted again.
        game().audio.clearEvents();
        play(c.script);
        int clicks = 0;
        for (const auto& e : game().audio.events())
            if (e.kind == RecordingAudioOutput::EventKind::Play && e.clipName == ClickClipName) ++clicks;
        EXPECT_EQ(clicks, c.clicks) << c.script;
    }
}

}  // namespace
}  // namespace shunter
