// The designers' level generator scene, "LevelGenerator" (see
// level_generator_scene.cpp): the level list in designer mode leads to it.
#pragma once

namespace shunter {

class World;

inline constexpr const char* LevelGeneratorSceneName = "LevelGenerator";

void registerLevelGeneratorScene(World& world);
// The scene's objects, for a test that changes the generator's fields before it starts.
void buildLevelGeneratorScene(World& world);

}  // namespace shunter
