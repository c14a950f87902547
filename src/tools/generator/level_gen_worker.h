// Runs the level generator's configuration sequence on a worker thread, one
// candidate per worker, for the generator's scene.
//
// The scene calls Update() every frame on its main thread: it advances the
// configuration when the current one has its levels and, when no worker is
// running, starts one for the next candidate. The worker alone touches the
// generator's candidates, random source, sink and records while it runs; the
// main thread reads the records only while no worker runs. stop() (and the
// destructor) ends a running count early and waits for the worker.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "tools/generator/level_generator.h"

namespace shunter {

struct LevelGenProgress {
    int levelsWritten = 0;         // `id`
    int levelsOfConfiguration = 0; // `iterations`
    int64_t candidatesDropped = 0;  // silly, repeated, too easy or ungraded
    LevelGenConfiguration configuration;
    bool running = false;   // a worker is grading a candidate
    bool finished = false;  // every configuration is done, or stop() was called
};

class LevelGenWorker {
public:
    // The generator is lent and must outlive the worker; its stop request is
    // taken over by the worker. The log hears of every worker started.
    explicit LevelGenWorker(LevelGenerator& generator, LevelGenLog log = {});
    ~LevelGenWorker();
    LevelGenWorker(const LevelGenWorker&) = delete;
    LevelGenWorker& operator=(const LevelGenWorker&) = delete;

    // The frame step. Main thread.
    void Update();
    // Ends a running count early, waits for the worker and starts no more. Main thread.
    void stop();
    LevelGenProgress progress() const;
    // The levels written so far; empty while a worker is running.
    std::vector<LevelGenRecord> results() const;

private:
    LevelGenerator& generator_;
    LevelGenLog log_;
    std::thread _thread;
    std::atomic<bool> _threadRunning{false};
    std::atomic<bool> stopRequest_{false};
    bool finished_ = false;

    void ThreadedWork(LevelGenConfiguration configuration);
};

}  // namespace shunter
