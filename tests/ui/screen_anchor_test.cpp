#include "ui/screen_anchor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

// A part laid out in the top-right corner of a 32 x 18 view: its origin on
// the corner, a 1.25 high button 0.85 in and 0.75 down from it.
struct CornerPart {
    World world{nullptr, nullptr};
    ObjectHandle part, button;
    explicit CornerPart(float clearOfMiddle = 0) {
        world.camera().keepInView({0, 0}, {16, 9});
        part = world.createObject("Part");
        world.get(part)->setPosition({16, 9, 0});
        button = world.createObject("Button", part);
        world.get(button)->setLocalPosition({-0.85f, -0.75f, 0});
        auto& a = anchorToScreen(*world.get(part), ScreenAnchor::Edge::High, ScreenAnchor::Edge::High);
        a.smallestPixels = 44;
        a.measure = 1.25f;
        a.innerEnd = 11.5f;
        a.clearOfMiddle = clearOfMiddle;
    }
    ScreenAnchor& anchor() { return *world.get(part)->getComponent<ScreenAnchor>(); }
};

TEST(ScreenAnchor, APartGrowsAboutItsCornerToAFingersWidthAndNoFurther) {
    struct Case {
        int width, height;
        float clearOfMiddle;
        float growth;
    };
    const Case cases[] = {
        {1280, 720, 0, 1},  // 50 pixels already: as laid out
        {844, 390, 0, 44.f / (1.25f * 390 / 18)},
        {640, 360, 0, 44.f / (1.25f * 20)},
        {640, 360, 12, 1},      // no room to grow: 16 - 12 is less than the 4.5 laid out
        {844, 390, 14, 1.22f},  // as far as the room allows: 19.5 - 14 over the 4.5 laid out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.clearOfMiddle));
        CornerPart s(c.clearOfMiddle);
        testing::step(s.world, 1.f / 60, {}, c.width, c.height);
        testing::step(s.world, 1.f / 60, {}, c.width, c.height);
        const float g = s.anchor().growth();
        EXPECT_NEAR(g, c.growth, 0.01f);
        EXPECT_NEAR(s.world.get(s.part)->localScale().x, g, 1e-4f);
        // The corner stays on the view's corner, the button grown away from it.
        const Bounds view = s.world.camera().visibleArea();
        const Vec3 corner = s.world.get(s.part)->position(), at = s.world.get(s.button)->position();
        EXPECT_NEAR(corner.x, view.max().x, 1e-3f);
        EXPECT_NEAR(corner.y, view.max().y, 1e-3f);
        EXPECT_NEAR(at.x, view.max().x - 0.85f * g, 1e-3f);
        EXPECT_NEAR(at.y, view.max().y - 0.75f * g, 1e-3f);
    }
}

TEST(ScreenAnchor, TheSameViewInASmallerWindowGrowsThePartAgain) {
    CornerPart s;
    testing::step(s.world, 1.f / 60, {}, 1280, 720);
    EXPECT_FLOAT_EQ(s.anchor().growth(), 1);
    testing::step(s.world, 1.f / 60, {}, 640, 360);  // 16:9 again: the view is the same area
    EXPECT_GT(s.anchor().growth(), 1.7f);
    testing::step(s.world, 1.f / 60, {}, 1280, 720);
    EXPECT_FLOAT_EQ(s.anchor().growth(), 1);
    EXPECT_FLOAT_EQ(s.world.get(s.part)->localScale().x, 1);
}

// A dialog in the view's middle: a 15 x 10 panel whose buttons are 1.75
// high. Too small to tap, it grows until they are a finger tall, but never
// past nine tenths of the view's width or height.
TEST(ScreenAnchor, ACentredPartGrowsToAFingerButStaysInsideTheView) {
    struct Case {
        int width, height;
        float growth;
    };
    const Case cases[] = {
        {1280, 720, 1},                                // 70 pixels: as laid out
        {1024, 768, 1},                                // 56 pixels
        {640, 360, 44.f / (1.75f * 20)},               // a finger tall, the height to spare
        {844, 390, 44.f / (1.75f * 390 / 18)},
        {390, 844, 390 * 0.9f / (15 * 390.f / 32)},    // portrait: the width stops it
        {300, 120, 120 * 0.9f / (10 * 120.f / 18)},    // a tiny window: the height stops it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        World world{nullptr, nullptr};
        world.camera().keepInView({0, 0}, {16, 9});
        ObjectHandle panel = world.createObject("Panel");
        ObjectHandle button = world.createObject("Button", panel);
        world.get(button)->setLocalPosition({3, -2, 0});
        auto& a = anchorToScreen(*world.get(panel), ScreenAnchor::Edge::Centre, ScreenAnchor::Edge::Centre);
        a.smallestPixels = 44;
        a.measure = 1.75f;
        a.fitsWithin = {7.5f, 5};
        testing::step(world, 1.f / 60, {}, c.width, c.height);
        testing::step(world, 1.f / 60, {}, c.width, c.height);
        const float g = a.growth();
        EXPECT_NEAR(g, c.growth, 0.01f);
        const Camera& camera = world.camera();
        const float pixels = camera.layoutPixels({16, 9}) * g;
        EXPECT_LE(15 * pixels, c.width * 0.9f + 0.5f);
        EXPECT_LE(10 * pixels, c.height * 0.9f + 0.5f);
        // Grown about the view's middle.
        const Bounds view = camera.visibleArea();
        const Vec3 centre = world.get(panel)->position(), at = world.get(button)->position();
        EXPECT_NEAR(centre.x, view.centre.x, 1e-3f);
        EXPECT_NEAR(centre.y, view.centre.y, 1e-3f);
        EXPECT_NEAR(at.x - centre.x, 3 * g * a.worldPerLayoutUnit(), 1e-3f);
    }
}

