// The frame clock as components read it: seconds since the world started and
// the duration of the current frame, both advanced by World::frame from the
// step the backend passes in (the headless backend's virtual clock, or real
// time on the desktop). Nothing in the game reads the system clock.
#pragma once

#include <cstdint>

namespace shunter {

struct FrameClock {
    double time = 0;            // seconds since the world's first frame, this frame included
    float deltaTime = 0;        // this frame's duration in seconds
    uint64_t frameCount = 0;    // frames run so far, this one included
    int fixedStepsThisFrame = 0;
};

}  // namespace shunter
