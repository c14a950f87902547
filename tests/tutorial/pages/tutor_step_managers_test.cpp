// The demonstrations' timelines: when each step runs in a cycle, the start
// delay and time shift, a long frame skipping a step, and what a pause
// freezes and what setPause(false) restarts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fx/components/one_click_effect.h"
#include "platform/engine/path.h"
#include "support/component_world.h"
#include "tutorial/pages/tutor_step_managers.h"
#include "yard/target_walker_full.h"

namespace shunter {
namespace {

using testing::ComponentWorld;
using testing::FrameTime;

// A demonstration of each kind on one object, with a hand, trains and their
// two-point paths, and a correct-mark template; run by frames of 1/60 s.
struct Demonstration {
    ComponentWorld t;
    TutorStepTimeline* timeline = nullptr;
    ObjectHandle hand, train[3], trainPath[3], notAllowed;
    // Seconds since the scene started, added up here frame by frame so that the tests can name
    // absolute times.
    double clock = 0;

    // Makes the scene around one manager of the given kind. All three trains and paths exist for
    // every kind, even if the manager uses only one, so tests can loop over them. The returned
    // reference points into the world and is valid only as long as this Demonstration.
    template <class Manager>
    Manager& build(std::function<void(Manager&)> setUp = {}) {
        Manager* made = nullptr;
        t.load("Pages", [&](World& w) {
            auto pathAt = [&w](const std::string& name, Vec3 from, Vec3 to) {
                ObjectHandle h = w.createObject(name);
                auto& p = w.get(h)->addComponent<Path>();
                p.addPoint(from);
                p.addPoint(to);
                return h;
            };
            ObjectHandle self = w.createObject("Step");
            auto& m = w.get(self)->addComponent<Manager>();
            hand = w.createObject("Hand");
            w.get(hand)->addComponent<TargetWalkerFull>().m_runningOnlyWhenVisible = false;
            m.hand = hand;
            // The path starts double as home positions in the pause test: x = -5 for the hand and
            // y = 1 for the trains.
            m.handPath = pathAt("HandPath", {-5, -5, 0}, {5, 5, 0});
            for (int i = 0; i < 3; ++i) {
                train[i] = w.createObject("Train" + std::to_string(i + 1));
                w.get(train[i])->addComponent<TargetWalkerFull>().m_runningOnlyWhenVisible = false;
                trainPath[i] = pathAt("TrainPath" + std::to_string(i + 1), {float(i), 1, 0}, {float(i), 9, 0});
            }
            m.CorrectPrefab = w.createTemplate("Correct");
            notAllowed = w.createTemplate("NotAllowed");
            // Chosen at compile time by the fields the manager has: one with train1 gets all three
            // trains, the others get the first train only.
            if constexpr (requires { m.train1; }) {
                m.train1 = train[0], m.train1Path = trainPath[0];
                m.train2 = train[1], m.train2Path = trainPath[1];
                m.train3 = train[2], m.train3Path = trainPath[2];
            } else {
                m.train = train[0], m.trainPath = trainPath[0];
            }
            if constexpr (requires { m.NotAllowedPrefab; }) m.NotAllowedPrefab = notAllowed;
            // Runs after the common wiring, so a test can override any field set above.
            if (setUp) setUp(m);
            made = &m;
        });
        timeline = made;
        clock = 2 * FrameTime;  // the load's frames
        return *made;
    }
    // Runs frames until the scene has run `seconds` since it started.
    void until(double seconds) {
        // The half frame absorbs the rounding of the summed clock: a time that falls on a frame is
        // reached by that frame, not by one more. Times are absolute, so a time already passed
        // runs nothing.
        while (clock + FrameTime / 2 < seconds) {
            t.frames(1);
            clock += FrameTime;
        }
    }
    // One single frame of the given length. The clock must follow, or later calls of until would
    // run too far.
    void longFrame(float seconds) {
        t.world.frame(seconds, {}, 1280, 720);
        clock += seconds;
    }
    bool running(ObjectHandle h) const { return t.world.component<TargetWalkerFull>(h)->m_running; }
    float scaleX(ObjectHandle h) const { return t.world.get(h)->localScale().x; }
    bool pressed() const {
        // A hand without the effect counts as not pressed, so this can be asked before the first
        // tap.
        auto* pulse = t.world.get(hand)->getComponent<OneClickEffect>();
        return pulse && pulse->enabled();
    }
    bool marked() const { return t.world.alive(timeline->correctMark()); }
};

TEST(TutorStepManagers, TheFirstRepeatsEveryTenSecondsWithItsStepsAtTheirTimes) {
    Demonstration d;
    d.build<TutorStep1Manager>();
    // Sampled mid-way between the milestones, in two cycles: the second is the first moved by 10 s.
    struct Sample {
        double at;
        bool handOut, pressed, highlighted, driving, marked;  // handOut: its walk of 2.8 s is under way
    };
    // The hand leaves at 0.5 s and walks for 2.8 s, to 3.3 s, which is why it is out at 2.0 and no
    // longer at 3.6.
    const Sample samples[] = {
        {0.4, false, false, false, false, false}, {0.6, true, false, false, false, false},
        {1.3, true, true, false, false, false},   {2.0, true, false, true, false, false},
        {3.6, false, true, true, false, false},   {3.8, false, true, false, true, false},
        {6.9, false, false, false, false, false}, {7.1, false, false, false, false, true},
        {9.9, false, false, false, false, true},
    };
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (const Sample& s : samples) {
            const double at = s.at + 10.0 * cycle;
            SCOPED_TRACE("t = " + std::to_string(at));
            d.until(at);
            if (cycle == 0) {
                EXPECT_EQ(d.running(d.hand), s.handOut);
            }
            EXPECT_EQ(d.pressed(), s.pressed);
            EXPECT_FLOAT_EQ(d.scaleX(d.train[0]), s.highlighted ? 1.3f : 1.f);
            // Only a true entry is compared. A false one does not claim that the train stands
            // still, as a walk once begun may last beyond the sample.
            if (s.driving) {
                EXPECT_TRUE(d.running(d.train[0]));
            }
            EXPECT_EQ(d.marked(), s.marked);
            // TimeFlow counts within the cycle, so 12.0 s in the scene reads about 2.0. The
            // tolerance of 0.05 s is three frames.
            EXPECT_NEAR(d.timeline->TimeFlow, s.at, 0.05);
        }
        // The reset at 10 s removes the mark and rewinds the cycle.
        d.until(10.0 * (cycle + 1) + 0.1);
        // A tenth of a second into the new cycle no step is due yet, as the first comes at 0.5 s.
        // The count of 0 therefore shows that the reset cleared the steps of the last cycle.
        EXPECT_FALSE(d.marked());
        EXPECT_LT(d.timeline->TimeFlow, 0.15f);
        EXPECT_EQ(d.timeline->stepsRun(), 0);
    }
}

TEST(TutorStepManagers, AStartDelayAndATimeShiftHoldTheFirstStepBack) {
    struct Case {
        const char* name;
        std::function<void(Demonstration&)> build;
        double handStartsAt;
    };
    // Each case holds its own builder, because the managers are different types and one table
    // could not hold them otherwise. For the third the start is 0.5 + 0.5 + 2 = 3.0 s, its first
    // step plus delay and shift; for the sixth it is 0.5 + 1 + 0.5 = 2.0 s.
    const Case cases[] = {
        {"first, no delay", [](Demonstration& d) { d.build<TutorStep1Manager>(); }, 0.5},
        {"second, delay 0.5", [](Demonstration& d) { d.build<TutorStep2Manager>(); }, 1.5},
        {"third, delay 0.5, shift 2",
         [](Demonstration& d) { d.build<TutorStep3Manager>([](TutorStep3Manager& m) { m.TimeShift = 2; }); }, 3.0},
        {"sixth, delay 1, shift 0.5",
         [](Demonstration& d) {
             d.build<TutorStep6Manager>([](TutorStep6Manager& m) {
                 m.TimeShift = 0.5f;
                 m.GlobalDelay = 1;
             });
         },
         2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Demonstration d;
        c.build(d);
        // Sampling three frames before and three frames after the expected time catches a start
        // that is early as well as one that is late.
        d.until(c.handStartsAt - 0.05);
        EXPECT_FALSE(d.running(d.hand));
        EXPECT_EQ(d.timeline->stepsRun(), 0);
        d.until(c.handStartsAt + 0.05);
        EXPECT_TRUE(d.running(d.hand));
        EXPECT_EQ(d.timeline->stepsRun(), 1);
    }
}

TEST(TutorStepManagers, AFrameThatSpansAWholeWindowSkipsItsStepForTheCycle) {
    Demonstration d;
    d.build<TutorStep1Manager>();
    d.until(1.15);
    d.longFrame(0.3f);  // 1.15 to 1.45: past the first tap's window [1.2, 1.4)
    EXPECT_FALSE(d.pressed());
    EXPECT_FLOAT_EQ(d.scaleX(d.train[0]), 1.3f);  // the window it landed in ran
    // The two are the hand's start and the highlight. The tap between them was skipped and is not
    // made up for later in the cycle.
    EXPECT_EQ(d.timeline->stepsRun(), 2);
    // The next cycle has its tap again.
    d.until(11.3);
    EXPECT_TRUE(d.pressed());
}

TEST(TutorStepManagers, APauseStopsTheWalkersAndFreezesTheTimeOfAllButTheFirst) {
    struct Case {
        const char* name;
        std::function<void(Demonstration&)> build;
        bool timeRunsOn;
    };
    const Case cases[] = {
        {"first", [](Demonstration& d) { d.build<TutorStep1Manager>(); }, true},
        {"second", [](Demonstration& d) { d.build<TutorStep2Manager>(); }, false},
        {"third", [](Demonstration& d) { d.build<TutorStep3Manager>(); }, false},
        {"sixth", [](Demonstration& d) { d.build<TutorStep6Manager>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Demonstration d;
        c.build(d);
        d.until(2.5);  // the hand is out and a train highlighted
        // Without a walking hand the checks after the pause would prove nothing.
        ASSERT_TRUE(d.running(d.hand));
        const float before = d.timeline->TimeFlow;
        d.timeline->setPause(true);
        EXPECT_TRUE(d.timeline->paused());
        EXPECT_FALSE(d.running(d.hand));
        // One more second passes while paused. The hand must stay stopped even for the first
        // demonstration, whose time goes on.
        d.until(3.5);
        EXPECT_FALSE(d.running(d.hand));
        if (c.timeRunsOn) {
            EXPECT_NEAR(d.timeline->TimeFlow, before + 1, 0.05);
        } else {
            EXPECT_FLOAT_EQ(d.timeline->TimeFlow, before);
        }

        // Restarting always begins the cycle again, the trains at rest and at home.
        d.t.world.get(d.train[0])->setPosition({7, 7, 0});
        d.timeline->setPause(false);
        EXPECT_FALSE(d.timeline->paused());
        EXPECT_FLOAT_EQ(d.timeline->TimeFlow, 0);
        EXPECT_EQ(d.timeline->stepsRun(), 0);
        // The highlighted train was still enlarged when the pause began, so a scale of 1 shows
        // that the restart undoes a half-finished step.
        for (ObjectHandle train : d.train) EXPECT_FLOAT_EQ(d.scaleX(train), 1);
        EXPECT_FLOAT_EQ(d.t.world.get(d.train[0])->position().y, 1);
        EXPECT_FLOAT_EQ(d.t.world.get(d.hand)->position().x, -5);
    }
}

TEST(TutorStepManagers, ARefusalShowsTheNotAllowedMarkWhereTheTrackSaysAndKeepsItOverAReset) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full track" : "wrong colour");
        Demonstration d;
        auto& m = d.build<TutorStep3Manager>([full](TutorStep3Manager& s) { s.isDockFullPrefab = full; });
        // The 0.5 in these times is the start delay of the third demonstration; the second number
        // is the time within its cycle.
        d.until(0.5 + 1.6);  // highlighted
        EXPECT_FLOAT_EQ(d.scaleX(d.train[0]), 1.3f);
        d.until(0.5 + 3.8);
        EXPECT_FLOAT_EQ(d.scaleX(d.train[0]), 1.f);
        EXPECT_FALSE(d.running(d.train[0]));  // refused: it does not drive
        // The mark must exist before its parent and position are read, so a missing one ends the
        // test here.
        GameObject* mark = d.t.world.get(m.notAllowedMark());
        ASSERT_NE(mark, nullptr);
        // The mark hangs below the manager's own object, so the positions checked next are
        // relative to that object and not to the scene.
        EXPECT_EQ(mark->parent(), m.handle());
        // The flag decides only the x of the mark: 5.3 for a full track and 8.8 for a wrong
        // colour. Height and tilt are the same for both.
        EXPECT_FLOAT_EQ(mark->localPosition().x, full ? 5.3f : 8.8f);
        EXPECT_FLOAT_EQ(mark->localPosition().y, 3.1f);
        EXPECT_NEAR(mark->localEulerAngles().z, 35, 0.01);
        d.until(0.5 + 5.1);
        EXPECT_TRUE(d.marked());
        d.until(0.5 + 8.1);
        // The cycle has started again by now. The reset takes away the correct mark but leaves the
        // refusal mark alive.
        EXPECT_FALSE(d.marked());
        EXPECT_TRUE(d.t.world.alive(m.notAllowedMark()));
    }
}

TEST(TutorStepManagers, TheSixthDrivesItsThreeTrainsInTurnAndMarksTheEnd) {
    Demonstration d;
    d.build<TutorStep6Manager>();
    // The default start delay of this demonstration. It is added to each time below, so the first
    // train is looked at 3.5 s after the scene started.
    const double delay = 0.5;
    // Mid-way through each train's highlight window, and just after it starts to drive.
    const double highlighted[3] = {3.0, 5.8, 7.8}, driven[3] = {4.0, 6.6, 9.1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("train " + std::to_string(i + 1));
        d.until(delay + highlighted[i]);
        EXPECT_NEAR(d.scaleX(d.train[i]), 1.3f, 1e-5);
        // Highlighting and driving exclude each other: a train is enlarged while it waits, and is
        // back to its normal size once it drives.
        EXPECT_FALSE(d.running(d.train[i]));
        d.until(delay + driven[i]);
        EXPECT_NEAR(d.scaleX(d.train[i]), 1.f, 1e-5);
        EXPECT_TRUE(d.running(d.train[i]));
    }
    d.until(delay + 9.3);
    // The two samples enclose the moment the mark appears, between 9.3 and 9.7 s of the cycle,
    // after the last train has set off.
    EXPECT_FALSE(d.marked());
    d.until(delay + 9.7);
    ASSERT_TRUE(d.marked());
    EXPECT_FLOAT_EQ(d.t.world.get(d.timeline->correctMark())->localPosition().x, 5.29f);
    d.until(delay + 12.7);
    EXPECT_FALSE(d.marked());
    // The mark is gone because the cycle was reset, not because a later step removed it: no step
    // counts as run any more.
    EXPECT_EQ(d.timeline->stepsRun(), 0);
}

}  // namespace
}  // namespace shunter
