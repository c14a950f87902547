// The play scene "GamePlay": the yard, the dialog and HUD templates, and the
// objects the play scene's components find by name: "GamePlay" (the
// controller), "LevelsDB" (the catalogue), "Tutorial" (tagged "Tutorial", the
// in-game tutorial) and "MusicManager". The game starts here with the stored
// level of the stored world.
#pragma once

#include <functional>

#include "platform/engine/object_handle.h"

namespace shunter {

class GameObject;
class GamePlay;
class World;
struct YardLayout;

inline constexpr const char* GamePlaySceneName = "GamePlay";

// Registers the scene with the world, and the scenes it leads to that the
// game has no screens for yet.
void registerGamePlayScene(World& world);

// The controller's object "GamePlay" with the objects it finds by name or
// tag: "LevelsDB" (the catalogue), "MusicManager" with the sound templates
// and "Tutorial" with the in-game tutorial's hand over the yard. The yard's
// docks and templates are set on the controller; the dialog and HUD
// templates are left for the caller. Called from a scene builder; a scene
// with a variant of the controller adds it to the "GamePlay" object with
// `addController` (by default a plain `GamePlay`).
GamePlay& buildGamePlayController(World& world, const YardLayout& yard,
                                  const std::function<GamePlay&(GameObject&)>& addController = {});

}  // namespace shunter
