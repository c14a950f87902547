/*
 * Checks what a World turns its sprites, labels and progress bars into: the DrawList that each
 * frame returns, and the textures it creates and releases on a fake render device. A test sets up
 * objects, calls step() to run one frame, and reads the items in the order they are to be drawn.
 * The registry tests also follow the device's list of destroyed textures, where timing matters: a
 * replaced or removed texture goes back during the next frame, not at the call. Loading a scene
 * likewise takes a frame of its own, so those tests step once for the loading picture and again
 * for the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

using testing::step;

class Drawing : public ::testing::Test {
protected:
    Drawing() : world(&device, nullptr) {
        // 200 x 100 pixels at 100 to the unit give a sprite of 2 x 1 world units, and its texture
        // is the device's first, id 1. The sizes and ids expected below rest on this.
        wagon = world.sprites().add("wagon", Image(200, 100, {255, 0, 0, 255}), 100);
    }

    // Puts a wagon at the given place under any object name. The renderer belongs to its object,
    // so the reference is good only as long as that object keeps it.
    SpriteRenderer& sprite(const char* name, Vec3 at, int order = 0) {
        ObjectHandle h = world.createObject(name);
        world.get(h)->setPosition(at);
        auto& r = world.get(h)->addComponent<SpriteRenderer>();
        r.sprite = wagon;
        r.sortingOrder = order;
        return r;
    }

    // Centres stand for the sprites in the order checks, so each sprite in such a test needs an x
    // of its own.
    std::vector<float> xsOf(const DrawList& dl) {
        std::vector<float> xs;
        for (const auto& item : dl.items) xs.push_back(item.centre.x);
        return xs;
    }

    // Comes before the World because the World hands its textures back while being destroyed, and
    // the device must still exist then.
    testing::FakeRenderDevice device;
    World world;
    SpriteId wagon = 0;
};

TEST_F(Drawing, SpritesAreUploadedOnceAndFoundByName) {
    EXPECT_NE(wagon, 0u);
    EXPECT_EQ(world.sprites().find("wagon"), wagon);
    EXPECT_EQ(world.sprites().find("nothing"), 0u);
    const Sprite* s = world.sprites().get(wagon);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->texture, 1u);
    EXPECT_EQ(s->worldSize(), (Vec2{2, 1}));
    // Both the reserved id 0 and an id never handed out give null instead of some other sprite.
    EXPECT_EQ(world.sprites().get(0), nullptr);
    EXPECT_EQ(world.sprites().get(99), nullptr);
}

TEST_F(Drawing, BadImagesAreRefused) {
    Image torn(4, 4);
    // A 4 x 4 image needs 16 pixels; with 3, an upload that trusted the stated size would read
    // past the end.
    torn.pixels.resize(3);
    EXPECT_EQ(world.sprites().add("empty", Image()), 0u);
    EXPECT_EQ(world.sprites().add("torn", torn), 0u);
    EXPECT_EQ(world.sprites().add("noscale", Image(2, 2), 0), 0u);
    // Still the wagon's id from the fixture: the images were refused before any texture was
    // created for them.
    EXPECT_EQ(device.lastId, 1u);
}

TEST(SpriteRegistryLifetime, TexturesGoBackToTheDevice) {
    testing::FakeRenderDevice device;
    {
        // The inner scope ends the World while the device lives on, so that what was released can
        // be read afterwards. The order of release is left open.
        World world(&device, nullptr);
        world.sprites().add("a", Image(1, 1));
        world.sprites().add("b", Image(1, 1));
    }
    EXPECT_THAT(device.destroyed, ::testing::UnorderedElementsAre(1u, 2u));
}

// A repaint replaces textures while the game runs; the old ones must go back
// to the device (a long session at changing window sizes would otherwise hold
// every generation of the art), but never before the frame that drew them.
TEST(SpriteRegistryLifetime, AReplacedTextureIsReleasedOnceAfterTheFrame) {
    testing::FakeRenderDevice device;
    {
        World world(&device, nullptr);
        SpriteId id = world.sprites().add("wagon", Image(2, 2));
        ObjectHandle h = world.createObject("w");
        world.get(h)->addComponent<SpriteRenderer>().sprite = id;
        step(world);
        EXPECT_EQ(world.sprites().add("wagon", Image(4, 4)), id);
        // Replacing the image keeps the sprite's id but only queues texture 1 for release, since
        // the frame already handed out still names it.
        EXPECT_TRUE(device.destroyed.empty());
        DrawList dl = step(world);
        ASSERT_EQ(dl.items.size(), 1u);
        EXPECT_EQ(dl.items[0].texture, 2u);
        EXPECT_THAT(device.destroyed, ::testing::ElementsAre(1u));
        EXPECT_EQ(world.sprites().texturesHeld(), 1);
    }
    // Ending the World adds only texture 2; a second 1 here would mean that the replaced texture
    // had been released twice.
    EXPECT_THAT(device.destroyed, ::testing::ElementsAre(1u, 2u));
}

TEST(SpriteRegistryLifetime, AnAtlasStaysWhileAnotherSpriteCutsFromIt) {
    testing::FakeRenderDevice device;
    World world(&device, nullptr);
    SpriteId sheet = world.sprites().add("sheet", Image(8, 8));
    TextureId atlas = world.sprites().get(sheet)->texture;
    // The corner now uses the same texture as the sheet, so the atlas has two users and may go
    // only when both have left it.
    world.sprites().addRegion("corner", atlas, 0, 0, 4, 4);
    world.sprites().add("sheet", Image(8, 8));
    step(world);
    EXPECT_TRUE(device.destroyed.empty());
    // The sheet's texture is read again here and is now the new one, so this call takes the last
    // user off the old atlas.
    world.sprites().addRegion("corner", world.sprites().get(sheet)->texture, 0, 0, 4, 4);
    step(world);
    EXPECT_THAT(device.destroyed, ::testing::ElementsAre(atlas));
}

// Art that comes and goes with a scene (a GIF's frames) is removed again, so
// that visiting the scene often does not pile up textures or ids.
TEST(SpriteRegistryLifetime, ARemovedSpriteLetsItsTextureGoAndItsIdServeAgain) {
    testing::FakeRenderDevice device;
    World world(&device, nullptr);
    SpriteId kept = world.sprites().add("kept", Image(2, 2));
    SpriteId gone = world.sprites().add("frame", Image(2, 2));
    EXPECT_TRUE(world.sprites().remove("frame"));
    // The name is already free after the first removal, so a second one reports false and must not
    // queue the texture again.
    EXPECT_FALSE(world.sprites().remove("frame"));
    EXPECT_EQ(world.sprites().get(gone), nullptr);
    EXPECT_EQ(world.sprites().find("frame"), 0u);
    EXPECT_TRUE(device.destroyed.empty());
    step(world);
    EXPECT_THAT(device.destroyed, ::testing::ElementsAre(2u));
    // The freed id is handed out again, so an id kept from before a removal may later show a
    // different sprite.
    EXPECT_EQ(world.sprites().add("next", Image(3, 3)), gone);
    EXPECT_EQ(world.sprites().get(gone)->srcW, 3);
    EXPECT_EQ(world.sprites().get(kept)->srcW, 2);
    EXPECT_EQ(world.sprites().count(), 2);
}

TEST_F(Drawing, ItemsAreSortedBackToFrontByDepthThenOrder) {
    sprite("front", {1, 0, -1});
    sprite("back", {2, 0, 3});
    sprite("middleLate", {3, 0, 0}, 5);
    sprite("middleEarly", {4, 0, 0}, -2);
    sprite("middleTie", {5, 0, 0}, -2);
    DrawList dl = step(world);
    // Larger z lies further back: z 3 (x 2) comes first and z -1 (x 1) last. Between them, at z 0,
    // order -2 goes before 5, and the two equal ones keep the order they were created in, 4 then
    // 5.
    EXPECT_THAT(xsOf(dl), ::testing::ElementsAre(2, 4, 5, 3, 1));
}

TEST_F(Drawing, HiddenThingsAreNotDrawn) {
    sprite("shown", {1, 0, 0});
    sprite("rendererOff", {2, 0, 0}).setEnabled(false);
    world.get(sprite("objectOff", {3, 0, 0}).handle())->setActive(false);
    // Each case switches off one thing only: the renderer, its object, its sprite, and below,
    // being a template instead of a live object.
    sprite("noSprite", {4, 0, 0}).sprite = 0;
    ObjectHandle tpl = world.createTemplate("template");
    world.get(tpl)->addComponent<SpriteRenderer>().sprite = wagon;
    DrawList dl = step(world);
    EXPECT_THAT(xsOf(dl), ::testing::ElementsAre(1));
}

TEST_F(Drawing, SpriteItemCarriesTransformTintAndFlip) {
    SpriteRenderer& r = sprite("wagon", {1, 2, 0});
    GameObject& o = r.object();
    // The wagon's 2 x 1 becomes 3 x 2. The item's size stays positive, and the minus sign on x is
    // carried as a flip instead.
    o.setLocalScale({-1.5f, 2, 1});
    o.setLocalEulerAngles({0, 0, 30});
    r.color = {1, 0.5f, 0.5f, 0.8f};
    r.flipY = true;
    DrawList dl = step(world);
    ASSERT_EQ(dl.items.size(), 1u);
    const DrawItem& d = dl.items[0];
    EXPECT_EQ(d.kind, DrawItem::Kind::Sprite);
    EXPECT_NEAR(d.size.x, 3, 1e-5);
    EXPECT_NEAR(d.size.y, 2, 1e-5);
    EXPECT_NEAR(d.rotationDeg, 30, 1e-3);
    EXPECT_TRUE(d.flipX);  // from the negative scale
    EXPECT_TRUE(d.flipY);
    EXPECT_EQ(d.tint, r.color);
    EXPECT_EQ(d.texture, 1u);
    EXPECT_EQ(d.srcW, 200);
}

TEST_F(Drawing, PivotMovesTheSpriteAroundItsObject) {
    world.sprites().add("post", Image(100, 400), 100, {0.5f, 0});  // stands on its foot
    SpriteRenderer& r = sprite("post", {0, 1, 0});
    // The helper has already assigned the wagon; this swaps it by name. The post is 1 x 4 units
    // with its pivot at the bottom, so from y 1 it reaches up to 5 and its centre is at 3.
    r.setSprite("post");
    Bounds b = r.bounds();
    EXPECT_NEAR(b.min().y, 1, 1e-5);
    EXPECT_NEAR(b.max().y, 5, 1e-5);
    DrawList dl = step(world);
    EXPECT_NEAR(dl.items[0].centre.y, 3, 1e-5);
}

TEST_F(Drawing, BoundsAndVisibility) {
    SpriteRenderer& r = sprite("wagon", {0, 0, 0});
    Bounds b = r.bounds();
    EXPECT_EQ(b.size.x, 2);
    EXPECT_EQ(b.size.y, 1);
    // A quarter turn swaps the sides: the bounds enclose the turned sprite along the axes instead
    // of keeping its own width and height.
    r.object().setLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(r.bounds().size.x, 1, 1e-5);
    EXPECT_NEAR(r.bounds().size.y, 2, 1e-5);
    // Runs a frame first so that the camera knows the window: half the width is 5 * 1280 / 720,
    // about 8.89.
    step(world);  // 1280x720 at size 5: x within +-8.9
    EXPECT_TRUE(r.isVisible());
    // Still turned by 90 degrees, the wagon is 1 wide and covers 8.7 to 9.7, across the edge at
    // 8.89. No new frame is needed, as visibility follows the position at once.
    r.object().setPosition({9.2f, 0, 0});  // still overlapping the edge
    EXPECT_TRUE(r.isVisible());
    r.object().setPosition({12, 0, 0});
    EXPECT_FALSE(r.isVisible());
    r.object().setPosition({0, 0, 0});
    r.setEnabled(false);
    EXPECT_FALSE(r.isVisible());
}

TEST_F(Drawing, TextLabelIsAnchoredByItsAlignment) {
    world.setTextMeasure([](const std::string& text, float size) { return Vec2{float(text.size()) * size, size}; });
    ObjectHandle h = world.createObject("label");
    world.get(h)->setPosition({1, 1, 0});
    TextLabel& label = world.get(h)->addComponent<TextLabel>();
    label.text = "abcd";
    label.fontSize = 0.5f;
    struct Case {
        TextAlign align;
        float centreX;
    };
    // The measure set above makes the text 4 * 0.5 = 2 wide. With the object at x 1, left
    // alignment starts the text there (centre 2), centring keeps it at 1, and right alignment ends
    // it there (centre 0).
    for (Case c : {Case{TextAlign::Left, 2}, Case{TextAlign::Centre, 1}, Case{TextAlign::Right, 0}}) {
        label.align = c.align;
        DrawList dl = step(world);
        ASSERT_EQ(dl.items.size(), 1u);
        EXPECT_EQ(dl.items[0].kind, DrawItem::Kind::Text);
        EXPECT_NEAR(dl.items[0].centre.x, c.centreX, 1e-5);
        EXPECT_EQ(dl.items[0].align, c.align);
        EXPECT_NEAR(label.bounds().centre.x, c.centreX, 1e-5);
    }
    label.text.clear();
    EXPECT_TRUE(step(world).items.empty());
}

TEST_F(Drawing, DefaultTextMeasureCountsCharactersNotBytes) {
    // Cyrillic letters take two bytes each in UTF-8.
    Vec2 latin = world.measureText("abcd", 1);
    // Four letters in eight bytes; counting bytes would make this twice as wide as "abcd".
    Vec2 cyrillic = world.measureText("\xD0\xB4\xD0\xB0\xD0\xB9\xD1\x82", 1);
    EXPECT_FLOAT_EQ(latin.x, cyrillic.x);
    // The widest line sets the width, and each line adds one text size to the height.
    Vec2 twoLines = world.measureText("ab\nabcd", 1);
    EXPECT_FLOAT_EQ(twoLines.x, latin.x);
    EXPECT_FLOAT_EQ(twoLines.y, 2);
}

TEST_F(Drawing, ProgressBarFillsFromTheLeft) {
    ObjectHandle h = world.createObject("bar");
    ProgressBar& bar = world.get(h)->addComponent<ProgressBar>();
    bar.size = {4, 1};
    struct Case {
        float fill;
        size_t items;
        float frontWidth, frontCentre;
    };
    // The bar runs from -2 to 2, so a fill of 0.25 is 1 wide with its centre at -2 + 0.5 = -1.5.
    // Values outside 0..1 are clamped and NaN counts as empty; an empty bar has no front item at
    // all, so the zeros in those rows are not compared.
    for (Case c : {Case{0.25f, 2, 1, -1.5f}, Case{1, 2, 4, 0}, Case{0, 1, 0, 0}, Case{-3, 1, 0, 0},
                   Case{7, 2, 4, 0}, Case{std::nanf(""), 1, 0, 0}}) {
        bar.setFill(c.fill);
        DrawList dl = step(world);
        ASSERT_EQ(dl.items.size(), c.items) << c.fill;
        EXPECT_EQ(dl.items[0].kind, DrawItem::Kind::Fill);
        EXPECT_EQ(dl.items[0].size, (Vec2{4, 1}));
        if (c.items == 2) {
            EXPECT_NEAR(dl.items[1].size.x, c.frontWidth, 1e-5);
            EXPECT_NEAR(dl.items[1].centre.x, c.frontCentre, 1e-5);
        }
    }
}

TEST_F(Drawing, ProgressBarCutsItsFrontSprite) {
    ObjectHandle h = world.createObject("bar");
    ProgressBar& bar = world.get(h)->addComponent<ProgressBar>();
    bar.fillSprite = wagon;
    bar.setFill(0.5f);
    DrawList dl = step(world);
    ASSERT_EQ(dl.items.size(), 2u);
    EXPECT_EQ(dl.items[1].kind, DrawItem::Kind::Sprite);
    // Half the fill takes half of the wagon's 200 texels: the picture is cut off and not squeezed
    // into the shorter part.
    EXPECT_EQ(dl.items[1].srcW, 100);
}

// A rounded bar keeps its ends: the pieces must abut without gaps or
// overlaps, span the part exactly, and take each end's texels whole.
TEST_F(Drawing, ProgressBarWithItsEndsKeptStretchesOnlyTheMiddle) {
    ObjectHandle h = world.createObject("bar");
    world.get(h)->setPosition({1, 2, 0});
    ProgressBar& bar = world.get(h)->addComponent<ProgressBar>();
    bar.size = {4, 1};
    bar.backSprite = bar.fillSprite = wagon;  // 200 x 100 texels
    bar.keepEnds = true;
    struct Piece {
        float left, width;
        int srcX, srcW;
    };
    struct Case {
        float fill;
        std::vector<Piece> front;
    };
    // The bar is centred on x 1 and so spans -1 to 3. At a height of 1 for 100 texels, each
    // 50-texel end is 0.5 wide, and the 100 texels between them stretch over the remaining 3.
    const std::vector<Piece> back = {{-1, 0.5f, 0, 50}, {-0.5f, 3, 50, 100}, {2.5f, 0.5f, 150, 50}};
    // A fill of 0.5 is 2 wide and leaves 1 for the middle. At 0.25 the width of 1 is just the two
    // ends, so the middle piece drops out. At 0.1 only 0.4 is left, so each end shrinks to 0.2 but
    // still takes its full 50 texels.
    for (const Case& c : {Case{0, {}},
                          Case{0.5f, {{-1, 0.5f, 0, 50}, {-0.5f, 1, 50, 100}, {0.5f, 0.5f, 150, 50}}},
                          Case{0.25f, {{-1, 0.5f, 0, 50}, {-0.5f, 0.5f, 150, 50}}},
                          Case{0.1f, {{-1, 0.2f, 0, 50}, {-0.8f, 0.2f, 150, 50}}}}) {
        bar.setFill(c.fill);
        DrawList dl = step(world);
        // The back's pieces come first in the list, so the front is painted over them.
        std::vector<Piece> want = back;
        want.insert(want.end(), c.front.begin(), c.front.end());
        ASSERT_EQ(dl.items.size(), want.size()) << c.fill;
        for (size_t i = 0; i < want.size(); ++i) {
            const DrawItem& d = dl.items[i];
            EXPECT_EQ(d.kind, DrawItem::Kind::Sprite);
            EXPECT_NEAR(d.centre.x - d.size.x / 2, want[i].left, 1e-5) << c.fill << " piece " << i;
            EXPECT_NEAR(d.size.x, want[i].width, 1e-5) << c.fill << " piece " << i;
            EXPECT_FLOAT_EQ(d.centre.y, 2);
            EXPECT_FLOAT_EQ(d.size.y, 1);
            EXPECT_EQ(d.srcX, want[i].srcX) << c.fill << " piece " << i;
            EXPECT_EQ(d.srcW, want[i].srcW) << c.fill << " piece " << i;
        }
    }
    // A negative, zero or NaN side gives no pieces at all, although the fill is still above zero
    // from the last case.
    for (Vec2 broken : {Vec2{-4, 1}, Vec2{4, 0}, Vec2{std::nanf(""), 1}}) {
        bar.size = broken;
        EXPECT_TRUE(step(world).items.empty()) << broken.x << " x " << broken.y;
    }
}

TEST_F(Drawing, ALabelsItemShowsItsTextAsItIsWhenTheFrameIsDrawn) {
    ObjectHandle h = world.createObject("label");
    TextLabel& label = world.get(h)->addComponent<TextLabel>();
    // Longer than any string keeps inside itself, and then short again.
    for (const char* text : {"Level complete, well done!", "abc", "Уровень пройден, отлично!"}) {
        // The same label is used each round, so an item still holding on to the previous string
        // would show up as a wrong text here.
        label.setText(text);
        DrawList dl = step(world);
        ASSERT_EQ(dl.items.size(), 1u);
        EXPECT_EQ(dl.items[0].text, text);
    }
}

TEST_F(Drawing, TheLeftScenesLastPictureKeepsItsTextsAfterItsLabelsAreGone) {
    // Long and short strings are mixed because long ones keep their characters in separate memory
    // that is freed with the label, while short ones may lie inside the string object itself.
    const std::vector<std::string> texts = {"a sign long enough to live on the heap", "short", "another long sign, in full"};
    world.registerScene("Signs", [&](World& w) {
        for (const std::string& text : texts)
            w.get(w.createObject("sign"))->addComponent<TextLabel>().setText(text);
    });
    world.registerScene("Empty", [](World&) {});
    world.loadScene("Signs");
    step(world);
    // The first step shows the loading frame and this one draws the signs; without it there would
    // be no last picture of the scene to keep.
    step(world);
    world.loadScene("Empty");
    DrawList leaving = step(world);
    std::vector<std::string> shown;
    for (const DrawItem& item : leaving.items)
        if (item.kind == DrawItem::Kind::Text) shown.emplace_back(item.text);
    // One more than the signs: the loading text, which comes last. The dimming fill between them
    // has been filtered out by kind.
    ASSERT_EQ(shown.size(), texts.size() + 1);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(shown[i], texts[i]);
    EXPECT_EQ(shown.back(), "Loading...");
}

TEST_F(Drawing, LoadingScreenReplacesTheSceneForOneFrame) {
    world.registerScene("S", [this](World& w) {
        ObjectHandle h = w.createObject("wagon");
        w.get(h)->addComponent<SpriteRenderer>().sprite = wagon;
    });
    world.loadScene("S");
    // No scene was shown before this one, so the loading frame has no picture to keep and holds
    // only its text.
    DrawList loading = step(world);
    ASSERT_EQ(loading.items.size(), 1u);
    EXPECT_EQ(loading.items[0].text, "Loading...");
    DrawList scene = step(world);
    ASSERT_EQ(scene.items.size(), 1u);
    EXPECT_EQ(scene.items[0].kind, DrawItem::Kind::Sprite);

    // Leaving a scene, its last picture stays for the loading frame, dimmed
    // under the text; the new scene's first frame shows nothing of it.
    world.registerScene("Empty", [](World&) {});
    world.loadScene("Empty");
    DrawList leaving = step(world);
    // In drawing order: the old scene's wagon, the fill that dims it, and the text on top. The
    // fill must be partly transparent, or it would hide the picture instead of dimming it.
    ASSERT_EQ(leaving.items.size(), 3u);
    EXPECT_EQ(leaving.items[0].kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(leaving.items[1].kind, DrawItem::Kind::Fill);
    EXPECT_LT(leaving.items[1].tint.a, 1.f);
    EXPECT_GE(leaving.items[1].size.y, world.camera().visibleHeight());
    EXPECT_EQ(leaving.items[2].text, "Loading...");
    EXPECT_TRUE(step(world).items.empty());

    // A game's own loading screen replaces all of it.
    world.setLoadingScreen([](DrawList& out) { out.items.push_back({}); });
    world.loadScene("S");
    // Passes over the loading frame of "S"; the step after it has to show the scene alone, without
    // the custom item.
    step(world);
    ASSERT_EQ(step(world).items.size(), 1u);
    world.loadScene("Empty");
    DrawList own = step(world);
    ASSERT_EQ(own.items.size(), 1u);
    EXPECT_EQ(own.items[0].kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(own.items[0].texture, 0u);
}

}  // namespace
}  // namespace shunter
