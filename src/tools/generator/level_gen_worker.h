// Runs the level generator's configuration sequence on a worker thread, one
// candidate per worker, for the generator's scene.
//
// The scene calls Update() every frame on its main thread: it advances the
// configuration when the current one has its levels and, when no worker is
// running, starts one for the next candidate. The worker alone touches the
// generator's candidates, random source, sink and records while it runs; the
// main thread reads the records only while no worker runs.
//
// Stopping is cooperative: requestStop() asks the running count to end at its
// next step and returns at once; the frame loop goes on calling Update(),
// which joins the thread only once it has finished its candidate, so the frame
// never waits for work. stop() (and the destructor) asks the same and then
// waits, which takes one step of the count.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "tools/generator/level_generator.h"

namespace shunter {

struct LevelGenProgress {
    int levelsWritten = 0;          // `id`
    int levelsOfConfiguration = 0;  // `iterations`
    int64_t candidatesDropped = 0;  // silly, repeated, too easy or ungraded
    int64_t positionsSearched = 0;  // by every count so far, the running one included
    LevelGenConfiguration configuration;
    int configurationNumber = 1;  // its place in the sequence, from 1
    bool running = false;         // a worker is grading a candidate
    bool finished = false;        // every configuration is done, or a stop was asked for
    bool stopRequested = false;
    // Why no worker could be started (a build without threads); the run has ended.
    std::string startError;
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
    // Asks a running count to end early and starts no more workers; returns
    // at once. Main thread.
    void requestStop();
    // requestStop(), then waits for the worker. Main thread.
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
    bool stopRequested_ = false;
    std::string startError_;

    // Joins a worker that has finished its candidate; a running one is left alone.
    void reap();

    void ThreadedWork(LevelGenConfiguration configuration);
};

}  // namespace shunter
