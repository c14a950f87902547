/*
 * Plays a delayed move, a delayed zoom and a timed destruction side by side on one object.
 * update() counts each delay down, begins the matching EasedRun and steps it in that same frame,
 * then on each frame until it stops running. The fired flags let each effect begin only once. The
 * delay and lifetime fields are themselves the countdowns, so their values change during play.
 */
#include "fx/components/animate.h"

#include "platform/engine/world.h"

namespace shunter {

namespace {

constexpr float ReachedDistance = 0.00001f;

}  // namespace

void Animate::EasedRun::begin(easeF::Ease ease) {
    running = true;
    elapsed = 0;
    progress = 0;
    // A curve number the table does not hold (bad scene data) moves linearly
    // rather than not at all.
    curve = easeF::GetEasingFunction(ease);
    if (!curve) curve = &easeF::Linear;
}

float Animate::EasedRun::advance(float dt, float duration) {
    elapsed += dt;
    // Not clamped: with a duration of 1, 0.99 + 0.02 gives 1.01, and the curve is evaluated there.
    // A duration of zero or less gives 1 at once, so the run ends on its first step.
    progress = duration > 0 ? elapsed / duration : 1.f;
    return progress;
}

void Animate::start() {
    if (!zoomEnabled) return;
    const Vec3 scale = object().localScale();
    StartSize = scale * zoomStartSize;
    EndSize = scale * zoomEndSize;
    object().setLocalScale(StartSize);
}

void Animate::update() {
    const float dt = world().deltaTime();
    if (moveEnabled && !moveFired_) {
        // The frame that uses up the delay only counts; the move begins on the next one.
        if (moveDelay > 0) {
            moveDelay -= dt;
        } else {
            moveFired_ = true;
            // Read when the delay is over, so the move starts from wherever the object has got to
            // by then.
            moveStart_ = object().localPosition();
            move_.begin(moveEaseFunction);
            stepMove(dt);
        }
    } else if (move_.running) {
        stepMove(dt);
    }

    if (zoomEnabled && !zoomFired_) {
        if (zoomDelay > 0) {
            zoomDelay -= dt;
        } else {
            zoomFired_ = true;
            object().setLocalScale(StartSize);
            zoom_.begin(zoomEaseFunction);
            stepZoom(dt);
        }
    } else if (zoom_.running) {
        stepZoom(dt);
    }

    if (NeedToDestroyObject) {
        if (objectLifeTime > 0)
            objectLifeTime -= dt;
        else
            world().destroy(handle());
    }
}

void Animate::stepMove(float dt) {
    // The last step is the first whose progress reaches 1, evaluated as the
    // curve gives it there.
    const float p = move_.advance(dt, moveDuration);
    // Only x and y are eased; z takes its target value on the first step.
    object().setLocalPosition({move_.curve(moveStart_.x, moveEndPosition.x, p),
                               move_.curve(moveStart_.y, moveEndPosition.y, p), moveEndPosition.z});
    if (Vec3::distance(object().position(), moveEndPosition) < ReachedDistance || p >= 1) move_.running = false;
}

void Animate::stepZoom(float dt) {
    const float p = zoom_.advance(dt, zoomDuration);
    object().setLocalScale(
        {zoom_.curve(StartSize.x, EndSize.x, p), zoom_.curve(StartSize.y, EndSize.y, p), EndSize.z});
    if (Vec3::distance(object().localScale(), EndSize) < ReachedDistance || p >= 1) zoom_.running = false;
}

}  // namespace shunter
