/*
 * Checks how tweens change an object's scale, position and rotation over time. The tests either
 * ask valueAt for the value at a moment, without running a frame, or drive tweens by id through
 * rewindTweens, playTweens and pauseAllTweens while world frames advance them. Rewinding puts the
 * start value on the object and leaves the tween stopped until it is played. These calls return
 * how many tweens they affected, which the tests use to see what was matched or still running.
 */
#include "tween/tween_animation.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/expect_near.h"

namespace shunter {
namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) { testing::expectNear(a, b, tolerance); }

class Tweens : public ::testing::Test {
protected:
    // The linear ease makes values proportional to time, so expected numbers can be read off
    // directly. Tests keep the returned reference while adding further tweens, so a component must
    // not move in memory when another is added.
    TweenAnimation& add(const std::string& id, TweenAnimation::Property property, Vec3 from, Vec3 to,
                        float duration = 1) {
        auto& t = world.get(phone)->addComponent<TweenAnimation>();
        t.id = id;
        t.property = property;
        t.from = from;
        t.to = to;
        t.duration = duration;
        t.ease = easeF::Ease::Linear;
        return t;
    }
    void run(float seconds, float dt = 0.05f) {
        // Adding up dt in floats can end a hair below the wanted time, and the slack of 1e-4 keeps
        // that from running one frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.frame(dt, {}, 1280, 720);
    }
    GameObject& object() { return *world.get(phone); }

    World world{nullptr, nullptr};
    // Must stay declared after world, because members are initialized in that order and this one
    // is created in it.
    ObjectHandle phone = world.createObject("Phone");
};

TEST_F(Tweens, EachPropertyEasesFromItsStartToItsEnd) {
    add("Grow", TweenAnimation::Property::Scale, {0, 0, 0}, {2, 2, 2});
    add("Slide", TweenAnimation::Property::Position, {-4, 0, 0}, {0, 1, 0});
    add("Turn", TweenAnimation::Property::Rotation, {0, 0, 0}, {0, 0, 90});
    for (const char* id : {"Grow", "Slide", "Turn"}) {
        EXPECT_EQ(rewindTweens(world, id), 1);
        EXPECT_EQ(playTweens(world, id), 1);
    }
    run(0.5f);
    expectNear(object().localScale(), {1, 1, 1});
    expectNear(object().localPosition(), {-2, 0.5f, 0});
    EXPECT_NEAR(object().localEulerAngles().z, 45, 1e-2);
    run(1);
    expectNear(object().localScale(), {2, 2, 2});
    expectNear(object().localPosition(), {0, 1, 0});
    EXPECT_NEAR(object().localEulerAngles().z, 90, 1e-2);
    EXPECT_EQ(pauseAllTweens(world), 0) << "finished animations are not running";
}

TEST_F(Tweens, TheCurveOfTheSceneShapesTheWay) {
    auto& t = add("Appear", TweenAnimation::Property::Scale, {0, 0, 0}, {1, 1, 1});
    t.ease = easeF::Ease::EaseOutBack;
    EXPECT_GT(t.valueAt(0.8f).x, 1) << "out-back overshoots before it settles";
    expectNear(t.valueAt(1), {1, 1, 1});
    t.ease = easeF::Ease::EaseInQuad;
    EXPECT_NEAR(t.valueAt(0.5f).x, 0.25f, 1e-5);
}

TEST_F(Tweens, RewindPlayAndPauseWorkByIdAndLeaveOthersAlone) {
    auto& appear = add("Appear", TweenAnimation::Property::Scale, {0, 0, 0}, {1, 1, 1});
    auto& turn = add("RotatePhone", TweenAnimation::Property::Rotation, {0, 0, 30}, {0, 0, 0});
    // A scale that is neither start nor end shows that rewinding writes the start value itself,
    // before any frame runs.
    object().setLocalScale({5, 5, 5});
    rewindTweens(world, "Appear");
    expectNear(object().localScale(), {0, 0, 0});
    run(1);
    expectNear(object().localScale(), {0, 0, 0});  // rewound, not played
    playTweens(world, "Appear");
    playTweens(world, "RotatePhone");
    run(0.5f);
    EXPECT_EQ(pauseAllTweens(world), 2);
    const Vec3 held = object().localScale();
    run(1);
    expectNear(object().localScale(), held);
    EXPECT_FALSE(appear.isPlaying());
    // Playing after a pause goes on from the held half: another 0.5 seconds reach the full scale.
    // The turn is not played again and must stay paused.
    playTweens(world, "Appear");
    run(0.5f);
    expectNear(object().localScale(), {1, 1, 1});
    EXPECT_FALSE(turn.isPlaying());
    EXPECT_EQ(rewindTweens(world, "Nothing"), 0);
    // Played again once ended, it starts over.
    playTweens(world, "Appear");
    run(0.25f);
    expectNear(object().localScale(), {0.25f, 0.25f, 0.25f});
}

