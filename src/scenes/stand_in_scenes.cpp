#include "scenes/stand_in_scenes.h"

#include <algorithm>

#include "core/settings_store.h"
#include "levels/levels_db.h"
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
constexpr float ButtonY = -1.75f, ButtonStep = 4.4f, ButtonRowStep = 1.65f;
constexpr int ButtonsPerRow = 3;
constexpr float ViewMargin = 1;
constexpr Color Backdrop{0.24f, 0.36f, 0.46f, 1};

struct Button {
    StandInSceneController::Choice choice;
    std::string_view icon, key;
};

struct StandIn {
    std::string_view scene;
    std::string_view titleKey, picture;
    std::string_view backScene;
    std::vector<Button> buttons;
};

const std::vector<StandIn>& standIns() {
    static const std::vector<StandIn> all = {
        {"LevelSelect", "LABEL_Classic", "icon_star", "WorldSelector",
         {{{"Home", "WorldSelector"}, "icon_home", "LABEL_Home"}, {{"Play", GamePlaySceneName}, "icon_play", "LABEL_Play"}}},
        {"LevelSelectChallenge", "LABEL_Career", "icon_crown", "WorldSelector",
         {{{"BACK", "WorldSelector"}, "icon_arrow_left", {}}, {{"Play", GamePlaySceneName}, "icon_play", "LABEL_Play"}}},
        {"WorldSelector", "LABEL_Play", "icon_home", GamePlaySceneName,
         {{{"ButtonTutorial", GamePlaySceneName, 0, EvolutionTutorial}, {}, "LABEL_Tutorial2"},
          {{"ButtonEasy", GamePlaySceneName, 0, EvolutionEasy}, {}, "LABEL_Easy"},
          {{"ButtonMedium", GamePlaySceneName, 0, EvolutionMedium}, {}, "LABEL_Medium"},
          {{"ButtonHard", GamePlaySceneName, 0, EvolutionHard}, {}, "LABEL_Hard"},
          {{"CAREER", GamePlaySceneName, 1}, {}, "LABEL_Career"},
          {{"BACK", GamePlaySceneName}, "icon_arrow_left", {}}}},
        {"InfoHelp", "LABEL_Tutorial", "icon_help", GamePlaySceneName,
         {{{"Back", GamePlaySceneName}, "icon_play", "LABEL_Play"}}},
    };
    return all;
}

// The level list of world 0 is titled by its sub-world, as the real one is.
std::string_view titleKeyOf(World& world, const StandIn& s) {
    if (s.scene != "LevelSelect") return s.titleKey;
    const SettingsStore* store = world.service<SettingsStore>();
    constexpr std::string_view SubWorldTitles[] = {"LABEL_Tutorial", "LABEL_Easy", "LABEL_Medium", "LABEL_Hard"};
    const int sub = store ? keys::read(*store, keys::WorldSub) : keys::WorldSub.fallback;
    return sub >= 0 && sub < 4 ? SubWorldTitles[sub] : s.titleKey;
}

void buildStandIn(World& world, const StandIn& s) {
    TemplateBuilder b(world, localizationObject(world).tables());

    Camera& camera = world.camera();
    camera.position = {0, 0, camera.position.z};
    camera.orthoSize = std::max(PanelSize.y / 2 + ViewMargin, (PanelSize.x / 2 + ViewMargin) / camera.aspect());
    camera.background = Backdrop;

    ObjectHandle root = b.node(std::string(s.scene), {}, {});
    b.sprite("Panel", root, {0, 0, PanelZ}, "panel", PanelSize);
    b.label("Title", root, {0, TitleY, ContentZ}, titleKeyOf(world, s), {0.8f, art::ui::TextOnDark},
            {PanelSize.x - 2, 1});
    b.sprite("Badge", root, {0, PictureY, ContentZ}, "button_round", {BadgeSize, BadgeSize});
    b.sprite("Picture", root, {0, PictureY + 0.05f, ContentZ - 0.1f}, s.picture, {PictureSize, PictureSize});
    // Where the real screen will be, by its scene name.
    b.valueLabel("SceneName", root, {0, NameY, ContentZ}, std::string(s.scene), {0.55f, art::ui::InkSoft});

    auto& controller = world.get(root)->addComponent<StandInSceneController>();
    controller.backScene = std::string(s.backScene);
    const int count = int(s.buttons.size());
    for (int i = 0; i < count; ++i) {
        const Button& button = s.buttons[size_t(i)];
        const int row = i / ButtonsPerRow, inRow = std::min(ButtonsPerRow, count - row * ButtonsPerRow);
        const float x = (float(i % ButtonsPerRow) - float(inRow - 1) / 2) * ButtonStep;
        const bool go = button.choice.scene == GamePlaySceneName && button.choice.tag != "BACK";
        b.screenButton(button.choice.tag, root, {x, ButtonY - float(row) * ButtonRowStep, ContentZ},
                 go ? ui::WideGreen : ui::WideBlue, button.icon, button.key);
        controller.choices.push_back(button.choice);
    }
}

}  // namespace

void StandInSceneController::update() {
    if (!TouchBlocked && world().input().backPressed) leaveFor(backScene);
}

bool StandInSceneController::touchEvents(const std::string& tag) {
    auto it = std::find_if(choices.begin(), choices.end(), [&](const Choice& c) { return c.tag == tag; });
    if (it == choices.end()) return false;
    if (SettingsStore* store = world().service<SettingsStore>()) {
        if (it->world >= 0) keys::write(*store, keys::World, it->world);
        if (it->sub >= 0) {
            keys::write(*store, keys::WorldSub, it->sub);
            keys::write(*store, keys::SelectedLevel0, firstOpenLevelOf(world(), it->sub));
        }
    }
    leaveFor(it->scene);
    return true;
}

int firstOpenLevelOf(World& world, int sub) {
    const SettingsStore* store = world.service<SettingsStore>();
    MemorySettingsStore none;
    const SettingsStore& settings = store ? *store : none;
    LevelsDB catalogue(settings);
    const std::vector<int>* list = nullptr;
    switch (sub) {
    case EvolutionTutorial: list = &catalogue.LevelsTutorial; break;
    case EvolutionEasy: list = &catalogue.LevelsEasy; break;
    case EvolutionMedium: list = &catalogue.LevelsMedium; break;
    case EvolutionHard: list = &catalogue.LevelsHard; break;
    default: return 1;
    }
    if (list->empty()) return 1;
    for (int level : *list)
        if (settings.getInt(keys::levelCompletedKey(level), keys::LevelCompletedFallback) != 1) return level;
    return list->front();
}

void registerStandInScenes(World& world) {
    for (const StandIn& s : standIns()) {
        const std::string name(s.scene);
        if (world.hasScene(name)) continue;
        world.registerScene(name, [&s](World& w) { buildStandIn(w, s); });
    }
}

}  // namespace shunter
