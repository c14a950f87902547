// The "LevelSelectChallenge" scene: the career's 91 levels on a road that
// winds down through the meadow, scrolled with the finger; the marker pin
// stands at the level last played and travels to the one picked.
#include "fx/components/sprite_breath.h"
#include "menus/fs_scroll_controller.h"
#include "menus/level_select_challendge_manager.h"
#include "menus/levels_map.h"
#include "platform/engine/engine.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/menu_scenes.h"
#include "ui/localization.h"

namespace shunter {

namespace {

using namespace menus;

// ---- The layout ----
constexpr float MapLevelSize = 1.45f;
constexpr float RoadWidth = 0.42f;
constexpr float MarkerZ = -2.5f, PinRise = 1.05f;
constexpr float TitleWidth = 5.5f;
constexpr float FirstRowY = 1.2f;  // the marker's pin on the first row stays clear of the band
constexpr Color RoadColour{0.86f, 0.78f, 0.62f, 1};

// Builds the pattern for one level's button. The collider is as large as the face, so the whole
// face takes the tap, and the parts are layered by z: the face at 0, number and lock at -0.1, star
// and crown at -0.2.
ObjectHandle mapLevelTemplate(const ui::TemplateBuilder& b) {
    World& world = b.world();
    ObjectHandle root = b.templateRoot("MapLevel");
    GameObject* o = world.get(root);
    o->tag = std::string(ButtonObjectTag);
    o->addComponent<ButtonScript>();
    o->addComponent<BoxCollider>().size = {MapLevelSize, MapLevelSize};
    b.sprite("Face", root, {}, "level_open", {MapLevelSize, MapLevelSize});
    b.valueLabel("Text", root, {0, 0.06f, -0.1f}, "0", {0.55f, art::ui::TextOnDark});
    b.sprite("Lock", root, {0, 0, -0.1f}, "icon_lock", {0.62f, 0.62f});
    b.sprite("Star", root, {0.5f, -0.5f, -0.2f}, "icon_star", {0.6f, 0.6f});
    b.sprite("Crown", root, {-0.5f, 0.55f, -0.2f}, "icon_crown", {0.62f, 0.62f});
    return root;
}

// Builds the holder first, because the scene's setup, the map, the marker and the controller all
// refer to it.
void buildCareerMap(World& world) {
    ui::TemplateBuilder b(world, localizationObject(world).tables());
    ObjectHandle holder = b.node("Map", {}, {0, 0, 0});
    CareerMapLayout layout;
    layout.topY = FirstRowY;
    // The road runs downwards, so its end is its length below the first row: a length of 100 would
    // put it at -98.8. The lower limit passed on lies half a view and 2 units further down.
    const float bottom = FirstRowY - careerRoadLength(layout);
    beginMenuScene(world, b, 14, ViewHalfHeight + 2, bottom - ViewHalfHeight - 2, holder);

    auto& scroll = world.get(holder)->addComponent<FSScrollController>();
    (void)scroll;
    auto& map = world.get(holder)->addComponent<LevelsMap>();
    // This must be the layout the length was measured with, or the road would not fit the limits
    // set above.
    map.layout = layout;
    map.LevelPrefab = mapLevelTemplate(b);
    map.RoadPrefab = b.templateRoot("Road");
    // The piece is one unit long and `RoadWidth` across.
    b.addSprite(map.RoadPrefab, "bar_fill", {1, RoadWidth}, RoadColour);
    map.Marker = b.node("Marker", holder, {0, 0, MarkerZ});
    ObjectHandle pin = b.sprite("Pin", map.Marker, {0, PinRise, 0}, "map_marker", {1, 1.4f});
    // The bobbing is on the pin, a child, which leaves the marker's own position free for its
    // travel along the road.
    auto& bob = world.get(pin)->addComponent<spriteBreath>();
    bob.breathDelay = 0.5f;
    // Enough cycles that the bobbing does not run out while the scene is open.
    bob.breathCicles = 1000000;
    bob.breathX = false;
    bob.breathMaxY = bob.breathMinY = 0.1f;

    ObjectHandle controllerObject = b.node("LevelSelectChallenge", {}, {});
    auto& controller = world.get(controllerObject)->addComponent<LevelSelectChallendgeManager>();
    // The controller lives on an object of its own and reaches the map through this handle.
    controller.Map = holder;
    headerBand(b);
    titlePlate(b, "Title", "LABEL_Career", TitleWidth);
    cornerButton(b, "BACK", Corner::TopLeft, "icon_arrow_left");
}

}  // namespace

// Hands over the builder function under the scene's name rather than calling it here.
void registerCareerMapScene(World& world) { world.registerScene("LevelSelectChallenge", buildCareerMap); }

// Registers the menu scenes in one call; a new one has to be added here to be registered along
// with them.
void registerMenuScenes(World& world) {
    registerMainMenuScene(world);
    registerWorldSelectorScene(world);
    registerLevelSelectScene(world);
    registerCareerMapScene(world);
}

}  // namespace shunter
