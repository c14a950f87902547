// What the menu scenes ("MainMenu", "WorldSelector", "LevelSelect",
// "LevelSelectChallenge") share: the camera, the meadow behind them, the
// catalogue and music objects, the corner buttons, and the level button
// templates of the lists. Each scene's own layout is in its file.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/object_handle.h"
#include "ui/template_builder.h"

namespace shunter {

class World;
class musicManager;

namespace menus {

// Half the height every menu shows; the sprites are painted for it.
inline constexpr float ViewHalfHeight = 5;
inline constexpr float CornerInset = 0.9f;  // a corner button's centre from the view's corner
inline constexpr float CornerButtonSize = 1.3f;
inline constexpr float LevelButtonSize = 1.4f;

// The camera, the meadow and the scene's "LevelsDB" and music objects.
musicManager& beginMenuScene(World& world, const ui::TemplateBuilder& b, float meadowHalfWidth = 14,
                             float meadowTop = 6, float meadowBottom = -6, ObjectHandle meadowParent = {});

// A round screen button anchored to a corner of the view, inset by CornerInset.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
ObjectHandle cornerButton(const ui::TemplateBuilder& b, const std::string& buttonTag, Corner corner,
                          std::string_view icon);

// The band across the top of a scrolling screen: what scrolls up passes
// under it, clear of the corner buttons and the title that stand on it.
inline constexpr float HeaderBandZ = -3, OnHeaderZ = -3.5f;
void headerBand(const ui::TemplateBuilder& b);

// A title in a plate at the top middle of the view.
ObjectHandle titlePlate(const ui::TemplateBuilder& b, const std::string& name, std::string_view key, float width);

// The level button templates: an open level's face with its number, a
// locked one's with a padlock, the completion mark.
struct LevelTemplates {
    ObjectHandle opened, closed, completed;
};
LevelTemplates levelTemplates(const ui::TemplateBuilder& b, float size = LevelButtonSize);

// A progress counter for a sub-world code: a bar and "passed/total".
ObjectHandle progressCounter(const ui::TemplateBuilder& b, const std::string& name, ObjectHandle parent, Vec3 local,
                             int sub, float width);

}  // namespace menus
}  // namespace shunter
