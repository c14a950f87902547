/*
 * Runs coroutines on components and checks on which frame each stretch of them executes, and what
 * ends them. A routine runs up to its first wait as soon as it is started, and later stretches run
 * inside world steps. The scripted component logs each point with its frame number, so a test is a
 * comparison of that log with the expected frames. Disabling, destroying and stopping must each
 * end a routine for good.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

using testing::step;
using ::testing::ElementsAre;

// Writes the frame number at each point a routine reaches.
struct Scripted : Component {
    std::vector<std::string> log;
    // Copying this component would leave the pointer on the source's log; the tests here use it
    // only in place.
    std::vector<std::string>* out = &log;  // pointed elsewhere when the component dies in the test
    bool gate = false;

    void note(const std::string& what) { out->push_back(what + "@" + std::to_string(world().clock().frameCount)); }

    Routine waits() {
        note("begin");
        co_await waitSeconds(0.1f);
        note("after 0.1s");
        co_await nextFrame();
        note("next frame");
        co_await waitUntil([this] { return gate; });
        note("gate open");
        co_await waitSeconds(0);
        note("after 0s");
    }
    Routine forever() {
        while (true) {
            note("tick");
            co_await nextFrame();
        }
    }
};

class Routines : public ::testing::Test {
protected:
    Routines() : world(nullptr, nullptr) {
        object = world.createObject("o");
        s = &world.get(object)->addComponent<Scripted>();
        // Started routines therefore log their first entry as frame 1.
        step(world, 0.05f);  // frame 1: joins the world
    }
    World world;
    ObjectHandle object;
    Scripted* s;
};

TEST_F(Routines, WaitsResumeOnTheRightFrames) {
    s->startRoutine(s->waits());  // runs to its first wait at once, in frame 1
    for (int frame = 2; frame <= 8; ++frame) {
        // The gate opens before step 6 runs, so the condition is first seen true in that frame.
        // The wait of 0 seconds that follows still gives up the frame and resumes in 7.
        if (frame == 6) s->gate = true;
        step(world, 0.05f);
    }
    // 0.1 s at 0.05 s a frame: two frames later.
    EXPECT_THAT(s->log, ElementsAre("begin@1", "after 0.1s@3", "next frame@4", "gate open@6", "after 0s@7"));
}

TEST_F(Routines, DisablingTheComponentEndsItsRoutines) {
    s->startRoutine(s->forever());
    step(world);
    s->setEnabled(false);
    step(world);
    // Enabling again does not revive the routine: its end was final, so no tick follows.
    s->setEnabled(true);
    step(world);
    EXPECT_THAT(s->log, ElementsAre("tick@1", "tick@2"));
}

TEST_F(Routines, DestroyingTheObjectEndsItsRoutines) {
    std::vector<std::string> log;
    // The component's own log goes with the object, so the entries are sent to one that outlives
    // it.
    s->out = &log;
    s->startRoutine(s->forever());
    step(world);
    world.destroy(object);  // between frames: gone before the next one runs
    step(world);
    step(world);
    EXPECT_THAT(log, ElementsAre("tick@1", "tick@2"));
}

TEST_F(Routines, RoutineMayDestroyItsOwnObject) {
    struct Fuse : Component {
        std::vector<std::string>* log = nullptr;
        Routine burn() {
            co_await nextFrame();
            ObjectHandle me = handle();
            world().destroyImmediate(me);
            // The routine keeps running after its object is gone, up to its next wait, and reads
            // the log pointer from the dead component. The component's memory must therefore last
            // until the routine gives up control.
            log->push_back(world().alive(me) ? "alive" : "gone");
            co_await nextFrame();
            log->push_back("resumed after its end");
        }
    };
    std::vector<std::string> log;
    ObjectHandle h = world.createObject("fuse");
    Fuse& fuse = world.get(h)->addComponent<Fuse>();
    fuse.log = &log;
    fuse.startRoutine(fuse.burn());
    step(world);
    step(world);
    step(world);
    EXPECT_FALSE(world.alive(h));
    EXPECT_THAT(log, ElementsAre("gone"));
}

TEST_F(Routines, StopAllRoutinesEndsThemAndOthersCarryOn) {
    ObjectHandle other = world.createObject("other");
    Scripted& t = world.get(other)->addComponent<Scripted>();
    s->startRoutine(s->forever());
    t.startRoutine(t.forever());
    step(world);
    s->stopAllRoutines();
    step(world);
    EXPECT_THAT(s->log, ElementsAre("tick@1", "tick@2"));
    // The stop came after frame 2, so only the other component's routine reaches frame 3.
    EXPECT_THAT(t.log, ElementsAre("tick@1", "tick@2", "tick@3"));
}

TEST_F(Routines, InactiveComponentCannotStartOne) {
    s->setEnabled(false);
    s->startRoutine(s->forever());
    step(world);
    // An empty log also shows that calling forever() runs none of its body: the first tick would
    // otherwise have been written before startRoutine could refuse.
    EXPECT_TRUE(s->log.empty());
}

}  // namespace
}  // namespace shunter