TEST_F(Tweens, DelaysLoopsAndYoyosTimeTheValues) {
    struct Case {
        const char* name;
        float delay;
        int loops;
        TweenAnimation::LoopType type;
        float at[4];     // seconds
        float value[4];  // the scale's x then
    };
    // The delay is taken off first: at 1 second the delayed tween is 0.5 into its way. A yoyo runs
    // every second pass backwards, so 1.25 gives 0.75, and two passes end at 0. The endless one is
    // on a forward pass at 100.25 and on a backward one at 101.25.
    const Case cases[] = {
        {"delayed", 0.5f, 1, TweenAnimation::LoopType::Restart, {0.25f, 1, 1.5f, 9}, {0, 0.5f, 1, 1}},
        {"restarted", 0, 3, TweenAnimation::LoopType::Restart, {0.5f, 1.5f, 2.5f, 9}, {0.5f, 0.5f, 0.5f, 1}},
        {"yoyo", 0, 2, TweenAnimation::LoopType::Yoyo, {0.25f, 1.25f, 1.75f, 9}, {0.25f, 0.75f, 0.25f, 0}},
        {"for ever", 0, -1, TweenAnimation::LoopType::Yoyo, {0.5f, 1.5f, 100.25f, 101.25f}, {0.5f, 0.5f, 0.25f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w{nullptr, nullptr};
        // The duration is left at its default, and the times in the table hold only while that is
        // 1 second.
        auto& t = w.get(w.createObject("o"))->addComponent<TweenAnimation>();
        t.property = TweenAnimation::Property::Scale;
        t.from = {0, 0, 0};
        t.to = {1, 1, 1};
        t.ease = easeF::Ease::Linear;
        t.delay = c.delay;
        t.loops = c.loops;
        t.loopType = c.type;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(t.valueAt(c.at[i]).x, c.value[i], 1e-4) << "at " << c.at[i];
    }
}

// A turn that is relative keeps the rotation the layout gave the phone
// (landscape: -90 degrees), and a shake ends where it began.
TEST_F(Tweens, RelativeTurnsAndShakesKeepTheLayoutsRotation) {
    object().setLocalEulerAngles({0, 0, -90});
    auto& turn = add("RotatePhone", TweenAnimation::Property::Rotation, {0, 0, 20}, {0, 0, 0}, 0.5f);
    turn.relative = true;
    // For a shake, the end value is the widest swing and not a place to arrive at: it moves up to
    // 12 degrees around the current angle.
    auto& shake = add("Vibrate", TweenAnimation::Property::Rotation, {}, {0, 0, 12}, 0.5f);
    shake.shape = TweenAnimation::Shape::Shake;
    shake.vibrato = 4;
    rewindTweens(world, "RotatePhone");
    // The start is added to the layout's angle: -90 + 20 = -70, which reads back as 290.
    EXPECT_NEAR(object().localEulerAngles().z, 360 - 70, 1e-2);
    playTweens(world, "RotatePhone");
    run(0.5f);
    EXPECT_NEAR(object().localEulerAngles().z, 270, 1e-2);

    rewindTweens(world, "Vibrate");
    playTweens(world, "Vibrate");
    float widest = 0;
    // Ten single frames of 0.05 cover the whole 0.5 seconds, and each is sampled because the end
    // alone would look the same without any shake.
    for (int i = 0; i < 10; ++i) {
        run(0.05f);
        float z = object().localEulerAngles().z;
        widest = std::max(widest, std::fabs(z - 270));
    }
    EXPECT_GT(widest, 4);
    EXPECT_LE(widest, 12.01f);
    EXPECT_NEAR(object().localEulerAngles().z, 270, 1e-2);
    EXPECT_TRUE(shake.isComplete());
}

}  // namespace
}  // namespace shunter
