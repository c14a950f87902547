/*
 * Reads an on/off state from the settings store, or from a local string when the world has none,
 * and turns it into one of two sprites. Reading goes through isOn() and drawing through show(), so
 * every redraw follows the same rules.
 */
#include "menus/switch_control.h"

#include <nlohmann/json.hpp>

#include "core/settings_store.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "platform/services/debug_log.h"

namespace shunter {

void switchControl::awake() {
    if (complete()) show(isOn());
}

void switchControl::start() {
    if (!complete()) {
        if (DebugLog* log = world().service<DebugLog>()) log->write("Please, add switch values");
        return;
    }
    show(isOn());
}

void switchControl::switchValue() {
    // Worked out before anything is written, so the picture and the stored value both come from
    // this one flip.
    const bool nowOn = !isOn();
    if (complete()) show(nowOn);
    if (SettingsStore* s = store())
        s->setString(switchKey, nowOn ? On : Off);
    else
        localValue_ = nowOn ? On : Off;
}

bool switchControl::isOn() const {
    const SettingsStore* s = store();
    // Comparing with Off, not On, means an unexpected value such as "off" reads as on.
    if (s) return s->getString(switchKey, fallback) != Off;
    // localValue_ is empty until the first switchValue() without a store.
    return (localValue_.empty() ? fallback : localValue_) != Off;
}

void switchControl::dumpState(nlohmann::json& dump) const { dump["switches"][switchKey] = isOn() ? On : Off; }

bool switchControl::complete() const {
    const SpriteRegistry& sprites = world().sprites();
    return !switchKey.empty() && !switchON.empty() && !switchOFF.empty() && sprites.find(switchON) != 0 &&
           sprites.find(switchOFF) != 0;
}

void switchControl::show(bool on) {
    if (auto* sprite = object().getComponentInChildren<SpriteRenderer>()) sprite->setSprite(on ? switchON : switchOFF);
}

SettingsStore* switchControl::store() const { return world().service<SettingsStore>(); }

}  // namespace shunter
