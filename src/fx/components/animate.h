// `Animate`: the general animator of menu titles and decorations. It moves an
// object to a local position and zooms it between two factors of its scene
// scale, each after its own delay and along an easing curve chosen by number,
// and can destroy the object when its lifetime runs out. Everything starts by
// itself once the scene starts; the scene sets the fields. Main thread only.
//
// The eased move is not snapped to its target afterwards: a curve that
// overshoots at a last progress above 1 leaves the object just beyond it.
#pragma once

#include "fx/ease_f.h"
#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class Animate : public Component {
public:
    bool NeedToDestroyObject = false;
    float objectLifeTime = 1;  // seconds

    bool moveEnabled = false;
    float moveDelay = 0;  // seconds before the move starts
    Vec3 moveEndPosition;  // target local position
    float moveDuration = 1;
    easeF::Ease moveEaseFunction = easeF::Ease::Linear;

    bool zoomEnabled = false;
    float zoomDelay = 0;
    float zoomStartSize = 0, zoomEndSize = 0;  // factors of the scale at scene start
    float zoomDuration = 1;
    easeF::Ease zoomEaseFunction = easeF::Ease::Linear;

    void start() override;
    void update() override;

    bool moveFired() const { return moveFired_; }
    bool zoomFired() const { return zoomFired_; }
    // The move (zoom) has started and not yet ended.
    bool moving() const { return move_.running; }
    bool zooming() const { return zoom_.running; }

private:
    // Progress along one eased run; the move and the zoom each have one.
    struct EasedRun {
        bool running = false;
        float elapsed = 0;
        float progress = 0;
        easeF::Function curve = nullptr;
        void begin(easeF::Ease ease);
        // Advances by dt over duration and returns the new progress.
        float advance(float dt, float duration);
    };
    void stepMove(float dt);
    void stepZoom(float dt);

    bool moveFired_ = false;
    bool zoomFired_ = false;
    Vec3 moveStart_;
    Vec3 StartSize, EndSize;
    EasedRun move_, zoom_;
};

}  // namespace shunter
