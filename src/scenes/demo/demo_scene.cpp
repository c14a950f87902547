#include "scenes/demo/demo_scene.h"

#include <string>

#include "platform/engine/audio_source.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
#include "scenes/demo/demo_yard.h"

namespace shunter {

namespace {

// The layout, in world units; the camera shows 10 units of height.
constexpr float CameraSize = 5;
// Four wagons and the engine fit the narrowest view (4:3 shows 13.3 units).
constexpr int WagonCount = 4;
constexpr int WagonColoursShown[WagonCount] = {0, 1, 2, 3};
constexpr int LocomotiveColour = 5;
constexpr float SlotPitch = 2.1f;
constexpr float RailTopY = -1.2f;      // where wheels stand
constexpr float SidingHalfLength = 13; // past the widest window (21:9 shows 11.7 each side)
constexpr float GroundHalfHeight = 6;  // past the top and bottom of the view
constexpr float LocomotiveGap = 0.35f; // between the last wagon and the engine
constexpr float TitleY = 3.3f, TitleSize = 1.1f;
constexpr float HintY = 2.1f, HintSize = 0.42f;
constexpr float DepthGround = 30, DepthGravel = 20, DepthTrack = 10, DepthTrain = 0, DepthText = -5;

constexpr Color Meadow{150 / 255.f, 190 / 255.f, 138 / 255.f, 1};
constexpr Color Ink{43 / 255.f, 49 / 255.f, 64 / 255.f, 1};
constexpr Color InkSoft{70 / 255.f, 78 / 255.f, 96 / 255.f, 1};

std::string wagonSprite(int colour) { return "wagon_" + std::to_string(colour); }
std::string locomotiveSprite(int colour) { return "locomotive_" + std::to_string(colour); }

Vec2 spriteSize(const World& world, const std::string& name) {
    const Sprite* s = world.sprites().get(world.sprites().find(name));
    return s ? s->worldSize() : Vec2{};
}

// Copies of a seamless tile side by side across the siding's length, in rows
// from yLow to yHigh (centres), so any window width is covered.
void tile(World& world, const std::string& sprite, const char* name, float yLow, float yHigh, float z) {
    Vec2 step = spriteSize(world, sprite);
    if (step.x <= 0 || step.y <= 0) return;
    int n = 0;
    for (float y = yLow; y <= yHigh + 1e-3f; y += step.y)
        for (float x = -SidingHalfLength; x <= SidingHalfLength + 1e-3f; x += step.x) {
            GameObject* o = world.get(world.createObject(std::string(name) + std::to_string(++n)));
            o->setPosition({x, y, z});
            o->addComponent<SpriteRenderer>().setSprite(sprite);
        }
}

void label(World& world, const char* name, const char* text, float y, float size, Color colour) {
    GameObject* o = world.get(world.createObject(name));
    o->setPosition({0, y, DepthText});
    auto& t = o->addComponent<TextLabel>();
    t.text = text;
    t.fontSize = size;
    t.color = colour;
}

void buildDemo(World& world) {
    world.camera().position = {0, 0, -10};
    world.camera().orthoSize = CameraSize;
    world.camera().background = Meadow;

    // The track tile's rail top runs along its middle.
    tile(world, "ground", "Ground", -GroundHalfHeight, GroundHalfHeight, DepthGround);
    tile(world, "gravel", "Gravel", RailTopY - 0.2f, RailTopY - 0.2f, DepthGravel);
    tile(world, "track", "Track", RailTopY, RailTopY, DepthTrack);

    // The whole train, wagons and engine, is centred on the view.
    std::string engine = locomotiveSprite(LocomotiveColour);
    Vec2 engineSize = spriteSize(world, engine);
    float wagonWidth = spriteSize(world, wagonSprite(WagonColoursShown[0])).x;
    float trainLength = SlotPitch * (WagonCount - 1) + wagonWidth + LocomotiveGap + engineSize.x;
    float firstSlotX = -trainLength / 2 + wagonWidth / 2;
    float trainRight = 0;
    for (int i = 0; i < WagonCount; ++i) {
        std::string sprite = wagonSprite(WagonColoursShown[i]);
        Vec2 size = spriteSize(world, sprite);
        if (size.x <= 0) size = {1.8f, 1.1f};
        GameObject* o = world.get(world.createObject("Wagon" + std::to_string(i + 1)));
        o->tag = "wagon";
        auto& w = o->addComponent<DemoWagon>();
        w.slot = i;
        w.slotPitch = SlotPitch;
        w.firstSlotX = firstSlotX;
        w.restY = RailTopY + size.y / 2;
        Vec2 at = w.target();
        o->setPosition({at.x, at.y, DepthTrain});
        o->addComponent<SpriteRenderer>().setSprite(sprite);
        o->addComponent<BoxCollider>().size = size;
        trainRight = at.x + size.x / 2;
    }

    GameObject* loco = world.get(world.createObject("Locomotive"));
    loco->setPosition({trainRight + LocomotiveGap + engineSize.x / 2, RailTopY + engineSize.y / 2, DepthTrain});
    loco->addComponent<SpriteRenderer>().setSprite(engine);

    label(world, "Title", "Shunter", TitleY, TitleSize, Ink);
    label(world, "Hint", "Tap a wagon to lift it, then tap another to swap them", HintY, HintSize, InkSoft);

    GameObject* yard = world.get(world.createObject("DemoYard"));
    yard->addComponent<AudioSource>();  // the click of every tap on a wagon
    yard->addComponent<DemoYard>();
}

}  // namespace

void registerDemoScene(World& world) { world.registerScene(DemoSceneName, buildDemo); }

}  // namespace shunter
