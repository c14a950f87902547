// The "LevelGenerator" scene: the designers' level generator at work, reached
// from the level list in designer mode. One panel: the title, a table of what
// the generator is doing (configuration, levels kept with the
// configuration's bar, dropped, positions searched, time, the file), the
// state line and the Stop button; Back in the top-left corner.
#include "scenes/level_generator_scene.h"

#include <algorithm>

#include "core/settings_store.h"
#include "designer/level_gen_screen.h"
#include "designer/level_gen_script.h"
#include "levels/settings_keys.h"
#include "platform/engine/engine.h"
#include "scenes/menu_scene_parts.h"
#include "ui/localization.h"
#include "ui/template_builder.h"

namespace shunter {

namespace {

using ui::TemplateBuilder;

// ---- The layout: one panel in the middle of the view. ----
constexpr Vec2 PanelSize{15, 9.6f};
// Together with the panel's height this sets the edges that the rest must stay inside: the panel
// runs from 4.6 down to -5.0.
constexpr float PanelY = -0.2f;
constexpr float PanelZ = 0, ContentZ = -1;
// Works out at about 3.53: the panel's top edge at 4.6, less 0.78 / 7 of the panel's height.
constexpr float TitleY = PanelY + PanelSize.y / 2 - 0.78f * PanelSize.y / 7;
constexpr float ValueX = -0.9f, CaptionGap = 0.35f;  // the captions end just left of the values
constexpr Vec2 CaptionBox{5.6f, 0.6f};
constexpr float FirstRowY = 2.1f, RowStep = 0.7f;
constexpr float TextSize = 0.46f, SmallSize = 0.3f;
// BarLeft counts from ValueX, so the bar runs from x = 1.0 to 5.6. A count wider than 1.9 would
// run into it.
constexpr float BarLeft = 1.9f, BarWidth = 4.6f, BarHeight = 0.32f;  // beside the configuration's count
constexpr float StateY = -3.2f, StopY = -4.1f;
constexpr Vec2 StopSize{3.6f, 1.1f};
constexpr Vec2 StateBox{13.4f, 0.6f};
constexpr float ViewMargin = 0.6f;
constexpr Color Backdrop{0.24f, 0.36f, 0.46f, 1};
constexpr Color BarFill{0.36f, 0.72f, 0.38f, 1};

struct Row {
    const char* name;
    const char* captionKey;
};
// The order is both the order on the panel, from the top, and the index by which the builder hands
// out the value labels.
constexpr Row Rows[] = {
    {"Configuration", "LABEL_GenConfiguration"},
    {"Kept", "LABEL_GenKept"},
    {"KeptAll", "LABEL_GenKeptAll"},
    {"Dropped", "LABEL_GenDropped"},
    {"Positions", "LABEL_GenPositions"},
    {"Time", "LABEL_GenTime"},
    {"File", "LABEL_GenFile"},
};

}  // namespace

// The generator script sits on the root and the screen component on a child. The screen gets the
// root's handle and the handle of each label, bar and button it is to work with, so a new value
// needs its row, its label and its assignment here.
void buildLevelGeneratorScene(World& world) {
    TemplateBuilder b(world, localizationObject(world).tables());
    Camera& camera = world.camera();
    // Half extents of 8.1 by 5: the panel's half width of 7.5 with the margin, and the height the
    // menus share.
    camera.keepInView({0, 0}, {PanelSize.x / 2 + ViewMargin, menus::ViewHalfHeight});
    camera.background = Backdrop;

    ObjectHandle root = b.node("LevelGenerator", {}, {});
    auto& script = world.get(root)->addComponent<LevelGenScript>();
    // Without a settings store the script keeps its own defaults. With one, a stored count of 0 or
    // less becomes 1, a negative number of configurations becomes 0, and a negative seed wraps
    // round to a large unsigned value.
    if (const SettingsStore* store = world.service<SettingsStore>()) {
        script.seed = static_cast<uint32_t>(keys::read(*store, keys::LevelGenSeed));
        script.MAXLevelsToGenerate = std::max(1, keys::read(*store, keys::LevelGenCount));
        script.configurationsToRun = std::max(0, keys::read(*store, keys::LevelGenConfigurations));
    }

    b.sprite("Panel", root, {0, PanelY, PanelZ}, "panel", PanelSize);
    b.label("Title", root, {0, TitleY, ContentZ}, "LABEL_Generator", {0.7f, art::ui::TextOnDark},
            {PanelSize.x - 3, 0.9f});

    ObjectHandle screenObject = b.node("GeneratorScreen", root, {});
    auto& screen = world.get(screenObject)->addComponent<LevelGenScreen>();
    screen.Generator = root;
    ObjectHandle values[std::size(Rows)];
    for (size_t i = 0; i < std::size(Rows); ++i) {
        const float y = FirstRowY - RowStep * float(i);
        b.label(std::string(Rows[i].name) + "Caption", root, {ValueX - CaptionGap, y, ContentZ}, Rows[i].captionKey,
                {TextSize, art::ui::InkSoft, TextAlign::Right}, CaptionBox);
        values[i] = b.valueLabel(std::string(Rows[i].name) + "Value", root, {ValueX, y, ContentZ}, {},
                                 {TextSize, art::ui::Ink, TextAlign::Left});
    }
    // These indices follow Rows by hand. Reordering the table without them would put a value
    // beside another row's caption, and nothing would report it.
    screen.ConfigurationValue = values[0];
    screen.KeptValue = values[1];
    screen.KeptAllValue = values[2];
    screen.DroppedValue = values[3];
    screen.PositionsValue = values[4];
    screen.TimeValue = values[5];
    screen.FileValue = values[6];
    // Not a row of the table: at 6.7 steps it lands at y = -2.59, closer than a full step under
    // the file's row at -2.1, and in smaller type.
    screen.FolderValue = b.valueLabel("FolderValue", root, {ValueX, FirstRowY - RowStep * 6.7f, ContentZ}, {},
                                      {SmallSize, art::ui::InkSoft, TextAlign::Left});
    // One step below the first row is y = 1.4, the "Kept" row. Moving that row in the table means
    // moving the bar too.
    screen.ConfigurationBar =
        b.counterBar("ConfigurationBar", root, {ValueX + BarLeft + BarWidth / 2, FirstRowY - RowStep, ContentZ},
                     {BarWidth, BarHeight}, BarFill);
    screen.StateLabel =
        b.label("State", root, {0, StateY, ContentZ}, "LABEL_GenRunning", {TextSize, art::ui::Ink}, StateBox);
    screen.StopButton =
        b.screenButton("Stop", root, {0, StopY, ContentZ}, {ui::WideRed.face, StopSize}, {}, "LABEL_GenStop");
    menus::cornerButton(b, "Back", menus::Corner::TopLeft, "icon_arrow_left");
}

void registerLevelGeneratorScene(World& world) {
    world.registerScene(LevelGeneratorSceneName, buildLevelGeneratorScene);
}

}  // namespace shunter
