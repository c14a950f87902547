/*
 * Draws short lists of items in memory and compares the pixels read back with pictures spelled in
 * letters. frameOf puts the items under a fixed camera, the renderer draws them, and picture turns
 * the result into the same form that rows builds for the expected side. A texture has to be
 * created before the frame that names it. Text comes from functions passed to the constructor, so
 * no font is needed.
 */
#include "platform/headless/software_renderer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "platform/headless/draw_items.h"
#include "platform/imaging/png_writer.h"

namespace shunter {
namespace {

using namespace testing_draw;

// The test window: 8 x 4 pixels showing 8 x 4 world units (one pixel a unit),
// so the world point (x, y) is the pixel column x + 4 and the row 1 - y from
// the top, and a unit square at the origin covers column 4, row 1.
constexpr int W = 8, H = 4;

DrawList frameOf(std::vector<DrawItem> items) {
    DrawList list;
    list.camera.centre = {0, 0};
    // orthoSize is half the visible height: 2 shows 4 units over the 4 rows, and the window's
    // shape gives 8 units across.
    list.camera.orthoSize = 2;
    list.camera.background = {0, 0, 0, 1};
    list.items = std::move(items);
    return list;
}

// Pixels as letters, so a failing case shows the picture: each pixel becomes
// the letter of the palette colour within the tolerance, '?' for none.
struct Swatch {
    char letter;
    Rgba8 colour;
};
// The colours lie much further apart than the default tolerance of 3, so a pixel matches at most
// one letter. 'g' is half-transparent white over black.
const std::vector<Swatch> Palette = {
    {'.', {0, 0, 0, 255}},       {'R', {255, 0, 0, 255}},   {'G', {0, 255, 0, 255}}, {'B', {0, 0, 255, 255}},
    {'W', {255, 255, 255, 255}}, {'g', {128, 128, 128, 255}}, {'Y', {128, 255, 0, 255}}, {'m', {128, 0, 128, 255}},
};

// The tolerance absorbs rounding: half of 255 may come out as 127 or 128, and both still match a
// swatch of 128.
std::string picture(const Image& image, int tolerance = 3) {
    std::string out;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgba8 p = image.at(x, y);
            char letter = '?';
            for (const Swatch& s : Palette)
                if (std::abs(p.r - s.colour.r) <= tolerance && std::abs(p.g - s.colour.g) <= tolerance &&
                    std::abs(p.b - s.colour.b) <= tolerance && std::abs(p.a - s.colour.a) <= tolerance)
                    letter = s.letter;
            out += letter;
        }
        out += '\n';
    }
    return out;
}

std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\n";
    return out;
}

struct PictureCase {
    const char* name;
    std::vector<DrawItem> items;
    std::string expected;
};

class SoftwareRendererPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SoftwareRendererPictures, DrawsTheReferencePicture) {
    SoftwareRenderer r(W, H);
    r.setSampling(Sampling::Nearest);
    TextureId t = r.createTexture(quadrants());
    ASSERT_EQ(t, 1u);  // the cases below refer to the first texture as 1
    r.render(frameOf(GetParam().items));
    EXPECT_EQ(picture(*r.readPixels()), GetParam().expected) << GetParam().name;
}

// Changes a copy of the item within an expression, so a case can set fields the builders take no
// parameter for.
DrawItem with(DrawItem d, auto&& change) {
    change(d);
    return d;
}

