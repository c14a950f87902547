#include "ui/screen_anchor.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace shunter
