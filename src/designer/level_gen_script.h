// `LevelGenScript`: the level generator at work in its scene.
//
// When its scene starts it names the output file ("LevelDB" + day, hour,
// minute and second + ".csv") in the player's data folder, writes the header,
// and from then on, every frame, runs the generator's configuration sequence
// one candidate per worker thread (tools/generator/level_gen_worker.h). The
// frame only reads what the worker publishes (levels kept and dropped,
// positions searched) and never waits for it: requestStop() asks the running
// count to end at its next step, and the worker is joined on a later frame,
// once it has let go of its candidate. A scene left while the worker still
// holds one hands its run to `LevelGenLeftovers`, on an object that survives
// scene loads, which lets it go once the worker has: no frame waits for it.
//
// The file is written by the worker, whole for every record, through a file
// beside it that is renamed over it, so it is always complete; a write that
// fails is shown on the screen (status().error) and tried again with the next
// record, the levels kept in memory meanwhile. Without a data folder (a
// headless run not given one) the file is kept in memory alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_handle.h"

namespace shunter {

class World;
// One run of the generator: its random source, file, generator and worker.
struct LevelGenRun;

class LevelGenScript : public Component {
public:
    LevelGenScript();
    ~LevelGenScript() override;
    LevelGenScript(const LevelGenScript&) = delete;
    LevelGenScript& operator=(const LevelGenScript&) = delete;

    // The configuration sequence's fields, set on the scene object before it starts.
    int colors = 2;
    int freeSlots = 1;
    bool isFive = false;
    bool reshuffleFreeSlots = true;
    int MAXLevelsToGenerate = 10;
    // Levels written so far, and for the current configuration; refreshed every frame.
    int id = 0;
    int iterations = 0;
    // The file's name, replaced when the scene starts.
    std::string OUTFILENAME = "OUT.csv";
    // The random source's seed; 0 draws one from the clock. A fixed seed makes
    // the same levels as `shunter-tool generate --seed`.
    uint32_t seed = 0;
    // Configurations of the sequence to run before it ends; 0 for all of them.
    int configurationsToRun = 0;

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void dumpState(nlohmann::json& dump) const override;

    // Ends the run: the running count stops at its next step, no candidate
    // follows. Returns at once.
    void requestStop();

    enum class State { Running, Stopping, Stopped, Done };
    struct Status {
        State state = State::Running;
        int configurationNumber = 1;  // from 1
        int configurations = 0;       // in the whole run
        int colors = 0, slotsPerDock = 4, freeSlots = 0;
        int kept = 0, keptInConfiguration = 0, perConfiguration = 0;
        int64_t dropped = 0;
        int64_t positions = 0;
        double seconds = 0;     // of work so far
        std::string folder;     // where the file goes; empty when it is kept in memory
        std::string fileName;   // OUTFILENAME
        std::string error;      // why the last write failed; empty while writes go through
        bool noWorker = false;  // no worker thread could be started: this build has no threads
    };
    Status status() const;
    // The file's text so far (also when it is kept in memory); empty while a worker runs.
    std::string fileText() const;

private:
    std::unique_ptr<LevelGenRun> run_;
    ObjectHandle leftovers_;
    uint32_t usedSeed_ = 0;
    std::string folder_;
    std::string folderError_;
    double seconds_ = 0;

    // True while the sequence goes on or a worker still holds a candidate.
    bool working() const;
};

// Holds the runs of generator scenes that were left while their worker still
// held a candidate (asked to stop, it lets go at its count's next step), and
// drops each on the first frame after its worker has ended. It sits on the
// object "LevelGenLeftovers", which survives scene loads; when that object
// goes with the game, the runs still held are waited for.
class LevelGenLeftovers : public Component {
public:
    LevelGenLeftovers();
    ~LevelGenLeftovers() override;
    LevelGenLeftovers(const LevelGenLeftovers&) = delete;
    LevelGenLeftovers& operator=(const LevelGenLeftovers&) = delete;

    // The world's, made (and kept across loads) when it has none.
    static LevelGenLeftovers& in(World& world);

    void keep(std::unique_ptr<LevelGenRun> run);
    int held() const { return int(runs_.size()); }

    void update() override;
    void onDestroy() override;

private:
    std::vector<std::unique_ptr<LevelGenRun>> runs_;
};

}  // namespace shunter