// Stretched to 4 x 4 units, each texel covers 2 x 2 pixels, so a flip or turn shows as letters
// changing places. At 16 units wide each texel spans 8 columns, and the window shows the inner 4
// of each, hence RRRRGGGG. Source rectangles count from the top-left texel, so (1, 1) is the white
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareRendererPictures,
    ::testing::Values(
        PictureCase{"unit fill at the origin", {fill({0.5f, 0.5f}, {1, 1}, {1, 0, 0, 1})},
                    rows({"........", "....R...", "........", "........"})},
        PictureCase{"later items cover earlier ones",
                    {fill({0, 0}, {4, 2}, {1, 0, 0, 1}), fill({0.5f, 0}, {1, 2}, {0, 0, 1, 1})},
                    rows({"........", "..RRBR..", "..RRBR..", "........"})},
        PictureCase{"half-transparent fill blends", {fill({0, 0}, {2, 2}, {1, 1, 1, 0.5f})},
                    rows({"........", "...gg...", "...gg...", "........"})},
        PictureCase{"sprite quadrants", {sprite(1, {0, 0}, {4, 4})},
                    rows({"..RRGG..", "..RRGG..", "..BBWW..", "..BBWW.."})},
        PictureCase{"flip x", {with(sprite(1, {0, 0}, {4, 4}), [](DrawItem& d) { d.flipX = true; })},
                    rows({"..GGRR..", "..GGRR..", "..WWBB..", "..WWBB.."})},
        PictureCase{"flip y", {with(sprite(1, {0, 0}, {4, 4}), [](DrawItem& d) { d.flipY = true; })},
                    rows({"..BBWW..", "..BBWW..", "..RRGG..", "..RRGG.."})},
        PictureCase{"negative width mirrors", {sprite(1, {0, 0}, {-4, 4})},
                    rows({"..GGRR..", "..GGRR..", "..WWBB..", "..WWBB.."})},
        PictureCase{"a quarter turn counter-clockwise", {with(sprite(1, {0, 0}, {4, 4}), [](DrawItem& d) { d.rotationDeg = 90; })},
                    rows({"..GGWW..", "..GGWW..", "..RRBB..", "..RRBB.."})},
        PictureCase{"source rectangle picks a texel",
                    {with(sprite(1, {0, 0}, {2, 2}), [](DrawItem& d) { d.srcX = 1, d.srcY = 1, d.srcW = 1, d.srcH = 1; })},
                    rows({"........", "...WW...", "...WW...", "........"})},
        PictureCase{"stretched across the window and beyond", {sprite(1, {0, 0}, {16, 4})},
                    rows({"RRRRGGGG", "RRRRGGGG", "BBBBWWWW", "BBBBWWWW"})},
        PictureCase{"an unknown texture draws nothing", {sprite(7, {0, 0}, {4, 4})},
                    rows({"........", "........", "........", "........"})},
        PictureCase{"zero size draws nothing", {fill({0, 0}, {0, 3}, {1, 0, 0, 1})},
                    rows({"........", "........", "........", "........"})}),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
        std::string id;
        // Test names may hold only letters, digits and underscores, so a space or hyphen becomes
        // '_'; two names differing only in such signs would clash. The cast is needed because
        // isalnum is undefined for negative char values.
        for (const char* c = info.param.name; *c; ++c) id += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return id;
    });

TEST(SoftwareRenderer, TintMultipliesTheTexture) {
    SoftwareRenderer r(W, H);
    r.setSampling(Sampling::Nearest);
    TextureId t = r.createTexture(quadrants());
    DrawItem d = sprite(t, {0, 0}, {4, 4});
    // Blue is multiplied by 0 and turns black, which shows as '.', while white gives about (128,
    // 255, 0), the palette's 'Y'.
    d.tint = {0.5f, 1, 0, 1};
    r.render(frameOf({d}));
    Image out = *r.readPixels();
    // White becomes the tint itself, red keeps half its red, green keeps its green.
    EXPECT_EQ(picture(out), rows({"..??GG..", "..??GG..", "....YY..", "....YY.."}));
    // Half red is no palette colour and shows as '?', so its channels are checked by value; 255 *
    // 0.5 is 127.5, hence the margin of 1.
    EXPECT_NEAR(out.at(2, 0).r, 128, 1);
    EXPECT_EQ(out.at(2, 0).g, 0);
}

TEST(SoftwareRenderer, LetterboxBarsFrameTheViewport) {
    SoftwareRenderer r(W, H);
    // The fill is far larger than the view, so a pixel drawn outside the viewport would turn a red
    // bar blue.
    DrawList list = frameOf({fill({0, 0}, {100, 100}, {0, 0, 1, 1})});
    list.camera.bars = {1, 0, 0, 1};
    // A 4 x 2 viewport from pixel (2, 1) counted from the bottom-left corner;
    // what is drawn is clipped to it and the rest of the window is bars.
    list.camera.viewportX = 2;
    list.camera.viewportY = 1;
    list.camera.viewportW = 4;
    list.camera.viewportH = 2;
    list.camera.orthoSize = 1;
    r.render(list);
    EXPECT_EQ(picture(*r.readPixels()), rows({"RRRRRRRR", "RRBBBBRR", "RRBBBBRR", "RRRRRRRR"}));
}

