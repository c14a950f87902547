// Named animations of an object's position, rotation or scale, set up by the
// scene and run by id: a component rewinds and plays "Appear" without knowing
// what "Appear" does. Each `TweenAnimation` eases one property of its own
// object from one value to another over a duration (or wobbles it about where
// it was, for a shake), after an optional delay, once, a number of times or
// for ever, restarting or going back and forth.
//
//   auto& appear = phone.addComponent<TweenAnimation>();
//   appear.id = "Appear";
//   appear.property = TweenAnimation::Property::Scale;
//   appear.from = {0, 0, 0};
//   appear.to = {0.5f, 0.5f, 0.5f};
//   appear.duration = 0.4f;
//   appear.ease = easeF::Ease::EaseOutBack;
//   ... in a component:
//   rewindTweens(world(), "Appear");
//   playTweens(world(), "Appear");
//   pauseAllTweens(world());
//
// Values are the object's local ones: position, Euler angles in degrees (each
// angle eased on its own, so a turn of 720 turns twice), scale. A `relative`
// animation adds its values to the ones the object had when it was first
// rewound or played, so that a turn keeps whatever rotation the layout gave.
// Main thread; the animation moves on in its update, by the frame's time.
#pragma once

#include <string>
#include <string_view>

#include "fx/ease_f.h"
#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class World;

class TweenAnimation : public Component {
public:
    enum class Property { Position, Rotation, Scale };
    // Tween: from `from` to `to` along the ease. Shake: about the start value,
    // `to` the strongest swing, `vibrato` swings, dying away, back at the
    // start at the end (`from` and the ease unused).
    enum class Shape { Tween, Shake };
    enum class LoopType { Restart, Yoyo };

    std::string id;
    Property property = Property::Scale;
    Shape shape = Shape::Tween;
    Vec3 from, to;
    bool relative = false;
    float duration = 1;  // seconds of one loop; 0 jumps to the end
    float delay = 0;     // seconds before the first loop
    easeF::Ease ease = easeF::Ease::EaseOutQuad;
    int loops = 1;  // loops in all; -1 for ever
    LoopType loopType = LoopType::Restart;
    int vibrato = 10;
    bool autoPlay = false;  // plays from the start when the scene starts

    void start() override;
    void update() override;

    // Back to the beginning: the delay to wait again and the property at its
    // start value, paused.
    void rewind();
    // Runs on from where it stands; from the beginning once it has ended.
    void play();
    void pause() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    bool isComplete() const;
    // Seconds run since the beginning, the delay included.
    float elapsed() const { return elapsed_; }

    // The property's value `seconds` after the beginning (for the tests and
    // the dump; no state is touched).
    Vec3 valueAt(float seconds) const;

private:
    Vec3 current() const;
    void apply(Vec3 value);
    void captureBase();
    float totalSeconds() const;

    Vec3 base_;
    bool hasBase_ = false;
    bool playing_ = false;
    float elapsed_ = 0;
};

// The animations of every live object of the world with that id; each returns
// how many it touched.
int rewindTweens(World& world, std::string_view id);
int playTweens(World& world, std::string_view id);
int pauseTweens(World& world, std::string_view id);
// Pauses every animation of the world that is running.
int pauseAllTweens(World& world);

}  // namespace shunter
