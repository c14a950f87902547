// What a backend needs to know of the game to run it: the scene to start with
// and the function that registers the scenes and paints the sprites into a
// fresh world. The game's main fills it in and hands it to the desktop
// backend or to the headless runner, which do the rest.
#pragma once

#include <functional>
#include <string>

#include "platform/image.h"

namespace shunter {

class World;

struct GameDescription {
    std::string firstScene;
    // Called once, after the world has its render device and services and
    // before the first scene loads. The device's pixel size is the screen's.
    std::function<void(World&)> install;
    // Paints the sprites again for the device's present pixel size, under the
    // same names (install has painted them once): the desktop calls it after
    // its window has grown well past the size they were painted for.
    std::function<void(World&)> repaint;
    // The picture of the window's icon on the desktop; none when empty.
    std::function<Image()> icon;
    // The game's own invariants, asked after every frame of the runner's
    // soak: empty while they hold, else what is wrong. May keep state from
    // frame to frame (each soak gets its own copy).
    std::function<std::string(World&)> soakCheck;
};

}  // namespace shunter
