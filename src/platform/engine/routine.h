// Routines: game code that runs over several frames, written as C++20
// coroutines. A component starts one with startRoutine(); the engine resumes it
// once a frame after every component's update, on the main thread, until it
// returns. A routine belongs to its component: it ends (its frame is destroyed,
// locals and all) when the component is disabled or its object is destroyed or
// deactivated, so `this` is always safe to use inside a member routine.
//
//   Routine Blinker::blink() {
//       while (true) {
//           co_await waitSeconds(0.5f);            // resumes on a later frame
//           label->color.a = 1 - label->color.a;
//           co_await waitUntil([this] { return !paused; });
//           co_await nextFrame();
//       }
//   }
//   ... startRoutine(blink());
//
// Waits count the frame clock (World::time), so a wait of s seconds resumes on
// the first frame whose time is at least s past the moment of waiting. Pass
// arguments by value: a routine outlives the call that made it.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's standard library (libc++ 13) has coroutines under their
// earlier, experimental name only.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
#include <exception>
#include <functional>
#include <utility>

namespace shunter {

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Until, Seconds };
        Wait wait = Wait::None;
        double resumeAt = 0;               // seconds on the frame clock, for Wait::Seconds
        std::function<bool()> condition;   // for Wait::Until
        double now = 0;                    // the frame clock at the last resume, set by the engine

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Engine side: whether the routine's wait is over at frame time `now`,
    // and running it up to its next wait.
    bool ready(double now) const;
    void resume(double now);

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

// co_await waitSeconds(s): resume on the first frame at least s seconds later
// (s <= 0 waits for the next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::promise_type::Wait::Seconds;
        h.promise().resumeAt = h.promise().now + double(seconds);
    }
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float seconds) { return {seconds}; }

// co_await waitUntil(f): resume on the first later frame where f() is true
// (f is asked once a frame, after the components' updates).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = Routine::promise_type::Wait::Until;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// co_await nextFrame(): resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::promise_type::Wait::Frame; }
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

}  // namespace shunter
