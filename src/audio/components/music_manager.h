// `musicManager`: one per screen. When its scene starts it makes the music
// object (tagged "MenuBackMusic") unless an earlier screen's copy survives,
// applies the stored sound switch "CommonMusic" ("ON" by default, anything
// else counts as off) and shows the switch button's face. It plays the three
// effects on request: each is a copy of a sound template whose `soundCore`
// removes it when its clip ends. Switching sound off pauses the whole audio
// output, music and effects alike; the sound switch "SoundEffects" ("ON" by
// default) silences the effects alone and leaves the music playing. Main
// thread only.
//
// What the play scene calls, through its `MusicManager` object:
//   PlayClick()        on every handled button (every touch-table dispatch);
//   PlayWarningDing()  the frame the warning light appears;
//   PlayGameWin()      when the level is won;
//   PlayClockTick()    each of a timed level's last five seconds;
//   commonMusicSwitcher()  the pause menu's music switch.
// The settings store is the world's SettingsStore service; without one the
// switch is kept for this scene only.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace shunter {

class SettingsStore;

class musicManager : public Component {
public:
    static constexpr const char* MusicTag = "MenuBackMusic";

    // --- set in the scene ---
    std::string MusicOnSprite, MusicOffSprite;  // sprite names of the switch faces
    ObjectHandle CommonMusicPrefab;             // the switch button (its first sprite renderer shows the state)
    bool MusicButtonOn = true;                  // false hides the switch button on this screen
    ObjectHandle MainMenuMusicPrefab;           // the music template, tagged "MenuBackMusic"
    ObjectHandle SoundClick, SoundTrainHorn, SoundWarningDing, SoundClockTick;  // effect templates

    // --- state ---
    bool CommonMusicState = true;  // sound is on

    void start() override;

    void InitMusic();
    void switchMusicON();
    void switchMusicOFF();
    void commonMusicSwitcher();

    // The effects are wanted: "SoundEffects" is not "OFF".
    bool soundEffectsOn() const;
    // Each makes a copy of its template (none when the template is unset or
    // the effects are switched off).
    ObjectHandle PlayClick();
    ObjectHandle PlayWarningDing();
    ObjectHandle PlayGameWin();
    ObjectHandle PlayClockTick();

    void dumpState(nlohmann::json& dump) const override;

private:
    SettingsStore* store() const;
    void showSwitchFace(const std::string& sprite);
    ObjectHandle playCopy(ObjectHandle soundTemplate);
};

}  // namespace shunter
