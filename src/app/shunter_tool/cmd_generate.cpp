#include "core/delivery.h"
#include "tool_command.h"
#include "tools/generator/level_gen_file_sink.h"
#include "tools/generator/level_generator.h"

namespace shunter::tool {

namespace {

// Candidates dropped in a row after which a configuration is taken to have no
// more levels to give (too few distinct grids, or nearly all too easy).
constexpr int GiveUpAfter = 2000;

// A file sink that ends the run at its first failed write: a designer at the
// command line wants the error, not a run that carries on in memory.
class ToolFileSink : public LevelGenFileSink {
public:
    explicit ToolFileSink(std::string path) : LevelGenFileSink(std::move(path)) {}

    void create(const std::string& header) override {
        LevelGenFileSink::create(header);
        throwOnError();
    }
    void UpdateTextFile(const std::string& STR) override {
        LevelGenFileSink::UpdateTextFile(STR);
        throwOnError();
    }

private:
    void throwOnError() const {
        if (std::string why = error(); !why.empty()) throw ToolError(why);
    }
};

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
    const long long maxPositions =
        args.number("max-positions", 1, 1'000'000'000LL, LevelGenerator::DefaultMaxPositions);
    const std::string file = args.has("out") ? args.text("out") : levelDbFileNameForNow();
    if (file.empty()) throw ToolError("--out: the file name is empty");

    SeededLevelGenRandom rnd(seed);
    ToolFileSink sink(file);
    LevelGenerator generator(rnd, sink);
    generator.colors = colors;
    generator.freeSlots = free;
    generator.isFive = args.flag("five");
    generator.reshuffleFreeSlots = !args.flag("no-reshuffle");
    generator.MAXLevelsToGenerate = count;
    // Twenty candidates in a row too large to grade under this bound end the
    // run (a larger --max-positions lets them through).
    generator.countLimits.maxPositions = maxPositions;

    generator.start();
    generator.runConfiguration(GiveUpAfter);
    return ToolResult({{"file", file}, {"kept", generator.id.load()}, {"dropped", generator.dropped()}});
}

}  // namespace shunter::tool
