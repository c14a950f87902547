// The play scene's HUD, its counters and indicators, the coin and the
// tutorial's buttons; the dialogs are in gameplay_template_dialogs.cpp.
#include "scenes/gameplay_templates.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "localization/localization_tables.h"
#include "platform/engine/engine.h"
#include "play/game_play.h"
#include "play/level_labels.h"
#include "play/play_counters.h"
#include "play_fx/semafore_hand_manager.h"
#include "play_fx/semafore_manager.h"
#include "play_fx/thinking_indicator.h"
#include "ui/screen_anchor.h"
#include "ui/template_builder.h"

namespace shunter {

namespace {

using ui::ButtonLook;
using ui::TemplateBuilder;
using ui::TextStyle;

// ---- The layout: world units; the yard's view is at least 32 x 18 around
// the origin, its top row's locomotives reach y = 7.5. Larger z is farther. ----
constexpr float HudY = 8.25f;  // the middle of the top bar
constexpr float BarBottom = 7.6f, BarHeight = 1.5f;
constexpr float BarZ = -0.5f, HudZ = -1.2f, LightZ = -3, ThinkingZ = -3.1f, CoinZ = -30, HandZ = -8;
constexpr float BottomButtonY = -8.25f;  // the tutorial's buttons, below the bottom row
// The view these places are meant for reaches 9 above and below the yard's
// middle and 16 to either side; a taller view moves the bands to its edges,
// a wider one the bar's outer groups to its ends, whenever the view changes.
constexpr float DesignedViewTop = 9, DesignedViewSide = 16;
// The skip button is drawn at a dialog's scale, so that its caption, two lines
// in some languages, reads on a small window; its right end where the pause
// button's is, its bottom inside the view.
constexpr float SkipScale = 1.25f, SkipWidth = 5.8f;
constexpr Vec3 SkipAt{15.75f - SkipWidth * SkipScale / 2, -8.1f, HudZ};

constexpr ButtonLook HudRound{"button_round", {1.25f, 1.25f}};
constexpr ButtonLook HudRoundGreen{"button_round_green", {1.25f, 1.25f}};
constexpr float MenuButtonX = 15.15f, ButtonStep = 1.5f;  // menu, restart, undo from the right
constexpr float ButtonsLeftEnd = MenuButtonX - 2 * ButtonStep - HudRound.size.x / 2;

constexpr float LevelX = -15.3f;                        // the level number's left end
constexpr float BossOffsetX = 4.6f;                     // the boss mark after it
constexpr float NumberRise = 0.26f, GroupDrop = 0.36f;  // the number above the bar's middle, the group below
constexpr float TimerX = -4.4f, MovesX = 4.4f;
constexpr Vec2 CounterBar{2.2f, 0.4f};
constexpr float CounterTextX = 1.45f;  // after the bar's right end
// A counter with a caption: the caption on the bar's upper line, over the bar
// and its value, the bar on the lower one.
constexpr float CaptionRise = 0.42f, CaptionDrop = 0.2f, CaptionCentreX = 0.45f;
constexpr Vec2 CounterCaptionBox{4.0f, 0.6f};
constexpr float CoinIconX = 8.4f, CoinTextX = 8.95f, FreeCoinsX = 7.85f;  // free coins before the icon
constexpr float FreeCoinsLeftEnd = FreeCoinsX - 0.95f;                    // "+10" at its size
constexpr float MiddleGroupRightEnd = MovesX + CounterTextX + 1.2f;       // a move count of three digits

// Large enough to be seen from the yard, its swell still inside the bar.
constexpr Vec3 LightAt{0, HudY - 0.1f, LightZ};
constexpr float LightScale = 0.95f;
// The first lighting's caption: on a plate between the two top rows.
constexpr Vec3 LightCaptionAt{0, 4.95f, HandZ};
constexpr Vec2 LightCaptionBox{11, 0.8f};
constexpr TextStyle LightCaptionText{0.56f, art::ui::TextOnDark};
constexpr Vec3 HintHandAt{0, HudY - 2.1f, HandZ};  // under the light, pointing up at it
constexpr float HintHandSize = 1.3f;
constexpr Vec3 ThinkingAt{0, HudY, ThinkingZ};
constexpr float ThinkingSize = 1.0f, ThinkingDotRadius = 0.27f, ThinkingDotSize = 0.28f;
constexpr int ThinkingDots = 8;
constexpr float Pi = std::numbers::pi_v<float>;

constexpr Vec3 CoinAt{0, 0.5f, CoinZ};
constexpr float CoinSize = 0.8f;
// Light enough that a push of 70 to 100 lifts the coin a few units.
constexpr float CoinMass = 0.18f;

constexpr TextStyle HudText{0.62f, art::ui::Ink, TextAlign::Left};
// No text of the HUD below 0.56 units: 11 pixels on a 640 x 360 window.
// The tables ask for 85 of 110 in German and Spanish: the caption starts
// large enough for those to stay at 0.56, its box's height holding the others
// to the HUD's size.
constexpr TextStyle CounterCaption{0.73f, art::ui::InkSoft, TextAlign::Centre};
constexpr TextStyle FreeCoinsText{0.56f, art::ui::ButtonGreen, TextAlign::Right};
constexpr TextStyle BossText{0.56f, art::ui::Warning, TextAlign::Left};
constexpr TextStyle GroupText{0.56f, art::ui::InkSoft, TextAlign::Left};

// Where each part stays as the view changes: the bands along the top and the
// bottom edge, their left and right groups at the ends. Only the groups at the
// ends move sideways: the counters keep to the middle, over the yard they
// measure.
using Edge = ScreenAnchor::Edge;

void anchor(const TemplateBuilder& b, ObjectHandle h, Edge x, Edge y) {
    anchorToScreen(*b.world().get(h), x, y, {DesignedViewSide, DesignedViewTop});
}

// A finger's width: a button of the HUD (`measure` units high) is never drawn
// smaller on a small window. Pixels are points in the runner.
constexpr float TouchPixels = 44;
ScreenAnchor& growToTouch(const TemplateBuilder& b, ObjectHandle h, float measure, bool grows = true) {
    auto* a = b.world().get(h)->getComponent<ScreenAnchor>();
    a->smallestPixels = TouchPixels;
    a->measure = measure;
    a->grows = grows;
    return *a;
}
// The buttons and the coins before them grow only while they keep clear of
// the move counter's value (the middle group's right end); where that leaves
// the buttons short of a finger's width, they leave the bar for a column down
// the right edge (a row under the bar in a portrait window), below the bar.
constexpr float BarDepth = DesignedViewTop - BarBottom;
constexpr float StripBelow = BarDepth + 0.05f;
constexpr TouchRoom ButtonsRoom{{DesignedViewSide, DesignedViewTop},
                                TouchPixels,
                                HudRound.size.y,
                                ButtonsLeftEnd,
                                ButtonsLeftEnd - FreeCoinsLeftEnd,
                                MiddleGroupRightEnd,
                                true};
void keepClearOfTheCounters(ScreenAnchor& a) {
    a.innerEnd = ButtonsRoom.innerEnd;
    a.besideInner = ButtonsRoom.besideInner;
    a.clearOfMiddle = ButtonsRoom.clearOfMiddle;
    a.strip = ButtonsRoom.strip;
    a.stripBelow = StripBelow;
}

// The bar the HUD stands on: paper across the whole width, edged above and
// below. Plain boxes of colour are bars that show only their back.
void topBar(const TemplateBuilder& b, ObjectHandle hud) {
    constexpr float Width = 60, Edge = 0.07f;
    const Color paper = ui::colorOf(art::ui::Paper);
    auto box = [&](const char* name, float y, float height, Color colour, float z) {
        ObjectHandle h = b.node(name, hud, {0, y, z});
        auto& plain = b.world().get(h)->addComponent<ProgressBar>();
        plain.size = {Width, height};
        plain.backColor = colour;
        plain.setFill(0);
    };
    box("Bar", BarBottom + BarHeight / 2, BarHeight, {paper.r, paper.g, paper.b, 0.94f}, BarZ);
    for (float y : {BarBottom, BarBottom + BarHeight})
        box("BarEdge", y, Edge, ui::colorOf(art::ui::PaperEdge), BarZ - 0.01f);
}

void hudObjects(const TemplateBuilder& b, GamePlayTemplates& out) {
    out.hud = b.node("Hud", {}, {});
    anchor(b, out.hud, Edge::Centre, Edge::High);
    topBar(b, out.hud);
    // The buttons at the bar's right end, grown about its corner where the
    // window is small, and the coins before them.
    // The group stands at the view's top edge (its buttons below it) and
    // follows the bar up and down.
    ObjectHandle right = b.node("Right", out.hud, {0, DesignedViewTop, 0});
    anchor(b, right, Edge::High, Edge::None);
    keepClearOfTheCounters(growToTouch(b, right, HudRound.size.y));
    constexpr float ButtonY = HudY - DesignedViewTop;
    ObjectHandle coins = b.node("Coins", out.hud, {ButtonsLeftEnd, 0, 0});
    anchor(b, coins, Edge::High, Edge::None);
    keepClearOfTheCounters(growToTouch(b, coins, HudRound.size.y, false));
    out.stripParts = {right, coins};
    const Vec3 coinsAt{-ButtonsLeftEnd, 0, 0};  // in the coins' group
    out.menuButton = b.button("MenuMenuButton", right, {MenuButtonX, ButtonY, HudZ}, HudRound, "icon_pause", {});
    out.restartButton =
        b.button("RestartButton", right, {MenuButtonX - ButtonStep, ButtonY, HudZ}, HudRound, "icon_restart", {});
    out.undoButton =
        b.button("UndoButton", right, {MenuButtonX - 2 * ButtonStep, ButtonY, HudZ}, HudRoundGreen, "icon_undo", {});
    b.sprite("CoinIcon", coins, coinsAt + Vec3{CoinIconX, HudY, HudZ}, "icon_coin", {0.8f, 0.8f});
    out.coinsCounter = b.valueLabel("CoinsCounter", coins, coinsAt + Vec3{CoinTextX, HudY, HudZ}, "", HudText);
    b.world().get(out.coinsCounter)->tag = "CoinsCounter";
    out.freeCoins = b.valueLabel("fakeCoins", coins, coinsAt + Vec3{FreeCoinsX, HudY, HudZ}, "", FreeCoinsText);
    b.world().get(out.freeCoins)->tag = "fakeCoins";
}

ObjectHandle levelNumber(const TemplateBuilder& b) {
    ObjectHandle t = b.templateRoot("LevelNumberIndicator", {LevelX, HudY, HudZ});
    anchor(b, t, Edge::Low, Edge::High);
    auto& indicator = b.world().get(t)->addComponent<LevelNumberIndicator>();
    // The number on the bar's upper line, its group's name under it, so that
    // the boss mark after the number keeps clear of the timer.
    indicator.noLabel = b.valueLabel("Text", t, {0, NumberRise, 0}, "", HudText);
    indicator.groupLabel = b.valueLabel("Group", t, {0, -GroupDrop, 0}, "", GroupText);
    indicator.bossLabel = b.node("Boss", t, {BossOffsetX, NumberRise, 0});
    b.sprite("Crown", indicator.bossLabel, {0, 0.05f, 0}, "icon_crown", {0.8f, 0.8f});
    b.label("Text", indicator.bossLabel, {0.5f, 0, 0}, "LABEL_Boss", BossText, {3.4f, 0.8f});
    b.world().get(indicator.bossLabel)->setActive(false);
    return t;
}

// A counter of the top bar: its icon or caption, the bar and the value.
template <class Counter>
ObjectHandle counter(const TemplateBuilder& b, const std::string& name, float x, std::string_view icon,
                     std::string_view captionKey) {
    ObjectHandle t = b.templateRoot(name, {x, HudY, HudZ});
    anchor(b, t, Edge::Centre, Edge::High);
    auto& c = b.world().get(t)->template addComponent<Counter>();
    const float barLeft = -CounterBar.x / 2;
    // A caption stands over the bar and its value, where the longest
    // language's word has room at the smallest size the HUD allows; the bar
    // steps down under it.
    const float barY = captionKey.empty() ? 0 : -CaptionDrop;
    if (!icon.empty()) b.sprite("Icon", t, {barLeft - 0.5f, 0, 0}, icon, {0.8f, 0.8f}, ui::colorOf(art::ui::Header));
    if (!captionKey.empty())
        b.label("Caption", t, {CaptionCentreX, CaptionRise, 0}, captionKey, CounterCaption, CounterCaptionBox);
    c.bar = b.counterBar("Bar", t, {0, barY, 0}, CounterBar, ui::colorOf(art::ui::Header));
    c.label = b.valueLabel("Text", t, {CounterTextX, barY, -0.01f}, "", HudText);
    return t;
}

ObjectHandle warningLight(const TemplateBuilder& b) {
    ObjectHandle t = b.templateRoot("SemaforePrefab", LightAt);
    anchor(b, t, Edge::Centre, Edge::High);
    b.addSprite(t, "semaphore_on");
    GameObject* light = b.world().get(t);
    light->setLocalScale({LightScale, LightScale, 1});
    light->tag = "SemaforeClick";
    const Sprite* s = b.world().sprites().get(light->getComponent<SpriteRenderer>()->sprite);
    light->addComponent<BoxCollider>().size = s ? s->worldSize() : Vec2{1, 1.7f};
    auto& manager = light->addComponent<semaforeManager>();
    manager.hand = b.templateRoot("SemaforeHand", HintHandAt);
    anchor(b, manager.hand, Edge::Centre, Edge::High);
    auto& hand = b.world().get(manager.hand)->addComponent<semaforeHandManager>();
    hand.pointDirection = {0, 1, 0};
    b.sprite("Finger", manager.hand, {}, "icon_hand", {HintHandSize, HintHandSize});
    manager.caption = b.templateRoot("SemaforeCaption", LightCaptionAt);
    anchor(b, manager.caption, Edge::Centre, Edge::None);
    // A plain box of dusk behind the text (a bar that shows only its back).
    auto& plate = b.world().get(b.node("Plate", manager.caption, {0, 0, 0.01f}))->addComponent<ProgressBar>();
    plate.size = {LightCaptionBox.x + 0.6f, LightCaptionBox.y + 0.4f};
    plate.backColor = {0.09f, 0.11f, 0.16f, 0.88f};
    plate.setFill(0);
    b.label("Text", manager.caption, {}, "LABEL_WarningLight", LightCaptionText, LightCaptionBox);
    return t;
}

// The bubble of eight dots, with a sparkle over each dot that the indicator
// pulses in turn.
ObjectHandle thinking(const TemplateBuilder& b) {
    ObjectHandle t = b.templateRoot("ThinkingPrefab", ThinkingAt);
    anchor(b, t, Edge::Centre, Edge::High);
    b.addSprite(t, "icon_thinking", {ThinkingSize, ThinkingSize});
    // The sparkles are children of the scaled bubble: place them in its units.
    const Vec3 scale = b.world().get(t)->localScale();
    for (int i = 0; i < ThinkingDots; ++i) {
        const float angle = Pi / 2 - 2 * Pi * float(i) / ThinkingDots;  // clockwise from the top
        const Vec3 at{ThinkingDotRadius * std::cos(angle) / scale.x, ThinkingDotRadius * std::sin(angle) / scale.y,
                      -0.01f};
        b.sprite("Dot", t, at, "fx_sparkle", {ThinkingDotSize / scale.x, ThinkingDotSize / scale.y});
    }
    b.world().get(t)->addComponent<ThinkingIndicator>();
    return t;
}

ObjectHandle coinTemplate(const TemplateBuilder& b) {
    ObjectHandle t = b.templateRoot("Coin", CoinAt);
    b.addSprite(t, "icon_coin", {CoinSize, CoinSize});
    GameObject* o = b.world().get(t);
    o->addComponent<RigidBody>().mass = CoinMass;
    o->addComponent<coin>();
    return t;
}

// What the docks keep clear of, in pixels: the top bar with the buttons
// hanging from its corner (grown or not, or gone to their strip), and the band
// of the tutorial's buttons and the help HUD along the bottom edge.
ViewInsets hudInsets(const Viewport& v, ScreenAnchor::Strip landscapeStrip) {
    constexpr float Gap = 0.15f;
    constexpr float ButtonsReach = DesignedViewTop - (HudY - HudRound.size.y / 2);        // from the top, as laid out
    constexpr float ButtonsInset = DesignedViewSide - MenuButtonX + HudRound.size.x / 2;  // from the right
    constexpr float BottomReach = BottomButtonY + HudRound.size.y / 2 + DesignedViewTop;
    const float unit = Camera::layoutPixels(v, {DesignedViewSide, DesignedViewTop});
    TouchRoom room = ButtonsRoom;
    room.landscapeStrip = landscapeStrip;
    const FingerFit fit = fitToFinger(v, room, true);
    const float grown = std::max(1.f, TouchPixels / (HudRound.size.y * unit));
    ViewInsets in;
    switch (fit.strip) {
        case ScreenAnchor::Strip::None:
            in.top = std::max(BarDepth, ButtonsReach * fit.growth) + Gap;
            break;
        case ScreenAnchor::Strip::Column:
            in.top = BarDepth + Gap;
            in.right = ButtonsInset * fit.growth + Gap;
            break;
        case ScreenAnchor::Strip::Row:
            in.top = StripBelow + ButtonsReach * fit.growth + Gap;
            break;
    }
    in.bottom = std::max(BottomReach * grown, BottomReach) + Gap;
    in.top *= unit;
    in.bottom *= unit;
    in.right *= unit;
    return in;
}

}  // namespace

GamePlayTemplates buildGamePlayTemplates(World& world, const localization::LocalizationTables& texts) {
    TemplateBuilder b(world, texts);
    GamePlayTemplates out;
    hudObjects(b, out);
    buildGamePlayDialogs(b, out);
    buildGamePlayHelp(b, out);
    out.SemaforePrefab = warningLight(b);
    out.ThinkingPrefab = thinking(b);
    out.TimerPrefab = counter<TimerController>(b, "TimerPrefab", TimerX, "icon_clock", {});
    out.MovesPrefab = counter<MoveCounterController>(b, "MovesPrefab", MovesX, {}, "LABEL_Moves");
    out.LevelNumberIndicator = levelNumber(b);
    out.Coin = coinTemplate(b);
    out.TutorialButtonPrefab = b.templateRoot("TutorialButtonPrefab");
    anchor(b, out.TutorialButtonPrefab, Edge::Low, Edge::Low);
    growToTouch(b, out.TutorialButtonPrefab, HudRound.size.y);
    b.button("GPTutorialButton", out.TutorialButtonPrefab, {-MenuButtonX, BottomButtonY, HudZ}, HudRound, "icon_help",
             {});
    out.SkipTutorialButtonPrefab = b.templateRoot("SkipTutorialButtonPrefab");
    anchor(b, out.SkipTutorialButtonPrefab, Edge::High, Edge::Low);
    growToTouch(b, out.SkipTutorialButtonPrefab, ui::WideBlue.size.y * SkipScale);
    ObjectHandle skip = b.button("SkipTutorial", out.SkipTutorialButtonPrefab, SkipAt, ui::WideBlue, "icon_arrow_right",
                                 "LABEL_SkipTut", SkipWidth);
    b.world().get(skip)->setLocalScale({SkipScale, SkipScale, 1});
    out.insets = hudInsets;
    return out;
}

void setGamePlayTemplates(GamePlay& play, const GamePlayTemplates& t) {
#define SHUNTER_SET_DIALOG(name, kind) play.dialogPrefabs[size_t(GamePlay::Dialog::name)] = t.name##Prefab;
    SHUNTER_GAME_PLAY_DIALOGS(SHUNTER_SET_DIALOG)
#undef SHUNTER_SET_DIALOG
    play.TimerPrefab = t.TimerPrefab;
    play.MovesPrefab = t.MovesPrefab;
    play.LevelNumberIndicator = t.LevelNumberIndicator;
    play.TutorialButtonPrefab = t.TutorialButtonPrefab;
    play.SkipTutorialButtonPrefab = t.SkipTutorialButtonPrefab;
    play.Coin = t.Coin;
    play.HelpHudObject = t.helpHud;
    play.HintLightPrefab = t.HintLightPrefab;
    play.hudInsets = t.insets;
    play.HudStripParts = t.stripParts;
}

}  // namespace shunter
