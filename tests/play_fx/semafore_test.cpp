// The warning light's hint hand, counted over runs under "SemaforePrefab",
// the hand's own timer, and the thinking indicator's pulse.
#include <gtest/gtest.h>

#include "play_fx/semafore_hand_manager.h"
#include "levels/settings_keys.h"
#include "play_fx/semafore_manager.h"
#include "play_fx/thinking_indicator.h"
#include "support/component_world.h"

namespace shunter {
namespace {

using testing::ComponentWorld;

struct LightTemplates {
    ObjectHandle light, hand;
};

LightTemplates makeTemplates(World& w) {
    LightTemplates t;
    t.hand = w.createTemplate("SemaforeHand");
    w.createObject("Finger", t.hand);
    w.get(t.hand)->addComponent<semaforeHandManager>();
    t.light = w.createTemplate("Semafore");
    w.get(t.light)->addComponent<semaforeManager>().hand = t.hand;
    return t;
}

TEST(SemaforeHint, HandShowsWithTheFirstFourLightsOverAllRuns) {
    ComponentWorld t;
    LightTemplates templates;
    t.load("GamePlay", [&](World& w) { templates = makeTemplates(w); });
    // One light per appearance, the next after the last has gone; the count
    // goes on from what an earlier run stored.
    keys::write(t.store, keys::SemaphoreHintCount, 1);
    const bool expectHand[] = {true, true, true, false, false};
    for (size_t i = 0; i < std::size(expectHand); ++i) {
        SCOPED_TRACE(i);
        ObjectHandle light = t.world.instantiate(templates.light);
        t.frames(1);
        EXPECT_EQ(t.countNamed("SemaforeHand(Clone)"), expectHand[i] ? 1 : 0);
        t.world.destroy(light);
        t.frames(1);
        EXPECT_EQ(t.countNamed("SemaforeHand(Clone)"), 0);
    }
    EXPECT_EQ(keys::read(t.store, keys::SemaphoreHintCount), 4);
}

TEST(SemaforeHint, HandLeavesByItselfAfterItsTimer) {
    ComponentWorld t;
    LightTemplates templates;
    t.load("GamePlay", [&](World& w) {
        templates = makeTemplates(w);
        w.get(templates.light)->getComponent<semaforeManager>()->caption = w.createTemplate("Caption");
    });
    ObjectHandle light = t.world.instantiate(templates.light);
    ASSERT_TRUE(t.world.alive(t.world.component<semaforeManager>(light)->captionCopy()));
    ObjectHandle hand = t.world.component<semaforeManager>(light)->handCopy();
    ASSERT_TRUE(t.world.alive(hand));
    GameObject& finger = *t.world.get(t.world.get(hand)->child(0));
    const Vec3 rest = finger.localPosition();
    t.seconds(0.2f);
    EXPECT_LT(finger.localPosition().y, rest.y);  // the finger taps towards the light
    t.seconds(7.5f);
    EXPECT_TRUE(t.world.alive(hand));
    t.seconds(0.6f);
    EXPECT_FALSE(t.world.alive(hand));
    EXPECT_TRUE(t.world.alive(light));
    // The light that goes after its hand and its caption reaches for neither.
    t.world.destroy(light);
    t.frames(1);
    EXPECT_EQ(t.world.staleHandleUses(), 0u) << t.world.lastStaleHandleName();
}

TEST(SemaforeHint, NoStoreNoHandNoHarm) {
    ComponentWorld t(false);
    LightTemplates templates;
    t.load("GamePlay", [&](World& w) { templates = makeTemplates(w); });
    ObjectHandle light = t.world.instantiate(templates.light);
    EXPECT_TRUE(t.world.component<semaforeManager>(light)->handCopy().isNone());
    t.world.get(light)->getComponent<semaforeManager>()->hand = {};
    t.world.destroy(light);
    t.frames(1);
}

TEST(ThinkingIndicator, PulseGoesRoundTheDots) {
    ComponentWorld t;
    ObjectHandle ring;
    t.load("GamePlay", [&](World& w) {
        ring = w.createObject("Thinking");
        // Dots sized by their own scale, which the pulse must keep.
        for (int i = 0; i < 4; ++i) w.get(w.createObject("Dot", ring))->setLocalScale({2, 2, 1});
        w.get(ring)->addComponent<ThinkingIndicator>().turnPeriod = 1.f;
    });
    auto biggestDot = [&] {
        int best = 0;
        float bestScale = -1;
        for (int i = 0; i < 4; ++i) {
            float s = t.world.get(t.world.get(ring)->child(i))->localScale().x;
            if (s > bestScale) bestScale = s, best = i;
        }
        return best;
    };
    // A quarter turn moves the pulse on by one of the four dots.
    const int first = biggestDot();
    t.seconds(0.25f);
    EXPECT_EQ(biggestDot(), (first + 1) % 4);
    t.seconds(0.25f);
    EXPECT_EQ(biggestDot(), (first + 2) % 4);
    const ThinkingIndicator& pulse = *t.world.component<ThinkingIndicator>(ring);
    for (int i = 0; i < 4; ++i) {
        const Vec3 s = t.world.get(t.world.get(ring)->child(i))->localScale();
        EXPECT_GE(s.x, 2 * pulse.smallScale - 1e-4f);
        EXPECT_LE(s.x, 2 * pulse.bigScale + 1e-4f);
        EXPECT_FLOAT_EQ(s.z, 1);
    }
}

}  // namespace
}  // namespace shunter
