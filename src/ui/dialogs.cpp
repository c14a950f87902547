// Dialogs: a panel over a full-screen backdrop that eats the taps beside it,
// with a title in the panel's band.
#include "platform/engine/engine.h"
#include "ui/dialog_entrance.h"
#include "ui/screen_anchor.h"
#include "ui/template_builder.h"

namespace shunter::ui {

namespace {

// ---- Depths of a dialog's parts, and the looks shared by every dialog. ----
constexpr float BackdropZ = -20;
constexpr float PanelZ = -21;
constexpr float ContentZ = -22;
constexpr float BackdropSize = 200;  // beyond the widest view at any aspect
constexpr Color Veil{0.06f, 0.08f, 0.13f, 0.55f};
// Dialogs are laid out in units of a 10-wide panel and shown larger, so their
// texts stay readable in a phone-sized window.
constexpr float DialogScale = 1.25f;
// The height a button needs on screen to be tapped with confidence.
constexpr float FingerPixels = 44;
constexpr ButtonLook WideButton = WideGreen;

constexpr TextStyle TitleStyle{0.62f, art::ui::TextOnDark};
constexpr float TitleHeight = 0.9f;
constexpr float TitleIconSize = 0.95f;

}  // namespace

ObjectHandle TemplateBuilder::dialog(const std::string& name, PanelLook panel, std::string_view titleKey,
                                     std::string_view iconTitle) const {
    ObjectHandle root = templateRoot(name);
    ObjectHandle veil = sprite("SkipTouchZone", root, {0, 0, BackdropZ}, "overlay_dim", {}, Veil);
    GameObject* v = world_.get(veil);
    v->tag = "SkipTouchZone";
    v->setLocalScale({BackdropSize, BackdropSize, 1});
    v->addComponent<BoxCollider>().size = {1, 1};
    sprite("Panel", root, {0, 0, PanelZ}, panel.sprite, panel.size);
    if (!iconTitle.empty())
        sprite("Title", root, {0, panel.titleY, ContentZ}, iconTitle, {TitleIconSize, TitleIconSize});
    else
        label("Title", root, {0, panel.titleY, ContentZ}, titleKey, TitleStyle, {panel.titleWidth, TitleHeight});
    world_.get(root)->setLocalScale({DialogScale, DialogScale, 1});
    world_.get(root)->addComponent<DialogEntrance>();
    // Laid out around the origin, shown in the middle of whatever the view is.
    ScreenAnchor& anchor = anchorToScreen(*world_.get(root), ScreenAnchor::Edge::Centre, ScreenAnchor::Edge::Centre);
    // In a window too narrow or too small for the layout (a portrait one),
    // the dialog grows until its buttons are a finger tall or it fills the view.
    anchor.smallestPixels = FingerPixels;
    anchor.measure = WideButton.size.y * DialogScale;
    anchor.fitsWithin = panel.size * (DialogScale / 2);
    anchor.place();
    return root;
}

}  // namespace shunter::ui
