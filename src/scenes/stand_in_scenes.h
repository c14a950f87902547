// Small scenes that stand where the menus will be: "LevelSelect",
// "LevelSelectChallenge", "WorldSelector" and "InfoHelp". Each names the
// screen it stands for and leads back into the play scene: the level
// selections with the stored level, the world selector by choosing a
// sub-world of world 0 (its first level not yet completed) or world 1, the
// help screen as it was left. The Back key goes where the real screen's
// would, or into the play scene where that is not built yet.
#pragma once

#include <string>
#include <vector>

#include "ui/tap_router.h"

namespace shunter {

class World;

// The controller of a stand-in scene: a tap on one of its buttons (by the
// button's `buttonTag`) writes the choice's settings and loads its scene.
class StandInSceneController : public TapRouter {
public:
    struct Choice {
        std::string tag;    // the button's tag
        std::string scene;  // where it leads
        int world = -1;     // written to "world" when not negative
        int sub = -1;       // written to "world_sub" when not negative, with its first open level
    };
    std::vector<Choice> choices;
    std::string backScene = "GamePlay";  // where the Back key leads

    void update() override;
    // Carries out the choice of that tag; false for a tag with none, or once
    // the scene is being left.
    bool choose(const std::string& tag) { return press(tag); }

protected:
    bool touchEvents(const std::string& tag) override;
};

// The first level of a world-0 sub-world list (0-3) whose "LVLCOMPL" key is
// not 1, or the list's first when all are done; 1 for any other code.
int firstOpenLevelOf(World& world, int sub);

// Registers the four stand-in scenes, leaving alone any name a real screen
// has registered already.
void registerStandInScenes(World& world);

}  // namespace shunter
