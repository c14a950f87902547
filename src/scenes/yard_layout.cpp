#include "scenes/yard_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/sprite_set.h"
#include "localization/localization_tables.h"
#include "platform/engine/engine.h"
#include "yard/dock_area.h"
#include "yard/dock_size_semafor.h"
#include "yard/locomotive.h"
#include "yard/target_walker.h"
#include "yard/timed_removal.h"
#include "yard/track_full_prefab_script.h"
#include "yard/vagon.h"

namespace shunter {

namespace {

// ---- The layout's numbers: world units, larger z is farther back. ----
constexpr int RowsPerColumn = 6;
constexpr float RowY[RowsPerColumn] = {5.6f, 3.1f, 0.6f, -1.9f, -4.4f, -6.9f};  // dock centre lines, top row first
constexpr float DockCentreX = 8.25f;                                            // left column at -x, right column at +x
constexpr float DockTrackLength = 14.5f;  // the dock's collider width: five wagons with their buffer slot
constexpr float DockTapHeight = 2.3f;     // the collider covers the wagons standing on the dock
constexpr float DockTapRise = 0.6f;
constexpr float DockZ = 0;
// Parked out of view at the start of the locomotive's trip in (world x = +-18),
// beyond the dock's outer end, standing on the rails.
constexpr float LocomotiveParkedOut = 9.75f;
constexpr float LocomotiveRise = 0.95f;
constexpr Vec3 IndicatorStart{3.12f, 0.54f, 1};  // the docks move their copies from here
constexpr float LampBeyondSlot = 1.1f;           // clear of the selected wagon, raised and enlarged
constexpr float WagonSpeed = 66;                 // units per second: the longest trip across the yard takes 0.6 s

constexpr float RailsZ = 5;
constexpr float TrackTileLength = 2;  // the "track" tile, repeated along each dock
constexpr float TrackInnerX = 2.6f;   // where a dock's own track ends towards the centre
constexpr float TrackOuterX = 24.6f;  // beyond the widest screen
constexpr float LinkCentreX = 1.6f;   // the piece joining a dock to the centre line
constexpr float CentreLineTile = 2;   // the "switch_track" tile, repeated along y
constexpr float CentreLineBottom = -8, CentreLineTop = 8;
constexpr float GroundTile = 4;
constexpr float GroundHalfWidth = 24, GroundHalfHeight = 34;  // a portrait window shows 60 high
constexpr float GroundZ = 20;

// The barrier lies along the dock's wagons. The play scene turns the marker
// by +90 (direction 0) or -90 degrees and puts it 6.9 towards the open end,
// so the barrier is turned back and moved out along the marker's y axis.
constexpr Vec3 BarrierLocal{-0.1f, 7.15f, 0};
constexpr float BarrierTurn = -90;
constexpr Color BarrierFaded{1, 1, 1, 0.62f};

constexpr Vec3 SignPlateLocal{0, 1.35f, 0};  // above the wagon the sign points at
constexpr float SignTextSize = 0.5f;
constexpr float SignTextWidth = 3.0f;  // what fits on the plate with a margin
constexpr float SignLifetime = 1.5f;

constexpr float ViewHalfHeight = 9;  // rows, locomotives and the interface bands
constexpr float YardHalfWidth = 16;  // a locomotive standing at its dock

// ---- Building. ----

Color colorOf(Rgba8 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

SpriteRenderer& addSprite(World& world, ObjectHandle h, const std::string& sprite) {
    auto& r = world.get(h)->addComponent<SpriteRenderer>();
    r.setSprite(sprite);
    return r;
}

ObjectHandle spriteObject(World& world, const std::string& name, ObjectHandle parent, Vec3 local,
                          const std::string& sprite) {
    ObjectHandle h = world.createObject(name, parent);
    world.get(h)->setLocalPosition(local);
    addSprite(world, h, sprite);
    return h;
}

std::vector<SpriteId> spritesByColour(const World& world, std::string (*nameOf)(int)) {
    std::vector<SpriteId> ids;
    for (int c = 0; c < art::WagonColourCount; ++c) ids.push_back(world.sprites().find(nameOf(c)));
    return ids;
}

ObjectHandle buildIndicatorTemplate(World& world) {
    ObjectHandle t = world.createTemplate("DockSizeSemafor");
    world.get(t)->setLocalPosition(IndicatorStart);
    // The indicator stands at the end of the dock's last slot, where a raised
    // wagon would cover it: its lamp is drawn a little further on, towards
    // the open end (the side of the dock's x it stands on).
    spriteObject(world, DockSizeSemafor::LightChild, t, {LampBeyondSlot, 0, 0}, "lamp_green");
    auto& lamp = world.get(t)->addComponent<DockSizeSemafor>();
    lamp.Red = world.sprites().find("lamp_red");
    lamp.Green = world.sprites().find("lamp_green");
    return t;
}

ObjectHandle buildWagonTemplate(World& world) {
    ObjectHandle t = world.createTemplate("VagonPrefab");
    GameObject& o = *world.get(t);
    o.tag = "vagon";
    addSprite(world, t, art::wagonSpriteName(0));
    auto& v = o.addComponent<vagon>();
    v.VagonType1Colors = spritesByColour(world, art::wagonSpriteName);
    v.VagonType2Colors = v.VagonType3Colors = v.VagonType4Colors = v.VagonType1Colors;
    auto& walker = o.addComponent<TargetWalker>();
    walker.m_speed = WagonSpeed;
    // Wagons travel on screen, but a narrow window must not leave one waiting
    // outside the view for ever (its dock would stay "arriving").
    walker.m_runningOnlyWhenVisible = false;
    return t;
}

ObjectHandle buildDock(World& world, int number, ObjectHandle indicator) {
    const bool left = number <= RowsPerColumn;
    const int row = left ? number - 1 : YardLayout::DockCount - number;
    const float side = left ? -1.f : 1.f;

    ObjectHandle h = world.createObject("Dock" + std::to_string(number));
    GameObject& dock = *world.get(h);
    // Switched on once complete, so that the components wake up with their fields set.
    dock.setActive(false);
    dock.tag = "dock" + std::to_string(number);
    dock.setPosition({side * DockCentreX, RowY[row], DockZ});
    auto& box = dock.addComponent<BoxCollider>();
    box.size = {DockTrackLength, DockTapHeight};
    box.offset = {0, DockTapRise};
    auto& area = dock.addComponent<dockarea>();
    area.DocNumber = number;
    area.direction = left ? 0 : 2;
    area.clearDockOnFull = false;
    area.DockSizeSemafor = indicator;

    ObjectHandle engine = world.createObject("Locomotive", h);
    GameObject& loco = *world.get(engine);
    loco.setLocalPosition({side * LocomotiveParkedOut, LocomotiveRise, 0});
    auto& sprite = addSprite(world, engine, art::locomotiveSpriteName(0));
    sprite.flipX = !left;  // the nose points out of the yard, the way it hauls
    sprite.setEnabled(false);
    auto& walker = loco.addComponent<TargetWalker>();
    walker.m_runningOnlyWhenVisible = false;  // its trip out ends beyond the screen
    loco.addComponent<locomotive>().LocomotiveColors = spritesByColour(world, art::locomotiveSpriteName);

    dock.setActive(true);
    return h;
}

ObjectHandle buildRailsTemplate(World& world) {
    ObjectHandle t = world.createTemplate("RailsPrefab");
    for (int number = 1; number <= YardLayout::DockCount; ++number) {
        const bool left = number <= RowsPerColumn;
        const float side = left ? -1.f : 1.f;
        const float y = RowY[left ? number - 1 : YardLayout::DockCount - number];
        for (float x = TrackInnerX + TrackTileLength / 2; x < TrackOuterX; x += TrackTileLength)
            spriteObject(world, "Track", t, {side * x, y, RailsZ}, "track");
        const std::string link = "DockZoneBlokingArea" + std::to_string(number);
        world.get(spriteObject(world, link, t, {side * LinkCentreX, y, RailsZ}, "track"))->tag = link;
    }
    for (float y = CentreLineBottom + CentreLineTile / 2; y < CentreLineTop; y += CentreLineTile)
        spriteObject(world, "CentreLine", t, {0, y, RailsZ}, "switch_track");
    return t;
}

ObjectHandle buildBlockedTemplate(World& world) {
    ObjectHandle t = world.createTemplate("DockAreaBlockedPrefab");
    ObjectHandle barrier = spriteObject(world, "Barrier", t, BarrierLocal, "dock_blocked");
    world.get(barrier)->setLocalEulerAngles({0, 0, BarrierTurn});
    // A dock out of play recedes (the play scene dims its track too), so that
    // the docks in play stand out; the barrier stays plain to see.
    world.get(barrier)->getComponent<SpriteRenderer>()->color = BarrierFaded;
    return t;
}

ObjectHandle buildSignTemplate(World& world, const std::string& name, const std::string& text) {
    ObjectHandle t = world.createTemplate(name);
    world.get(t)->addComponent<TimedRemoval>().lifetime = SignLifetime;
    ObjectHandle turn = world.createObject("Sign", t);
    world.get(turn)->addComponent<TrackFullPrefabScript>();
    ObjectHandle plate = spriteObject(world, "Plate", turn, SignPlateLocal, "sign_plate");
    ObjectHandle labelObject = world.createObject("Label", plate);
    world.get(labelObject)->setLocalPosition({0, 0, -0.01f});
    auto& label = world.get(labelObject)->addComponent<TextLabel>();
    label.text = text;
    label.color = colorOf(art::ui::TextOnDark);
    label.fontSize = SignTextSize;
    const float width = world.measureText(text, SignTextSize).x;
    if (width > SignTextWidth) label.fontSize = SignTextSize * SignTextWidth / width;
    return t;
}

std::string signText(const localization::LocalizationTables& texts, std::string_view key, const char* english) {
    const std::string& text = texts.localizationGetString(key);
    return text.empty() ? english : text;
}

ObjectHandle buildGround(World& world) {
    ObjectHandle g = world.createObject("YardGround");
    world.get(g)->setPosition({0, 0, GroundZ});
    // Whole tiles from the lower left corner until the area is covered.
    for (float y = -GroundHalfHeight + GroundTile / 2; y - GroundTile / 2 < GroundHalfHeight; y += GroundTile)
        for (float x = -GroundHalfWidth + GroundTile / 2; x - GroundTile / 2 < GroundHalfWidth; x += GroundTile)
            spriteObject(world, "Ground", g, {x, y, 0}, "ground");
    return g;
}

}  // namespace

float yardOrthoSize(float aspect) {
    if (!(aspect > 0)) return ViewHalfHeight;
    return std::max(ViewHalfHeight, YardHalfWidth / aspect);
}

void fitCameraToYard(Camera& camera) { camera.keepInView({0, 0}, {YardHalfWidth, ViewHalfHeight}); }

YardLayout buildYardLayout(World& world, const localization::LocalizationTables& texts) {
    YardLayout yard;
    yard.ground = buildGround(world);
    yard.DockSizeSemafor = buildIndicatorTemplate(world);
    yard.VagonPrefab = buildWagonTemplate(world);
    yard.RailsPrefab = buildRailsTemplate(world);
    yard.DockAreaBlockedPrefab = buildBlockedTemplate(world);
    yard.TrackFullPrefab =
        buildSignTemplate(world, "TrackFullPrefab", signText(texts, "LABEL_TrackFull", "Track full!"));
    yard.NotAllowedPrefab =
        buildSignTemplate(world, "NotAllowedPrefab", signText(texts, "LABEL_NotAllowed", "Not Allowed!"));
    for (int number = 1; number <= YardLayout::DockCount; ++number)
        yard.docks[size_t(number - 1)] = buildDock(world, number, yard.DockSizeSemafor);
    fitCameraToYard(world.camera());
    return yard;
}

}  // namespace shunter
