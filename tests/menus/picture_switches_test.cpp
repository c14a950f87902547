/*
 * Drives two picture-changing components, EMSitcherStatus and DifficultyControl, through a small
 * world and compares the sprite on a child object with the one registered under the expected name.
 * Each test sets the picture names, runs one frame and then calls the component's methods
 * directly.
 */
#include <gtest/gtest.h>

#include "menus/difficulty_control.h"
#include "menus/em_sitcher_status.h"
#include "platform/engine/engine.h"

namespace shunter {
namespace {

struct Pictures {
    // Has to stay above object, whose initialiser already creates an object in this world.
    World world{nullptr, nullptr};
    ObjectHandle object = world.createObject("Switch");
    Pictures() {
        const Image pixel(1, 1, {255, 255, 255, 255});
        for (const char* name : {"on", "off", "easy", "medium", "hard"}) world.sprites().add(name, pixel);
        // The picture sits on a child, as on a button's face.
        world.get(world.createObject("Face", object))->addComponent<SpriteRenderer>();
    }
    SpriteId shown() const { return world.get(world.get(object)->child(0))->getComponent<SpriteRenderer>()->sprite; }
    SpriteId sprite(const char* name) const { return world.sprites().find(name); }
};

TEST(EMSitcherStatus, FlipsItsStatusAndPicture) {
    Pictures p;
    auto& s = p.world.get(p.object)->addComponent<EMSitcherStatus>();
    s.ON = "on";
    s.OFF = "off";
    p.world.frame(0.02f, {}, 100, 100);
    EXPECT_FALSE(s.STATUS);
    s.doSWITCH();
    EXPECT_TRUE(s.STATUS);
    EXPECT_EQ(p.shown(), p.sprite("on"));
    s.doSWITCH();
    EXPECT_FALSE(s.STATUS);
    EXPECT_EQ(p.shown(), p.sprite("off"));
}

TEST(DifficultyControl, StartsEasyAndStepsRound) {
    Pictures p;
    auto& d = p.world.get(p.object)->addComponent<DifficultyControl>();
    d.Easy = "easy";
    d.Medium = "medium";
    d.Hard = "hard";
    // Set to something other than 0 to show that the first frame puts the control back to easy.
    d.Difficulty = 2;
    p.world.frame(0.02f, {}, 100, 100);
    EXPECT_EQ(d.Difficulty, 0);
    EXPECT_EQ(p.shown(), p.sprite("easy"));
    const char* expected[] = {"medium", "hard", "easy", "medium"};
    for (const char* name : expected) {
        d.clickControl();
        EXPECT_EQ(p.shown(), p.sprite(name)) << name;
    }
    // A value set out of range shows nothing new until stepped.
    d.Difficulty = 7;
    // No picture belongs to 7, so medium stays on show. The next click brings the value back into
    // range, to 0.
    d.updateControl();
    EXPECT_EQ(p.shown(), p.sprite("medium"));
    d.clickControl();
    EXPECT_EQ(d.Difficulty, 0);
}

}  // namespace
}  // namespace shunter
