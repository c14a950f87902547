#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/camera.h"

namespace shunter {
namespace {

struct ScreenCase {
    int w, h;
    // Expected viewport in pixels.
    float vx, vy, vw, vh;
};

class CameraScreens : public ::testing::TestWithParam<ScreenCase> {};

// 16:9, 4:3 and 21:9 fill the window; a portrait phone and a square window
// get bars above and below; a window wider than 21:9 gets bars at the sides.
INSTANTIATE_TEST_SUITE_P(
    Windows, CameraScreens,
    ::testing::Values(ScreenCase{1280, 720, 0, 0, 1280, 720}, ScreenCase{1024, 768, 0, 0, 1024, 768},
                      ScreenCase{2520, 1080, 0, 0, 2520, 1080}, ScreenCase{720, 1280, 0, 370, 720, 540},
                      ScreenCase{800, 800, 0, 100, 800, 600}, ScreenCase{3200, 900, 550, 0, 2100, 900}));

TEST_P(CameraScreens, ViewportLetterboxesOutsideTheSupportedAspects) {
    const ScreenCase& c = GetParam();
    Camera cam;
    cam.setScreenSize(c.w, c.h);
    Viewport v = cam.viewport();
    EXPECT_NEAR(v.x, c.vx, 0.5f);
    EXPECT_NEAR(v.y, c.vy, 0.5f);
    EXPECT_NEAR(v.w, c.vw, 0.5f);
    EXPECT_NEAR(v.h, c.vh, 0.5f);
    CameraView view = cam.view();
    EXPECT_EQ(view.viewportW, int(c.vw + 0.5f));
    EXPECT_EQ(view.viewportY, int(c.vy + 0.5f));
}

// What the sprites are painted for: the view's height, so a tall phone in
// portrait paints for its letterboxed strip, not its whole screen.
TEST_P(CameraScreens, TheViewsPixelHeightIsTheViewportsOnTheSameScreen) {
    const ScreenCase& c = GetParam();
    EXPECT_EQ(viewPixelHeight(c.w, c.h), int(c.vh + 0.5f));
}

TEST(Camera, APortraitPhonePaintsForItsStripAndTheSameViewTurned) {
    EXPECT_EQ(viewPixelHeight(1170, 2532), 878);  // 390x844 points at 3 pixels a point
    EXPECT_EQ(viewPixelHeight(2532, 1170), 1170);
}

TEST_P(CameraScreens, ScreenToWorldMapsTheViewportOntoTheVisibleArea) {
    const ScreenCase& c = GetParam();
    Camera cam;
    cam.position = {2, -1, -10};
    cam.orthoSize = 6;
    cam.setScreenSize(c.w, c.h);
    float halfW = 6 * c.vw / c.vh;
    struct Probe {
        float u, v;  // 0..1 across the viewport
    };
    for (Probe p : {Probe{0.5f, 0.5f}, Probe{0, 0}, Probe{1, 1}, Probe{0.25f, 0.75f}}) {
        Vec2 px{c.vx + p.u * c.vw, c.vy + p.v * c.vh};
        Vec3 w = cam.screenToWorld(px);
        EXPECT_NEAR(w.x, 2 + (p.u * 2 - 1) * halfW, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(w.y, -1 + (p.v * 2 - 1) * 6, 1e-3) << c.w << "x" << c.h;
        Vec2 back = cam.worldToScreen(w);
        EXPECT_NEAR(back.x, px.x, 1e-2);
        EXPECT_NEAR(back.y, px.y, 1e-2);
    }
}

TEST(Camera, VisibleWidthStaysWithinTheSupportedRange) {
    Camera cam;
    cam.orthoSize = 5;
    for (auto [w, h] : {std::pair{100, 4000}, std::pair{4000, 100}, std::pair{1920, 1080}}) {
        cam.setScreenSize(w, h);
        EXPECT_GE(cam.visibleWidth(), 10 * cam.minAspect - 1e-3);
        EXPECT_LE(cam.visibleWidth(), 10 * cam.maxAspect + 1e-3);
        EXPECT_FLOAT_EQ(cam.visibleHeight(), 10);
    }
}

TEST(Camera, DegenerateSizesDoNotBreakTheMapping) {
    Camera cam;
    for (float size : {5.f, 0.f, -2.f, std::nanf("")}) {
        cam.orthoSize = size;
        for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 300}, std::pair{1, 1}}) {
            cam.setScreenSize(w, h);
            Vec3 p = cam.screenToWorld({0, 0});
            Vec2 back = cam.worldToScreen({3, 3, 0});
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << size;
            EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y)) << size;
            EXPECT_FLOAT_EQ(cam.view().orthoSize, size > 0 ? size : 5);
        }
    }
}

