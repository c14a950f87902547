// The play scene "GamePlay": the yard, the dialog and HUD templates, and the
// objects the play scene's components find by name: "GamePlay" (the
// controller), "LevelsDB" (the catalogue), "Tutorial" (tagged "Tutorial", the
// in-game tutorial) and "MusicManager". The game starts here with the stored
// level of the stored world.
#pragma once

#include "platform/engine/object_handle.h"

namespace shunter {

class GamePlay;
class World;
struct YardLayout;

inline constexpr const char* GamePlaySceneName = "GamePlay";

// Registers the scene with the world.
void registerGamePlayScene(World& world);

// The controller's object "GamePlay" and the catalogue's object "LevelsDB",
// with the yard's docks and templates set on the controller. The dialog and
// HUD templates are left for the caller to set. Called from a scene builder.
GamePlay& buildGamePlayController(World& world, const YardLayout& yard);

}  // namespace shunter
