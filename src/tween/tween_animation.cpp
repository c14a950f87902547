/*
 * Moves an object's local position, rotation or scale along an easing curve or a fading wobble,
 * and runs such animations by id across a world. elapsed_ is the single clock: update() advances
 * it and valueAt() works out the property from it, without using the previous frame's value. The
 * origin for relative animations and shakes is captured once, at the first rewind() or play(), and
 * kept for later runs.
 */
#include "tween/tween_animation.h"

#include <cmath>
#include <limits>

#include "platform/engine/world.h"

namespace shunter {

namespace {

constexpr float Pi = 3.14159265358979f;

Vec3 easeBetween(easeF::Ease ease, Vec3 a, Vec3 b, float t) {
    easeF::Function f = easeF::GetEasingFunction(ease);
    // An ease without a function falls back to a straight line, so f can be called below.
    if (!f) f = easeF::Linear;
    return {f(a.x, b.x, t), f(a.y, b.y, t), f(a.z, b.z, t)};
}

// visit returns whether an animation counts towards the total; an object may carry several, and
// handles that no longer resolve are skipped.
template <class Visit>
int forEachTween(World& world, std::string_view id, bool anyId, Visit visit) {
    int touched = 0;
    for (ObjectHandle h : world.allObjects()) {
        GameObject* o = world.get(h);
        if (!o) continue;
        for (TweenAnimation* t : o->getComponents<TweenAnimation>())
            if (anyId || t->id == id) touched += visit(*t) ? 1 : 0;
    }
    return touched;
}

}  // namespace

void TweenAnimation::start() {
    if (!autoPlay) return;
    rewind();
    play();
}

float TweenAnimation::totalSeconds() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    // A delay of 0.5, a duration of 2 and 3 loops make 0.5 + 2 * 3 = 6.5 seconds. A loop count of
    // 0 runs as 1, and a negative one returns infinity above, so isComplete() stays false.
    return std::max(delay, 0.f) + std::max(duration, 0.f) * float(std::max(loops, 1));
}

bool TweenAnimation::isComplete() const { return elapsed_ >= totalSeconds(); }

Vec3 TweenAnimation::current() const {
    const GameObject& o = object();
    switch (property) {
        case Property::Position:
            return o.localPosition();
        case Property::Rotation:
            return o.localEulerAngles();
        case Property::Scale:
            return o.localScale();
    }
    return {};
}

void TweenAnimation::apply(Vec3 value) {
    GameObject& o = object();
    switch (property) {
        case Property::Position:
            o.setLocalPosition(value);
            break;
        case Property::Rotation:
            o.setLocalEulerAngles(value);
            break;
        case Property::Scale:
            o.setLocalScale(value);
            break;
    }
}

void TweenAnimation::captureBase() {
    // Capturing again after a run would take an animated value for the origin, and a relative
    // animation would drift further with each replay.
    if (hasBase_) return;
    base_ = current();
    // Euler angles read back in 0..360; a small negative turn is wanted as one.
    if (property == Property::Rotation)
        for (float* a : {&base_.x, &base_.y, &base_.z})
            if (*a > 180) *a -= 360;
    hasBase_ = true;
}

Vec3 TweenAnimation::valueAt(float seconds) const {
    // A plain tween starts from zero, which makes `from` and `to` absolute values.
    const Vec3 origin = relative || shape == Shape::Shake ? base_ : Vec3{};
    const float run = std::max(seconds - std::max(delay, 0.f), 0.f);
    float t = 1;
    int loop = 0;
    if (duration > 0) {
        // With duration 2, a run of 5 seconds is in loop 2 (the third) with t = 0.5.
        loop = int(run / duration);
        t = run / duration - float(loop);
        // At the exact end of 3 loops of 2 seconds, run / duration gives loop 3 and t 0, which
        // would jump back to the start; this holds loop 2 at t 1.
        if (loops >= 0 && loop >= std::max(loops, 1)) {
            loop = std::max(loops, 1) - 1;
            t = 1;
        }
    }
    // Odd loops run backwards, so a Yoyo of two loops ends at its `from` value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    if (shape == Shape::Shake) {
        // The sine makes `vibrato` whole periods while 1 - t fades it out, so the swing is zero at
        // both ends.
        const float swing = std::sin(t * float(std::max(vibrato, 1)) * 2 * Pi) * (1 - t);
        return origin + to * swing;
    }
    return origin + easeBetween(ease, from, to, t);
}

void TweenAnimation::rewind() {
    // Must precede apply(), which overwrites the value the object had.
    captureBase();
    playing_ = false;
    elapsed_ = 0;
    apply(valueAt(0));
}

void TweenAnimation::play() {
    captureBase();
    if (isComplete()) elapsed_ = 0;
    playing_ = true;
}

void TweenAnimation::update() {
    if (!playing_) return;
    // Capping at the total makes the last frame apply the exact end value, before playing_ is
    // cleared below.
    elapsed_ = std::min(elapsed_ + world().deltaTime(), totalSeconds());
    // Nothing moves during the delay: another animation may own the property.
    if (elapsed_ >= std::max(delay, 0.f)) apply(valueAt(elapsed_));
    if (isComplete()) playing_ = false;
}

int rewindTweens(World& world, std::string_view id) {
    return forEachTween(world, id, false, [](TweenAnimation& t) {
        t.rewind();
        return true;
    });
}

int playTweens(World& world, std::string_view id) {
    return forEachTween(world, id, false, [](TweenAnimation& t) {
        t.play();
        return true;
    });
}

int pauseTweens(World& world, std::string_view id) {
    return forEachTween(world, id, false, [](TweenAnimation& t) {
        t.pause();
        return true;
    });
}

int pauseAllTweens(World& world) {
    return forEachTween(world, {}, true, [](TweenAnimation& t) {
        // Read before pause() clears it, so that only animations that were running are counted.
        const bool running = t.isPlaying();
        t.pause();
        return running;
    });
}

}  // namespace shunter
