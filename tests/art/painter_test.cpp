/*
 * Checks the painter by measuring what it produces, without stored pictures to compare against.
 * Shapes of known area are filled on small canvases, and the alpha of the resulting image is
 * summed back into square units; masks and shadows go through the same measurement. Distances,
 * bounds and gradients are asked directly, with no canvas between. The compositing tests read
 * single pixels or compare two images made by different routes. Each test builds its own canvases,
 * so no test depends on another.
 */
#include "art/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace shunter::art {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// coveredArea divides by this value squared, so a canvas must be made with this density before it
// is handed to that function. An 8 by 8 canvas then has 320 by 320 pixels.
constexpr float Density = 40;  // pixels per unit

// The painted area in square units: alpha summed over the pixels.
double coveredArea(const Canvas& canvas) {
    const Image image = canvas.toImage();
    double sum = 0;
    // A pixel the edge cuts in half has alpha near 128 and adds about 0.5, so smoothed edges count
    // by their share.
    for (const Rgba8 p : image.pixels) sum += p.a / 255.0;
    return sum / (Density * Density);
}

struct AreaCase {
    const char* name;
    Shape shape;
    double area;
};

// Edges smoothed by coverage must add up to the true area; a wrong distance
// (sign, scale or a missed part) shows up as a wrong area.
TEST(PainterShapes, FillCoversTheShapesArea) {
    const float r = 1.5f;
    // Every shape lies inside the 8 by 8 canvas; one reaching past it would lose area and fail.
    // The areas follow from geometry: four corners of radius r lose (4 - Pi) * r * r of a
    // rectangle, so radius 1 takes 4 - Pi from 15. A radius of 9 on a 4 by 2 box must shrink to 1,
    // half the shorter side. The caps of the line add a full circle of radius 0.5, and those of
    // the arc one of radius 0.25.
    const AreaCase cases[] = {
        {"circle", Shape::circle({4, 4}, r), Pi * r * r},
        {"ellipse", Shape::ellipse({4, 4}, 2.5f, 1.2f), Pi * 2.5 * 1.2},
        {"rectangle", Shape::roundedRect(1, 2, 5, 3, 0), 15},
        {"rounded rectangle", Shape::roundedRect(1, 2, 5, 3, 1), 15 - (4 - Pi)},
        {"radius larger than the box", Shape::roundedRect(2, 2, 4, 2, 9), 8 - (4 - Pi)},
        {"triangle", Shape::polygon({{1, 1}, {7, 1}, {1, 5}}), 12},
        {"triangle the other way round", Shape::polygon({{1, 1}, {1, 5}, {7, 1}}), 12},
        {"concave arrow", Shape::polygon({{1, 1}, {7, 4}, {1, 7}, {3, 4}}), 12},
        {"line with round caps", Shape::line({2, 4}, {6, 4}, 1), 4 + Pi * 0.25},
        {"half ring arc", Shape::arc({4, 4}, 2, 0, Pi, 0.5f), Pi * 2 * 0.5 + Pi * 0.0625},
        {"ring", Shape::circle({4, 4}, 2).outline(0.5f), 2 * Pi * 2 * 0.5},
        {"hexagon", Shape::regular({4, 4}, 2, 6), 1.5 * std::sqrt(3.0) * 4},
        {"five-pointed star", Shape::star({4, 4}, 2, 1, 5), 5 * 2 * 1 * std::sin(Pi / 5)},
        {"two circles united", Shape::circle({2.5f, 4}, 1).unite(Shape::circle({5.5f, 4}, 1)), 2 * Pi},
        {"overlapping squares met", Shape::roundedRect(1, 1, 4, 4, 0).meet(Shape::roundedRect(3, 3, 4, 4, 0)), 4},
        {"square with a hole", Shape::roundedRect(1, 1, 6, 6, 0).subtract(Shape::circle({4, 4}, 1)), 36 - Pi},
        {"grown square", Shape::roundedRect(2, 2, 4, 4, 0).grown(0.5f), 25 - (4 - Pi) * 0.25},
        {"rotated rectangle", Shape::roundedRect(2, 3, 4, 2, 0).rotated(0.6f, {4, 4}), 8},
        {"scaled circle", Shape::circle({4, 4}, 1).scaled(2, {4, 4}), Pi * 4},
        {"moved circle", Shape::circle({1, 1}, 1).translated({3, 3}), Pi},
    };
    for (const AreaCase& c : cases) {
        // A fresh canvas for each case, since fills add up on the one they are painted on.
        Canvas canvas(8, 8, Density);
        canvas.fill(c.shape, Colour::hex(0xFFFFFF));
        // The tolerance is one percent plus a small constant: the circle of area 7.07 may be off
        // by about 0.08.
        EXPECT_NEAR(coveredArea(canvas), c.area, c.area * 0.01 + 0.01) << c.name;
    }
}

