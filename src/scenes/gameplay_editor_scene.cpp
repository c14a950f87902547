// The level designers' scene "GamePlayEditor": the play scene's yard, HUD and
// dialogs with `GamePlayEditMode` as the controller, and the editor's own
// objects: a bar along the bottom with the edit switch (tagged "EMSwitcher",
// `EMSitcherStatus`), the difficulty control ("DifficultyController", tagged
// "DIFICULTYCONTROLLER"), the labels "TotalMoves", "TotalTime" and
// "FAILCOUNTER", the help mode's group "HelpHud" (the play scene's `HelpHud`
// with "Caption", "MovesToGo" and "HintButton", shown while help is on) and
// the "SAVE" button; the ten slot zones "PH1" ... "PH10",
// faint bands over the wagons' slots shown in edit mode; and the template of
// the message that says where a saved level went.
#include "scenes/gameplay_editor_scene.h"

#include "menus/difficulty_control.h"
#include "menus/em_sitcher_status.h"
#include "menus/picture_switch.h"
#include "platform/engine/engine.h"
#include "play/editor/game_play_edit_mode.h"
#include "play/help_hud.h"
#include "scenes/gameplay_scene.h"
#include "scenes/gameplay_templates.h"
#include "scenes/yard_layout.h"
#include "tools/level_edit/level_edit.h"
#include "ui/localization.h"
#include "ui/screen_anchor.h"
#include "ui/template_builder.h"
#include "yard/dock_area.h"

