#include "tools/generator/level_gen_worker.h"

#include <system_error>
#include <utility>

namespace shunter {

LevelGenWorker::LevelGenWorker(LevelGenerator& generator, LevelGenLog log)
    : generator_(generator), log_(std::move(log)) {
    generator_.countLimits.stopRequest = &stopRequest_;
}

LevelGenWorker::~LevelGenWorker() { stop(); }

void LevelGenWorker::Update() {
    reap();
    if (finished_) return;
    if (!generator_.advanceConfiguration()) {
        finished_ = true;
        return;
    }
    if (_thread.joinable()) return;
    if (log_) log_("NEW THRED!!!");
    // Raised before the thread starts, so no second worker can start in between.
    _threadRunning.store(true, std::memory_order_release);
    try {
        _thread = std::thread(&LevelGenWorker::ThreadedWork, this, generator_.configuration());
    } catch (const std::system_error& e) {
        // A build without threads (a browser page that is not cross-origin
        // isolated): the generator cannot run there at all.
        _threadRunning.store(false, std::memory_order_release);
        finished_ = true;
        startError_ = e.what();
    }
}

void LevelGenWorker::ThreadedWork(LevelGenConfiguration configuration) {
    generator_.oneLevelGen(configuration);
    _threadRunning.store(false, std::memory_order_release);
}

void LevelGenWorker::reap() {
    // The flag drops as the worker's last act, so this join returns at once.
    if (_thread.joinable() && !_threadRunning.load(std::memory_order_acquire)) _thread.join();
}

void LevelGenWorker::requestStop() {
    stopRequest_.store(true);
    stopRequested_ = true;
    finished_ = true;
}

void LevelGenWorker::stop() {
    requestStop();
    if (_thread.joinable()) _thread.join();
    _threadRunning.store(false);
    finished_ = true;
}

LevelGenProgress LevelGenWorker::progress() const {
    LevelGenProgress p;
    p.levelsWritten = generator_.id.load();
    p.levelsOfConfiguration = generator_.iterations.load();
    p.candidatesDropped = generator_.dropped();
    p.positionsSearched = generator_.positionsSearched();
    p.configuration = generator_.configuration();
    p.configurationNumber = generator_.configurationNumber();
    p.running = _threadRunning.load(std::memory_order_acquire);
    p.finished = finished_;
    p.stopRequested = stopRequested_;
    p.startError = startError_;
    return p;
}

std::vector<LevelGenRecord> LevelGenWorker::results() const {
    if (_threadRunning.load(std::memory_order_acquire)) return {};
    return generator_.records();
}

}  // namespace shunter
