/*
 * Checks how a wagon's type and colour choose its sprite: resetTypeAndColor takes the colour as an
 * index into the first list of sprites, and an index outside that list leaves the sprite alone.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "yard/vagon.h"

namespace shunter {
namespace {

TEST(VagonTest, ColourPicksTheSpriteOfTheFirstLookWhateverTheType) {
    World world(nullptr, nullptr);
    ObjectHandle h = world.createObject("Wagon");
    auto& sprite = world.get(h)->addComponent<SpriteRenderer>();
    auto& wagon = world.get(h)->addComponent<vagon>();
    wagon.VagonType1Colors = {11, 12, 13};
    wagon.VagonType2Colors = {21, 22, 23};
    wagon.VagonType3Colors = {31, 32, 33};
    wagon.VagonType4Colors = {41, 42, 43};
    struct Case {
        int type, color;
        SpriteId shown;
    };
    // The lists hold different ids, so the one used shows in the result: type 3 with colour 2 must
    // give 13, not 43, and the stored type goes back to 0.
    for (Case c : {Case{0, 0, 11}, Case{3, 2, 13}, Case{1, 1, 12}, Case{2, 0, 11}}) {
        SCOPED_TRACE(c.type * 10 + c.color);
        wagon.resetTypeAndColor(c.type, c.color);
        EXPECT_EQ(wagon.color, c.color);
        EXPECT_EQ(wagon.type, 0);
        EXPECT_EQ(sprite.sprite, c.shown);
        EXPECT_EQ(wagon.SelectedSpritesArray, wagon.VagonType1Colors);
    }
}

TEST(VagonTest, AColourWithoutASpriteKeepsTheLastLook) {
    World world(nullptr, nullptr);
    ObjectHandle h = world.createObject("Wagon");
    auto& sprite = world.get(h)->addComponent<SpriteRenderer>();
    auto& wagon = world.get(h)->addComponent<vagon>();
    wagon.VagonType1Colors = {11, 12};
    wagon.resetTypeAndColor(0, 1);
    // The list has two entries, so 2 is just past its end. The colour is still recorded, while the
    // sprite stays at 12 from the call before the loop.
    for (int colour : {2, -1, 1000}) {
        wagon.resetTypeAndColor(0, colour);
        EXPECT_EQ(wagon.color, colour);
        EXPECT_EQ(sprite.sprite, 12u);
    }
}

}  // namespace
}  // namespace shunter