TEST(PainterShapes, PointsInsideAreNegativeOutsidePositive) {
    const Shape star = Shape::star({0, 0}, 2, 1, 5);
    EXPECT_LT(star.distance({0, 0}), 0);
    // This point is 1.8 from the centre, beyond the inner radius of 1, so it can be inside only
    // within a tip. Up is towards negative y.
    EXPECT_LT(star.distance({0, -1.8f}), 0);  // in the top tip
    EXPECT_GT(star.distance({1.5f, -1.5f}), 0);  // between two tips
    // The distance is in units, not merely a sign: 3 from the centre minus the radius 1 leaves 2.
    EXPECT_NEAR(Shape::circle({0, 0}, 1).distance({3, 0}), 2, 1e-5);
    EXPECT_NEAR(Shape::roundedRect(0, 0, 2, 2, 0).distance({1, 1}), -1, 1e-5);
}

TEST(PainterShapes, BoundsHoldTheWholeShape) {
    const Shape shapes[] = {Shape::arc({4, 4}, 2, 0.3f, 4, 0.6f), Shape::ellipse({4, 4}, 3, 1).rotated(1, {3, 3}),
                            Shape::line({1, 6}, {6, 1}, 1).grown(0.2f), Shape::star({4, 4}, 3, 1, 7)};
    for (const Shape& shape : shapes) {
        const Box b = shape.bounds();
        // Samples the plane in steps of 0.05 and looks at the inside points. The check is
        // one-sided: a box larger than the shape passes, a box that cuts off part of it does not.
        for (float y = 0; y < 8; y += 0.05f)
            for (float x = 0; x < 8; x += 0.05f)
                if (shape.distance({x, y}) < 0) {
                    // The small slack absorbs float rounding at the very edge.
                    ASSERT_GE(x, b.left - 1e-4f);
                    ASSERT_LE(x, b.right + 1e-4f);
                    ASSERT_GE(y, b.top - 1e-4f);
                    ASSERT_LE(y, b.bottom + 1e-4f);
                }
    }
}

TEST(PainterCompositing, SourceOverWithStraightAlphaOut) {
    Canvas canvas(1, 1, 4);
    // Reaches a unit past the canvas on each side, so the pixel read is fully covered and its
    // alpha comes from the opacity alone.
    const Shape all = Shape::roundedRect(-1, -1, 3, 3, 0);
    canvas.fill(all, Colour::hex(0xFF0000), 0.5f);
    Rgba8 p = canvas.toImage().at(1, 1);
    // Straight alpha: red stays 255 at half opacity, where a premultiplied value would be about
    // 128.
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.a, 128);
    // The new alpha is 0.5 + 0.5 * 0.5 = 0.75, or 191. The red left showing is 0.25 of that 0.75,
    // a third, which gives 85.
    canvas.fill(all, Colour::hex(0x0000FF, 0.5f));  // half blue over half red
    p = canvas.toImage().at(1, 1);
    EXPECT_NEAR(p.a, 191, 1);
    EXPECT_NEAR(p.b, 170, 1);  // blue's share: 0.5 of 0.75
    EXPECT_NEAR(p.r, 85, 1);
}

TEST(PainterCompositing, LayerOverCanvasEqualsPaintingDirectly) {
    const Shape under = Shape::circle({2, 2}, 1.5f), over = Shape::roundedRect(1, 1, 2.5f, 2, 0.4f);
    Canvas direct(4, 4, 16), base(4, 4, 16), layer(4, 4, 16);
    direct.fill(under, Colour::hex(0x3366CC));
    direct.fill(over, Colour::hex(0xEEAA22, 0.7f));
    base.fill(under, Colour::hex(0x3366CC));
    // The layer is painted half a unit up and left, and the composite offset moves it back. At
    // density 16 that is exactly 8 pixels, so both routes meet on the same pixel grid.
    layer.fill(over.translated({-0.5f, -0.5f}), Colour::hex(0xEEAA22, 0.7f));
    base.composite(layer, {0.5f, 0.5f});
    const Image a = direct.toImage(), b = base.toImage();
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        // One level of difference is allowed for rounding.
        ASSERT_NEAR(a.pixels[i].r, b.pixels[i].r, 1) << i;
        ASSERT_NEAR(a.pixels[i].a, b.pixels[i].a, 1) << i;
    }
}

TEST(PainterCompositing, MaskKeepsOnlyTheShape) {
    Canvas canvas(8, 8, Density);
    // Covers the whole canvas first, so the mask alone decides the remaining area: 64 square units
    // shrink to about 12.57.
    canvas.fill(Shape::roundedRect(0, 0, 8, 8, 0), Colour::hex(0x808080));
    canvas.mask(Shape::circle({4, 4}, 2));
    EXPECT_NEAR(coveredArea(canvas), Pi * 4, Pi * 4 * 0.01);
}

