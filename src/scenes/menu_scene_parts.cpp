/*
 * Sets up the common base of a menu scene and supplies the pieces that scenes put on it. A scene
 * calls beginMenuScene once, as it creates new catalogue and music objects at each call, and then
 * adds corner buttons, a header or title, and templates as it needs them. The pieces share no
 * state beyond the world behind the builder. They are kept apart by depth, a smaller z being
 * nearer: the meadow at 20, the header band at -3, the title plate and corner buttons at -4.
 */
#include "scenes/menu_scene_parts.h"

#include "art/palette.h"
#include "audio/components/music_manager.h"
#include "audio/components/sound_templates.h"
#include "fx/components/anchor_to_screen_corners.h"
#include "menus/levels_catalogue.h"
#include "menus/total_levels_calculations.h"
#include "platform/engine/engine.h"
#include "ui/tap_router.h"

namespace shunter::menus {

namespace {

constexpr float MeadowTile = 4;
constexpr float MeadowZ = 20;
constexpr Color Sky{0.30f, 0.45f, 0.36f, 1};
constexpr float PlateHeight = 1.1f, PlateInset = 0.75f;
constexpr float CounterBarHeight = 0.34f, CounterTextSize = 0.36f, CounterGap = 0.15f;
constexpr float CounterTextWidth = 1.25f;
constexpr float HeaderHeight = 1.75f, HeaderWidth = 80;
constexpr Color HeaderColour{0.36f, 0.55f, 0.42f, 1};

}  // namespace

// The returned reference lets a scene wire its own controllers to the music object, as the main
// menu does. The camera's x and y are reset, but its z is kept.
musicManager& beginMenuScene(World& world, const ui::TemplateBuilder& b, float meadowHalfWidth, float meadowTop,
                             float meadowBottom, ObjectHandle meadowParent) {
    Camera& camera = world.camera();
    camera.position = {0, 0, camera.position.z};
    camera.orthoSize = ViewHalfHeight;
    camera.background = Sky;
    ObjectHandle meadow = b.node("Meadow", meadowParent, {0, 0, MeadowZ});
    // Tiles are placed by their centres, and the extra tile in each limit makes them reach past
    // the far edges. With the defaults, x goes from -14 to 14 in 8 columns and y from 6 to -6 in 4
    // rows. The added 0.01 makes neighbours overlap, so that no seam shows.
    for (float y = meadowTop; y > meadowBottom - MeadowTile; y -= MeadowTile)
        for (float x = -meadowHalfWidth; x < meadowHalfWidth + MeadowTile; x += MeadowTile)
            b.sprite("Ground", meadow, {x, y, 0}, "ground", {MeadowTile + 0.01f, MeadowTile + 0.01f});
    world.get(world.createObject("LevelsDB"))->addComponent<LevelsCatalogue>();
    musicManager& music = addMusicManager(world);
    music.MusicButtonOn = false;
    return music;
}

// Returns the button itself, not the anchored node above it, so a caller can hang more on it: the
// main menu passes no icon and adds a flag.
ObjectHandle cornerButton(const ui::TemplateBuilder& b, const std::string& buttonTag, Corner corner,
                          std::string_view icon) {
    using A = AnchorToScreenCorners::myEnum;
    const A anchor = corner == Corner::TopLeft    ? A::TopLeft
                     : corner == Corner::TopRight ? A::TopRight
                     : corner == Corner::BottomLeft ? A::BottomLeft
                                                    : A::BottomRight;
    ObjectHandle at = b.node(buttonTag + "Corner", {}, {0, 0, -4});
    b.world().get(at)->addComponent<AnchorToScreenCorners>().Ancor = anchor;
    // The inset points into the view from each corner: the top left gives (0.9, -0.9), the bottom
    // right (-0.9, 0.9). With a button of 1.3, that leaves 0.25 to the edges.
    const float dx = corner == Corner::TopLeft || corner == Corner::BottomLeft ? CornerInset : -CornerInset;
    const float dy = corner == Corner::TopLeft || corner == Corner::TopRight ? -CornerInset : CornerInset;
    return b.screenButton(buttonTag, at, {dx, dy, 0}, {"button_round", {CornerButtonSize, CornerButtonSize}}, icon, {});
}

// The band covers y from 3.25 to 5. It is not anchored to the sides; its width of 80 is what makes
// it reach across a wide view.
void headerBand(const ui::TemplateBuilder& b) {
    ObjectHandle band = b.node("Header", {}, {0, ViewHalfHeight - HeaderHeight / 2, HeaderBandZ});
    b.sprite("Band", band, {}, "bar_track", {HeaderWidth, HeaderHeight}, HeaderColour);
    // It takes the taps on it, so that nothing scrolled under it is chosen.
    b.world().get(band)->addComponent<BoxCollider>().size = {HeaderWidth, HeaderHeight};
}

ObjectHandle titlePlate(const ui::TemplateBuilder& b, const std::string& name, std::string_view key, float width) {
    ObjectHandle at = b.node(name, {}, {0, ViewHalfHeight - PlateInset, -4});
    b.sprite("Plate", at, {}, "sign_plate", {width, PlateHeight});
    // The text box is 0.8 narrower than the plate, so a width of 0.8 or less leaves the title no
    // room.
    b.label("Title", at, {0, 0.03f, -0.1f}, key, {0.62f, art::ui::TextOnDark}, {width - 0.8f, PlateHeight * 0.8f});
    return at;
}

// Everything scales with the size, so the parts keep their proportions. Both level faces get the
// button tag, script and collider, the locked one too; no buttonTag is set here.
LevelTemplates levelTemplates(const ui::TemplateBuilder& b, float size) {
    World& world = b.world();
    auto levelButton = [&](const std::string& name, std::string_view face) {
        ObjectHandle root = b.templateRoot(name);
        GameObject* o = world.get(root);
        o->tag = std::string(ButtonObjectTag);
        o->addComponent<ButtonScript>();
        o->addComponent<BoxCollider>().size = {size, size};
        b.sprite("Face", root, {}, face, {size, size});
        return root;
    };
    LevelTemplates t;
    t.opened = levelButton("OpenedLevel", "level_open");
    b.valueLabel("Text", t.opened, {0, 0.04f * size, -0.1f}, "0", {0.42f * size, art::ui::TextOnDark});
    t.closed = levelButton("ClosedLevel", "level_closed");
    b.sprite("Lock", t.closed, {0, 0, -0.1f}, "icon_lock", {0.45f * size, 0.45f * size});
    // For a size of 1.4 the mark sits 0.462 up and to the right and overhangs the face's edge
    // slightly. Its z keeps it in front of the number or padlock at -0.1.
    t.completed = b.templateRoot("CompletteLabel", {0.33f * size, 0.33f * size, -0.2f});
    b.addSprite(t.completed, "icon_check", {0.42f * size, 0.42f * size});
    return t;
}

ObjectHandle progressCounter(const ui::TemplateBuilder& b, const std::string& name, ObjectHandle parent, Vec3 local,
                             int sub, float width) {
    ObjectHandle counter = b.node(name, parent, local);
    b.world().get(counter)->addComponent<totalLevelsCalculations>().sub = sub;
    // The bar takes what the text and gap leave, so the width must be more than 1.4. A width of 5
    // gives a bar of 3.6 from -2.5 to 1.1, then the text from 1.25 to 2.5.
    const float barWidth = width - CounterTextWidth - CounterGap;
    b.counterBar("Bar", counter, {-width / 2 + barWidth / 2, 0, 0}, {barWidth, CounterBarHeight},
                 ui::colorOf(art::ui::Gold));
    b.valueLabel("Count", counter, {width / 2 - CounterTextWidth / 2, 0, 0}, "0/0",
                 {CounterTextSize, art::ui::TextOnDark});
    return counter;
}

}  // namespace shunter::menus
