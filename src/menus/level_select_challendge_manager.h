// `LevelSelectChallendgeManager`: the controller of the career map's scene,
// "LevelSelectChallenge". When it starts it completes levels 1-4 on the map
// (so that at least five levels are always playable); a level picked on the
// map sends the marker there, and the marker's arrival starts that level
// ("selectedLevel1", then "GamePlay"). "BACK" and the Back key go back to
// "WorldSelector". It listens to the map's events while it is enabled. Main
// thread only.
#pragma once

#include <string>

#include "platform/engine/object_handle.h"
#include "ui/tap_router.h"

namespace shunter {

class LevelSelectChallendgeManager : public TapRouter {
public:
    ObjectHandle MusicManagerPrefab;
    ObjectHandle Map;  // the object carrying the LevelsMap

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void dumpState(nlohmann::json& dump) const override;

protected:
    bool touchEvents(const std::string& buttonTag) override;

private:
    void levelReached(int level);

    int subscription_ = 0;
};

}  // namespace shunter