namespace shunter {

namespace {

using ui::TemplateBuilder;
using ui::TextStyle;
using Edge = ScreenAnchor::Edge;

// ---- The layout: world units, in the yard's view of 32 x 18 around the
// origin (the HUD's top bar is at y = 8.25). Larger z is farther. ----
constexpr float BarY = -8.3f, BarHeight = 1.4f, BarZ = -0.5f, HudZ = -1.2f;
constexpr float DesignedViewTop = 9, DesignedViewSide = 16;
constexpr float SwitchX = -14.9f, EditCaptionX = -13.9f, DifficultyX = -10.6f;
constexpr Vec2 SwitchSize{1.6f, 0.9f}, DifficultySize{1.2f, 1.0f};
constexpr float MovesCaptionX = -7.0f, MovesX = -6.8f;
constexpr float TimeIconX = -5.0f, TimeX = -4.4f;
constexpr float UndoIconX = -2.1f, UndoX = -1.5f;
// The help mode's group, between the counters and "SAVE": the caption ends
// where the number begins; the button wide enough for the longest caption.
constexpr float HelpCaptionRight = 4.3f, HelpValueX = 4.5f, HintX = 8.2f;
constexpr Vec2 HelpCaptionBox{4.6f, 0.8f};
constexpr ui::ButtonLook HintLook{"button_wide_green", {4.6f, 1.05f}};
constexpr float SaveX = 13.2f, SaveWidth = 4.6f;
constexpr float IconSize = 0.75f;
constexpr TextStyle CountText{0.62f, art::ui::Ink, TextAlign::Left};
constexpr TextStyle CaptionText{0.56f, art::ui::InkSoft, TextAlign::Right};
constexpr TextStyle EditCaptionText{0.56f, art::ui::InkSoft, TextAlign::Left};

// The slot zones: as wide as a wagon and a little more, so that neighbours
// overlap and a tap between two slots is never lost; over the docks' rows.
constexpr float ZoneOverlap = 0.12f, ZoneY = -0.3f, ZoneHeight = 14.8f, ZoneZ = 2;
constexpr Color ZoneTint{1, 1, 1, 0.09f}, ZoneTintOdd{1, 1, 1, 0.16f};

// The message of a save: a panel in front of everything.
constexpr float MessageWidth = 17, MessageHeight = 6, MessageContentZ = -22;  // dialogs' content depth
constexpr TextStyle WhereText{0.42f, art::ui::Ink};
constexpr TextStyle HintText{0.5f, art::ui::InkSoft};

void anchor(const TemplateBuilder& b, ObjectHandle h, Edge x, Edge y) {
    anchorToScreen(*b.world().get(h), x, y, {DesignedViewSide, DesignedViewTop});
}

ObjectHandle bottomBar(const TemplateBuilder& b) {
    ObjectHandle bar = b.node("EditorBar", {}, {});
    anchor(b, bar, Edge::Centre, Edge::Low);
    auto& paper = b.world().get(b.node("Paper", bar, {0, BarY, BarZ}))->addComponent<ProgressBar>();
    const Color tone = ui::colorOf(art::ui::Paper);
    paper.size = {60, BarHeight};
    paper.backColor = {tone.r, tone.g, tone.b, 0.94f};
    paper.setFill(0);

    ObjectHandle left = b.node("Left", bar, {});
    anchor(b, left, Edge::Low, Edge::None);
    ObjectHandle edit = b.switchFace("EMSwitcher", left, {SwitchX, BarY, HudZ}, SwitchSize);
    auto& status = b.world().get(edit)->addComponent<EMSitcherStatus>();
    status.ON = std::string(TemplateBuilder::SwitchOn);
    status.OFF = std::string(TemplateBuilder::SwitchOff);
    showPicture(*b.world().get(edit), status.OFF);
    b.label("EditCaption", left, {EditCaptionX, BarY, HudZ}, "LABEL_Edit", EditCaptionText, {2.6f, 0.8f});
    ObjectHandle difficulty =
        b.sprite("DifficultyController", left, {DifficultyX, BarY, HudZ}, "difficulty_easy", DifficultySize);
    GameObject* d = b.world().get(difficulty);
    d->tag = "DIFICULTYCONTROLLER";
    d->addComponent<BoxCollider>().size = {1, 1};
    auto& control = d->addComponent<DifficultyControl>();
    control.Easy = "difficulty_easy";
    control.Medium = "difficulty_medium";
    control.Hard = "difficulty_hard";

    b.label("MovesCaption", bar, {MovesCaptionX, BarY, HudZ}, "LABEL_Moves", CaptionText, {2.8f, 0.8f});
    b.valueLabel("TotalMoves", bar, {MovesX, BarY, HudZ}, "0", CountText);
    b.sprite("TimeIcon", bar, {TimeIconX, BarY, HudZ}, "icon_clock", {IconSize, IconSize},
             ui::colorOf(art::ui::Header));
    b.valueLabel("TotalTime", bar, {TimeX, BarY, HudZ}, "0.0", CountText);
    b.sprite("UndoIcon", bar, {UndoIconX, BarY, HudZ}, "icon_undo", {IconSize, IconSize}, ui::colorOf(art::ui::Header));
    b.valueLabel("FAILCOUNTER", bar, {UndoX, BarY, HudZ}, "0", CountText);

    ObjectHandle right = b.node("Right", bar, {});
    anchor(b, right, Edge::High, Edge::None);
    b.button("SAVE", right, {SaveX, BarY, HudZ}, ui::WideGreen, "icon_check", "LABEL_Save", SaveWidth);
    return bar;
}

// The help mode's group on the bar, shown only while help is on: the moves
// to go of the yard on screen, edited or played, and the hint, which is free
// here and so shows a hand rather than a coin.
ObjectHandle helpGroup(const TemplateBuilder& b, ObjectHandle bar) {
    ObjectHandle group = b.node("HelpHud", bar, {0, BarY, HudZ});
    b.label("Caption", group, {HelpCaptionRight, 0, 0}, "LABEL_MovesToGo", CaptionText, HelpCaptionBox);
    auto& hud = b.world().get(group)->addComponent<HelpHud>();
    hud.value = b.valueLabel("MovesToGo", group, {HelpValueX, 0, 0}, HelpHud::Unknown, CountText);
    hud.hintButton = b.button("HintButton", group, {HintX, 0, 0}, HintLook, "icon_hand", "LABEL_Hint");
    b.world().get(group)->setActive(false);
    return group;
}

// Zone z of 1..10 over slot SlotOfZone[z - 1] of the left column (1-5) or
// the right column (6-10), measured on docks 1 and 12 with the wagon template.
void slotZones(const TemplateBuilder& b, const YardLayout& yard) {
    World& world = b.world();
    const Renderer* wagon = world.get(yard.VagonPrefab) ? world.get(yard.VagonPrefab)->renderer() : nullptr;
    const float width = wagon ? wagon->bounds().size.x : 2;
    const auto* leftDock = world.component<dockarea>(yard.docks[0]);
    const auto* rightDock = world.component<dockarea>(yard.docks[YardLayout::DockCount - 1]);
    if (!leftDock || !rightDock) return;
    const float leftSlot0 = leftDock->nextSlotPosition(yard.VagonPrefab).x;
    const float rightSlot0 = rightDock->nextSlotPosition(yard.VagonPrefab).x;
    ObjectHandle zones = b.node("SlotZones", {}, {});
    for (int zone = 1; zone <= SlotZoneCount; ++zone) {
        const int slot = SlotOfZone[size_t(zone - 1)];
        const float x = zone <= SlotZoneCount / 2 ? leftSlot0 + float(slot) * width : rightSlot0 - float(slot) * width;
        const std::string tag = "PH" + std::to_string(zone);
        ObjectHandle h = b.sprite(tag, zones, {x, ZoneY, ZoneZ}, "overlay_dim", {width + ZoneOverlap, ZoneHeight},
                                  slot % 2 ? ZoneTintOdd : ZoneTint);
        world.get(h)->tag = tag;
        world.get(h)->renderer()->setEnabled(false);
    }
}

ObjectHandle saveMessage(const TemplateBuilder& b) {
    const float titleY = MessageHeight / 2 - 0.78f * MessageHeight / 7;
    ObjectHandle t =
        b.dialog("SaveMessagePrefab", {"panel", {MessageWidth, MessageHeight}, titleY, 12}, "DIALOG_LevelSaved");
    b.valueLabel("Where", t, {0, 0.1f, MessageContentZ}, "", WhereText);
    b.label("Hint", t, {0, -1.5f, MessageContentZ}, "DIALOG_SavedBack", HintText, {MessageWidth - 2, 0.9f});
    return t;
}

void buildGamePlayEditorScene(World& world) {
    const localization::LocalizationTables& texts = localizationObject(world).tables();
    YardLayout yard = buildYardLayout(world, texts);
    GamePlay& play = buildGamePlayController(
        world, yard, [](GameObject& o) -> GamePlay& { return o.addComponent<GamePlayEditMode>(); });
    setGamePlayTemplates(play, buildGamePlayTemplates(world, texts));
    TemplateBuilder b(world, texts);
    ObjectHandle bar = bottomBar(b);
    // The play scene's help band stands where this bar is: help shows on the bar.
    world.destroyImmediate(play.HelpHudObject);
    play.HelpHudObject = helpGroup(b, bar);
    slotZones(b, yard);
    static_cast<GamePlayEditMode&>(play).SaveMessagePrefab = saveMessage(b);
}

}  // namespace

void registerGamePlayEditorScene(World& world) {
    world.registerScene(GamePlayEditorSceneName, buildGamePlayEditorScene);
}

}  // namespace shunter
