/*
 * Turns a table of sprite recipes into images, either the whole set at once or one sprite by name.
 * Each recipe pairs a name and a size in world units with a drawing function, and the table is
 * built once, on first use, then shared by all lookups. Drawing a recipe creates a canvas of its
 * size, lets the function paint on it and converts the result to an image that keeps the name and
 * unit size. Requested densities are clamped before a canvas is made, so every image in a set has
 * the same density. Wagon symbols skip the table and are drawn straight from their shape.
 */
#include "art/sprite_set.h"

#include <algorithm>
#include <functional>

#include "art/sprite_drawing.h"

namespace shunter::art {
namespace {

// The drawing function gets a canvas already sized to width by height, so one function can serve
// several sizes, as panel does for "panel" and "panel_small".
struct SpriteRecipe {
    std::string name;
    float width, height;  // world units
    std::function<void(Canvas&)> draw;
};

// Names must stay unique: lookups by name stop at the first match, so a later duplicate would be
// drawn into the set but never found.
std::vector<SpriteRecipe> recipes() {
    using namespace drawing;
    std::vector<SpriteRecipe> list;
    // The lambda takes the colour number by value, because it runs long after the loop variable is
    // gone.
    for (int colour = 0; colour < WagonColourCount; ++colour)
        list.push_back({wagonSpriteName(colour), 1.96f, 1.2f, [colour](Canvas& c) { wagon(c, colour); }});
    for (int colour = 0; colour < WagonColourCount; ++colour)
        list.push_back({locomotiveSpriteName(colour), 2.6f, 1.9f, [colour](Canvas& c) { locomotive(c, colour); }});
    // These locals are copied into the button lambdas below; capturing them by reference would
    // leave the stored recipes pointing at a finished call.
    const Colour green = colourOf(ui::ButtonGreen), blue = colourOf(ui::ButtonBlue), red = colourOf(ui::ButtonRed);
    const std::vector<SpriteRecipe> fixed = {
        {"track", 2.0f, 0.8f, track},
        {"switch_track", 1.2f, 2.0f, switchTrack},
        {"dock_blocked", 10.4f, 1.3f, dockBlocked},
        {"lamp_red", 0.6f, 0.6f, [](Canvas& c) { sizeLamp(c, false); }},
        {"lamp_green", 0.6f, 0.6f, [](Canvas& c) { sizeLamp(c, true); }},
        {"semaphore_on", 1.0f, 1.7f, [](Canvas& c) { warningLight(c, true); }},
        {"semaphore_off", 1.0f, 1.7f, [](Canvas& c) { warningLight(c, false); }},
        {"sign_plate", 4.4f, 1.3f, signPlate},
        {"panel", 10.0f, 7.0f, panel},
        {"panel_small", 7.0f, 4.5f, panel},
        {"button_wide_green", 4.2f, 1.4f, [green](Canvas& c) { wideButton(c, green); }},
        {"button_wide_blue", 4.2f, 1.4f, [blue](Canvas& c) { wideButton(c, blue); }},
        {"button_wide_red", 4.2f, 1.4f, [red](Canvas& c) { wideButton(c, red); }},
        {"button_round", 1.5f, 1.5f, [blue](Canvas& c) { roundButton(c, blue); }},
        {"button_round_green", 1.5f, 1.5f, [green](Canvas& c) { roundButton(c, green); }},
        {"promo_phone", 2.0f, 3.8f, promoPhone},
        {"icon_undo", 1.0f, 1.0f, iconUndo},
        {"icon_restart", 1.0f, 1.0f, iconRestart},
        {"icon_pause", 1.0f, 1.0f, iconPause},
        {"icon_play", 1.0f, 1.0f, iconPlay},
        {"icon_music_on", 1.0f, 1.0f, [](Canvas& c) { iconMusic(c, true); }},
        {"icon_music_off", 1.0f, 1.0f, [](Canvas& c) { iconMusic(c, false); }},
        {"icon_coin", 1.0f, 1.0f, iconCoin},
        {"icon_thinking", 1.0f, 1.0f, iconThinking},
        {"icon_hand", 1.0f, 1.0f, iconHand},
        {"icon_lock", 1.0f, 1.0f, iconLock},
        {"icon_star", 1.0f, 1.0f, [](Canvas& c) { iconStar(c, true); }},
        {"icon_star_empty", 1.0f, 1.0f, [](Canvas& c) { iconStar(c, false); }},
        {"icon_check", 1.0f, 1.0f, iconCheck},
        {"icon_cross", 1.0f, 1.0f, iconCross},
        {"icon_no_entry", 1.0f, 1.0f, iconNoEntry},
        {"page_dot", 1.0f, 1.0f, pageDot},
        {"icon_arrow_left", 1.0f, 1.0f, [](Canvas& c) { iconArrow(c, false); }},
        {"icon_arrow_right", 1.0f, 1.0f, [](Canvas& c) { iconArrow(c, true); }},
        {"icon_home", 1.0f, 1.0f, iconHome},
        {"icon_help", 1.0f, 1.0f, iconHelp},
        {"icon_video", 1.0f, 1.0f, iconVideo},
        {"icon_clock", 1.0f, 1.0f, iconClock},
        {"icon_crown", 1.0f, 1.0f, iconCrown},
        {"level_open", 3.6f, 3.6f, [](Canvas& c) { levelButton(c, true); }},
        {"level_closed", 3.6f, 3.6f, [](Canvas& c) { levelButton(c, false); }},
        {"switch_on", 1.6f, 0.9f, [](Canvas& c) { toggleSwitch(c, true); }},
        {"switch_off", 1.6f, 0.9f, [](Canvas& c) { toggleSwitch(c, false); }},
        {"map_marker", 1.0f, 1.4f, mapMarker},
        {"difficulty_easy", 1.2f, 1.0f, [](Canvas& c) { difficultyBars(c, 0); }},
        {"difficulty_medium", 1.2f, 1.0f, [](Canvas& c) { difficultyBars(c, 1); }},
        {"difficulty_hard", 1.2f, 1.0f, [](Canvas& c) { difficultyBars(c, 2); }},
        {"overlay_dim", 1.0f, 1.0f, dimOverlay},
        {"bar_track", 3.0f, 0.5f, barTrack},
        {"bar_fill", 3.0f, 0.5f, barFill},
        {"wagon_highlight", 2.2f, 1.6f, wagonHighlight},
        {"fx_puff", 1.2f, 1.0f, puff},
        {"fx_sparkle", 1.0f, 1.0f, sparkle},
        {"fx_ripple", 1.0f, 1.0f, ripple},
        {"ground", 4.0f, 4.0f, groundTile},
        {"gravel", 2.0f, 2.0f, gravelTile},
    };
    list.insert(list.end(), fixed.begin(), fixed.end());
    // Capturing the bare pointer is enough here, since string literals live as long as the
    // program.
    for (const char* language : {"EN", "RU", "PT", "FR", "ES", "DE"})
        list.push_back({std::string("flag_") + language, 1.5f, 1.0f,
                        [language](Canvas& c) { languageFlag(c, language); }});
    return list;
}

// The static local is filled on the first call, and its initialisation is thread-safe; later calls
// return the same unchanging list.
const std::vector<SpriteRecipe>& allRecipes() {
    static const std::vector<SpriteRecipe> list = recipes();
    return list;
}

float clampedDensity(float pixelsPerUnit) {
    // Written as a negated comparison because every comparison with NaN is false; zero and
    // negative densities end up at the minimum too.
    if (!(pixelsPerUnit >= LeastPixelsPerUnit)) return LeastPixelsPerUnit;  // also catches NaN
    return std::min(pixelsPerUnit, MostPixelsPerUnit);
}

// Expects a density that is already clamped, as Canvas stops the game on one that isn't positive.
// The returned size is the recipe's units, not the rounded pixel size: "track" at 100 pixels per
// unit is 200 by 80 pixels but still reports 2.0 by 0.8.
NamedImage drawRecipe(const SpriteRecipe& recipe, float pixelsPerUnit) {
    Canvas canvas(recipe.width, recipe.height, pixelsPerUnit);
    recipe.draw(canvas);
    return {recipe.name, canvas.toImage(), recipe.width, recipe.height};
}

}  // namespace

// Searches linearly and returns a pointer into this set, not a copy, so the result must not
// outlive the set; an unknown name gives null.
const NamedImage* SpriteSet::find(std::string_view name) const {
    auto found = std::find_if(sprites.begin(), sprites.end(), [&](const NamedImage& s) { return s.name == name; });
    return found == sprites.end() ? nullptr : &*found;
}

// Colour 3 gives "wagon_3". The number isn't checked, and one outside 0 to 9 yields a name that no
// recipe has.
std::string wagonSpriteName(int colour) { return "wagon_" + std::to_string(colour); }
std::string locomotiveSpriteName(int colour) { return "locomotive_" + std::to_string(colour); }

// Lists the names in the order drawSpriteSet draws them, without drawing anything.
std::vector<std::string> spriteNames() {
    std::vector<std::string> names;
    for (const SpriteRecipe& recipe : allRecipes()) names.push_back(recipe.name);
    return names;
}

SpriteSet drawSpriteSet(float pixelsPerUnit) {
    const float density = clampedDensity(pixelsPerUnit);
    SpriteSet set;
    for (const SpriteRecipe& recipe : allRecipes()) set.sprites.push_back(drawRecipe(recipe, density));
    return set;
}

// Draws only the matching recipe. An unknown name comes back with an empty image and zero size,
// which is how a caller can tell.
NamedImage drawSprite(std::string_view name, float pixelsPerUnit) {
    for (const SpriteRecipe& recipe : allRecipes())
        if (recipe.name == name) return drawRecipe(recipe, clampedDensity(pixelsPerUnit));
    return {std::string(name), Image{}, 0, 0};
}

Image drawWagonSymbol(WagonSymbol symbol, float size, float pixelsPerUnit) {
    const float density = clampedDensity(pixelsPerUnit);
    // The negated test rejects a NaN size along with zero and negative ones. The pixel limit,
    // checked after clamping the density, stays well below the width at which Canvas would stop
    // the game; a size of 50 at density 100 is 5000 pixels and returns an empty image.
    if (!(size > 0) || size * density > 4096) return {};
    Canvas canvas(size, size, density);
    canvas.fill(drawing::symbolShape(symbol, {size / 2, size / 2}, size), Colour::hex(0xFFFFFF));
    return canvas.toImage();
}

}  // namespace shunter::art
