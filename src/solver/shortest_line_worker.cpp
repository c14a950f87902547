#include "solver/shortest_line_worker.h"

#include <system_error>
#include <utility>

namespace shunter {

ShortestLineWorker::~ShortestLineWorker() {
    cancel();
    for (auto& job : retired_)
        if (job->thread.joinable()) job->thread.join();
}

ShortestLineWorker::Result ShortestLineWorker::run(const Request& request, const std::atomic<bool>* stop) {
    Result result;
    result.known = request.known;
    result.known.resize(request.path.size(), Known::Unknown);
    if (request.path.empty()) return result;
    const int last = int(request.path.size()) - 1;
    result.current = findShortestLine(request.path[size_t(last)], request.maxPositions, stop);
    ++result.searches;
    using Answer = ShortestLine::Answer;
    if (result.current.answer == Answer::Solved) result.known[size_t(last)] = Known::Winnable;
    if (result.current.answer != Answer::NoSolution) return result;
    result.known[size_t(last)] = Known::DeadEnd;
    // Back along the path to the last position a win could be reached from.
    for (int i = last - 1; i >= 0; --i) {
        Known& known = result.known[size_t(i)];
        if (known == Known::Unknown) {
            const ShortestLine line = findShortestLine(request.path[size_t(i)], request.maxPositions, stop);
            ++result.searches;
            if (line.answer == Answer::Solved)
                known = Known::Winnable;
            else if (line.answer == Answer::NoSolution)
                known = Known::DeadEnd;
            else
                return result;  // not known within the bound: nothing is offered
        }
        if (known == Known::Winnable) {
            result.wentWrongAt = i;
            return result;
        }
    }
    return result;
}

bool ShortestLineWorker::start(Request request) {
    cancel();
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    Job* raw = job.get();
    try {
        job->thread = std::thread([raw] {
            raw->result = run(raw->request, &raw->stop);
            raw->done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;
    }
    ++started_;
    current_ = std::move(job);
    return true;
}

void ShortestLineWorker::cancel() {
    reap();
    if (!current_) return;
    current_->stop.store(true);
    retire(std::move(current_));
}

std::optional<ShortestLineWorker::Result> ShortestLineWorker::take() {
    reap();
    if (!current_ || !current_->done.load(std::memory_order_acquire)) return std::nullopt;
    current_->thread.join();
    Result result = std::move(current_->result);
    current_.reset();
    return result;
}

void ShortestLineWorker::retire(std::unique_ptr<Job> job) { retired_.push_back(std::move(job)); }

void ShortestLineWorker::reap() {
    for (size_t i = 0; i < retired_.size();) {
        if (retired_[i]->done.load(std::memory_order_acquire)) {
            retired_[i]->thread.join();
            retired_.erase(retired_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

}  // namespace shunter
