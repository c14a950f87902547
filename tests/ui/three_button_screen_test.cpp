// The screen of docs/DEVELOPING.md, "Adding a scene", built as it is written
// there: the screen kit's buttons reach the controller through the tap router.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "scenes/template_test_support.h"
#include "ui/localization.h"
#include "ui/tap_router.h"
#include "ui/template_builder.h"

namespace shunter {
namespace {

// Each handled button ends in leaveFor, which names the next scene; a name outside the three
// returns false and counts as not handled.
class HelloScreen : public TapRouter {
public:
    void update() override {
        // Skipped once the screen is blocked, so the back key cannot replace a destination that a
        // tap has already chosen.
        if (!TouchBlocked && world().input().backPressed) leaveFor("WorldSelector");
    }

protected:
    // Receives the names given to screenButton in buildHelloScreen, so a button renamed there must
    // be renamed here too.
    bool touchEvents(const std::string& button) override {
        if (button == "Play")
            leaveFor("GamePlay");
        else if (button == "Help")
            leaveFor("InfoHelp");
        else if (button == "Back")
            leaveFor("WorldSelector");
        else
            return false;
        return true;  // handled: the router plays the click
    }
};

void buildHelloScreen(World& world) {
    // The builder takes its texts from the localisation tables, so the localisation object is
    // fetched from the world first.
    ui::TemplateBuilder b(world, localizationObject(world).tables());
    ObjectHandle root = b.node("Hello", {}, {});
    b.sprite("Panel", root, {0, 0, 0}, "panel", {14, 10});
    b.label("Title", root, {0, 3.9f, -1}, "LABEL_Play", {0.8f, art::ui::TextOnDark}, {12, 1});
    b.screenButton("Play", root, {-4.4f, -2, -1}, ui::WideGreen, "icon_play", "LABEL_Play");
    b.screenButton("Help", root, {0, -2, -1}, ui::WideBlue, "icon_help", "LABEL_Tutorial");
    b.screenButton("Back", root, {4.4f, -2, -1}, ui::WideBlue, "icon_arrow_left", {});
    // The controller sits on the root, above the buttons whose taps it handles.
    world.get(root)->addComponent<HelloScreen>();
}

TEST(ThreeButtonScreenTest, EachButtonLeadsToItsScene) {
    const char* const buttons[][2] = {{"Play", "GamePlay"}, {"Help", "InfoHelp"}, {"Back", "WorldSelector"}};
    for (const auto& [button, scene] : buttons) {
        SCOPED_TRACE(button);
        // A new world for each button, because a successful tap leaves the scene under test.
        testing::DrawingWorld w;
        // The destinations must be registered for leaveFor to have somewhere to go. One object
        // each is enough, as only the scene's name is checked.
        for (const char* name : {"GamePlay", "InfoHelp", "WorldSelector"})
            w.world.registerScene(name, [](World& world) { world.createObject("Elsewhere"); });
        w.world.registerScene("Hello", buildHelloScreen);
        ASSERT_TRUE(w.world.loadScene("Hello"));
        // Gives the scene time to load and start before its button is looked up.
        w.frames(3);
        w.picture("three_button_screen");
        ObjectHandle h = w.world.find(button);
        ASSERT_TRUE(w.world.alive(h));
        EXPECT_EQ(w.world.get(h)->tag, ButtonObjectTag);
        // Read before the tap, since the button is gone once the next scene has loaded.
        const Vec3 at = w.world.get(h)->position();
        w.tapAt(at);
        EXPECT_EQ(w.world.sceneName(), "Hello");  // a tap counts when the finger lifts
        w.liftAt(at);
        w.frames(3);
        EXPECT_EQ(w.world.sceneName(), scene);
    }
}

}  // namespace
}  // namespace shunter
