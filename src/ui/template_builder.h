// The screen kit: `TemplateBuilder` puts screens, HUDs and dialogs together
// from sprites sized in world units, localised labels that fit their box,
// buttons with a face, an icon and a caption, on/off switches, counter bars
// and the dialog shell (backdrop, panel, title). Its parts are made in the
// file of their kind: template_builder.cpp (roots and empty objects),
// panels.cpp, labels.cpp, buttons.cpp, switches.cpp, counters.cpp and
// dialogs.cpp. The play scene's templates and the stand-in scenes are built
// with it; a new screen starts from docs/DEVELOPING.md, "Adding a scene".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/object_handle.h"
#include "platform/engine/world.h"
#include "ui/looks.h"

namespace shunter {

namespace localization {
class LocalizationTables;
}

namespace ui {

class TemplateBuilder {
public:
    TemplateBuilder(World& world, const localization::LocalizationTables& texts);

    World& world() const { return world_; }
    const localization::LocalizationTables& texts() const { return texts_; }

    // An empty template, the root of one.
    ObjectHandle templateRoot(const std::string& name, Vec3 local = {}) const;
    // An empty object under parent (none: a live root object) at a local position.
    ObjectHandle node(const std::string& name, ObjectHandle parent, Vec3 local) const;

    // --- panels and pictures (panels.cpp) ---
    // Shows a sprite on an object (a template root, say), scaling the object
    // to `size` world units (the sprite's own size when size is zero).
    void addSprite(ObjectHandle on, std::string_view sprite, Vec2 size = {}, Color tint = {}) const;
    // An object showing a sprite scaled to `size` world units (the sprite's
    // own size when size is zero), tinted.
    ObjectHandle sprite(const std::string& name, ObjectHandle parent, Vec3 local, std::string_view sprite,
                        Vec2 size = {}, Color tint = {}) const;

    // --- labels (labels.cpp) ---
    // A label of a string-table key with its LabelLocalization and LabelFit,
    // showing the key's text fitted into `box`.
    ObjectHandle label(const std::string& name, ObjectHandle parent, Vec3 local, std::string_view key, TextStyle style,
                       Vec2 box) const;
    // Labels that read as one column (a dialog's captions) show one size: the
    // smallest their fits chose, kept in their copies whatever the language.
    void shareSize(std::initializer_list<ObjectHandle> labels) const;
    // A label whose text a component fills in (numbers, times).
    ObjectHandle valueLabel(const std::string& name, ObjectHandle parent, Vec3 local, std::string text,
                            TextStyle style) const;

    // --- buttons (buttons.cpp) ---
    // A button object named and tagged `tag` with a collider over its face;
    // its icon (optional) and caption key (optional) sit on the face, the
    // icon left of the caption when both are given. `width` stretches the
    // face (0: its own width).
    ObjectHandle button(const std::string& tag, ObjectHandle parent, Vec3 local, ButtonLook look, std::string_view icon,
                        std::string_view key, float width = 0) const;
    // A button of a screen with a tap router (ui/tap_router.h): as button(),
    // named `buttonTag`, but tagged "Button" and carrying a `ButtonScript`
    // with that name.
    ObjectHandle screenButton(const std::string& buttonTag, ObjectHandle parent, Vec3 local, ButtonLook look,
                              std::string_view icon, std::string_view key, float width = 0) const;

    // --- switches (switches.cpp) ---
    // An on/off switch named and tagged `tag`, `size` world units, that
    // shows and flips the setting `settingsKey` through the `Control` it
    // carries (the menus' `switchControl`, or anything with its fields
    // switchKey, switchON and switchOFF); the tapped object is the switch.
    template <class Control>
    ObjectHandle switchButton(const std::string& tag, ObjectHandle parent, Vec3 local, Vec2 size,
                              const std::string& settingsKey) const {
        ObjectHandle s = switchFace(tag, parent, local, size);
        auto& control = world_.get(s)->template addComponent<Control>();
        control.switchKey = settingsKey;
        control.switchON = std::string(SwitchOn);
        control.switchOFF = std::string(SwitchOff);
        return s;
    }
    static constexpr std::string_view SwitchOn = "switch_on", SwitchOff = "switch_off";
    // The switch without its behaviour: the "on" picture, the tag and a
    // collider over it.
    ObjectHandle switchFace(const std::string& tag, ObjectHandle parent, Vec3 local, Vec2 size) const;

    // --- counters (counters.cpp) ---
    // The bar of a counter (time, moves left): a rounded groove and a pill
    // of `fill`, their ends kept round at any length and fill, full at first.
    ObjectHandle counterBar(const std::string& name, ObjectHandle parent, Vec3 local, Vec2 size, Color fill) const;

    // --- dialogs (dialogs.cpp) ---
    // A dialog template: root `name`, the "SkipTouchZone" backdrop, the
    // "Panel" and the "Title" in its band (a key's text, or an icon when
    // iconTitle is set).
    ObjectHandle dialog(const std::string& name, PanelLook panel, std::string_view titleKey,
                        std::string_view iconTitle = {}) const;

private:
    World& world_;
    const localization::LocalizationTables& texts_;
};

}  // namespace ui
}  // namespace shunter