// The camera zooming in on the yard moves and grows no part of the HUD on
// screen: it stays where the window's edges put it, at its pixels.
TEST(ScreenAnchor, APartKeepsItsPixelsWhileTheCameraZooms) {
    for (float zoom : {1.f, 1.6f, 2.5f}) {
        SCOPED_TRACE(zoom);
        CornerPart s;
        testing::step(s.world, 1.f / 60, {}, 1280, 720);
        const Vec2 before = s.world.camera().worldToScreen(s.world.get(s.button)->position());
        const float pixelsBefore = s.world.get(s.part)->lossyScale().x * s.world.camera().worldPixels();
        s.world.camera().keepInView({3, -1}, {16 / zoom, 9 / zoom});
        testing::step(s.world, 1.f / 60, {}, 1280, 720);
        const Vec2 after = s.world.camera().worldToScreen(s.world.get(s.button)->position());
        EXPECT_NEAR(after.x, before.x, 0.01f);
        EXPECT_NEAR(after.y, before.y, 0.01f);
        EXPECT_NEAR(s.world.get(s.part)->lossyScale().x * s.world.camera().worldPixels(), pixelsBefore, 0.01f);
        EXPECT_NEAR(s.anchor().worldPerLayoutUnit(), 1 / zoom, 1e-4f);
    }
}

// Three buttons in a row from the corner that the middle leaves no room to
// grow: with `strip` they leave for a column down the edge (a row lower down
// in portrait), a finger wide; without it they stay as laid out.
TEST(ScreenAnchor, APartWithNoRoomLeavesForAStripAFingerWide) {
    struct Case {
        int width, height;
        bool strip;
        ScreenAnchor::Strip landscape, expected;
    };
    using Strip = ScreenAnchor::Strip;
    const Case cases[] = {
        {640, 360, true, Strip::Column, Strip::Column}, {640, 360, true, Strip::Row, Strip::Row},
        {390, 844, true, Strip::Column, Strip::Row},    {640, 360, false, Strip::Column, Strip::None},
        {1280, 720, true, Strip::Column, Strip::None},  // a finger wide in the bar already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        World world{nullptr, nullptr};
        world.camera().minAspect = 9.f / 21.f;
        world.camera().keepInView({0, 0}, {16, 9});
        ObjectHandle part = world.createObject("Part");
        world.get(part)->setPosition({16, 9, 0});
        std::vector<ObjectHandle> buttons;
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(world.createObject("Button", part));
            world.get(buttons.back())->setLocalPosition({-0.85f - 1.5f * float(i), -0.75f, 0});
        }
        auto& a = anchorToScreen(*world.get(part), ScreenAnchor::Edge::High, ScreenAnchor::Edge::High);
        a.smallestPixels = 44;
        a.measure = 1.25f;
        a.innerEnd = 11.5f;
        a.clearOfMiddle = 12;
        a.strip = c.strip;
        a.stripBelow = 1.5f;
        a.landscapeStrip = c.landscape;
        testing::step(world, 1.f / 60, {}, c.width, c.height);
        testing::step(world, 1.f / 60, {}, c.width, c.height);
        EXPECT_EQ(a.stripped(), c.expected);
        const Camera& camera = world.camera();
        const float pixels = 1.25f * world.get(part)->lossyScale().x * camera.worldPixels();
        if (c.expected != Strip::None) {
            EXPECT_NEAR(pixels, 44, 0.01f);
        }
        const Vec3 first = world.get(buttons[0])->position();
        for (size_t i = 1; i < buttons.size(); ++i) {
            const Vec3 at = world.get(buttons[i])->position();
            if (c.expected == Strip::Column) {
                EXPECT_NEAR(at.x, first.x, 1e-4f);
                EXPECT_LT(at.y, first.y);
            } else {
                EXPECT_NEAR(at.y, first.y, 1e-4f);
                EXPECT_LT(at.x, first.x);
            }
        }
        // Below the bar it left (its depth is the strip's drop), inside the view.
        const Bounds view = camera.visibleArea();
        if (c.expected != Strip::None) {
            EXPECT_LT(first.y, view.max().y - 1.5f * a.worldPerLayoutUnit());
        }
        for (ObjectHandle b : buttons) EXPECT_TRUE(view.contains(world.get(b)->position().xy()));
    }
}

}  // namespace
}  // namespace shunter
