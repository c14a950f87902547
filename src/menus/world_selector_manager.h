// `WorldSelectorManager`: the controller of the "WorldSelector" scene. It
// shows the two worlds, `ButtonEvolution` and `ButtonCareer`; "EVOLUTION"
// opens world 0's sub-menu: the Evolution button gives way to copies of the
// four sub-world templates (`ButtonTutorial` ... `ButtonHard`, each where its
// template stands), which grow in. A sub-world button stores "world_sub" and
// goes on to "LevelSelect"; "CAREER" stores "world" = 1 and goes on to the
// career map "LevelSelectChallenge". "BACK" and the Back key close an open
// sub-menu (its buttons shrink away and the Evolution button grows back),
// else go back to "MainMenu". Main thread only.
#pragma once

#include <string>

#include "platform/engine/object_handle.h"
#include "ui/tap_router.h"

namespace shunter {

class WorldSelectorManager : public TapRouter {
public:
    ObjectHandle MusicManagerPrefab;
    ObjectHandle ButtonEvolution, ButtonCareer;
    ObjectHandle ButtonTutorial, ButtonEasy, ButtonMedium, ButtonHard;  // templates
    ObjectHandle ButtonTutorialPrefab, ButtonEasyPrefab, ButtonMediumPrefab, ButtonHardPrefab;  // live copies
    bool world0SubmenuOpened = false;

    void start() override;
    void update() override;
    void destroyLevel2World0();

    void dumpState(nlohmann::json& dump) const override;

protected:
    bool touchEvents(const std::string& buttonTag) override;

private:
    void openSubWorld(int sub);
};

}  // namespace shunter
