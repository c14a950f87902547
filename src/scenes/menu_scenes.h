// The menu scenes: "MainMenu" (the game's first screen), "WorldSelector",
// "LevelSelect" (the sub-world grid, or the paged grid in designer mode) and
// "LevelSelectChallenge" (the career map). Each registers its builder.
#pragma once

namespace shunter {

class World;

inline constexpr const char* MainMenuSceneName = "MainMenu";

void registerMainMenuScene(World& world);
void registerWorldSelectorScene(World& world);
void registerLevelSelectScene(World& world);
void registerCareerMapScene(World& world);

// All four.
void registerMenuScenes(World& world);

}  // namespace shunter
