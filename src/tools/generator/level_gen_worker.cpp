#include "tools/generator/level_gen_worker.h"

#include <utility>

namespace shunter {

LevelGenWorker::LevelGenWorker(LevelGenerator& generator, LevelGenLog log)
    : generator_(generator), log_(std::move(log)) {
    generator_.countLimits.stopRequest = &stopRequest_;
}

LevelGenWorker::~LevelGenWorker() { stop(); }

void LevelGenWorker::Update() {
    if (finished_) return;
    if (!generator_.advanceConfiguration()) {
        finished_ = true;
        return;
    }
    if (_threadRunning.load(std::memory_order_acquire)) return;
    if (_thread.joinable()) _thread.join();
    if (log_) log_("NEW THRED!!!");
    // Raised before the thread starts, so no second worker can start in between.
    _threadRunning.store(true, std::memory_order_release);
    _thread = std::thread(&LevelGenWorker::ThreadedWork, this, generator_.configuration());
}

void LevelGenWorker::ThreadedWork(LevelGenConfiguration configuration) {
    generator_.oneLevelGen(configuration);
    _threadRunning.store(false, std::memory_order_release);
}

void LevelGenWorker::stop() {
    stopRequest_.store(true);
    if (_thread.joinable()) _thread.join();
    _threadRunning.store(false);
    finished_ = true;
}

LevelGenProgress LevelGenWorker::progress() const {
    LevelGenProgress p;
    p.levelsWritten = generator_.id.load();
    p.levelsOfConfiguration = generator_.iterations.load();
    p.candidatesDropped = generator_.dropped();
    p.configuration = generator_.configuration();
    p.running = _threadRunning.load(std::memory_order_acquire);
    p.finished = finished_;
    return p;
}

std::vector<LevelGenRecord> LevelGenWorker::results() const {
    if (_threadRunning.load(std::memory_order_acquire)) return {};
    return generator_.records();
}

}  // namespace shunter
