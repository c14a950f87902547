// The shortest-line search cut into pieces, as a build without threads runs
// it in the frame: the same answers as one uninterrupted search wherever the
// cuts fall, and in the help worker's frame mode, slices that keep to their
// time.
#include <gtest/gtest.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "solver/finder_test_grids.h"
#include "solver/shortest_line.h"
#include "solver/shortest_line_worker.h"

namespace shunter {
namespace {

using Known = ShortestLineWorker::Known;

// Budgets of every size, so that the cuts fall before, inside and after the
// expansions where a search grows its tables or answers.
constexpr int64_t Budgets[] = {1, 2, 3, 7, 64, 1000};

ShortestLine inPieces(const Delivery& start, int64_t firstBudget, size_t maxPositions = ShortestLineMaxPositions) {
    ShortestLineSearch search(start, maxPositions);
    size_t next = size_t(firstBudget) % std::size(Budgets);
    while (!search.search(Budgets[next])) next = (next + 1) % std::size(Budgets);
    EXPECT_TRUE(search.search(5)) << "an answered search stays answered";
    return search.result();
}

void expectSameAnswer(const ShortestLine& pieces, const ShortestLine& whole) {
    EXPECT_EQ(pieces.answer, whole.answer);
    EXPECT_EQ(pieces.line, whole.line) << "the line, first move (the hint) and all";
    EXPECT_EQ(pieces.positions, whole.positions);
}

std::vector<Delivery> catalogueStarts() {
    std::vector<Delivery> starts;
    for (const Delivery& grid : testing_grids::catalogueGrids(false))
        if (grid.docks > 0) starts.push_back(grid);
    return starts;
}

TEST(ShortestLineInPieces, AnswersAsOneSearchOnEveryCatalogueStart) {
    const std::vector<Delivery> starts = catalogueStarts();
    ASSERT_GT(starts.size(), 200u);
    for (size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE(getDeliveryStamp(starts[i]));
        const ShortestLine whole = findShortestLine(starts[i]);
        ASSERT_EQ(whole.answer, ShortestLine::Answer::Solved);
        expectSameAnswer(inPieces(starts[i], int64_t(i)), whole);
    }
}

TEST(ShortestLineInPieces, AnswersAsOneSearchOnRandomlyPlayedPositions) {
    const std::vector<Delivery> starts = catalogueStarts();
    std::mt19937 random(31);
    int answers[5] = {};
    for (int sample = 0; sample < 300; ++sample) {
        const Delivery& start = starts[random() % starts.size()];
        const int moves = 1 + int(random() % 30);
        const Delivery d = testing_grids::playedAtRandom(random, start, moves);
        // A low bound now and then, so that "unknown" is cut up too.
        const size_t bound = sample % 10 == 0 ? 3000 : ShortestLineMaxPositions;
        SCOPED_TRACE(getDeliveryStamp(d));
        const ShortestLine whole = findShortestLine(d, bound);
        expectSameAnswer(inPieces(d, sample, bound), whole);
        ++answers[int(whole.answer)];
    }
    // Both a win and a dead end must be among them, or the table proves little.
    EXPECT_GT(answers[int(ShortestLine::Answer::Solved)], 50);
    EXPECT_GT(answers[int(ShortestLine::Answer::NoSolution)], 20);
    EXPECT_GT(answers[int(ShortestLine::Answer::OverBound)], 0);
}

TEST(ShortestLineInPieces, PositionsTheSearchTakesNotOrHasDoneWith) {
    struct Case {
        const char* what;
        Delivery position;
        ShortestLine::Answer answer;
    };
    const Case cases[] = {
        {"won", Delivery::fromRows({{0, 0, 0}, {-1, -1, -1}, {1, 1, 1}}), ShortestLine::Answer::Solved},
        {"stuck", Delivery::fromRows({{0, 1, 0}, {1, 0, 1}}), ShortestLine::Answer::NoSolution},
        {"a gap below a wagon", Delivery::fromRows({{0, -1, 0}, {0, -1, -1}}), ShortestLine::Answer::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShortestLineSearch search(c.position);
        EXPECT_TRUE(search.search(2)) << "one position to expand at most, and one look at the empty open list";
        EXPECT_EQ(search.result().answer, c.answer);
        EXPECT_EQ(search.result().answer, findShortestLine(c.position).answer);
    }
    // Nothing is searched before the first call, whatever its budget.
    ShortestLineSearch untouched(testing_grids::levelOne());
    EXPECT_FALSE(untouched.done());
    EXPECT_FALSE(untouched.search(0));
    EXPECT_EQ(untouched.expansions(), 0);
}

// A path of random play on a small yard, to its end or into a dead end.
std::vector<Delivery> randomPath(std::mt19937& random) {
    std::vector<Delivery> path{testing_grids::randomYard(random, 6, 4, 1)};
    for (int step = 0; step < 40; ++step) {
        const std::vector<SolutionMove> legal = legalMoves(path.back());
        if (legal.empty() || checkForWinnConditions(path.back())) break;
        const SolutionMove m = legal[random() % legal.size()];
        path.push_back(*moveAtoB(path.back(), m[0], m[1]));
    }
    return path;
}

TEST(ShortestLineInPieces, TheHelpWorkersRequestInPiecesAnswersAsRun) {
    std::mt19937 random(3);
    int wentWrong = 0;
    for (int sample = 0; sample < 40; ++sample) {
        ShortestLineWorker::Request request;
        request.path = randomPath(random);
        // Some of the path known already, as the play scene keeps it.
        request.known.assign(request.path.size() / 2, Known::Unknown);
        const ShortestLineWorker::Result whole = ShortestLineWorker::run(request, nullptr);
        ShortestLineWorker::Run run(request);
        int64_t budget = 1;
        while (!run.search(budget)) budget = budget % 50 + 1;
        const ShortestLineWorker::Result& pieces = run.result();
        EXPECT_EQ(pieces.current.answer, whole.current.answer);
        EXPECT_EQ(pieces.current.line, whole.current.line);
        EXPECT_EQ(pieces.wentWrongAt, whole.wentWrongAt);
        EXPECT_EQ(pieces.known, whole.known);
        EXPECT_EQ(pieces.searches, whole.searches);
        wentWrong += whole.wentWrongAt.has_value();
    }
    EXPECT_GT(wentWrong, 3) << "too few random paths walked into a dead end";
}

TEST(ShortestLineWorkerInSlices, SpreadsALongSearchOverFramesThatKeepToTheirSlice) {
    // A dead end that fills the tables to a bound that takes a few hundred
    // milliseconds to reach.
    const Delivery start = testing_grids::deadEnd12x4();
    constexpr size_t Bound = 100000;
    const ShortestLine whole = findShortestLine(start, Bound);
    ShortestLineWorker worker(ShortestLineWorker::RunIn::FrameSlices);
    EXPECT_EQ(worker.runsIn(), ShortestLineWorker::RunIn::FrameSlices);
    constexpr auto Slice = std::chrono::milliseconds(2);
    worker.setSlice(Slice);
    ShortestLineWorker::Request request;
    request.path = {start};
    request.maxPositions = Bound;
    ASSERT_TRUE(worker.start(request));
    EXPECT_TRUE(worker.busy());
    EXPECT_FALSE(worker.take().has_value()) << "nothing is searched before the frame's step";

    // Each frame's step timed by the thread's own clock, which a busy machine
    // does not run on while it holds the test up: what the search spent.
    auto spent = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    std::vector<double> slices;  // milliseconds
    std::optional<ShortestLineWorker::Result> result;
    while (!result && slices.size() < 100000) {
        const double begin = spent();
        worker.update();
        slices.push_back(spent() - begin);
        result = worker.take();
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(worker.busy());
    EXPECT_EQ(result->current.answer, whole.answer);
    EXPECT_EQ(result->current.positions, whole.positions);
    EXPECT_GT(slices.size(), 3u) << "the search was meant to take several frames";
    // A slice may overrun by the few positions between two readings of the
    // clock, and by a growth of the search's tables or a cold cache now and
    // then (a loaded machine's other programs evict it): the typical slice
    // keeps to its share, and only a few run over by much.
    std::sort(slices.begin(), slices.end());
    EXPECT_LE(slices[slices.size() / 2], 2.0 + 0.5) << "the median slice";
    const double Allowed = 2.0 + 1.0;
    const auto over = std::count_if(slices.begin(), slices.end(), [&](double ms) { return ms > Allowed; });
    EXPECT_LE(over, std::max<std::ptrdiff_t>(3, std::ptrdiff_t(slices.size() / 8)))
        << "the slowest slice took " << slices.back() << " ms";
    EXPECT_LE(slices.back(), 2.0 + 10.0) << "the slowest slice";
}

TEST(ShortestLineWorkerInSlices, ANewRequestOrACancelDropsTheSearchInTheFrame) {
    ShortestLineWorker worker(ShortestLineWorker::RunIn::FrameSlices);
    worker.setSlice(std::chrono::microseconds(100));
    ShortestLineWorker::Request slow;
    slow.path = {testing_grids::deadEnd12x5()};
    ASSERT_TRUE(worker.start(slow));
    worker.update();
    EXPECT_FALSE(worker.take().has_value());
    ShortestLineWorker::Request quick;
    quick.path = {testing_grids::levelOne()};
    ASSERT_TRUE(worker.start(quick));
    std::optional<ShortestLineWorker::Result> result;
    for (int frame = 0; frame < 1000 && !result; ++frame) {
        worker.update();
        result = worker.take();
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->current.length(), 2);
    EXPECT_FALSE(worker.take().has_value()) << "given once";
    EXPECT_EQ(worker.started(), 2);

    ASSERT_TRUE(worker.start(slow));
    worker.cancel();
    EXPECT_FALSE(worker.busy());
    worker.update();
    EXPECT_FALSE(worker.take().has_value());
}

}  // namespace
}  // namespace shunter
