// The "LevelGenerator" scene as a designer uses it, through the headless
// runner: opened from the level list, making levels on its worker while the
// frames go on, stopped, left, and its file in the data folder compared with
// the one the command line writes for the same seed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "app/game/shunter_game.h"
#include "core/settings_store.h"
#include "designer/level_gen_script.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/engine/world.h"
#include "platform/headless/runner.h"
#include "platform/headless/software_renderer.h"
#include "platform/host/host_services.h"
#include "scenes/level_generator_scene.h"
#include "support/runner_lines.h"
#include "support/shunter_tool_run.h"
#include "support/temp_folder.h"
#include "tools/generator/level_gen_record.h"

namespace shunter {
namespace {

using testing::fileText;
using testing::runTool;

const TextServices& fonts() {
    static const TextServices text = openText("", std::cerr);
    return text;
}

// Where `shot` lines write, for a person to look at; none unless $SHUNTER_SHOTS is set.
const char* shotsFolder() { return std::getenv("SHUNTER_SHOTS"); }

RunnerOptions runnerOptions() {
    RunnerOptions o;
    if (const char* shots = shotsFolder()) o.shotsDir = shots;
    return o;
}

// The game with its player's files in `dataFolder` (none: kept in memory).
struct GeneratorGame {
    GameDescription game;
    SoftwareRenderer renderer{1280, 720, fonts().rasterise};
    MemorySettingsStore store;
    RecordingAudioOutput audio;
    World world{&renderer, &audio};
    std::ostringstream out, err;
    HeadlessRunner runner{world, renderer, store, runnerOptions(), out, err};

