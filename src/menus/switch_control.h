// `switchControl`: an on/off switch bound to one settings key. It stores "ON"
// or "OFF" under `switchKey` (a missing value reads as "ON") and shows
// `switchON` or `switchOFF` on the first sprite renderer of its object or its
// children. The play and editor scenes find the switch by its object's tag
// ("SwitchEasyMode", "SwitchMusic", ...) when that tag is tapped and call
// switchValue(). The settings store is the world's SettingsStore service;
// without one the switch keeps its value for as long as it lives. Main thread
// only.
#pragma once

#include <string>

#include "levels/settings_keys.h"
#include "platform/engine/component.h"

namespace shunter {

class SettingsStore;

class switchControl : public Component {
public:
    static constexpr const char* On = keys::On.data();
    static constexpr const char* Off = keys::Off.data();

    std::string switchKey;            // the settings key it drives; empty by default
    std::string switchON, switchOFF;  // sprite names of the two pictures
    // What an absent key reads as: "ON" unless the key's default is "OFF".
    std::string fallback = std::string(keys::SwitchFallback);

    // Shows the stored state already when the copy is made, so an opening
    // dialog never flashes the other picture for a frame.
    void awake() override;
    // Logs "Please, add switch values" when the key or a picture is missing
    // (and shows nothing); otherwise shows the stored state.
    void start() override;
    // Flips the stored value and the picture, whether or not start() found
    // the switch complete.
    void switchValue();

    // The stored value is anything but "OFF".
    bool isOn() const;

    void dumpState(nlohmann::json& dump) const override;

private:
    bool complete() const;
    void show(bool on);
    SettingsStore* store() const;

    std::string localValue_;  // the value without a settings store; empty: the fallback
};

}  // namespace shunter
