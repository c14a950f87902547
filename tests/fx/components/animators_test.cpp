// The animators on a world without a renderer: frames of a chosen length, the
// object's transform read after each.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "fx/components/anchor_to_screen_corners.h"
#include "fx/components/animate.h"
#include "fx/components/button_self_destroy_zooming_out.h"
#include "fx/components/object_life_time.h"
#include "fx/components/object_zoom_in_out.h"
#include "fx/components/one_click_effect.h"
#include "fx/components/sprite_breath.h"
#include "fx/components/sprite_rotate.h"
#include "platform/engine/engine.h"
#include "platform/services/random_source.h"

namespace shunter {
namespace {

constexpr float Step = World::FixedStep;  // one frame of this length runs one fixed step

// One object in a world with no renderer and no audio. Tests set the component's fields after
// add() and before the first frame.
struct AnimWorld {
    World world{nullptr, nullptr};
    ObjectHandle object = world.createObject("Thing");

    // Dereferences the lookup unconditionally, so a test whose object may have been destroyed asks
    // alive() instead.
    GameObject& thing() const { return *world.get(object); }
    template <class T> T& add() { return thing().addComponent<T>(); }
    void frame(float dt = Step, int width = 1280, int height = 720) { world.frame(dt, {}, width, height); }
    void frames(int n, float dt = Step) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // Runs frames until the condition holds; the seconds it took, or nothing
    // within the limit.
    template <class Condition> std::optional<float> runUntil(Condition done, float limit, float dt = Step) {
        // The clock starts at zero on each call, whatever has run before. The condition is first
        // asked after one frame, so the answer is at least dt and can pass the limit by part of a
        // frame.
        float t = 0;
        while (t < limit) {
            frame(dt);
            t += dt;
            if (done()) return t;
        }
        return std::nullopt;
    }
    bool alive() const { return world.alive(object); }
};

// ---- Animate ----

TEST(Animate, ALinearMoveLandsExactlyWhenItsTimeIsUpAndEnds) {
    AnimWorld w;
    w.thing().setLocalPosition({-4, 2, 7});
    Animate& a = w.add<Animate>();
    a.moveEnabled = true;
    a.moveEndPosition = {6, -3, 1};
    a.moveDuration = 1;
    // Quarter seconds add up exactly: the fourth frame's progress is 1.
    w.frames(3, 0.25f);
    EXPECT_TRUE(a.moving());
    // Three quarters of the way: x is -4 + 7.5 = 3.5 and y is 2 - 3.75 = -1.75.
    EXPECT_FLOAT_EQ(w.thing().localPosition().x, -4 + 10 * 0.75f);
    EXPECT_FLOAT_EQ(w.thing().localPosition().y, 2 - 5 * 0.75f);
    // z jumps to the target's at once.
    EXPECT_EQ(w.thing().localPosition().z, 1);
    w.frame(0.25f);
    EXPECT_EQ(w.thing().localPosition(), (Vec3{6, -3, 1}));
    EXPECT_FALSE(a.moving());
    // Further frames must leave the finished move where it landed.
    w.frames(5, 0.25f);
    EXPECT_EQ(w.thing().localPosition(), (Vec3{6, -3, 1}));
}

TEST(Animate, AnEasedMoveThatOvershootsItsLastStepStaysBeyondTheTarget) {
    AnimWorld w;
    Animate& a = w.add<Animate>();
    a.moveEnabled = true;
    a.moveEndPosition = {10, 0, 0};
    a.moveEaseFunction = easeF::Ease::EaseInQuad;
    // 0.34, 0.68, 1.02: the last progress is 1.02, and 1.02 squared is 1.0404.
    w.frames(3, 0.34f);
    EXPECT_FALSE(a.moving());
    // The move starts at the origin, so x is 10 times 1.0404. Progress clamped to 1 would give 10
    // and fail here.
    EXPECT_NEAR(w.thing().localPosition().x, 10.404f, 1e-4f);
    w.frames(3, 0.34f);
    EXPECT_NEAR(w.thing().localPosition().x, 10.404f, 1e-4f);
}

TEST(Animate, NothingMovesOrZoomsBeforeItsDelay) {
    AnimWorld w;
    w.thing().setLocalScale({2, 4, 1});
    Animate& a = w.add<Animate>();
    a.moveEnabled = true;
    a.moveDelay = 0.5f;
    a.moveEndPosition = {3, 3, 0};
    a.zoomEnabled = true;
    a.zoomDelay = 0.5f;
    a.zoomStartSize = 0.5f;
    a.zoomEndSize = 1.5f;
    // The zoom's start size applies when the scene starts, before the delay.
    w.frame(0.1f);
    // The zoom sizes are factors on the scale the object had in the scene, on all three axes: {2,
    // 4, 1} times 0.5 is {1, 2, 0.5}, and the end size 1.5 gives {3, 6, 1.5}.
    EXPECT_EQ(w.thing().localScale(), (Vec3{1, 2, 0.5f}));
    // Five frames of 0.1 have now run, about the whole delay, and neither the move nor the zoom
    // may have begun.
    w.frames(4, 0.1f);
    EXPECT_EQ(w.thing().localPosition(), (Vec3{}));
    EXPECT_EQ(w.thing().localScale(), (Vec3{1, 2, 0.5f}));
    EXPECT_FALSE(a.moveFired());
    w.frames(20, 0.1f);
    EXPECT_EQ(w.thing().localPosition(), (Vec3{3, 3, 0}));
    EXPECT_EQ(w.thing().localScale(), (Vec3{3, 6, 1.5f}));
    EXPECT_FALSE(a.zooming());
}

TEST(Animate, ACurveNumberOutsideTheTableMovesLinearly) {
    AnimWorld w;
    Animate& a = w.add<Animate>();
    a.moveEnabled = true;
    a.moveEndPosition = {8, 0, 0};
    a.moveEaseFunction = easeF::Ease(77);
    // Half a second is half of the default duration, so a linear move stands at 4 of 8, where a
    // quadratic ease in would stand at 2.
    w.frame(0.5f);
    EXPECT_FLOAT_EQ(w.thing().localPosition().x, 4);
}

TEST(Animate, DestroysItsObjectWhenItsLifetimeRunsOut) {
    AnimWorld w;
    Animate& a = w.add<Animate>();
    a.NeedToDestroyObject = true;
    a.objectLifeTime = 0.5f;
    // Five frames of 0.1 use up about all of the 0.5, yet the object must still be there. The two
    // frames after that leave room for the rounding of the repeated subtraction.
    w.frames(5, 0.1f);
    EXPECT_TRUE(w.alive());
    // The frame that finds the time at 0 or below destroys it.
    w.frames(2, 0.1f);
    EXPECT_FALSE(w.alive());
}

// ---- spriteBreath ----

// Counts the turns from swelling to shrinking until the breath stops.
struct BreathRun {
    int breaths = 0;
    // Both start beyond any scale used here, so the first frame replaces them.
    float maxX = 0, minX = 100;
    bool stopped = false;
};

// Runs the full time even if the breath ends early, so the caller also sees that the size stays
// put afterwards. A breath is counted when expanding() goes from true to false between two frames.
BreathRun breathe(AnimWorld& w, spriteBreath& b, float seconds) {
    BreathRun run;
    bool wasExpanding = b.expanding();
    for (float t = 0; t < seconds; t += Step) {
        w.frame();
        if (wasExpanding && !b.expanding()) ++run.breaths;
        wasExpanding = b.expanding();
        run.maxX = std::max(run.maxX, w.thing().localScale().x);
        run.minX = std::min(run.minX, w.thing().localScale().x);
    }
    // The component counts this field down itself, so zero or less means that it has finished, or
    // was never asked to breathe.
    run.stopped = b.breathCicles <= 0;
    return run;
}

TEST(SpriteBreath, NCyclesGiveNMinusOneBreathsAndAReturnToTheStartSize) {
    struct Case {
        int cycles;
        int breaths;
    };
    // The last cycle only returns to the start size: 4 cycles give 3 breaths, and 1 gives none.
    // Zero and negative counts are stopped from the outset.
    for (Case c : {Case{0, 0}, Case{-3, 0}, Case{1, 0}, Case{2, 1}, Case{4, 3}}) {
        SCOPED_TRACE(c.cycles);
        AnimWorld w;
        w.thing().setLocalScale({2, 1, 3});
        spriteBreath& b = w.add<spriteBreath>();
        b.breathCicles = c.cycles;
        b.breathDelay = 0.1f;
        const BreathRun run = breathe(w, b, 60);
        EXPECT_EQ(run.breaths, c.breaths);
        EXPECT_TRUE(run.stopped);
        if (c.breaths > 0) {
            // With a start size of 2 the peak must pass 2.02 and the trough fall below 1.98. The
            // test sets no reach of its own, so these bounds depend on the component's defaults.
            EXPECT_GT(run.maxX, 2 + 0.07f - 0.05f);
            EXPECT_LT(run.minX, 2 - 0.07f + 0.05f);
        }
        // Without cycles the scale must be untouched to the bit. After real cycles x and y may be
        // off by a small step, while z is not part of the breath and stays exact.
        if (c.cycles <= 0) {
            EXPECT_EQ(w.thing().localScale(), (Vec3{2, 1, 3}));
        } else {
            EXPECT_NEAR(w.thing().localScale().x, 2, 0.0005f);
            EXPECT_NEAR(w.thing().localScale().y, 1, 0.0005f);
            EXPECT_EQ(w.thing().localScale().z, 3);
        }
    }
}

TEST(SpriteBreath, WaitsForItsDelayAndLeavesAnAxisThatDoesNotBreathe) {
    AnimWorld w;
    spriteBreath& b = w.add<spriteBreath>();
    b.breathDelay = 1;
    b.breathY = false;
    // A large reach on the axis that is switched off, so that any breathing there would show.
    b.breathMaxY = 5;
    // Just short of the one second delay; the 30 frames that follow carry it well past.
    w.frames(49);
    EXPECT_EQ(w.thing().localScale(), (Vec3{1, 1, 1}));
    w.frames(30);
    EXPECT_GT(w.thing().localScale().x, 1.01f);
    EXPECT_EQ(w.thing().localScale().y, 1);
}

// ---- rotators ----

float turnedZ(const AnimWorld& w) {
    // Euler angles come back without a sign, so a turn the other way reads as a large angle: 340
    // becomes -20.
    float z = w.thing().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

TEST(SpriteRotate, SpinsForItsStopTimeAndThenSnapsBackForGood) {
    AnimWorld w;
    spriteRotate& r = w.add<spriteRotate>();
    r.rotateSpeed = 10;
    r.rotateStopTime = 2;
    // The first step never turns when the delay starts at 0.
    w.frame();
    EXPECT_EQ(turnedZ(w), 0);
    // The first step did not turn, so exactly these 50 count towards the angle.
    w.frames(50);
    EXPECT_NEAR(turnedZ(w), 10 * 50 * Step, 1e-3f);
    // runUntil counts from zero again, so the 51 steps already run are added before comparing with
    // the stop time. Three steps of slack cover where the start and the stop fall.
    const std::optional<float> snapped = w.runUntil([&] { return r.stopped(); }, 5);
    ASSERT_TRUE(snapped);
    EXPECT_NEAR(*snapped + 51 * Step, 2, 3 * Step);
    // Stopping drops the whole turn and does not freeze it, so the rotation is compared exactly.
    EXPECT_EQ(w.thing().localRotation(), Quat::identity());
    w.frames(20);
    EXPECT_EQ(w.thing().localRotation(), Quat::identity());
}

TEST(SpriteRotate, WaitsForItsDelayAndTurnsTheWayAndAboutTheAxesItIsSet) {
    struct Case {
        bool cw;
        bool x, y, z;
        Vec3 turnedAfterOneSecond;  // Euler angles, degrees, signed
    };
    const Case cases[] = {
        {true, false, false, true, {0, 0, 20}},
        {false, false, false, true, {0, 0, -20}},
        {true, true, false, false, {20, 0, 0}},
        {true, false, true, false, {0, 20, 0}},
    };
    for (const Case& c : cases) {
        AnimWorld w;
        spriteRotate& r = w.add<spriteRotate>();
        r.rotateDelay = 0.5f;
        r.rotateSpeed = 20;
        r.rotateCW = c.cw;
        r.rotateX = c.x;
        r.rotateY = c.y;
        r.rotateZ = c.z;
        // These 25 steps only wait out the half second delay.
        w.frames(25);
        EXPECT_EQ(w.thing().localRotation(), Quat::identity());
        // About one second at 20 degrees a second. The half degree of tolerance below leaves room
        // for a step more or less.
        w.frames(50);
        Vec3 e = w.thing().localEulerAngles();
        // The same folding as in turnedZ, for all three axes.
        for (float* a : {&e.x, &e.y, &e.z})
            if (*a > 180) *a -= 360;
        EXPECT_NEAR(e.x, c.turnedAfterOneSecond.x, 0.5f);
        EXPECT_NEAR(e.y, c.turnedAfterOneSecond.y, 0.5f);
        EXPECT_NEAR(e.z, c.turnedAfterOneSecond.z, 0.5f);
    }
}

TEST(ScriptRotateLevels, DrawsItsDirectionFromTheWorldsChance) {
    int clockwise = 0, counter = 0;
    // Fixed seeds make the draws repeatable, and sixteen of them are enough for both directions to
    // turn up.
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        AnimWorld w;
        SeededRandom random(seed);
        w.world.provide<RandomSource>(&random);
        ScriptRotateLevels& r = w.add<ScriptRotateLevels>();
        r.rotateSpeed = 10;
        // Eleven frames make ten turning steps, since the first one does not turn.
        w.frames(11);
        const bool cw = r.rotateCW;
        (cw ? clockwise : counter) += 1;
        // The direction drawn is read back from the component, and the actual turn must agree with
        // it in sign and size.
        EXPECT_NEAR(turnedZ(w), (cw ? 1 : -1) * 10 * 10 * Step, 1e-3f);
    }
    EXPECT_GT(clockwise, 0);
    EXPECT_GT(counter, 0);
}

// ---- OneClickEffect ----

TEST(OneClickEffect, ShrinksRestoresExactlyAndSwitchesItselfOff) {
    AnimWorld w;
    w.thing().setLocalScale({1.5f, 0.8f, 2});
    w.frame();
    OneClickEffect& click = OneClickEffect::press(w.thing());
    // Starts above the object's scale so that the first sample replaces it. The condition below
    // records the minimum as a side effect, once a frame.
    float smallest = 10;
    const std::optional<float> over = w.runUntil(
        [&] {
            smallest = std::min(smallest, w.thing().localScale().x);
            return !click.enabled();
        },
        5, 1.f / 60);
    ASSERT_TRUE(over);
    // The dip must reach about 1.42, starting from 1.5.
    EXPECT_LT(smallest, 1.5f - 0.13f + 0.05f + 1e-4f);
    // Exact equality matters: an error left by each pulse would add up over many presses.
    EXPECT_EQ(w.thing().localScale(), (Vec3{1.5f, 0.8f, 2}));
    // A second press pulses again from the same size, with the same component.
    EXPECT_EQ(&OneClickEffect::press(w.thing()), &click);
    EXPECT_TRUE(click.enabled());
    w.frame(1.f / 60);
    EXPECT_LT(w.thing().localScale().x, 1.5f);
    EXPECT_TRUE(w.runUntil([&] { return !click.enabled(); }, 5, 1.f / 60));
    EXPECT_EQ(w.thing().localScale(), (Vec3{1.5f, 0.8f, 2}));
}

TEST(OneClickEffect, APressDuringAPulseDoesNotShrinkTheObjectForGood) {
    AnimWorld w;
    w.frame();
    OneClickEffect& click = OneClickEffect::press(w.thing());
    // Half a second of a press on every frame. If a press took the shrunken scale for the object's
    // own, the size would sink step by step and never come back to 1.
    for (int i = 0; i < 30; ++i) {
        w.frame(1.f / 60);
        OneClickEffect::press(w.thing());
    }
    EXPECT_TRUE(w.runUntil([&] { return !click.enabled(); }, 5, 1.f / 60));
    EXPECT_EQ(w.thing().localScale(), (Vec3{1, 1, 1}));
    // Repeated presses reuse the one component. Several of them would each write the same scale.
    EXPECT_EQ(w.thing().getComponents<OneClickEffect>().size(), 1u);
}

// ---- objectZoomInOut ----

TEST(ObjectZoomInOut, GrowsFromNothingToItsSceneSizeOrShrinksToNothing) {
    struct Case {
        bool zoomIn;
        Vec3 atStart, atEnd;
    };
    // Mind the sense of the flag: false grows from nothing to the scene size, true shrinks from it
    // to nothing. The z scale stays 5 either way.
    for (Case c : {Case{false, {0, 0, 5}, {2, 3, 5}}, Case{true, {2, 3, 5}, {0, 0, 5}}}) {
        SCOPED_TRACE(c.zoomIn);
        AnimWorld w;
        w.thing().setLocalScale({2, 3, 5});
        objectZoomInOut& z = w.add<objectZoomInOut>();
        z.zoomIn = c.zoomIn;
        z.zoomDelay = 0.5f;
        z.zoomSpeed = 2;
        w.frame();
        EXPECT_EQ(w.thing().localScale(), c.atStart);
        // With the frame before, 25 steps have passed, and the start size must still hold at the
        // end of the delay.
        w.frames(24);
        EXPECT_EQ(w.thing().localScale(), c.atStart);
        EXPECT_TRUE(w.runUntil([&] { return z.stopped(); }, 10));
        EXPECT_EQ(w.thing().localScale(), c.atEnd);
    }
}

TEST(ObjectZoomInOut, RestartGrowsAgainAfterItsDelay) {
    AnimWorld w;
    w.thing().setLocalScale({2, 2, 1});
    objectZoomInOut& z = w.add<objectZoomInOut>();
    z.zoomIn = false;
    z.zoomDelay = 0.2f;
    z.zoomSpeed = 3;
    EXPECT_TRUE(w.runUntil([&] { return z.stopped(); }, 10));
    z.restart();
    // The restart sets the size to nothing at once, before any frame runs, and the later growth
    // must still know the scene size of 2.
    EXPECT_EQ(w.thing().localScale(), (Vec3{0, 0, 1}));
    EXPECT_FALSE(z.stopped());
    // Nine steps stay inside the 0.2 second delay, which applies again after a restart.
    w.frames(9);
    EXPECT_EQ(w.thing().localScale(), (Vec3{0, 0, 1}));
    EXPECT_TRUE(w.runUntil([&] { return z.stopped(); }, 10));
    EXPECT_EQ(w.thing().localScale(), (Vec3{2, 2, 1}));
}

// ---- ButtonSelfDestroyZoomingOut ----

TEST(ButtonSelfDestroyZoomingOut, DoesNothingUntilAskedThenShrinksAfterItsDelayAndGoes) {
    AnimWorld w;
    w.thing().setLocalScale({1.2f, 1.2f, 1});
    ButtonSelfDestroyZoomingOut& b = w.add<ButtonSelfDestroyZoomingOut>();
    b.zoomDelay = 0.4f;
    b.zoomSpeed = 4;
    // Far longer than the delay, which shows that the delay runs from the call to Destroy() and
    // not from the start of the scene.
    w.frames(200);
    EXPECT_TRUE(w.alive());
    EXPECT_EQ(w.thing().localScale(), (Vec3{1.2f, 1.2f, 1}));
    b.Destroy();
    // These 20 steps wait out the 0.4 seconds; the very next one must already shrink the object.
    w.frames(20);
    EXPECT_EQ(w.thing().localScale(), (Vec3{1.2f, 1.2f, 1}));
    w.frame();
    EXPECT_LT(w.thing().localScale().x, 1.2f);
    // Asks only whether the object is alive, since its scale cannot be read once it has gone.
    EXPECT_TRUE(w.runUntil([&] { return !w.alive(); }, 10));
}

// ---- ObjectLifeTime ----

TEST(ObjectLifeTime, DestroysItsObjectOnceTheTimeFallsBelowZero) {
    AnimWorld w;
    w.add<ObjectLifeTime>().lifeTime = 0.3f;
    // Two frames leave 0.05 of the 0.3 seconds. The third takes it to -0.075, and the object goes
    // in that same frame.
    w.frames(2, 0.125f);
    EXPECT_TRUE(w.alive());
    w.frame(0.125f);
    EXPECT_FALSE(w.alive());
}

// ---- AnchorToScreenCorners ----

TEST(AnchorToScreenCorners, PutsTheObjectOnTheViewsEdgesAndCorners) {
    using A = AnchorToScreenCorners::myEnum;
    // Half the view of a 16:9 window at size 5; a 3:1 window is shown at 21:9
    // between bars, whose corners do not count.
    struct Window {
        int width, height;
        // Half the width and half the height of the view, in world units.
        float X, Y;
    };
    // The half widths come to about 8.89, 11.67 and 6.67. The second window would give 15 if the
    // bars were counted as view.
    const Window windows[] = {{1280, 720, 5 * 16.f / 9, 5}, {2160, 720, 5 * 21.f / 9, 5}, {800, 600, 5 * 4.f / 3, 5}};
    struct Case {
        A anchor;
        float x, y;  // in units of X and Y; 0.25 and 0.5 stand for the object's own
    };
    const Case cases[] = {{A::TopLeft, -1, 1},     {A::TopCenter, 0.25f, 1},     {A::TopRight, 1, 1},
                          {A::CenterLeft, -1, 0.5f}, {A::CenterRight, 1, 0.5f},    {A::BottomLeft, -1, -1},
                          {A::BottomCenter, 0.25f, -1}, {A::BottomRight, 1, -1}, {A::None, 0.25f, 0.5f}};
    for (const Window& window : windows)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(window.width) + " anchor " + std::to_string(int(c.anchor)));
            AnimWorld w;
            // Off centre and away from every edge, so an axis that the anchor should leave alone
            // is told apart from one set to the middle.
            w.thing().setPosition({0.25f, 0.5f, 3});
            w.add<AnchorToScreenCorners>().Ancor = c.anchor;
            // One frame has to be enough for the anchor to take effect, and the window's size
            // reaches it through that frame.
            w.frame(Step, window.width, window.height);
            const Vec3 p = w.thing().position();
            // The comparison with 0.25 is exact because the marker is a literal from the table,
            // not a computed value. It means that the object keeps its own x, as 0.5 does for y.
            EXPECT_NEAR(p.x, c.x == 0.25f ? 0.25f : c.x * window.X, 1e-4f);
            EXPECT_NEAR(p.y, c.y == 0.5f ? 0.5f : c.y * window.Y, 1e-4f);
            EXPECT_EQ(p.z, 3);
        }
}

}  // namespace
}  // namespace shunter
