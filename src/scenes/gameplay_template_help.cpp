// The help mode's part of the play scene's HUD: the group at the bottom
// edge with the moves to go and the hint button, and the pulse the hint lays
// over a dock. Kept apart from the top bar, which it does not touch.
#include "platform/engine/engine.h"
#include "play/game_play.h"
#include "play/help_hud.h"
#include "scenes/gameplay_templates.h"
#include "ui/screen_anchor.h"
#include "ui/template_builder.h"

namespace shunter {

namespace {

using ui::TemplateBuilder;
using ui::TextStyle;

// World units of the view the HUD is laid out for (gameplay_templates.cpp):
// the band sits under the bottom row of docks, on the yard's middle.
constexpr float BandY = -8.25f, BandZ = -1.2f;
constexpr Vec2 Plate{12.8f, 1.3f};
constexpr float CaptionRight = 1.6f, ValueLeft = 1.85f;  // the caption ends where the number begins
constexpr Vec2 CaptionBox{5.6f, 0.7f};
constexpr float HintX = 4.6f;
constexpr ui::ButtonLook HintLook{"button_wide_green", {3.9f, 1.05f}};
constexpr TextStyle CaptionStyle{0.56f, art::ui::InkSoft, TextAlign::Right};
constexpr TextStyle ValueStyle{0.62f, art::ui::Ink, TextAlign::Left};
// Under the wagons, over the rails and the ground (yard_layout.cpp).
constexpr float PulseZ = 2.5f;

}  // namespace

void buildGamePlayHelp(const TemplateBuilder& b, GamePlayTemplates& out) {
    out.helpHud = b.node("HelpHud", {}, {0, BandY, BandZ});
    anchorToScreen(*b.world().get(out.helpHud), ScreenAnchor::Edge::Centre, ScreenAnchor::Edge::Low, {16, 9});
    const Color paper = ui::colorOf(art::ui::Paper);
    auto& plate = b.world().get(b.node("Plate", out.helpHud, {0.6f, 0, 0.05f}))->addComponent<ProgressBar>();
    plate.size = Plate;
    plate.backColor = {paper.r, paper.g, paper.b, 0.9f};
    plate.setFill(0);
    b.label("Caption", out.helpHud, {CaptionRight, 0, 0}, "LABEL_MovesToGo", CaptionStyle, CaptionBox);
    auto& hud = b.world().get(out.helpHud)->addComponent<HelpHud>();
    hud.value = b.valueLabel("MovesToGo", out.helpHud, {ValueLeft, 0, 0}, HelpHud::Unknown, ValueStyle);
    hud.hintButton = b.button("HintButton", out.helpHud, {HintX, 0, 0}, HintLook, "icon_coin", "LABEL_Hint");
    b.world().get(out.helpHud)->setActive(false);

    out.HintLightPrefab = b.templateRoot("HintLightPrefab", {0, 0, PulseZ});
    auto& glow = b.world().get(out.HintLightPrefab)->addComponent<ProgressBar>();
    glow.backColor = {1, 1, 1, 0};
    glow.setFill(0);
    b.world().get(out.HintLightPrefab)->addComponent<HintPulse>();
}

}  // namespace shunter
