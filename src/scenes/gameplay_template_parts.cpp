/*
 * Assembles world objects for templates by layering small builders: node and templateRoot create
 * and place an object, addSprite and valueLabel give it something to draw, and label, button and
 * dialog are composed from those. The builder keeps no record of what it made; results live in the
 * World and are passed on as handles. Text sizes go from a style's size, through the language's
 * table size, to a fit into a box. shareSize therefore comes last, once the labels it evens out
 * exist.
 */
#include "scenes/gameplay_template_parts.h"

#include <algorithm>
#include <map>

#include "localization/language.h"
#include "localization/localization_tables.h"
#include "platform/engine/engine.h"
#include "play_fx/dialog_entrance.h"
#include "play_fx/label_localization.h"
#include "scenes/label_fit.h"
#include "ui/tap_router.h"

namespace shunter::templates {

namespace {

// ---- Depths of a dialog's parts, and the looks shared by every dialog. ----
constexpr float BackdropZ = -20;
// Smaller z is nearer the viewer, so the panel covers the backdrop and the content covers the
// panel.
constexpr float PanelZ = -21;
constexpr float ContentZ = -22;
constexpr float OnFaceZ = -0.1f;  // icons and captions in front of their button's face
constexpr float BackdropSize = 200;  // beyond the widest view at any aspect
constexpr Color Veil{0.06f, 0.08f, 0.13f, 0.55f};
// Dialogs are laid out in units of a 10-wide panel and shown larger, so their
// texts stay readable in a phone-sized window.
constexpr float DialogScale = 1.25f;

constexpr TextStyle TitleStyle{0.62f, art::ui::TextOnDark};
constexpr float TitleHeight = 0.9f;
constexpr float TitleIconSize = 0.95f;

constexpr TextStyle CaptionStyle{0.5f, art::ui::TextOnDark};
// Wide faces use this fixed rise, while round ones scale theirs with the button: a 1.5 face lifts
// its icon by 1.5 * 0.033, about 0.05.
constexpr float FaceRise = 0.075f;        // a wide face's middle sits above the sprite's
constexpr float RoundFaceRise = 0.033f;   // of a round button's size
constexpr float FacePadding = 0.35f;      // from the face's ends to its icon or caption
constexpr float CaptionEndPadding = 0.6f; // a caption keeps clear of the face's rounded right end
constexpr float CaptionHeight = 0.9f;
constexpr float WideIconSize = 0.85f, RoundIconShare = 0.63f;
constexpr float IconGap = 0.12f;

// Exact float comparison is enough here, as round looks are written with the same literal for both
// sides.
bool isRound(ButtonLook look) { return look.size.x == look.size.y; }

// The largest font size any language gives a key, 0 for none: the size the
// label's English size stands for, so that a language asking for less gets
// proportionally smaller text.
int32_t largestTableSize(std::string_view key) {
    // Built on the first call and kept for the rest of the run, because it loads every language.
    // std::less<> lets find take a string_view without building a string.
    static const std::map<std::string, int32_t, std::less<>> largest = [] {
        std::map<std::string, int32_t, std::less<>> out;
        // A separate instance, since the loop switches it from language to language; the builder's
        // own tables are const and stay in their language.
        localization::LocalizationTables tables;
        tables.loadStartingTables();
        for (std::string_view code : localization::LanguageCodes) {
            tables.reloadLocalizationData(code);
            // A key seen for the first time starts at 0, so the first positive size replaces it.
            for (const auto& [k, size] : tables.DictTextSize()) out[k] = std::max(out[k], size);
        }
        return out;
    }();
    auto it = largest.find(key);
    return it == largest.end() ? 0 : it->second;
}

}  // namespace

Color colorOf(Rgba8 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

// Only references are stored, so the world and the tables must outlive the builder.
TemplateBuilder::TemplateBuilder(World& world, const localization::LocalizationTables& texts)
    : world_(world), texts_(texts) {}

ObjectHandle TemplateBuilder::templateRoot(const std::string& name, Vec3 local) const {
    ObjectHandle h = world_.createTemplate(name);
    world_.get(h)->setLocalPosition(local);
    return h;
}

ObjectHandle TemplateBuilder::node(const std::string& name, ObjectHandle parent, Vec3 local) const {
    ObjectHandle h = world_.createObject(name, parent);
    world_.get(h)->setLocalPosition(local);
    return h;
}

// The scale goes on the object itself and so reaches its children too; a child of a scaled object
// has to be placed and sized in that object's units.
void TemplateBuilder::addSprite(ObjectHandle on, std::string_view spriteName, Vec2 size, Color tint) const {
    GameObject* o = world_.get(on);
    if (!o) return;
    auto& r = o->addComponent<SpriteRenderer>();
    r.setSprite(spriteName);
    r.color = tint;
    // With an unknown sprite or a zero size the object's scale is left as it was. Otherwise it is
    // wanted size over own size: a sprite 2 units wide shown at 3 gets 1.5.
    if (const Sprite* s = world_.sprites().get(r.sprite); s && size.x > 0 && size.y > 0) {
        const Vec2 own = s->worldSize();
        if (own.x > 0 && own.y > 0) o->setLocalScale({size.x / own.x, size.y / own.y, 1});
    }
}

ObjectHandle TemplateBuilder::sprite(const std::string& name, ObjectHandle parent, Vec3 local,
                                     std::string_view spriteName, Vec2 size, Color tint) const {
    ObjectHandle h = node(name, parent, local);
    addSprite(h, spriteName, size, tint);
    return h;
}

ObjectHandle TemplateBuilder::label(const std::string& name, ObjectHandle parent, Vec3 local, std::string_view key,
                                    TextStyle style, Vec2 box) const {
    // Starts empty at the style's size; the text and the final size are set below, once the key
    // has been looked up.
    ObjectHandle h = valueLabel(name, parent, local, {}, style);
    GameObject* o = world_.get(h);
    auto& text = *o->getComponent<TextLabel>();
    auto& localised = o->addComponent<LabelLocalization>();
    localised.Key = std::string(key);
    // PointSize is world units per table point. With a style of 0.5 and a largest table size of
    // 100 it is 0.005, so a language asking for 80 gets 0.4. A key without sizes keeps the
    // component's default.
    if (int32_t points = largestTableSize(key); points > 0) localised.PointSize = style.size / float(points);
    o->addComponent<LabelFit>().box = box;
    // Templates are not woken; their labels show what their copies will.
    const localization::LabelAppearance look = localization::labelAppearance(texts_, key);
    text.text = look.text;
    // Without a table size for this language the label keeps the style's size as the starting
    // point for the fit.
    if (look.fontSize && *look.fontSize > 0) text.fontSize = float(*look.fontSize) * localised.PointSize;
    FittedText fitted = fitText(world_, text.text, text.fontSize, box);
    text.text = std::move(fitted.text);
    text.fontSize = fitted.fontSize;
    return h;
}

// Carries neither LabelLocalization nor LabelFit, so nothing set up here limits the width of the
// text; the caller has to leave room for the longest value.
ObjectHandle TemplateBuilder::valueLabel(const std::string& name, ObjectHandle parent, Vec3 local, std::string text,
                                         TextStyle style) const {
    ObjectHandle h = node(name, parent, local);
    auto& t = world_.get(h)->addComponent<TextLabel>();
    t.text = std::move(text);
    t.fontSize = style.size;
    t.color = colorOf(style.color);
    t.align = style.align;
    return h;
}

ObjectHandle TemplateBuilder::button(const std::string& tag, ObjectHandle parent, Vec3 local, ButtonLook look,
                                     std::string_view icon, std::string_view key, float width) const {
    // Width replaces only the horizontal size; the height, and with it the icon size and rise of a
    // round look, still comes from the look.
    const float w = width > 0 ? width : look.size.x, h = look.size.y;
    ObjectHandle b = node(tag, parent, local);
    GameObject* o = world_.get(b);
    o->tag = tag;
    o->addComponent<BoxCollider>().size = {w, h};
    // The face is a child rather than a sprite on the button itself, so the scale that sizes it
    // does not stretch the icon and caption beside it.
    sprite("Face", b, {}, look.face, {w, h});
    const float rise = isRound(look) ? RoundFaceRise * h : FaceRise;
    const float iconSize = isRound(look) ? RoundIconShare * h : WideIconSize;
    // For a 4.2 wide face with an icon: the left edge is -1.75, the icon's middle -1.325, and the
    // caption then starts at -0.78. It ends at 1.5, giving a box 2.28 wide centred on 0.36.
    float captionLeft = -w / 2 + FacePadding;
    if (!icon.empty()) {
        // An icon without a caption sits in the middle of the face.
        float x = key.empty() ? 0 : captionLeft + iconSize / 2;
        sprite("Icon", b, {x, rise, OnFaceZ}, icon, {iconSize, iconSize});
        captionLeft += iconSize + IconGap;
    }
    if (!key.empty()) {
        const float captionRight = w / 2 - CaptionEndPadding;
        label("Text", b, {(captionLeft + captionRight) / 2, rise, OnFaceZ}, key, CaptionStyle,
              {captionRight - captionLeft, CaptionHeight});
    }
    return b;
}

ObjectHandle TemplateBuilder::screenButton(const std::string& buttonTag, ObjectHandle parent, Vec3 local,
                                           ButtonLook look, std::string_view icon, std::string_view key,
                                           float width) const {
    ObjectHandle b = button(buttonTag, parent, local, look, icon, key, width);
    GameObject* o = world_.get(b);
    // Replaces the tag that button() set; the individual name survives as the object's name and in
    // ButtonScript.
    o->tag = std::string(ButtonObjectTag);
    o->addComponent<ButtonScript>().buttonTag = buttonTag;
    return b;
}

void TemplateBuilder::shareSize(std::initializer_list<ObjectHandle> labels) const {
    // Zero stands for "none found yet"; handles without a TextLabel are passed over.
    float smallest = 0;
    for (ObjectHandle h : labels)
        if (const auto* text = world_.component<TextLabel>(h); text && (smallest == 0 || text->fontSize < smallest))
            smallest = text->fontSize;
    if (!(smallest > 0)) return;
    for (ObjectHandle h : labels) {
        if (auto* text = world_.component<TextLabel>(h)) text->fontSize = smallest;
        // Lowering the fit's upper limit as well as the current size keeps a later fit from
        // growing one label past the others.
        if (auto* fit = world_.component<LabelFit>(h)) fit->largestSize = smallest;
    }
}

ObjectHandle TemplateBuilder::dialog(const std::string& name, PanelLook panel, std::string_view titleKey,
                                     std::string_view iconTitle) const {
    ObjectHandle root = templateRoot(name);
    // The empty size makes addSprite leave the scale alone, so the backdrop's scale is set
    // directly below.
    ObjectHandle veil = sprite("SkipTouchZone", root, {0, 0, BackdropZ}, "overlay_dim", {}, Veil);
    GameObject* v = world_.get(veil);
    v->tag = "SkipTouchZone";
    v->setLocalScale({BackdropSize, BackdropSize, 1});
    v->addComponent<BoxCollider>().size = {1, 1};
    sprite("Panel", root, {0, 0, PanelZ}, panel.sprite, panel.size);
    // An icon takes precedence: when one is given, titleKey is not used.
    if (!iconTitle.empty())
        sprite("Title", root, {0, panel.titleY, ContentZ}, iconTitle, {TitleIconSize, TitleIconSize});
    else
        label("Title", root, {0, panel.titleY, ContentZ}, titleKey, TitleStyle, {panel.titleWidth, TitleHeight});
    // Scales all the children together, so a 10 wide panel shows 12.5 wide. Depth keeps a factor
    // of 1, leaving the layers' z distances unchanged.
    world_.get(root)->setLocalScale({DialogScale, DialogScale, 1});
    world_.get(root)->addComponent<DialogEntrance>();
    return root;
}

}  // namespace shunter::templates
