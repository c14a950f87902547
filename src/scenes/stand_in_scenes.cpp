/*
 * Builds simple panel scenes from a table: each row gives the texts, pictures, buttons and
 * destinations of one scene. Registration hands the world a builder for each row, and the builder
 * copies the row's choices into a StandInSceneController on the root object. From then on a button
 * tap arrives in touchEvents and the Back key in update, and both ask sceneAfter for the
 * destination before leaving. That question also clears the stored "came from play" mark, so it
 * should be asked once per departure.
 */
#include "scenes/stand_in_scenes.h"

#include <algorithm>

#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "platform/engine/engine.h"
#include "scenes/gameplay_scene.h"
#include "ui/localization.h"
#include "ui/template_builder.h"

namespace shunter {

namespace {

using ui::TemplateBuilder;

// ---- The layout: one panel in the middle of the view. ----
constexpr Vec2 PanelSize{14, 10};
constexpr float PanelZ = 0, ContentZ = -1;
// The painted panel's title band, scaled with the panel's height.
constexpr float TitleY = PanelSize.y / 2 - 0.78f * PanelSize.y / 7;
constexpr float PictureY = 1.75f, PictureSize = 1.5f, BadgeSize = 2.4f;
constexpr float NameY = 0.05f;
// ButtonStep is the distance between button centres in a row, ButtonRowStep the drop from one row
// to the next.
constexpr float ButtonY = -1.75f, ButtonStep = 4.4f, ButtonRowStep = 1.65f;
constexpr int ButtonsPerRow = 3;
constexpr float ViewMargin = 1;
constexpr Color Backdrop{0.24f, 0.36f, 0.46f, 1};

struct Button {
    StandInSceneController::Choice choice;
    std::string_view icon, key;
};

// The views do not own their text, so rows have to be filled from literals or other text that
// lasts as long as the table.
struct StandIn {
    std::string_view scene;
    std::string_view titleKey, picture;
    std::string_view backScene;
    std::vector<Button> buttons;
};

// The table is built on the first call and lives until the program ends, which the scene builders
// rely on: they keep references to its rows.
const std::vector<StandIn>& standIns() {
    static const std::vector<StandIn> all = {
        {"InfoHelp", "LABEL_Tutorial", "icon_help", "MainMenu",
         {{{"Back", "MainMenu", GamePlaySceneName}, "icon_play", "LABEL_Play"}}},
    };
    return all;
}

void buildStandIn(World& world, const StandIn& s) {
    TemplateBuilder b(world, localizationObject(world).tables());

    Camera& camera = world.camera();
    // Takes half extents: 7 + 1 by 5 + 1, so the panel keeps a margin of one unit on each side.
    camera.keepInView({0, 0}, {PanelSize.x / 2 + ViewMargin, PanelSize.y / 2 + ViewMargin});
    camera.background = Backdrop;

    ObjectHandle root = b.node(std::string(s.scene), {}, {});
    b.sprite("Panel", root, {0, 0, PanelZ}, "panel", PanelSize);
    b.label("Title", root, {0, TitleY, ContentZ}, s.titleKey, {0.8f, art::ui::TextOnDark},
            {PanelSize.x - 2, 1});
    b.sprite("Badge", root, {0, PictureY, ContentZ}, "button_round", {BadgeSize, BadgeSize});
    // Set 0.1 nearer than the badge, so that the picture is drawn over it.
    b.sprite("Picture", root, {0, PictureY + 0.05f, ContentZ - 0.1f}, s.picture, {PictureSize, PictureSize});
    // Where the real screen will be, by its scene name.
    b.valueLabel("SceneName", root, {0, NameY, ContentZ}, std::string(s.scene), {0.55f, art::ui::InkSoft});

    auto& controller = world.get(root)->addComponent<StandInSceneController>();
    controller.backScene = std::string(s.backScene);
    // The Back key borrows the first button's alternative destination, so the order of a row's
    // buttons matters.
    if (!s.buttons.empty()) controller.backSceneWhenTutorialCalled = s.buttons.front().choice.sceneWhenTutorialCalled;
    const int count = int(s.buttons.size());
    for (int i = 0; i < count; ++i) {
        const Button& button = s.buttons[size_t(i)];
        const int row = i / ButtonsPerRow, inRow = std::min(ButtonsPerRow, count - row * ButtonsPerRow);
        // Centres each row on x = 0. Five buttons would give -4.4, 0 and 4.4 in the first row and
        // -2.2 and 2.2 in the second; a single button lands on 0.
        const float x = (float(i % ButtonsPerRow) - float(inRow - 1) / 2) * ButtonStep;
        const bool go = button.choice.tag == "Back";
        b.screenButton(button.choice.tag, root, {x, ButtonY - float(row) * ButtonRowStep, ContentZ},
                 go ? ui::WideGreen : ui::WideBlue, button.icon, button.key);
        controller.choices.push_back(button.choice);
    }
}

}  // namespace

void StandInSceneController::update() {
    // Testing TouchBlocked first also keeps an ignored press from reaching sceneAfter, which would
    // clear the setting.
    if (TouchBlocked || !world().input().backPressed) return;
    leaveFor(sceneAfter(backScene, backSceneWhenTutorialCalled));
}

std::string StandInSceneController::sceneAfter(const std::string& scene, const std::string& whenTutorialCalled) {
    SettingsStore* store = world().service<SettingsStore>();
    // Without an alternative or a settings store the plain scene is the answer, and the setting
    // stays as it was.
    if (whenTutorialCalled.empty() || !store) return scene;
    // The rule pages return to the level the player asked them from.
    const bool fromPlay = keys::read(*store, keys::InGameTutorialCalled) == 1;
    // Cleared whatever its value, and only after it was read: a mark left at 1 would send a later
    // visit from the main menu to the play scene.
    keys::write(*store, keys::InGameTutorialCalled, 0);
    return fromPlay ? whenTutorialCalled : scene;
}

bool StandInSceneController::touchEvents(const std::string& tag) {
    // The first choice with the tag wins, so tags need to be unique within a scene.
    auto it = std::find_if(choices.begin(), choices.end(), [&](const Choice& c) { return c.tag == tag; });
    if (it == choices.end()) return false;
    leaveFor(sceneAfter(it->scene, it->sceneWhenTutorialCalled));
    return true;
}

void registerStandInScenes(World& world) {
    for (const StandIn& s : standIns()) {
        const std::string name(s.scene);
        // Only names registered before this call are seen, so the real screens have to register
        // first.
        if (world.hasScene(name)) continue;
        // Captures the row by reference, which stays valid because the table is static and is not
        // changed after it is built.
        world.registerScene(name, [&s](World& w) { buildStandIn(w, s); });
    }
}

}  // namespace shunter
