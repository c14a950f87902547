// Small scenes that stand where screens still to be built will be: the rule
// pages "InfoHelp". Each names the screen it stands for and leads back where
// the real one would: the rule pages to the play scene when the player came
// from a level ("InGameTutorialCalled" = 1, cleared on the way out), else to
// the main menu. The Back key goes the same way.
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
        std::string sceneWhenTutorialCalled;  // where instead, when the play scene sent the player here
    };
    std::vector<Choice> choices;
    std::string backScene = "MainMenu";  // where the Back key leads
    std::string backSceneWhenTutorialCalled;

    void update() override;
    // Carries out the choice of that tag; false for a tag with none, or once
    // the scene is being left.
    bool choose(const std::string& tag) { return press(tag); }

protected:
    bool touchEvents(const std::string& tag) override;

private:
    std::string sceneAfter(const std::string& scene, const std::string& whenTutorialCalled);
};

// Registers the stand-in scenes, leaving alone any name a real screen has
// registered already.
void registerStandInScenes(World& world);

}  // namespace shunter