TEST(SoftwareRenderer, BilinearSamplingBlendsNeighbouringTexels) {
    SoftwareRenderer r(8, 1);
    Image ramp(2, 1);
    ramp.at(0, 0) = {0, 0, 0, 255};
    ramp.at(1, 0) = {255, 255, 255, 255};
    TextureId t = r.createTexture(ramp);
    DrawList list = frameOf({sprite(t, {0, 0}, {8, 1})});
    list.camera.orthoSize = 0.5f;
    r.render(list);
    Image out = *r.readPixels();
    // Flat at both ends (clamped to the texture), rising through the middle.
    EXPECT_EQ(out.at(0, 0).r, 0);
    EXPECT_EQ(out.at(7, 0).r, 255);
    for (int x = 1; x < 8; ++x) EXPECT_GE(out.at(x, 0).r, out.at(x - 1, 0).r) << x;
    // With samples taken at pixel centres, column 3 lies 0.375 of the way from black to white and
    // column 4 0.625, about 96 and 159, which leaves some room to both bounds.
    EXPECT_GT(out.at(4, 0).r, 100);
    EXPECT_LT(out.at(3, 0).r, 155);

    // Transparent texels must not darken the edge of a coloured one.
    Image edge(2, 1);
    edge.at(0, 0) = {255, 255, 255, 255};
    edge.at(1, 0) = {0, 0, 0, 0};
    TextureId e = r.createTexture(edge);
    list.items = {sprite(e, {0, 0}, {8, 1})};
    // White over white must stay white even where the edge is partly covered. Mixing the colours
    // without regard to alpha would give a grey of 128 at half alpha, and so about 191 here
    // instead of 255.
    list.camera.background = {1, 1, 1, 1};
    r.render(list);
    out = *r.readPixels();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(out.at(x, 0).r, 255) << x;
}

TEST(SoftwareRenderer, SameFramesGiveTheSamePngBytes) {
    // Builds a new renderer, texture and list on each call, so the two results share nothing. The
    // turn, tint and part-transparent texels bring rounding into the pixels, where an unstable
    // calculation would show.
    auto shoot = [] {
        SoftwareRenderer r(64, 48);
        Image checker(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) checker.at(x, y) = (x + y) % 2 ? Rgba8{250, 200, 10, 255} : Rgba8{10, 40, 200, 128};
        TextureId t = r.createTexture(checker);
        DrawItem d = sprite(t, {0.3f, -0.2f}, {2.5f, 1.5f});
        d.rotationDeg = 33;
        d.tint = {0.9f, 0.8f, 1, 0.7f};
        DrawList list = frameOf({fill({0, 0}, {3, 1}, {0.2f, 0.6f, 0.3f, 1}), d});
        r.render(list);
        return encodePng(*r.readPixels());
    };
    std::vector<uint8_t> first = shoot();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, shoot());
}

TEST(SoftwareRenderer, SkipsItemsAndCamerasWithBrokenNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    SoftwareRenderer r(W, H, [](const std::string&, int px, Color, TextAlign) -> std::optional<Image> {
        return Image(px, px, Rgba8{255, 255, 255, 255});
    });
    r.createTexture(quadrants());
    std::vector<DrawItem> broken;
    // 3e30 is finite, so a check for nan and infinity alone would let it through, yet it is far
    // beyond any integer pixel coordinate.
    for (float bad : {nan, inf, -inf, 3e30f}) {
        broken.push_back(fill({bad, 0}, {1, 1}, {1, 0, 0, 1}));
        broken.push_back(fill({0, 0}, {1, bad}, {1, 0, 0, 1}));
        DrawItem turned = sprite(1, {0, 0}, {2, 2});
        turned.rotationDeg = bad;
        broken.push_back(turned);
        DrawItem label;
        label.kind = DrawItem::Kind::Text;
        label.text = "x";
        label.fontSize = bad;
        broken.push_back(label);
    }
    broken.push_back(fill({0.5f, 0.5f}, {1, 1}, {1, 0, 0, 1}));  // the one good item
    r.render(frameOf(broken));
    EXPECT_EQ(picture(*r.readPixels()), rows({"........", "....R...", "........", "........"}));

    // No picture is compared here; getting through the renders is the test. As a centre, 0, -1 and
    // 1e-30 are ordinary values, so only nan and inf are broken in the second half.
    for (float bad : {nan, inf, 0.f, -1.f, 1e-30f}) {
        DrawList list = frameOf({fill({0, 0}, {2, 2}, {1, 0, 0, 1})});
        list.camera.orthoSize = bad;
        r.render(list);  // nothing to see, nothing to crash
        // A new list brings orthoSize back to 2, so that the centre alone is under test.
        list = frameOf({fill({0, 0}, {2, 2}, {1, 0, 0, 1})});
        list.camera.centre = {bad, bad};
        r.render(list);
    }
}

