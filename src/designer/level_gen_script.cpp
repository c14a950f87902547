/*
 * Runs the level generator behind a scene object. start() builds one LevelGenRun, update() drives
 * its worker and copies the published progress into the public fields, and status() derives from
 * that progress the snapshot that dumpState() also uses. The run belongs to run_ until
 * onDestroy(), which hands it to LevelGenLeftovers if the worker is still running and destroys it
 * otherwise. run_ is null before start() and after onDestroy(), so the methods called from outside
 * check it first.
 */
#include "designer/level_gen_script.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/services/data_folder.h"
#include "platform/services/debug_log.h"
#include "tools/generator/level_gen_file_sink.h"
#include "tools/generator/level_gen_worker.h"
#include "tools/generator/level_generator.h"

namespace shunter {

// Everything one run owns; the worker is declared last, so it is stopped and
// joined before the generator, the sink and the random source it uses go.
struct LevelGenRun {
    // Members are built in the order of their declarations, whatever the order of this list: the
    // generator needs the random source and the sink, and the worker needs the generator. Moving a
    // declaration would pass on an object not yet built.
    LevelGenRun(uint32_t seed, const std::string& path)
        : rnd(seed), sink(path, replaceFileWhole), generator(rnd, sink), worker(generator) {}

    SeededLevelGenRandom rnd;
    LevelGenFileSink sink;
    LevelGenerator generator;
    LevelGenWorker worker;
};

namespace {

// Configurations from (colors, isFive) to the end of the sequence: five slots
// before four, then one colour more.
int configurationsLeft(int colors, bool isFive) {
    int count = 0;
    // The starting configuration is counted too. At the last colour count, five slots give 2 and
    // four slots give 1; one colour earlier, four slots give 1 + 2 = 3. A colour count above the
    // maximum gives 0.
    while (colors <= LevelGenerator::MaxColors) {
        ++count;
        if (isFive) {
            isFive = false;
        } else {
            ++colors;
            isFive = true;
        }
    }
    return count;
}

uint32_t seedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // The multiplication carries the clock's fast-changing low bits into the upper half, which is
    // the half kept, so starts close together tend to get very different seeds.
    const auto mixed = static_cast<uint64_t>(ticks) * 0x9E3779B97F4A7C15ull;
    const auto seed = static_cast<uint32_t>(mixed >> 32);
    // 0 in the seed field means "draw one", so a drawn 0 becomes 1 and the logged seed can be set
    // to repeat the run.
    return seed == 0 ? 1 : seed;
}

const char* stateName(LevelGenScript::State state) {
    switch (state) {
        case LevelGenScript::State::Running:
            return "running";
        case LevelGenScript::State::Stopping:
            return "stopping";
        case LevelGenScript::State::Stopped:
            return "stopped";
        case LevelGenScript::State::Done:
            return "done";
    }
    return "running";
}

}  // namespace

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// LevelGenRun.
LevelGenScript::LevelGenScript() = default;
LevelGenScript::~LevelGenScript() = default;

void LevelGenScript::start() {
    OUTFILENAME = levelDbFileNameForNow();
    usedSeed_ = seed != 0 ? seed : seedFromClock();
    const auto* dataFolder = world().service<PlayerDataFolder>();
    if (dataFolder && !dataFolder->path.empty()) {
        // If the folder cannot be made, folder_ stays empty and the run goes on in memory, with
        // folderError_ reported by status(). Without a data folder both stay empty, which is no
        // error.
        if (ensureFolder(dataFolder->path))
            folder_ = dataFolder->path;
        else
            folderError_ = "cannot make the folder '" + dataFolder->path + "'";
    }
    // The holder is made while the scene starts, so onDestroy() only has to look it up and creates
    // no object during teardown.
    leftovers_ = LevelGenLeftovers::in(world()).handle();
    run_ = std::make_unique<LevelGenRun>(usedSeed_, folder_.empty() ? std::string() : folder_ + "/" + OUTFILENAME);
    LevelGenerator& g = run_->generator;
    // The settings are copied once, before g.start(). Later changes to these fields do not reach
    // the generator, and update() overwrites colors, isFive, id and iterations with the worker's
    // progress.
    g.colors = colors;
    g.freeSlots = freeSlots;
    g.isFive = isFive;
    g.reshuffleFreeSlots = reshuffleFreeSlots;
    g.MAXLevelsToGenerate = MAXLevelsToGenerate;
    g.configurationsToRun = configurationsToRun;
    g.id = id;
    g.iterations = iterations;
    g.countLimits.maxPositions = LevelGenerator::DefaultMaxPositions;
    // The header goes out before any worker exists, on this thread.
    g.start();
    if (auto* log = world().service<DebugLog>())
        log->write("LevelGenerator: seed " + std::to_string(usedSeed_) + ", writing " +
                   (folder_.empty() ? OUTFILENAME + " in memory" : folder_ + "/" + OUTFILENAME));
}

void LevelGenScript::update() {
    if (!run_) return;
    // Only frames with work going on are counted, so the time shown stands still once the run has
    // ended.
    if (working()) seconds_ += world().deltaTime();
    run_->worker.Update();
    const LevelGenProgress p = run_->worker.progress();
    id = p.levelsWritten;
    iterations = p.levelsOfConfiguration;
    colors = p.configuration.colors;
    isFive = p.configuration.isFive;
}

void LevelGenScript::requestStop() {
    if (run_) run_->worker.requestStop();
}

