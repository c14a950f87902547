// The runner's soak: random play across every scene, with the invariants
// checked on every frame. See HeadlessRunner::soak.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/headless/runner.h"
#include "platform/headless/software_renderer.h"

namespace shunter {

namespace {

// The most findings a soak lists; the count goes on past them.
constexpr size_t MaxListedFindings = 20;
// A frame may use this much of the main thread's processor time.
constexpr double MaxFrameCpuMilliseconds = 50;
// After warm-up the resident size may grow by this fraction at most.
constexpr double MaxResidentGrowth = 0.10;

// Under the address sanitizer freed memory waits in its quarantine, so the
// resident size says nothing of the game's: the check is left to other builds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentSizeMeans = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ResidentSizeMeans = false;
#else
constexpr bool ResidentSizeMeans = true;
#endif
#else
constexpr bool ResidentSizeMeans = true;
#endif

// Frame times say something of the game only in an optimised build without
// the address sanitizer: a debug or sanitized build is many times slower, and
// a busy machine slows it further. There the slowest frame is reported only.
#if defined(NDEBUG)
constexpr bool FrameTimeMeans = ResidentSizeMeans;
#else
constexpr bool FrameTimeMeans = false;
#endif

// The screen shapes a resize picks from: phones both ways, tablets, desktops.
constexpr ScreenSize Shapes[] = {{1280, 720}, {720, 1280}, {1024, 768}, {768, 1024}, {2340, 1080},
                                 {1080, 2340}, {640, 360},  {800, 600}};

// The process's resident size, from the kernel's report; 0 when there is none.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

double threadCpuMilliseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int HeadlessRunner::soak(double seconds, uint64_t seed, const std::vector<std::string>& scenes,
                         const std::function<std::string(World&)>& check) {
    std::mt19937_64 random(seed);
    auto chance = [&random](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto pick = [&random](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(random)); };
    auto anywhere = [&] {
        return Vec2{std::uniform_real_distribution<float>(0, float(renderer_.pixelWidth()))(random),
                    std::uniform_real_distribution<float>(0, float(renderer_.pixelHeight()))(random)};
    };

    nlohmann::json findings = nlohmann::json::array();
    long findingCount = 0;
    auto found = [&](long frame, const std::string& what) {
        ++findingCount;
        if (findings.size() < MaxListedFindings) findings.push_back({{"frame", frame}, {"what", what}});
    };

    const long frames = long(seconds / dt_);
    // Warm-up: a quarter of the soak, and at least two minutes of play, for
    // every scene and screen shape to have filled its caches; a soak shorter
    // than that does not judge its memory.
    const long warmUp = std::max(frames / 4, long(120 / dt_));
    const bool judgeResident = ResidentSizeMeans && warmUp < frames;
    long taps = 0, swipes = 0, backs = 0, resizes = 0, loads = 0;
    long residentAfterWarmUp = 0, residentMost = 0;
    std::map<std::string, long> framesByScene;
    double slowestFrame = 0;
    // A touch held across frames: a swipe in progress.
    int swipeFramesLeft = 0;
    Vec2 swipeAt, swipeStep;
    bool tapUp = false;
    Vec2 tapAt;

    for (long n = 0; n < frames; ++n) {
        InputState input;
        if (swipeFramesLeft > 0) {
            const Vec2 next{swipeAt.x + swipeStep.x, swipeAt.y + swipeStep.y};
            const TouchPhase phase = --swipeFramesLeft == 0 ? TouchPhase::Ended : TouchPhase::Moved;
            input.touches.push_back({0, phase, next, swipeStep, float(dt_)});
            swipeAt = next;
        } else if (tapUp) {
            input.touches.push_back({0, TouchPhase::Ended, tapAt, {}, float(dt_)});
            tapUp = false;
        } else if (chance(0.08)) {
            tapAt = anywhere();
            input.touches.push_back({0, TouchPhase::Began, tapAt, {}, 0});
            tapUp = true;
            ++taps;
        } else if (chance(0.02)) {
            swipeAt = anywhere();
            const Vec2 to = anywhere();
            swipeFramesLeft = 3 + int(pick(10));
            swipeStep = {(to.x - swipeAt.x) / float(swipeFramesLeft), (to.y - swipeAt.y) / float(swipeFramesLeft)};
            input.touches.push_back({0, TouchPhase::Began, swipeAt, {}, 0});
            ++swipes;
        } else if (chance(0.01)) {
            input.backPressed = true;
            ++backs;
        } else if (chance(0.002)) {
            const ScreenSize shape = Shapes[pick(std::size(Shapes))];
            renderer_.resize(shape.width, shape.height);
            ++resizes;
        } else if (chance(0.002) && !scenes.empty()) {
            world_.loadScene(scenes[pick(scenes.size())]);
            ++loads;
        }

        const uint64_t staleBefore = world_.staleHandleUses();
        const double cpuBefore = threadCpuMilliseconds();
        try {
            frame(input);
        } catch (const std::exception& e) {
            found(n, std::string("the frame threw: ") + e.what());
        }
        const double cpu = threadCpuMilliseconds() - cpuBefore;
        // Building a scene is a frame of its own kind: the load screen covers it.
        if (!world_.isLoading()) {
            slowestFrame = std::max(slowestFrame, cpu);
            if (FrameTimeMeans && cpu > MaxFrameCpuMilliseconds)
                found(n, "a frame took " + std::to_string(int(cpu)) + " ms of processor time in " + world_.sceneName());
        }
        if (check && !world_.isLoading()) {
            std::string broken;
            try {
                broken = check(world_);
            } catch (const std::exception& e) {
                broken = std::string("the check threw: ") + e.what();
            }
            if (!broken.empty()) found(n, broken);
        }
        if (const uint64_t stale = world_.staleHandleUses() - staleBefore; stale > 0)
            found(n, std::to_string(stale) + " uses of a stale handle in " + world_.sceneName() + ", the last for " +
                         (world_.lastStaleHandleName().empty() ? std::string("an older object")
                                                               : "'" + world_.lastStaleHandleName() + "'"));
        ++framesByScene[world_.sceneName()];
        if (n == warmUp) residentAfterWarmUp = residentKilobytes();
        if (n > warmUp && n % 600 == 0) residentMost = std::max(residentMost, residentKilobytes());
    }
    residentMost = std::max(residentMost, residentKilobytes());
    if (judgeResident && residentAfterWarmUp > 0 && double(residentMost) > double(residentAfterWarmUp) * (1 + MaxResidentGrowth))
        found(frames, "the resident size grew from " + std::to_string(residentAfterWarmUp) + " kB after warm-up to " +
                          std::to_string(residentMost) + " kB");

    nlohmann::json summary = {{"seed", seed},
                              {"frames", frames},
                              {"taps", taps},
                              {"swipes", swipes},
                              {"backs", backs},
                              {"resizes", resizes},
                              {"loads", loads},
                              {"framesByScene", framesByScene},
                              {"slowestFrameMs", slowestFrame},
                              {"residentKbAfterWarmUp", residentAfterWarmUp},
                              {"residentKbMost", residentMost},
                              {"residentChecked", judgeResident},
                              {"frameTimeChecked", FrameTimeMeans},
                              {"staleHandleUses", world_.staleHandleUses()},
                              {"findings", findingCount},
                              {"listed", findings}};
    out_ << nlohmann::json{{"soak", summary}}.dump() << std::endl;
    return findingCount == 0 ? 0 : 1;
}

}  // namespace shunter