    explicit GeneratorGame(const std::string& dataFolder, const std::string& language = "EN")
        : game(shunterGame(buildServiceSettings(), dataFolder)) {
        if (fonts().measure) world.setTextMeasure(fonts().measure);
        store.setString("GAME_LANG", language);
        world.provide<SettingsStore>(&store);
        game.install(world);
    }
    void run(const std::string& lines) { testing::runLines(runner, lines, err); }
    nlohmann::json dump() { return testing::dumpNow(runner, out, err); }
    nlohmann::json generator() { return dump()["generator"]; }
    // A shot for a person to look at, when $SHUNTER_SHOTS is set.
    void shot(const std::string& name) {
        if (shotsFolder()) run("shot " + name + ".png");
    }
    // Frames until the generator's dump satisfies `done`, the worker running
    // in real time meanwhile; false after a generous bound.
    bool framesUntil(const std::function<bool(const nlohmann::json&)>& done) {
        return framesUntilWorld([&] { return done(generator()); });
    }
    bool framesUntilWorld(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < giveUp) {
            run("frames 2");
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // The Back key: the level list comes up at once, and the frames go on
    // there until the stopped worker has let go of its candidate.
    void backAndLetTheWorkerGo() {
        run("key back\nframes 4");
        EXPECT_EQ(world.sceneName(), "LevelSelect");
        auto* leftovers = world.component<LevelGenLeftovers>(world.find("LevelGenLeftovers"));
        ASSERT_NE(leftovers, nullptr);
        EXPECT_TRUE(framesUntilWorld([&] { return leftovers->held() == 0; }));
    }
    void openGenerator(int seed, int count, int configurations) {
        store.setInt("LevelGenSeed", seed);
        store.setInt("LevelGenCount", count);
        store.setInt("LevelGenConfigurations", configurations);
        run("load LevelGenerator");
        ASSERT_EQ(world.sceneName(), "LevelGenerator");
    }
};

// The file a whole record line ends with, and its header.
void expectWholeRecords(const std::string& text, int records) {
    std::istringstream in(text);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, LevelGenHeader);
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        EXPECT_EQ(line.substr(line.size() - 3), "})$") << line;
    }
    EXPECT_EQ(n, records);
    EXPECT_NE(text.back(), '\n');
}

TEST(LevelGeneratorScene, AFixedSeedMakesTheCommandLinesFile) {
    struct Case {
        int seed, count;
    };
    for (const Case c : {Case{7, 5}, Case{12345, 3}}) {
        SCOPED_TRACE(c.seed);
        TempFolder folder;
        GeneratorGame g(folder.path());
        g.openGenerator(c.seed, c.count, 1);
        ASSERT_TRUE(g.framesUntil([](const nlohmann::json& s) { return s["state"] == "done"; }));
        const nlohmann::json s = g.generator();
        EXPECT_EQ(s["running"], false);
        EXPECT_EQ(s["kept"], c.count);
        EXPECT_EQ(s["configuration"]["colors"], 2);
        EXPECT_EQ(s["configuration"]["slots"], 4);
        EXPECT_EQ(s["configuration"]["freeSlots"], 1);
        EXPECT_EQ(s["seed"], c.seed);
        EXPECT_EQ(s["inMemory"], false);
        EXPECT_EQ(s["error"], "");
        const std::filesystem::path file = s["file"].get<std::string>();
        EXPECT_EQ(file.parent_path(), std::filesystem::path(folder.path()));
        EXPECT_EQ(file.filename().string().rfind("LevelDB", 0), 0u) << file;
        EXPECT_EQ(file.extension(), ".csv");

        const testing::ToolRun tool = runTool("generate --colors 2 --free 1 --count " + std::to_string(c.count) +
                                                  " --seed " + std::to_string(c.seed) + " --out tool.csv",
                                              folder.path());
        ASSERT_EQ(tool.status, 0) << tool.err;
        const std::string expected = fileText(folder.file("tool.csv"));
        EXPECT_EQ(fileText(file), expected);
        expectWholeRecords(expected, c.count);
    }
}

TEST(LevelGeneratorScene, StopKeepsTheFileAndBackLeavesForTheLevelList) {
    for (const std::string language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        TempFolder folder;
        GeneratorGame g(folder.path(), language);
        g.openGenerator(3, 4, 0);
        // Levels of the first configurations come quickly; the display follows.
        ASSERT_TRUE(g.framesUntil([](const nlohmann::json& s) { return s["kept"] >= 6; }));
        g.run("wait 1.5");
        g.shot("generator_running_" + language);
        EXPECT_EQ(g.generator()["running"], true);
        EXPECT_EQ(g.generator()["configuration"]["of"], 21);

        g.run("tap Stop");
        ASSERT_TRUE(g.framesUntil([](const nlohmann::json& s) { return s["state"] == "stopped"; }));
        const nlohmann::json s = g.generator();
        EXPECT_EQ(s["running"], false);
        g.run("frames 2");
        g.shot("generator_stopped_" + language);
        // Nothing more is made once stopped, and the file holds every kept level.
        g.run("wait 1");
        EXPECT_EQ(g.generator()["kept"], s["kept"]);
        expectWholeRecords(fileText(s["file"].get<std::string>()), s["kept"].get<int>());

        g.run("tap Back\nframes 4");
        EXPECT_EQ(g.world.sceneName(), "LevelSelect");
    }
}

TEST(LevelGeneratorScene, BackDuringALongCountLeavesAtOnceAndTheWorkerLetsGoLater) {
    TempFolder folder;
    GeneratorGame g(folder.path());
    // Ten colours of five with two free docks: counts that would run for minutes.
    g.world.registerScene("LongCounts", [](World& w) {
        buildLevelGeneratorScene(w);
        auto* script = w.component<LevelGenScript>(w.find("LevelGenerator"));
        script->colors = 10;
        script->freeSlots = 2;
        script->isFive = true;
    });
    g.run("load LongCounts");
    ASSERT_TRUE(g.framesUntil([](const nlohmann::json& s) { return s["positions"] > 0; }));
    const std::string file = g.generator()["file"];
    g.backAndLetTheWorkerGo();
    // The file holds its header alone: the count was cut short, nothing written.
    EXPECT_EQ(fileText(file), LevelGenHeader);
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST(LevelGeneratorScene, BackLeavesWithTheFileOfWholeRecords) {
    TempFolder folder;
    GeneratorGame g(folder.path());
    g.openGenerator(11, 3, 0);
    ASSERT_TRUE(g.framesUntil([](const nlohmann::json& s) { return s["kept"] >= 4; }));
    const std::string file = g.generator()["file"];
    g.backAndLetTheWorkerGo();
    const std::string text = fileText(file);
    expectWholeRecords(text, int(std::count(text.begin(), text.end(), '\n')));
}

TEST(LevelGeneratorScene, AFileThatCannotBeWrittenIsSaidAndTheWorkGoesOn) {
    struct Case {
        const char* name;
        bool blocked;  // a plain file stands where the data folder should be; else there is no folder
        const char* error;
        bool inMemory;
    };
    for (const Case c :
         {Case{"blocked folder", true, "cannot make the folder", true}, Case{"no data folder", false, "", true}}) {
        SCOPED_TRACE(c.name);
        TempFolder scratch;
        std::string dataFolder;
        if (c.blocked) {
            dataFolder = scratch.file("not-a-folder");
            std::ofstream(dataFolder) << "x";
        }
        GeneratorGame g(dataFolder);
        g.openGenerator(5, 2, 2);
        ASSERT_TRUE(g.framesUntil([](const nlohmann::json& s) { return s["state"] == "done"; }));
        const nlohmann::json s = g.generator();
        EXPECT_EQ(s["kept"], 4);
        EXPECT_EQ(s["inMemory"], c.inMemory);
        EXPECT_NE(s["error"].get<std::string>().find(c.error), std::string::npos) << s["error"];
        if (c.blocked) g.shot("generator_file_error_EN");
    }
}

TEST(LevelGeneratorScene, TheDesignersLevelListLeadsThere) {
    GeneratorGame g("");
    g.store.setInt("edit", 1);
    g.run("load LevelSelect");
    g.shot("level_list_designer_EN");
    g.run("tap Generator\nframes 6");
    EXPECT_EQ(g.world.sceneName(), "LevelGenerator");
    g.run("key back\nframes 4");
    EXPECT_EQ(g.world.sceneName(), "LevelSelect");
}

}  // namespace
}  // namespace shunter
