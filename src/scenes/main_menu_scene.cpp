// The "MainMenu" scene: the game's first screen. A train pulls in under the
// sky, the Play button breathes, and round buttons for the music, the rules
// and the designer's level list sit below it; the flag in the top-right
// corner opens the language selector.
#include "scenes/menu_scenes.h"

#include <array>

#include "art/sprite_set.h"
#include "audio/components/music_manager.h"
#include "fx/components/animate.h"
#include "fx/components/sprite_breath.h"
#include "fx/components/sprite_rotate.h"
#include "menus/language_selector.h"
#include "menus/main_menu_manager.h"
#include "platform/engine/engine.h"
#include "platform/services/calendar.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/promo_banner_scene.h"
#include "ui/localization.h"

namespace shunter {

namespace {

using namespace menus;

// ---- The layout ----
constexpr float TrainY = 2.2f, TrackY = TrainY - 0.62f;
constexpr float TrainArrivalX = -3.4f, TrainStartX = 22;  // the locomotive's place, and where it comes from
constexpr float WagonStep = 2.05f, LocomotiveToWagon = 2.3f;
constexpr std::array<int, 3> WagonColours{2, 5, 0};
constexpr float TrainDuration = 1.6f;
constexpr Vec3 PlayAt{0, -0.35f, -1};
constexpr float PlayWidth = 5.2f;
constexpr float RoundRowY = -2.6f, RoundStep = 2.1f, RoundSize = 1.5f;
// Left of the round buttons: the promotion banner takes the right, and a 4:3
// view is only 13.3 wide.
constexpr Vec3 DailyAt{-4.9f, RoundRowY, -1};
constexpr float DailyWidth = 2.8f, DailyInfoBelow = 1.05f;
constexpr float StarTurn = 24;  // degrees a second
constexpr float SelectorZ = -6, GrayerZ = -5;
constexpr float LanguageStepX = 3.3f, LanguageStepY = 1.8f, LanguageRowsY = -0.45f;
constexpr Vec2 LanguagePanel{11.2f, 5.8f};
constexpr float LanguagePanelY = 0.05f;
constexpr Vec2 LanguageButton{3, 1.4f};
constexpr std::array<const char*, 6> LanguageOrder{"EN", "RU", "DE", "FR", "ES", "PT"};

void buildTrain(const ui::TemplateBuilder& b) {
    ObjectHandle train = b.node("Train", {}, {TrainStartX, TrainY, 2});
    for (float x = -14; x < 14; x += 2) b.sprite("Track", {}, {x, TrackY, 3}, "track", {2.01f, 0.8f});
    b.sprite("Locomotive", train, {0, 0.33f, 0}, "locomotive_3", {2.6f, 1.9f});
    for (size_t i = 0; i < WagonColours.size(); ++i)
        b.sprite("Wagon", train, {LocomotiveToWagon + WagonStep * float(i), 0, 0}, art::wagonSpriteName(WagonColours[i]),
                 {1.96f, 1.2f});
    auto& arrive = b.world().get(train)->addComponent<Animate>();
    arrive.moveEnabled = true;
    arrive.moveDelay = 0.2f;
    arrive.moveEndPosition = {TrainArrivalX, TrainY, 2};
    arrive.moveDuration = TrainDuration;
    arrive.moveEaseFunction = easeF::Ease::EaseOutCubic;
}

void buildLanguageSelector(const ui::TemplateBuilder& b, musicManager& music) {
    World& world = b.world();
    ObjectHandle flagButton = cornerButton(b, "LANG_SELECTOR", Corner::TopRight, {});
    b.sprite("FlagImage", flagButton, {0, 0.04f, -0.1f}, "flag_EN", {0.8f, 0.54f});

    ObjectHandle selectorObject = b.node("LanguageSelector", {}, {0, 0, SelectorZ});
    auto& selector = world.get(selectorObject)->addComponent<LanguageSelector>();
    selector.MusicManager = music.handle();
    // The grey layer takes every tap around the language buttons and closes
    // the selector; a panel behind the buttons holds them together.
    ObjectHandle grayer = b.node("Grayer", {}, {0, 0, GrayerZ});
    b.sprite("Dim", grayer, {}, "overlay_dim", {60, 30}, {1, 1, 1, 0.55f});
    b.sprite("Panel", grayer, {0, LanguagePanelY, -0.5f}, "panel_small", LanguagePanel);
    world.get(grayer)->tag = std::string(ButtonObjectTag);
    world.get(grayer)->addComponent<ButtonScript>().buttonTag = "LANG_GRAYER";
    world.get(grayer)->addComponent<BoxCollider>().size = {60, 30};
    world.get(grayer)->setActive(false);
    selector.Grayer = grayer;
    for (size_t i = 0; i < LanguageOrder.size(); ++i) {
        const std::string code = LanguageOrder[i];
        const float x = (float(i % 3) - 1) * LanguageStepX;
        const float y = LanguageRowsY + (i < 3 ? 0.5f : -0.5f) * LanguageStepY;
        ObjectHandle t = b.templateRoot("LANG_" + code, {x, y, 0});
        GameObject* o = world.get(t);
        o->tag = std::string(ButtonObjectTag);
        o->addComponent<ButtonScript>().buttonTag = "LANG_" + code;
        o->addComponent<BoxCollider>().size = LanguageButton;
        b.sprite("Face", t, {}, "button_wide_blue", LanguageButton);
        b.sprite("Flag", t, {-0.7f, 0.08f, -0.1f}, "flag_" + code, {0.9f, 0.6f});
        b.valueLabel("Text", t, {0.55f, 0.08f, -0.1f}, code, {0.5f, art::ui::TextOnDark});
        selector.LanguagesPrefabs.push_back(t);
    }
}

// The daily puzzle's button, its date and streak under it, and a tick on its
// left end once today's is solved; the controller fills them in.
void buildDailyButton(const ui::TemplateBuilder& b, mainMenuManager& menu) {
    ObjectHandle daily = b.screenButton("Daily", {}, DailyAt, ui::WideBlue, {}, "LABEL_Daily", DailyWidth);
    menu.DailyInfo = b.valueLabel("DailyInfo", daily, {0, -DailyInfoBelow, 0}, {}, {0.42f, art::ui::TextOnDark});
    menu.DailySolvedMark = b.sprite("DailySolved", daily, {-DailyWidth / 2 + 0.2f, 0.45f, -0.2f}, "icon_check", {0.7f, 0.7f});
    b.world().get(menu.DailySolvedMark)->setActive(false);
}

void buildMainMenu(World& world) {
    ui::TemplateBuilder b(world, localizationObject(world).tables());
    musicManager& music = beginMenuScene(world, b);
    buildTrain(b);

    ObjectHandle controllerObject = b.node("MainMenu", {}, {});
    auto& menu = world.get(controllerObject)->addComponent<mainMenuManager>();
    menu.MusicManager = music.handle();
    menu.OverrideMusinOnSprite = "icon_music_on";
    menu.OverrideMusicOffSprite = "icon_music_off";

    ObjectHandle play = b.screenButton("Play", {}, PlayAt, ui::WideGreen, "icon_play", "LABEL_Play", PlayWidth);
    auto& breath = world.get(play)->addComponent<spriteBreath>();
    breath.breathDelay = 1.8f;
    breath.breathCicles = 1000000;

    const ui::ButtonLook round{"button_round", {RoundSize, RoundSize}};
    ObjectHandle music_ = b.screenButton("Settings", {}, {-RoundStep, RoundRowY, -1}, round, "icon_music_on", {});
    menu.SoundIcon = world.get(music_)->findChild("Icon");
    b.screenButton("Help", {}, {0, RoundRowY, -1}, round, "icon_help", {});
    ObjectHandle edit = b.screenButton("edit", {}, {RoundStep, RoundRowY, -1}, round, "icon_star", {});
    // The designer's star turns slowly, as a star on a menu should.
    if (GameObject* star = world.get(world.get(edit)->findChild("Icon"))) {
        auto& turn = star->addComponent<spriteRotate>();
        turn.rotateDelay = 1;
        turn.rotateSpeed = StarTurn;
    }

    buildPromoBannerAtRight(world);
    if (world.service<Calendar>()) buildDailyButton(b, menu);
    buildLanguageSelector(b, music);
}

}  // namespace

void registerMainMenuScene(World& world) { world.registerScene(MainMenuSceneName, buildMainMenu); }

}  // namespace shunter
