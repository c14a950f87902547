// The game program itself, run headless through a pipe as another program
// would drive it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `shunter --headless <args>` with the script on standard input, in the
// demo scene unless the arguments name another.
ProgramRun shunter(std::string args, const std::string& script) {
    if (args.find("--scene") == std::string::npos) args = "--scene Demo " + args;
    const shunter::TempFolder folder;
    const std::filesystem::path dir = folder.path();
    std::ofstream(dir / "script.txt") << script;
    std::string command = std::string("'") + SHUNTER_PROGRAM + "' --headless " + args + " < '" +
                          (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() + "' 2> '" +
                          (dir / "err.txt").string() + "'";
    int raw = std::system(command.c_str());
    ProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir / "out.txt");
    r.err = slurp(dir / "err.txt");
    return r;
}

TEST(Program, PlaysTheDemoFromAPipe) {
    ProgramRun r = shunter("--script - --size 480x270", "frames 2\ntap Wagon2\ntap Wagon3\nwait 0.5\ndump\nsettings\nquit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string dumpLine, settingsLine;
    std::getline(lines, dumpLine);
    std::getline(lines, settingsLine);
    nlohmann::json dump = nlohmann::json::parse(dumpLine);
    EXPECT_EQ(dump["scene"], "Demo");
    EXPECT_EQ(dump["demo"]["order"], nlohmann::json({"Wagon1", "Wagon3", "Wagon2", "Wagon4"}));
    EXPECT_EQ(settingsLine, "{}");
}

TEST(Program, StatusTellsHowTheRunEnded) {
    struct Case {
        const char* args;
        const char* script;
        int status;
        const char* message;  // part of standard error
    };
    const Case cases[] = {
        {"--script -", "frames 1\n", 0, ""},
        {"--script -", "frames 1\nwarp 9\nframes 1\n", 2, "line 2: unknown command 'warp'"},
        {"--scene Nowhere --script -", "", 1, "no scene named 'Nowhere'"},
        {"--size huge", "", 1, "--size needs"},
        {"--soak 0", "", 1, "--soak needs"},
        {"--soak 10 --seed -1", "", 1, "--seed needs"},
        {"--soak 10 --script -", "", 1, "--soak plays without a script"},
        {"--today 2027-02-29", "", 1, "--today needs a date"},
        {"--today 1969-12-31", "", 1, "--today needs a date"},
        {"--today 2027-1-5", "", 1, "--today needs a date"},
        {"--today=tomorrow", "", 1, "--today needs a date"},
        {"--script /nonexistent/script.txt", "", 1, "cannot read the script"},
        {"--fonts /nonexistent --script -", "frames 1\n", 0, "no text will be drawn"},
    };
    for (const Case& c : cases) {
        ProgramRun r = shunter(c.args, c.script);
        EXPECT_EQ(r.status, c.status) << c.args << " / " << c.script << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " -> " << r.err;
    }
}

TEST(Program, KeepsTheSettingsFileBetweenRuns) {
    const shunter::TempFolder folder;
    const std::filesystem::path file = folder.file("settings.json");
    ProgramRun first = shunter("--script - --settings '" + file.string() + "'", "set coins 12\nset name Yard\n");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(std::filesystem::exists(file));
    ProgramRun second = shunter("--script - --settings '" + file.string() + "'", "settings\n");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(nlohmann::json::parse(second.out), nlohmann::json({{"coins", 12}, {"name", "Yard"}}));
}

TEST(Program, WritesThePlayersFilesIntoTheDataFolderItIsGiven) {
    // The generator's file starts with its header as its scene starts; the
    // run then ends with the generator at work, which must end cleanly too.
    const shunter::TempFolder folder;
    const std::filesystem::path data = std::filesystem::path(folder.path()) / "data";
    ProgramRun run = shunter("--data-folder '" + data.string() + "' --script -",
                             "set LevelGenSeed 9\nload LevelGenerator\nframes 30\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json generator = nlohmann::json::parse(run.out)["generator"];
    const std::filesystem::path file = generator["file"].get<std::string>();
    EXPECT_EQ(file.parent_path(), data);
    EXPECT_EQ(generator["inMemory"], false);
    EXPECT_EQ(slurp(file).rfind("Slots;FreeSlots;Solutions;", 0), 0u) << slurp(file);

    // Without the option nothing is written.
    ProgramRun inMemory = shunter("--script -", "load LevelGenerator\ndump\n");
    ASSERT_EQ(inMemory.status, 0) << inMemory.err;
    EXPECT_EQ(nlohmann::json::parse(inMemory.out)["generator"]["inMemory"], true);
}

// A short soak of the whole game: random play across the scenes finds nothing,
// and the same seed plays the same game.
TEST(Program, ASoakFindsNothingAndASeedPlaysTheSameGame) {
    nlohmann::json summaries[2];
    for (nlohmann::json& summary : summaries) {
        ProgramRun r = shunter("--scene GamePlay --soak 60 --seed 3 --today 2026-12-25", "");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        summary = nlohmann::json::parse(r.out, nullptr, false)["soak"];
        ASSERT_TRUE(summary.is_object()) << r.out;
        EXPECT_EQ(summary["findings"], 0) << summary.dump();
        EXPECT_EQ(summary["frames"], 3600);
        EXPECT_GT(summary["framesByScene"]["GamePlay"].get<int>(), 0);
        EXPECT_GT(summary["taps"].get<int>(), 0);
    }
    for (const char* count : {"taps", "swipes", "backs", "resizes", "loads", "framesByScene"})
        EXPECT_EQ(summaries[0][count], summaries[1][count]) << count;
}

// The day on the command line is the day the game sees: the Daily button
// opens that day's puzzle.
TEST(Program, TodayFixesTheDayOfTheDailyPuzzle) {
    ProgramRun r = shunter("--today 2028-02-29 --scene MainMenu --script -", "tap Daily\nwait 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Daily puzzle 2028-02-29:"), std::string::npos) << r.err;
}

// The service configuration beside the settings file is read whichever way
// the option is written: a damaged one is said in the log either way.
TEST(Program, ReadsTheServiceConfigurationBesideTheSettingsFile) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("shunter-config-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "config.json") << "{\"serverAddress\":";
    const std::string file = (dir / "settings.json").string();
    for (const std::string& option : {"--settings '" + file + "'", "'--settings=" + file + "'"}) {
        ProgramRun r = shunter("--script - " + option, "quit\n");
        EXPECT_EQ(r.status, 0) << option << "\n" << r.err;
        EXPECT_NE(r.err.find("config.json"), std::string::npos) << option << " -> " << r.err;
    }
    std::filesystem::remove_all(dir);
}

TEST(Program, CreatesAMissingSettingsFileAndSetsACorruptOneAside) {
    const shunter::TempFolder folder;
    const std::filesystem::path dir = folder.path();

    std::filesystem::path fresh = dir / "fresh.json";
    ProgramRun created = shunter("--settings '" + fresh.string() + "'", "");
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_TRUE(std::filesystem::exists(fresh));

    std::filesystem::path torn = dir / "torn.json";
    std::ofstream(torn) << "{\"ints\": {\"coins\": 4";
    ProgramRun recovered = shunter("--script - --settings '" + torn.string() + "'", "settings\nset coins 9\nsettings\n");
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_EQ(recovered.out, "{}\n{\"coins\":9}\n");
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("torn.json.", 0) == 0) ++kept;
    EXPECT_EQ(kept, 1);  // the unreadable file is kept aside, not deleted
}

// The game as a child process with a pipe each way, for a driver that sends
// one line and waits for the answer before choosing the next.
class Conversation {
public:
    Conversation() {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            execl(SHUNTER_PROGRAM, SHUNTER_PROGRAM, "--headless", "--scene", "Demo", "--size", "480x270", "--script",
                  "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~Conversation() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }

    void say(const std::string& line) {
        std::string text = line + "\n";
        ASSERT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size()));
    }
    // The next line of output; empty when none comes within the time.
    std::string answer(int timeoutMs = 20000) {
        while (true) {
            size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return {};
            char chunk[4096];
            ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return {};
            buffered_.append(chunk, size_t(n));
        }
    }
    // The exit status after the driver has hung up.
    int finish() {
        close(in_);
        in_ = -1;
        int raw = 0;
        waitpid(pid_, &raw, 0);
        pid_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffered_;
};

TEST(Program, AnswersEachLineBeforeTheNextIsSent) {
    Conversation game;
    ASSERT_TRUE(game.started());
    game.say("dump");
    nlohmann::json first = nlohmann::json::parse(game.answer());
    ASSERT_EQ(first["demo"]["order"].size(), 4u);

    // Choose the next taps from what the dump said: swap the two outer wagons.
    std::string left = first["demo"]["order"].front(), right = first["demo"]["order"].back();
    game.say("tap " + left);
    game.say("tap " + right);
    game.say("dump");
    nlohmann::json second = nlohmann::json::parse(game.answer());
    EXPECT_EQ(second["demo"]["order"].front(), right);
    EXPECT_EQ(second["demo"]["order"].back(), left);

    game.say("settings");
    EXPECT_EQ(game.answer(), "{}");
    EXPECT_EQ(game.finish(), 0);
}

}  // namespace
