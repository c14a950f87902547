// The "LevelSelect" scene: the levels of the chosen world-0 sub-world in a
// grid that scrolls up and down, titled by the sub-world; in designer mode
// ("edit" = 1) the paged grid of catalogue levels 1-40 instead, so that a
// designer always has levels to pick.
#include <array>

#include "core/settings_store.h"
#include "fx/components/anchor_to_screen_corners.h"
#include "fx/components/animate.h"
#include "levels/settings_keys.h"
#include "menus/fs_scroll_controller.h"
#include "menus/level_select_manager.h"
#include "menus/level_select_manager_new.h"
#include "platform/engine/engine.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/menu_scenes.h"
#include "ui/localization.h"

namespace shunter {

namespace {

using namespace menus;

// ---- The sub-world grid ----
constexpr int Columns = 6;
constexpr float GridStep = 1.75f;
// The header band's lower edge is at 3.25. A button 1.4 high centred here reaches up to 3.05, so
// the first row starts just clear of the band.
constexpr float GridTopY = 2.35f;  // the first row, under the title
constexpr float TitleY = 4.15f, TitleWidth = 6.5f, TitleHeight = 1.1f;
// The title starts at 5.35, where only the bottom 0.2 of its plate is inside a view that ends at
// 5.
constexpr float TitleDrop = 1.2f;  // the title eases down into place

// ---- The paged grid ----
constexpr float PageStepX = 1.8f, PageStepY = 2.0f, PageTopY = 0.9f, PageWidth = 24;
// Centred at -0.6, the panel runs from -4.9 to 3.7, which fills the view's height up to the lower
// edge of the title plate.
constexpr Vec2 PagePanel{12.4f, 8.6f};
constexpr float PagePanelY = -0.6f;
// An arrow covers 5.475 to 6.625 from the middle, so it straddles the panel's edge at 6.2 and
// still fits a 4:3 view, whose half width is about 6.67.
constexpr float ArrowX = 6.05f, ArrowY = -1.1f, ArrowSize = 1.15f;
// The way to the level generator, in the top-right corner, clear of the title.
constexpr Vec2 GeneratorButton{3.0f, 1.1f};

// Builds the fixed parts and hands the manager templates, a holder and the grid's measures. No
// level button is placed here.
void buildSubWorldGrid(World& world, const ui::TemplateBuilder& b) {
    ObjectHandle controllerObject = b.node("LevelSelect", {}, {});
    auto& grid = world.get(controllerObject)->addComponent<LevelSelectManagerNew>();
    const LevelTemplates t = levelTemplates(b);
    grid.OpenedLevelPrefab = t.opened;
    grid.ClosedLevelPrefab = t.closed;
    grid.CompletteLabel = t.completed;
    grid.Columns = Columns;
    grid.stepX = grid.stepY = GridStep;
    // Centres the columns on x = 0: six of them 1.75 apart span 8.75, so the first is at -4.375.
    grid.baseXpos = -GridStep * float(Columns - 1) / 2;
    grid.baseYpos = GridTopY;

    ObjectHandle holder = b.node("LevelsPlaceHolderCommon", {}, {0, 0, 0});
    world.get(holder)->addComponent<FSScrollController>();
    grid.LevelsPlaceHolderCommon = holder;
    // The title is the holder's child, so it moves with the holder, unlike the header band. Its z
    // puts it in front of the band, which would otherwise cover it.
    ObjectHandle title = b.node("Title", holder, {0, TitleY + TitleDrop, OnHeaderZ});
    b.sprite("Plate", title, {}, "sign_plate", {TitleWidth, TitleHeight});
    b.label("Text", title, {0, 0.03f, -0.1f}, "LABEL_Classic", {0.62f, art::ui::TextOnDark},
            {TitleWidth - 0.8f, TitleHeight * 0.8f});
    auto& drop = world.get(title)->addComponent<Animate>();
    drop.moveEnabled = true;
    // The end position repeats the x and z of the start, so the title moves only in y, from 5.35
    // to 4.15. The holder stands at the origin, so these numbers are the same in its space and in
    // the world's.
    drop.moveEndPosition = {0, TitleY, OnHeaderZ};
    drop.moveDuration = 0.5f;
    drop.moveEaseFunction = easeF::Ease::EaseOutBack;
    headerBand(b);
    cornerButton(b, "Home", Corner::TopLeft, "icon_home");
}

// The button hangs on an anchored node, so its offsets count from the view's corner: its centre is
// 1.8 to the left, which leaves 0.3 at the side. In a 4:3 view its left edge is then at about
// 3.37, just past the title plate's at 3.25.
void generatorButton(const ui::TemplateBuilder& b) {
    ObjectHandle at = b.node("GeneratorCorner", {}, {0, 0, -4});
    b.world().get(at)->addComponent<AnchorToScreenCorners>().Ancor = AnchorToScreenCorners::myEnum::TopRight;
    b.screenButton("Generator", at, {-CornerInset / 3 - GeneratorButton.x / 2, -CornerInset, 0},
                   {"button_wide_blue", GeneratorButton}, "icon_star", "LABEL_Generator");
}

// Like the other grid, this only prepares a manager: the backgrounds and arrows are templates, and
// the layout numbers are passed on for the manager to place things by.
void buildPagedGrid(World& world, const ui::TemplateBuilder& b) {
    ObjectHandle controllerObject = b.node("LevelSelect", {}, {});
    auto& pages = world.get(controllerObject)->addComponent<levelSelectManager>();
    const LevelTemplates t = levelTemplates(b);
    pages.openedPrefab = t.opened;
    pages.closedPrefab = t.closed;
    pages.CompletteLabel = t.completed;
    pages.layout.baseXpos = -PageStepX * 2.5f;
    pages.layout.baseYpos = PageTopY;
    pages.layout.stepX = PageStepX;
    pages.layout.stepY = PageStepY;
    pages.layout.stepPage = PageWidth;
    pages.LevelsPlaceHolder = b.node("LevelsPlaceHolder", {}, {0, 0, 0});
    auto background = [&](const char* name, Rgba8 tint) {
        // At z = 1 the panel lies behind the level buttons' holder at 0 and in front of the meadow
        // at 20.
        ObjectHandle h = b.templateRoot(name, {0, PagePanelY, 1});
        b.addSprite(h, "panel_small", PagePanel, ui::colorOf(tint));
        return h;
    };
    pages.SubstrateTutorial = background("SubstrateTutorial", {236, 246, 255, 255});
    pages.SubstrateEasy = background("SubstrateEasy", {226, 246, 226, 255});
    pages.SubstrateHard = background("SubstrateHard", {255, 236, 214, 255});
    pages.SubstrateExpert = background("SubstrateExpert", {250, 222, 222, 255});
    const ui::ButtonLook arrow{"button_round", {ArrowSize, ArrowSize}};
    // The screen button is a child of the template's root, so the root alone carries the arrow's
    // place and the button sits at its origin.
    auto arrowTemplate = [&](const char* tag, float x, const char* icon) {
        ObjectHandle root = b.templateRoot(std::string(tag) + "Arrow", {x, ArrowY, -3});
        b.screenButton(tag, root, {}, arrow, icon, {});
        return root;
    };
    pages.ButtonLeftPrefab = arrowTemplate("Left", -ArrowX, "icon_arrow_left");
    pages.ButtonRightPrefab = arrowTemplate("Right", ArrowX, "icon_arrow_right");
    titlePlate(b, "Title", "LABEL_Classic", TitleWidth);
    cornerButton(b, "Home", Corner::TopLeft, "icon_home");
    generatorButton(b);
}

// The camera, meadow, catalogue and music objects come first, whichever grid follows. Only a
// stored value of exactly 1 chooses the paged grid; any other value, or no settings store, gives
// the sub-world grid.
void buildLevelSelect(World& world) {
    ui::TemplateBuilder b(world, localizationObject(world).tables());
    beginMenuScene(world, b);
    const SettingsStore* store = world.service<SettingsStore>();
    if (store && keys::read(*store, keys::Edit) == 1)
        buildPagedGrid(world, b);
    else
        buildSubWorldGrid(world, b);
}

}  // namespace

void registerLevelSelectScene(World& world) { world.registerScene("LevelSelect", buildLevelSelect); }

}  // namespace shunter
