/*
 * Answers whether the last position of a path can still be won, and if it cannot, looks back for
 * the latest earlier one that can. A Run holds that work as a chain of searches which can be
 * paused after any budget. start() either hands the request to a thread of its own or keeps a Run
 * that update() advances a slice at a time; take() then gives the result out once. A new start()
 * cancels the work before it, and a cancelled thread is put aside and joined later, so the caller
 * does not wait for it.
 */
#include "solver/shortest_line_worker.h"

#include <system_error>
#include <utility>

namespace shunter {

ShortestLineWorker::~ShortestLineWorker() {
    cancel();
    // Destroying a joinable std::thread ends the program, so here, unlike in cancel(), the jobs
    // still running are waited for.
    for (auto& job : retired_)
        if (job->thread.joinable()) job->thread.join();
}

ShortestLineWorker::Run::Run(Request request) : request_(std::move(request)) {
    result_.known = request_.known;
    // Verdicts passed in with the request spare searches of earlier positions; the last position
    // is searched whatever its entry says.
    result_.known.resize(request_.path.size(), Known::Unknown);
    if (request_.path.empty()) {
        done_ = true;
        return;
    }
    index_ = int(request_.path.size()) - 1;
    search_.emplace(request_.path[size_t(index_)], request_.maxPositions);
}

bool ShortestLineWorker::Run::search(int64_t budget) {
    while (!done_) {
        const int64_t before = search_->expansions();
        const bool answered = search_->search(budget);
        // One budget covers several searches: if the first answers after 100 of 256 expansions,
        // the next may use 156.
        budget -= search_->expansions() - before;
        if (!answered) return false;
        ++result_.searches;
        learn(search_->result());
    }
    return true;
}

// The line refers into search_, which searchBackFrom() may replace, so it must not be read after
// that call.
void ShortestLineWorker::Run::learn(const ShortestLine& line) {
    using Answer = ShortestLine::Answer;
    Known& known = result_.known[size_t(index_)];
    if (index_ == int(request_.path.size()) - 1) {
        result_.current = line;
        if (line.answer == Answer::Solved) known = Known::Winnable;
        if (line.answer != Answer::NoSolution) {
            done_ = true;
            return;
        }
        known = Known::DeadEnd;
        // Back along the path to the last position a win could be reached from.
        searchBackFrom(index_ - 1);
        return;
    }
    if (line.answer == Answer::Solved) {
        known = Known::Winnable;
    } else if (line.answer == Answer::NoSolution) {
        known = Known::DeadEnd;
    } else {
        done_ = true;  // not known within the bound: nothing is offered
        return;
    }
    searchBackFrom(index_);
}

// With positions 0 to 4, where 4 and 3 are dead ends and 2 is won, wentWrongAt becomes 2. If all
// are dead ends it is left unset.
void ShortestLineWorker::Run::searchBackFrom(int index) {
    for (int i = index; i >= 0; --i) {
        const Known known = result_.known[size_t(i)];
        if (known == Known::Unknown) {
            index_ = i;
            search_.emplace(request_.path[size_t(i)], request_.maxPositions);
            return;
        }
        if (known == Known::Winnable) {
            result_.wentWrongAt = i;
            break;
        }
    }
    done_ = true;
}

ShortestLineWorker::Result ShortestLineWorker::run(const Request& request, const std::atomic<bool>* stop) {
    Run run(request);
    // A stop request is looked at every few hundred positions.
    constexpr int64_t StepsBetweenStopChecks = 256;
    while (!run.search(StepsBetweenStopChecks)) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            Result stopped = run.takeResult();
            // Once one search has finished, current holds the real answer for the last position
            // and is kept.
            if (stopped.searches == 0) stopped.current.answer = ShortestLine::Answer::Stopped;
            return stopped;
        }
    }
    return run.takeResult();
}

bool ShortestLineWorker::start(Request request) {
    cancel();
    if (runIn_ == RunIn::FrameSlices) {
        inFrame_ = std::make_unique<Run>(std::move(request));
        ++started_;
        return true;
    }
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    // The thread uses only the Job, whose heap address stays the same when its owner moves to
    // current_ or retired_.
    Job* raw = job.get();
    try {
        job->thread = std::thread([raw] {
            raw->result = run(raw->request, &raw->stop);
            // Released after the result is written, so whoever acquires done as true sees the
            // whole result.
            raw->done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;
    }
    ++started_;
    current_ = std::move(job);
    return true;
}

void ShortestLineWorker::update() {
    if (!inFrame_ || inFrame_->done()) return;
    // A few dozen positions take well under a millisecond, even in the browser.
    constexpr int64_t StepsBetweenClockReadings = 32;
    frame_slices::runUntil(std::chrono::steady_clock::now() + slice_, StepsBetweenClockReadings,
                           [this](int64_t steps) { return inFrame_->search(steps); });
}

void ShortestLineWorker::cancel() {
    inFrame_.reset();
    reap();
    if (!current_) return;
    current_->stop.store(true);
    retire(std::move(current_));
}

std::optional<ShortestLineWorker::Result> ShortestLineWorker::take() {
    if (inFrame_) {
        if (!inFrame_->done()) return std::nullopt;
        Result result = inFrame_->takeResult();
        inFrame_.reset();
        return result;
    }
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
            // The next job slides into slot i, so i stays.
            retired_.erase(retired_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

}  // namespace shunter
