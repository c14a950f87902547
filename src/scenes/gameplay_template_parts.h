// The pieces the play scene's templates are put together from: sprites sized
// in world units, localised labels that fit their box, buttons with a face,
// an icon and a caption, and the dialog shell (backdrop, panel, title). Used
// by gameplay_templates.cpp and gameplay_template_dialogs.cpp only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "art/palette.h"
#include "platform/draw_list.h"
#include "platform/engine/object_handle.h"
#include "platform/math_types.h"

namespace shunter {

class World;
class SpriteRenderer;
class TextLabel;

namespace localization {
class LocalizationTables;
}

namespace templates {

Color colorOf(Rgba8 c);

struct TextStyle {
    float size = 0.5f;  // line height, world units
    Rgba8 color = art::ui::Ink;
    TextAlign align = TextAlign::Centre;
};

struct ButtonLook {
    std::string_view face;  // sprite of the face
    Vec2 size;              // world units; the collider covers it
};

inline constexpr ButtonLook WideGreen{"button_wide_green", {4.2f, 1.4f}};
inline constexpr ButtonLook WideBlue{"button_wide_blue", {4.2f, 1.4f}};
inline constexpr ButtonLook WideRed{"button_wide_red", {4.2f, 1.4f}};
inline constexpr ButtonLook Round{"button_round", {1.5f, 1.5f}};
inline constexpr ButtonLook RoundGreen{"button_round_green", {1.5f, 1.5f}};

// What a dialog's panel looks like: its sprite drawn at `size`, and where
// its title band's middle is (from the panel's centre, world units).
struct PanelLook {
    std::string_view sprite;
    Vec2 size;
    float titleY;
    float titleWidth;
};

class TemplateBuilder {
public:
    TemplateBuilder(World& world, const localization::LocalizationTables& texts);

    World& world() const { return world_; }
    const localization::LocalizationTables& texts() const { return texts_; }

    // An empty template, the root of one.
    ObjectHandle templateRoot(const std::string& name, Vec3 local = {}) const;
    // An empty object under parent (none: a live root object) at a local position.
    ObjectHandle node(const std::string& name, ObjectHandle parent, Vec3 local) const;
    // Shows a sprite on an object (a template root, say), scaling the object
    // to `size` world units (the sprite's own size when size is zero).
    void addSprite(ObjectHandle on, std::string_view sprite, Vec2 size = {}, Color tint = {}) const;
    // An object showing a sprite scaled to `size` world units (the sprite's
    // own size when size is zero), tinted.
    ObjectHandle sprite(const std::string& name, ObjectHandle parent, Vec3 local, std::string_view sprite,
                        Vec2 size = {}, Color tint = {}) const;
    // A label of a string-table key with its LabelLocalization and LabelFit,
    // showing the key's text fitted into `box`.
    ObjectHandle label(const std::string& name, ObjectHandle parent, Vec3 local, std::string_view key,
                       TextStyle style, Vec2 box) const;
    // Labels that read as one column (a dialog's captions) show one size: the
    // smallest their fits chose, kept in their copies whatever the language.
    void shareSize(std::initializer_list<ObjectHandle> labels) const;
    // A label whose text a component fills in (numbers, times).
    ObjectHandle valueLabel(const std::string& name, ObjectHandle parent, Vec3 local, std::string text,
                            TextStyle style) const;
    // A button object named and tagged `tag` with a collider over its face;
    // its icon (optional) and caption key (optional) sit on the face, the
    // icon left of the caption when both are given. `width` stretches the
    // face (0: its own width).
    ObjectHandle button(const std::string& tag, ObjectHandle parent, Vec3 local, ButtonLook look,
                        std::string_view icon, std::string_view key, float width = 0) const;
    // A button of a screen with a tap router (ui/tap_router.h): as button(),
    // named `buttonTag`, but tagged "Button" and carrying a `ButtonScript`
    // with that name.
    ObjectHandle screenButton(const std::string& buttonTag, ObjectHandle parent, Vec3 local, ButtonLook look,
                              std::string_view icon, std::string_view key, float width = 0) const;
    // A dialog template: root `name`, the "SkipTouchZone" backdrop, the
    // "Panel" and the "Title" in its band (a key's text, or an icon when
    // iconTitle is set).
    ObjectHandle dialog(const std::string& name, PanelLook panel, std::string_view titleKey,
                        std::string_view iconTitle = {}) const;

private:
    World& world_;
    const localization::LocalizationTables& texts_;
};

}  // namespace templates

struct GamePlayTemplates;

// The dialogs of gameplay_template_dialogs.cpp.
void buildGamePlayDialogs(const templates::TemplateBuilder& build, GamePlayTemplates& out);

}  // namespace shunter
