// Shared pieces of the yard tests: a world with stand-in sprites of the art's
// sizes (wagons 1.96 x 1.2, locomotives 2.6 x 1.9), the play scene's yard
// built by its layout, and the calls that put wagons on docks and run frames.
#pragma once

#include <string>
#include <vector>

#include "localization/localization_tables.h"
#include "platform/engine/engine.h"
#include "scenes/yard_layout.h"
#include "yard/dock_area.h"
#include "yard/locomotive.h"
#include "yard/target_walker.h"
#include "yard/vagon.h"

namespace shunter::testing {

inline constexpr float FrameTime = 1.f / 60;
inline constexpr int ScreenW = 1280, ScreenH = 720;

// Plain images at 100 pixels a unit under the art's sprite names.
inline void addStandInSprites(World& world) {
    auto add = [&](const std::string& name, int w, int h) { world.sprites().add(name, Image(w, h, {200, 80, 40, 255}), 100); };
    for (int c = 0; c < 10; ++c) {
        add("wagon_" + std::to_string(c), 196, 120);
        add("locomotive_" + std::to_string(c), 260, 190);
    }
    for (const char* name : {"lamp_red", "lamp_green"}) add(name, 60, 60);
    add("track", 200, 80);
    add("switch_track", 120, 200);
    add("dock_blocked", 1040, 130);
    add("sign_plate", 380, 130);
    add("ground", 400, 400);
    add("wagon_highlight", 220, 160);
}

inline void runFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.frame(FrameTime, {}, ScreenW, ScreenH);
}
inline void runSeconds(World& world, float seconds) { runFrames(world, int(seconds / FrameTime + 0.5f)); }

// The yard of the play scene in a world of its own, loaded as a scene.
class YardFixture {
public:
    YardFixture() : world(nullptr, nullptr) {
        addStandInSprites(world);
        texts.loadStartingTables();
        world.registerScene("Yard", [this](World& w) { yard = buildYardLayout(w, texts); });
        world.loadScene("Yard");
        runFrames(world, 2);
    }

    ObjectHandle dockObject(int number) { return yard.docks[size_t(number - 1)]; }
    dockarea& dock(int number) { return *world.component<dockarea>(dockObject(number)); }
    GameObject& object(ObjectHandle h) { return *world.get(h); }

    // A wagon copy of the template in a colour, not yet on a dock.
    ObjectHandle newWagon(int colour) {
        ObjectHandle h = world.instantiate(yard.VagonPrefab);
        world.component<vagon>(h)->resetTypeAndColor(0, colour);
        return h;
    }
    // Puts wagons on a dock as the level set-up does (no path), slot 0 first.
    std::vector<ObjectHandle> fill(int number, const std::vector<int>& colours, int capacity = 4) {
        dock(number).setMaxVagonsInDock(capacity);
        std::vector<ObjectHandle> wagons;
        for (int c : colours) {
            wagons.push_back(newWagon(c));
            dock(number).addVagon(wagons.back());
        }
        return wagons;
    }
    std::vector<int> colours(int number) {
        std::vector<int> out;
        for (ObjectHandle h : dock(number).vagons) out.push_back(world.component<vagon>(h)->color);
        return out;
    }

    World world;
    localization::LocalizationTables texts;
    YardLayout yard;
};

}  // namespace shunter::testing
