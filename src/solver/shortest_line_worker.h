// The help mode's searches, on a thread of their own beside the background
// check: the shortest line from the current position and, when the position
// is a dead end, the last position of the undo path from which a win could
// still be reached.
//
// Nothing here ever waits for a search: a new request asks the running one to
// stop and leaves it to end by itself (within a few hundred positions), and
// the finished ones are joined only once they have ended. So neither a frame
// nor the background check is held up by help. The destructor stops and joins
// whatever still runs. Main thread only, except the searches themselves,
// which touch nothing but their own request.
//
// Where there is no thread to be had (a build without threads), the searches
// run in the frame instead: RunIn::FrameSlices keeps the request's searches
// here and update() gives them a slice of a couple of milliseconds each
// frame, with the same answers as on a worker.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/delivery.h"
#include "solver/frame_slices.h"
#include "solver/shortest_line.h"

namespace shunter {

class ShortestLineWorker {
public:
    // What is known of a position of the path before the search: not looked
    // at yet, or proved winnable or a dead end.
    enum class Known : int8_t { Unknown, Winnable, DeadEnd };

    struct Request {
        // The positions of the undo path, the start of the attempt first and
        // the current one last; `known` beside them (missing entries are Unknown).
        std::vector<Delivery> path;
        std::vector<Known> known;
        size_t maxPositions = ShortestLineMaxPositions;
    };
    struct Result {
        ShortestLine current;  // of the last position of the path
        // When the current position is a proved dead end: the index of the
        // last winnable position of the path, whose next move made it
        // unwinnable; none when that is not known within the bound.
        std::optional<int> wentWrongAt;
        std::vector<Known> known;  // the request's, with what the search proved
        int searches = 0;          // shortest-line searches run
    };

    // The work of one request, in pieces: search(budget) expands at most
    // `budget` positions of the request's searches in all, and once it says
    // it has answered, result() is what run() gives.
    class Run {
    public:
        explicit Run(Request request);
        bool search(int64_t budget);
        bool done() const { return done_; }
        const Result& result() const { return result_; }
        Result takeResult() { return std::move(result_); }

    private:
        // Keeps what the search of path[index_] found and sets up the next
        // search, or ends.
        void learn(const ShortestLine& line);
        // Back along the path from index_ to the first position not known yet.
        void searchBackFrom(int index);

        Request request_;
        Result result_;
        std::optional<ShortestLineSearch> search_;
        int index_ = 0;
        bool done_ = false;
    };

    using RunIn = frame_slices::RunIn;

    ShortestLineWorker() : ShortestLineWorker(frame_slices::DefaultRunIn) {}
    explicit ShortestLineWorker(RunIn where) : runIn_(where) {}
    ~ShortestLineWorker();
    ShortestLineWorker(const ShortestLineWorker&) = delete;
    ShortestLineWorker& operator=(const ShortestLineWorker&) = delete;

    RunIn runsIn() const { return runIn_; }
    // How long update() lets searches that run in slices work, each frame.
    void setSlice(std::chrono::microseconds slice) { slice_ = slice; }

    // Starts a search for the request, dropping the one that runs. False when
    // no thread could be had (the answer is then never known).
    bool start(Request request);
    // The frame's step: searches for its slice when the searches run in
    // slices; nothing on a worker.
    void update();
    // Drops the running search, if any.
    void cancel();
    // The result of the last request once it has ended (once).
    std::optional<Result> take();
    bool busy() const { return current_ != nullptr || inFrame_ != nullptr; }
    // Searches started since construction.
    int started() const { return started_; }

    // The work itself, on the calling thread.
    static Result run(const Request& request, const std::atomic<bool>* stop);

private:
    struct Job {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        Request request;
        Result result;
        std::thread thread;
    };
    void retire(std::unique_ptr<Job> job);
    void reap();

    RunIn runIn_;
    std::chrono::microseconds slice_ = frame_slices::DefaultSlice;
    std::unique_ptr<Run> inFrame_;
    std::unique_ptr<Job> current_;
    std::vector<std::unique_ptr<Job>> retired_;
    int started_ = 0;
};

}  // namespace shunter
