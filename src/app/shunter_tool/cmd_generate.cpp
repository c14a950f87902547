#include <ctime>
#include <fstream>

#include "core/delivery.h"
#include "tool_command.h"
#include "tools/generator/level_generator.h"

namespace shunter::tool {

namespace {

// Candidates dropped in a row after which a configuration is taken to have no
// more levels to give (too few distinct grids, or nearly all too easy).
constexpr int GiveUpAfter = 2000;
// A candidate whose count would enter more positions than this is dropped
// ungraded, so one huge yard cannot stall a run or exhaust memory; twenty such
// candidates in a row end the run (a larger --max-positions lets them through).
constexpr long long DefaultMaxPositions = 5'000'000;

class FileSink : public LevelGenSink {
public:
    explicit FileSink(std::string path) : path_(std::move(path)) {}

    void create(const std::string& header) override {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << header;
        // The text sits in the stream's buffer until it is flushed: only then
        // does a full disk say so.
        out.close();
        if (!out) throw ToolError("cannot write the file '" + path_ + "'");
    }
    void UpdateTextFile(const std::string& STR) override {
        std::ofstream out(path_, std::ios::binary | std::ios::app);
        out << "\n" << STR;
        out.close();
        if (!out) throw ToolError("cannot append to the file '" + path_ + "'");
    }

private:
    std::string path_;
};

std::string fileNameForNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return levelDbFileName(local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

// Runs one configuration of the level generator until it has written --count
// levels (or has no new grids left to try) and reports the file.
ToolResult runGenerate(const ToolArgs& args) {
    const int colors = static_cast<int>(args.number("colors", 2, LevelGenerator::MaxColors));
    const int free = static_cast<int>(args.number("free", 0, Delivery::MaxDocks));
    if (colors + free > Delivery::MaxDocks)
        throw ToolError("--colors " + std::to_string(colors) + " with --free " + std::to_string(free) + " makes " +
                        std::to_string(colors + free) + " docks; a level has at most " +
                        std::to_string(Delivery::MaxDocks));
    const int count = static_cast<int>(args.number("count", 1, 100000));
    const auto seed = static_cast<uint32_t>(args.number("seed", 0, 4294967295LL, 1));
    const long long maxPositions = args.number("max-positions", 1, 1'000'000'000LL, DefaultMaxPositions);
    const std::string file = args.has("out") ? args.text("out") : fileNameForNow();
    if (file.empty()) throw ToolError("--out: the file name is empty");

    SeededLevelGenRandom rnd(seed);
    FileSink sink(file);
    LevelGenerator generator(rnd, sink);
    generator.colors = colors;
    generator.freeSlots = free;
    generator.isFive = args.flag("five");
    generator.reshuffleFreeSlots = !args.flag("no-reshuffle");
    generator.MAXLevelsToGenerate = count;
    generator.countLimits.maxPositions = maxPositions;

    generator.start();
    generator.runConfiguration(GiveUpAfter);
    return ToolResult({{"file", file}, {"kept", generator.id.load()}, {"dropped", generator.dropped()}});
}

}  // namespace shunter::tool