TEST(SoftwareRenderer, RefusesImagesWithoutPixels) {
    SoftwareRenderer r(4, 4);
    EXPECT_EQ(r.createTexture(Image{}), 0u);
    Image torn(3, 3);
    // Width and height still promise nine pixels while four are held, so reading by them would run
    // past the end.
    torn.pixels.resize(4);
    EXPECT_EQ(r.createTexture(torn), 0u);
}

// Text: a stand-in rasteriser draws each text as a solid block one pixel wide
// a character and pixelSize high, and counts its calls.
struct BlockText {
    int calls = 0;
    // The returned function keeps a pointer to this object, so the object must outlive the
    // renderer; the tests declare it first.
    RasteriseText function() {
        return [this](const std::string& text, int pixelSize, Color colour, TextAlign) -> std::optional<Image> {
            ++calls;
            if (text == "nofont") return std::nullopt;
            return Image(int(text.size()), pixelSize, Rgba8{uint8_t(colour.r * 255), uint8_t(colour.g * 255),
                                                            uint8_t(colour.b * 255), 255});
        };
    }
};

DrawItem text(std::string_view s, Vec2 at, TextAlign align, Color tint = {1, 1, 1, 1}) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.text = s;
    d.centre = at;
    // The test camera shows 2 units as 2 pixels, so "ab" becomes a 2 x 2 block.
    d.fontSize = 2;
    d.align = align;
    d.tint = tint;
    return d;
}

TEST(SoftwareRenderer, TextIsPlacedByItsAlignment) {
    struct Case {
        TextAlign align;
        Vec2 size;
        std::string expected;
    };
    // The point x = 0 is the left edge of column 4: without a box, Left starts there and Right
    // ends there. A box 6 wide reaches from -3 to 3, so Left starts in column 1 and Right ends in
    // column 6.
    std::vector<Case> cases = {
        {TextAlign::Centre, {}, rows({"........", "...WW...", "...WW...", "........"})},
        {TextAlign::Left, {}, rows({"........", "....WW..", "....WW..", "........"})},
        {TextAlign::Right, {}, rows({"........", "..WW....", "..WW....", "........"})},
        {TextAlign::Left, {6, 2}, rows({"........", ".WW.....", ".WW.....", "........"})},
        {TextAlign::Right, {6, 2}, rows({"........", ".....WW.", ".....WW.", "........"})},
    };
    for (const Case& c : cases) {
        BlockText block;
        SoftwareRenderer r(W, H, block.function());
        DrawItem d = text("ab", {0, 0}, c.align);
        d.size = c.size;
        r.render(frameOf({d}));
        EXPECT_EQ(picture(*r.readPixels()), c.expected) << int(c.align) << " box " << c.size.x;
    }
}

TEST(SoftwareRenderer, TextImagesAreCachedByTextSizeAndColour) {
    BlockText block;
    SoftwareRenderer r(W, H, block.function());
    DrawItem white = text("ab", {0, 0}, TextAlign::Centre);
    r.render(frameOf({white, white}));
    EXPECT_EQ(block.calls, 1);

    // A fading label keeps its image: alpha is applied when drawing.
    DrawItem faded = white;
    faded.tint.a = 0.5f;
    r.render(frameOf({faded}));
    EXPECT_EQ(block.calls, 1);

    DrawItem red = text("ab", {0, 0}, TextAlign::Centre, {1, 0, 0, 1});
    DrawItem bigger = white;
    bigger.fontSize = 3;
    r.render(frameOf({red, bigger}));
    EXPECT_EQ(block.calls, 3);
    // The larger white block comes later and hides the red one. Three rows centred on the window's
    // middle would span 0.5 to 3.5, and they land on rows 0 to 2.
    EXPECT_EQ(picture(*r.readPixels()), rows({"...WW...", "...WW...", "...WW...", "........"}));

    // A font that cannot draw is asked once, not every frame.
    DrawItem missing = text("nofont", {0, 0}, TextAlign::Centre);
    r.render(frameOf({missing}));
    r.render(frameOf({missing}));
    // Two frames add just one call, because the failed answer is remembered like an image.
    EXPECT_EQ(block.calls, 4);

    // Labels no longer shown are let go.
    for (int i = 0; i < 200; ++i) r.render(frameOf({}));
    EXPECT_EQ(r.cachedTexts(), 0u);
}

}  // namespace
}  // namespace shunter