// Disabling ends the run and does not pause it: nothing in this class resumes it when it is
// enabled again.
void LevelGenScript::onDisable() { requestStop(); }

void LevelGenScript::onDestroy() {
    if (!run_) return;
    requestStop();
    // A worker still on its candidate lets go on a later frame, not this one.
    auto* leftovers = world().component<LevelGenLeftovers>(leftovers_);
    // After the move run_ is null and the reset below does nothing. If the worker has ended, or
    // the holder is gone, the reset destroys the run here.
    if (leftovers && run_->worker.progress().running) leftovers->keep(std::move(run_));
    run_.reset();
}

LevelGenLeftovers::LevelGenLeftovers() = default;
LevelGenLeftovers::~LevelGenLeftovers() = default;

LevelGenLeftovers& LevelGenLeftovers::in(World& world) {
    constexpr const char* Name = "LevelGenLeftovers";
    // Later scenes find the same object by its name. One of that name without the component does
    // not count, and a new object is made.
    if (auto* found = world.component<LevelGenLeftovers>(world.find(Name))) return *found;
    GameObject* object = world.get(world.createObject(Name));
    object->keepAcrossLoads();
    return object->addComponent<LevelGenLeftovers>();
}

void LevelGenLeftovers::keep(std::unique_ptr<LevelGenRun> run) {
    // Null is turned away here, so update() can use each entry unchecked.
    if (run) runs_.push_back(std::move(run));
}

void LevelGenLeftovers::update() {
    // Update() joins a worker that has ended; a run whose worker has let go is dropped.
    for (auto& run : runs_) run->worker.Update();
    // Checked after the loop above, so a worker joined in this frame has its run dropped in the
    // same frame.
    std::erase_if(runs_, [](const std::unique_ptr<LevelGenRun>& run) { return !run->worker.progress().running; });
}

void LevelGenLeftovers::onDestroy() { runs_.clear(); }

bool LevelGenScript::working() const {
    if (!run_) return false;
    const LevelGenProgress p = run_->worker.progress();
    // Both flags are needed: between two candidates no worker runs though the sequence goes on,
    // and a finished sequence may still have a worker letting go.
    return !p.finished || p.running;
}

LevelGenScript::Status LevelGenScript::status() const {
    Status s;
    s.fileName = OUTFILENAME;
    s.folder = folder_;
    s.seconds = seconds_;
    s.perConfiguration = MAXLevelsToGenerate;
    // Before start() the snapshot holds the defaults: state Running, number 1 and no
    // configurations.
    if (!run_) return s;
    const LevelGenProgress p = run_->worker.progress();
    // Neither running nor finished, as between two candidates, leaves the default Running, so the
    // display does not flicker from one candidate to the next.
    if (p.running)
        s.state = p.stopRequested ? State::Stopping : State::Running;
    else if (p.finished)
        s.state = p.stopRequested ? State::Stopped : State::Done;
    s.configurationNumber = p.configurationNumber;
    const LevelGenerator& g = run_->generator;
    // Those already passed plus those left, the current one included. A run of four at its third
    // configuration has two left: 3 - 1 + 2 = 4, the same total as at its first, 1 - 1 + 4. A
    // positive configurationsToRun caps it.
    s.configurations = p.configurationNumber - 1 + configurationsLeft(p.configuration.colors, p.configuration.isFive);
    if (configurationsToRun > 0 && s.configurations > configurationsToRun) s.configurations = configurationsToRun;
    s.colors = p.configuration.colors;
    s.slotsPerDock = p.configuration.isFive ? 5 : 4;
    s.freeSlots = p.configuration.freeSlots;
    s.kept = p.levelsWritten;
    s.keptInConfiguration = p.levelsOfConfiguration;
    s.perConfiguration = g.MAXLevelsToGenerate;
    s.dropped = p.candidatesDropped;
    s.positions = p.positionsSearched;
    // A folder that could not be made outranks the sink's own error, and a failed thread start,
    // below, replaces both.
    s.error = folderError_.empty() ? run_->sink.error() : folderError_;
    if (!p.startError.empty()) {
        s.noWorker = true;
        s.error = "cannot start a worker thread: " + p.startError;
    }
    return s;
}

std::string LevelGenScript::fileText() const {
    // The text is withheld while a worker runs, since that thread may be adding records to it.
    if (!run_ || run_->worker.progress().running) return {};
    return run_->sink.text();
}

void LevelGenScript::dumpState(nlohmann::json& dump) const {
    // The seed dumped below is the one in use, so a seed drawn from the clock can be read there
    // and set to repeat the run.
    const Status s = status();
    dump["generator"] = {
        {"running", s.state == State::Running || s.state == State::Stopping},
        {"state", stateName(s.state)},
        {"configuration",
         {{"number", s.configurationNumber},
          {"of", s.configurations},
          {"colors", s.colors},
          {"slots", s.slotsPerDock},
          {"freeSlots", s.freeSlots}}},
        {"kept", s.kept},
        {"keptInConfiguration", s.keptInConfiguration},
        {"dropped", s.dropped},
        {"positions", s.positions},
        {"seconds", s.seconds},
        {"seed", usedSeed_},
        {"file", s.folder.empty() ? s.fileName : s.folder + "/" + s.fileName},
        {"inMemory", s.folder.empty()},
        {"error", s.error},
    };
}

}  // namespace shunter
