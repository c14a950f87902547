// `mainMenuManager`: the controller of the "MainMenu" scene, the game's first
// screen. Its buttons, by `buttonTag`:
//   "Play"        designer mode off ("edit" = 0), on to "WorldSelector";
//   "edit"        designer mode on ("world" = 0, "edit" = 1), on to the level
//                 list "LevelSelect" in designer mode;
//   "Help"        on to the rule pages, "InfoHelp";
//   "Settings"    the music on or off, with the icon `SoundIcon` showing it;
//   "CommonMusic" the music on or off, the icon left as it is;
//   "Daily"       today's daily puzzle ("daily.play" = today), on to
//                 "GamePlay"; only there while the world has a Calendar.
// The daily button's `DailyInfo` label shows today's date and the streak,
// `DailySolvedMark` is shown once today's puzzle is solved.
// Every one of them clicks; leaving the screen blocks further taps. The music
// is the `musicManager` on `MusicManager`. No per-frame work, no Back key.
#pragma once

#include <string>

#include "platform/engine/object_handle.h"
#include "ui/tap_router.h"

namespace shunter {

class mainMenuManager : public TapRouter {
public:
    ObjectHandle MusicManager;  // carries the musicManager
    std::string OverrideMusinOnSprite, OverrideMusicOffSprite;  // sprite names of the music icon
    ObjectHandle SoundIcon;     // the object whose sprite shows the music state
    ObjectHandle DailyInfo, DailySolvedMark;

    void start() override;
    void OverrideMusicOffSprite2(bool state);

    void dumpState(nlohmann::json& dump) const override;

protected:
    bool touchEvents(const std::string& buttonTag) override;

private:
    void toggleMusic();
    void showDaily();
};

}  // namespace shunter
