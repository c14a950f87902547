// The slow spinners of decorations. `spriteRotate` turns its object by
// `rotateSpeed` degrees a second about the chosen axes of its own frame,
// starting after `rotateDelay` seconds and for `rotateStopTime` seconds, then
// snaps it back to no rotation and stops for good. `ScriptRotateLevels` is the
// same spinner with its direction drawn at random when the scene starts (from
// the world's RandomSource; without one it keeps `rotateCW`). Both run on the
// fixed physics step. Main thread only.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class spriteRotate : public Component {
public:
    float rotateDelay = 0;            // seconds before the spin; counts on below 0 while it runs
    float rotateStopTime = 999999;    // seconds of spinning
    float rotateSpeed = 0.2f;         // degrees per second
    bool rotateCW = true;             // positive angles
    float rotateMaxAngle = 255;       // kept for the scene data; nothing reads it
    bool rotateX = false, rotateY = false, rotateZ = true;

    void fixedUpdate() override;

    bool stopped() const { return stopRotate; }

private:
    bool stopRotate = false;
};

class ScriptRotateLevels : public spriteRotate {
public:
    void start() override;
};

}  // namespace shunter