TEST(Camera, SeesWhatOverlapsTheVisibleArea) {
    Camera cam;
    cam.orthoSize = 5;
    cam.setScreenSize(1000, 1000);  // letterboxed to 4:3: x in -6.67..6.67
    EXPECT_TRUE(cam.sees({{0, 0, 3}, {1, 1, 0}}));
    EXPECT_TRUE(cam.sees({{7, 0, 0}, {1, 1, 0}}));  // straddles the edge
    EXPECT_FALSE(cam.sees({{7.5f, 0, 0}, {1, 1, 0}}));
    EXPECT_FALSE(cam.sees({{0, -6, 0}, {1, 1, 0}}));
}

// A rectangle kept in view inside pixel insets: it fills the space they leave
// (touching it along the tighter axis, centred along the other), on every
// window shape, and insets that leave under a tenth of the view are given up.
TEST(Camera, AKeptRectangleFillsWhatTheInsetsLeave) {
    struct Case {
        int w, h;
        ViewInsets in;
    };
    const Case cases[] = {
        {1280, 720, {60, 0, 0, 0}},   {1280, 720, {60, 60, 0, 0}}, {960, 720, {40, 10, 0, 80}},
        {1680, 720, {0, 0, 100, 0}},  {640, 360, {55, 0, 0, 60}},  {390, 844, {120, 0, 0, 0}},
        {640, 360, {200, 200, 0, 0}},  // given up: the rectangle takes the whole view
    };
    const Vec2 centre{-2, 1}, half{13.6f, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Camera cam;
        cam.minAspect = 9.f / 21.f;
        cam.setScreenSize(c.w, c.h);
        cam.keepInView(centre, half, [&](const Viewport&) { return c.in; });
        const Viewport v = cam.viewport();
        ViewInsets in = c.in;
        if (v.h - in.top - in.bottom < v.h * 0.1f) in.top = in.bottom = 0;
        const Vec2 lo = cam.worldToScreen({centre.x - half.x, centre.y - half.y, 0});
        const Vec2 hi = cam.worldToScreen({centre.x + half.x, centre.y + half.y, 0});
        // Inside the free space...
        EXPECT_GE(lo.x, v.x + in.left - 0.01f);
        EXPECT_LE(hi.x, v.x + v.w - in.right + 0.01f);
        EXPECT_GE(lo.y, v.y + in.bottom - 0.01f);
        EXPECT_LE(hi.y, v.y + v.h - in.top + 0.01f);
        // ... touching it on one axis and centred in it on both.
        const float spareX = (v.w - in.left - in.right) - (hi.x - lo.x);
        const float spareY = (v.h - in.top - in.bottom) - (hi.y - lo.y);
        EXPECT_NEAR(std::min(spareX, spareY), 0, 0.01f);
        EXPECT_NEAR(lo.x - (v.x + in.left), spareX / 2, 0.01f);
        EXPECT_NEAR(lo.y - (v.y + in.bottom), spareY / 2, 0.01f);
        // The same again once the window takes another shape and comes back.
        cam.setScreenSize(c.h, c.w);
        cam.setScreenSize(c.w, c.h);
        EXPECT_NEAR(cam.worldToScreen({centre.x - half.x, centre.y - half.y, 0}).x, lo.x, 0.01f);
    }
}

TEST(Camera, TheLayoutsPixelsFollowTheWindowNotTheZoom) {
    Camera cam;
    cam.setScreenSize(1280, 720);
    cam.keepInView({0, 0}, {16, 9});
    EXPECT_FLOAT_EQ(cam.layoutPixels({16, 9}), 40);
    EXPECT_FLOAT_EQ(cam.worldPixels(), 40);
    cam.keepInView({3, 1}, {8, 2});  // zoomed in twice
    EXPECT_FLOAT_EQ(cam.layoutPixels({16, 9}), 40);
    EXPECT_FLOAT_EQ(cam.worldPixels(), 80);
    cam.setScreenSize(960, 720);  // 4:3: the layout's width decides
    EXPECT_FLOAT_EQ(cam.layoutPixels({16, 9}), 30);
}

}  // namespace
}  // namespace shunter
