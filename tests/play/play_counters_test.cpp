// The time and move counters of a limited level, on copies of their templates.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/components/music_manager.h"
#include "audio/components/sound_templates.h"
#include "audio/game_sounds.h"
#include "platform/engine/engine.h"
#include "play/play_counters.h"
#include "support/component_world.h"

namespace shunter {
namespace {

// One step is a sixtieth of a second, so the frame counts below read as time: 60 frames are one
// second, 90 are one and a half.
constexpr float Frame = 1.f / 60;

// The scene builder keeps a pointer to this object, so a CounterWorld must stay where it was
// constructed and not be copied or moved.
struct CounterWorld {
    World world{nullptr, nullptr};
    ObjectHandle timerTemplate, movesTemplate;

    template <class T> ObjectHandle counterTemplate(const char* name) {
        ObjectHandle t = world.createTemplate(name);
        auto& c = world.get(t)->addComponent<T>();
        c.bar = world.createObject("Bar", t);
        // The type of c depends on T, so the template keyword is needed for addComponent's angle
        // brackets to parse.
        world.get(c.bar)->template addComponent<ProgressBar>();
        c.label = world.createObject("Text", t);
        world.get(c.label)->template addComponent<TextLabel>();
        return t;
    }
    CounterWorld() {
        // Both template handles are filled in when this builder runs, so the scene has to be
        // loaded before copy() is given either of them.
        world.registerScene("Counters", [this](World&) {
            timerTemplate = counterTemplate<TimerController>("TimerPrefab");
            movesTemplate = counterTemplate<MoveCounterController>("MovesPrefab");
        });
        world.loadScene("Counters");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(Frame, {}, 1280, 720);
    }
    // The result is dereferenced unchecked: the template must carry a T. Tests then reach the
    // label and bar through the returned component's own handles.
    template <class T> T& copy(ObjectHandle t) { return *world.component<T>(world.instantiate(t)); }
    std::string text(ObjectHandle label) { return world.component<TextLabel>(label)->text; }
    float fill(ObjectHandle bar) { return world.component<ProgressBar>(bar)->fill(); }
};

TEST(TimerControllerTest, ShowsMinutesAndTwoDigitSeconds) {
    struct Case {
        float left;
        const char* text;
        int whole;
    };
    // Fractions are cut off, not rounded, so 9.99 gives 9 and 59.9 never shows as 1:00. Negative
    // time reads as zero, and minutes carry no leading zero.
    const Case cases[] = {{65, "1:05", 65}, {30, "0:30", 30}, {720, "12:00", 720}, {9.99f, "0:09", 9},
                          {0.5f, "0:00", 0},  {-3, "0:00", 0},   {59.9f, "0:59", 59}};
    TimerController timer;
    for (const Case& c : cases) {
        timer.timeLeft = c.left;
        EXPECT_EQ(timer.getTimerValueString(), c.text) << c.left;
        EXPECT_EQ(timer.getTimerValueInt(), c.whole) << c.left;
    }
}

TEST(TimerControllerTest, CountsDownOnlyWhenStartedAndNotHeld) {
    CounterWorld w;
    auto& timer = w.copy<TimerController>(w.timerTemplate);
    timer.setTimerValue(10);
    w.frames(60);
    EXPECT_FLOAT_EQ(timer.timeLeft, 10) << "not started";
    timer.startTimer();
    // One and a half seconds off 10 leaves 8.5, which shows as 0:08 and fills 8.5 / 10 = 0.85 of
    // the bar.
    w.frames(90);
    EXPECT_NEAR(timer.timeLeft, 8.5f, 0.05f);
    EXPECT_EQ(w.text(timer.label), "0:08");
    EXPECT_NEAR(w.fill(timer.bar), 0.85f, 0.01f);
    timer.timerPause = true;
    w.frames(120);
    EXPECT_NEAR(timer.timeLeft, 8.5f, 0.05f) << "held";
    timer.timerPause = false;
    // Ten seconds outlast the 8.5 left. The last step may overshoot zero by up to a frame, about
    // 0.017, while a clock that kept running would reach about -1.5.
    w.frames(60 * 10);
    EXPECT_LE(timer.timeLeft, 0);
    EXPECT_GT(timer.timeLeft, -0.05f) << "stops once out";
    EXPECT_EQ(w.text(timer.label), "0:00");
    timer.setTimerValueAndStart(30);
    EXPECT_FLOAT_EQ(timer.getRemainedSecondsPercent(), 1);
}

// Little time left reads at a glance: amber under a fifth of the limit, red
// and pulsing in the last ten seconds, and a tick as each of the last five
// begins; a held clock neither ticks nor pulses.
TEST(TimerControllerTest, TurnsAmberThenRedWithAPulseAndTicksInTheLastSeconds) {
    testing::ComponentWorld t;
    ObjectHandle timerCopy;
    t.load("Counters", [&](World& w) {
        addMusicManager(w);
        ObjectHandle root = w.createObject("Timer");
        auto& timer = w.get(root)->addComponent<TimerController>();
        timer.bar = w.createObject("Bar", root);
        w.get(timer.bar)->addComponent<ProgressBar>().fillColor = {0.4f, 0.8f, 0.4f, 1};
        timer.label = w.createObject("Text", root);
        w.get(timer.label)->addComponent<TextLabel>().color = {0.1f, 0.1f, 0.1f, 1};
        timerCopy = root;
    });
    auto& timer = *t.world.component<TimerController>(timerCopy);
    // The count covers every clip played since the world was loaded, so later expectations are
    // running totals.
    auto ticks = [&] {
        auto names = t.audio.playedClipNames();
        return int(std::count(names.begin(), names.end(), ClockTickClipName));
    };
    auto barColour = [&] { return t.world.component<ProgressBar>(timer.bar)->fillColor; };
    timer.setTimerValueAndStart(60);
    t.seconds(1);
    const Color calm = barColour();
    EXPECT_EQ(timer.urgency(), TimerController::Urgency::Calm);
    // Set directly to save the wait: 11.5 is below a fifth of 60, which is 12, but still above the
    // ten seconds where red begins.
    timer.timeLeft = 11.5f;  // under a fifth of 60
    t.frames(2);
    EXPECT_EQ(timer.urgency(), TimerController::Urgency::Low);
    const Color low = barColour();
    EXPECT_FALSE(low == calm);
    EXPECT_FLOAT_EQ(t.world.get(timerCopy)->localScale().x, 1) << "no pulse yet";
    // Three seconds bring 11.5 down to about 8.5, inside the last ten but short of the ticking.
    t.seconds(3);
    EXPECT_EQ(timer.urgency(), TimerController::Urgency::Critical);
    EXPECT_FALSE(barColour() == low);
    float widest = 1;
    // The scale swings, so a single reading could catch it near 1; the largest over half a second
    // is kept.
    for (int i = 0; i < 30; ++i) {
        t.frames(1);
        widest = std::max(widest, t.world.get(timerCopy)->localScale().x);
    }
    EXPECT_GT(widest, 1.04f) << "it pulses";
    EXPECT_EQ(ticks(), 0) << "no tick before the last five seconds";
    timer.timerPause = true;
    // About 8 seconds are left, so a clock that ignored the hold would run out here and tick.
    t.seconds(10);
    EXPECT_EQ(ticks(), 0) << "held";
    timer.timerPause = false;
    // Long enough to pass zero with time to spare, so a tick repeated after the end would push the
    // count over five.
    t.seconds(12);
    EXPECT_EQ(ticks(), 5) << "4, 3, 2, 1 and 0 begin";
    timer.setTimerValueAndStart(60);
    t.frames(2);
    EXPECT_TRUE(barColour() == calm) << "time bought back calms it";
    EXPECT_FLOAT_EQ(t.world.get(timerCopy)->localScale().x, 1);
}

TEST(MoveCounterControllerTest, ShowsMovesLeftAndTheBarAgainstTheStartValue) {
    CounterWorld w;
    auto& moves = w.copy<MoveCounterController>(w.movesTemplate);
    moves.setMovesValue(4);
    w.frames(1);
    EXPECT_EQ(w.text(moves.label), "4");
    moves.DecrementMove();
    w.frames(1);
    EXPECT_EQ(w.text(moves.label), "3");
    EXPECT_FLOAT_EQ(w.fill(moves.bar), 0.75f);
    // A new value also becomes the new start value: the bar shows 10 / 10, not 10 against the
    // earlier 4.
    moves.setMovesValue(10);
    w.frames(1);
    EXPECT_EQ(w.text(moves.label), "10");
    EXPECT_FLOAT_EQ(w.fill(moves.bar), 1);
    // With no start value the share must come out as 0; a plain 0 / 0 would be NaN and fail the
    // comparison.
    MoveCounterController none;
    EXPECT_FLOAT_EQ(none.getRemainedMovesPercent(), 0) << "no start value";
}

}  // namespace
}  // namespace shunter