TEST(PainterPaint, GradientsRunFromStopToStop) {
    const Colour top = Colour::hex(0xFF0000), bottom = Colour::hex(0x0000FF);
    // Runs from y = 1 to y = 3, so y = 2 is halfway and x has no influence.
    const Paint vertical = Paint::vertical(1, 3, top, bottom);
    EXPECT_FLOAT_EQ(vertical.at({5, 0}).r, 1);  // before the first stop: its colour
    EXPECT_FLOAT_EQ(vertical.at({5, 2}).r, 0.5f);
    EXPECT_FLOAT_EQ(vertical.at({-3, 9}).b, 1);
    const Paint three = Paint::linear({0, 0}, {4, 0}, {{0, top}, {0.25f, Colour::hex(0x00FF00)}, {1, bottom}});
    EXPECT_FLOAT_EQ(three.at({1, 7}).g, 1);
    // x = 2.5 is 0.625 of the length; between the stops at 0.25 and 1 that is (0.625 - 0.25) /
    // 0.75 = 0.5.
    EXPECT_FLOAT_EQ(three.at({2.5f, 0}).b, 0.5f);
    const Paint radial = Paint::radial({0, 0}, 2, {{0, top}, {1, bottom}});
    EXPECT_FLOAT_EQ(radial.at({0, 1}).r, 0.5f);
    EXPECT_FLOAT_EQ(radial.at({0, -1}).r, 0.5f);
    // About 7 units from the centre, far past the radius of 2, so the last stop's colour holds.
    EXPECT_FLOAT_EQ(radial.at({5, 5}).b, 1);
    // A gradient without stops is fully transparent.
    EXPECT_FLOAT_EQ(Paint::linear({0, 0}, {1, 0}, {}).at({0.5f, 0}).a, 0);
    EXPECT_FLOAT_EQ(Paint::linear({2, 2}, {2, 2}, {{0, top}, {1, bottom}}).at({3, 3}).r, 1);  // no length: the first stop
}

TEST(PainterShadow, SoftensOutwardsAndKeepsTheArea) {
    Canvas canvas(8, 8, Density);
    canvas.shadow(Shape::circle({4, 4}, 1.5f), {0.5f, 0}, 0.4f, Colour::hex(0x000000));
    const Image image = canvas.toImage();
    const int centreY = static_cast<int>(4 * Density);
    // Above any alpha, so the first pixel passes whatever its value.
    int previous = 256;
    // Walks right from the shadow's centre, 4 plus the offset 0.5; alpha may stay level or fall,
    // but not rise.
    for (int x = static_cast<int>(4.5f * Density); x < image.width; ++x) {
        EXPECT_LE(image.at(x, centreY).a, previous) << x;
        previous = image.at(x, centreY).a;
    }
    EXPECT_EQ(image.at(static_cast<int>(4.5f * Density), centreY).a, 255);  // moved by the offset
    EXPECT_GT(image.at(static_cast<int>(6.1f * Density), centreY).a, 0);     // soft beyond the edge
    // Softening spreads the alpha across the edge but keeps its sum, so the area is still that of
    // the unblurred circle.
    EXPECT_NEAR(coveredArea(canvas), Pi * 1.5 * 1.5, 0.15);
}

TEST(PainterShapes, TooFewPolygonPointsEncloseNothing) {
    Canvas canvas(4, 4, Density);
    canvas.fill(Shape::polygon({{1, 1}, {3, 3}}), Colour::hex(0xFFFFFF));
    canvas.fill(Shape::polygon({}), Colour::hex(0xFFFFFF));
    // Compared exactly: not even a faint pixel may appear along the line between the two points.
    EXPECT_EQ(coveredArea(canvas), 0);
}

TEST(PainterCanvasDeathTest, RefusesSizesThatAreMistakes) {
    EXPECT_DEATH(Canvas(0, 1, 10), "positive size");
    EXPECT_DEATH(Canvas(1, 1, -2), "positive size");
    // NaN fails every ordered comparison, so the size check has to refuse it too, not just values
    // of zero or less.
    EXPECT_DEATH(Canvas(1, std::nanf(""), 10), "positive size");
    // 1000 units at density 1000 would be a million pixels wide; too large a size is refused with
    // the same message.
    EXPECT_DEATH(Canvas(1000, 1, 1000), "positive size");
    Canvas coarse(1, 1, 10), fine(1, 1, 20);
    EXPECT_DEATH(coarse.composite(fine), "density");
}

TEST(PainterCanvas, PixelSizeFollowsTheDensity) {
    EXPECT_EQ(Canvas(1.96f, 1.2f, 100).pixelWidth(), 196);
    EXPECT_EQ(Canvas(1.96f, 1.2f, 100).pixelHeight(), 120);
    // 0.04 of a pixel still gives a canvas one pixel wide.
    EXPECT_EQ(Canvas(0.01f, 0.01f, 4).pixelWidth(), 1);
    // 3 * 33.5 is 100.5, which becomes 101.
    EXPECT_EQ(Canvas(3, 2, 33.5f).pixelWidth(), 101);
}

}  // namespace
}  // namespace shunter::art
