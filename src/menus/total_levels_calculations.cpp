/*
 * Counts level progress from the catalogue and keeps the result in progress_, which feeds the
 * label, the bar and the dump alike.
 */
#include "menus/total_levels_calculations.h"

#include <nlohmann/json.hpp>

#include "menus/levels_catalogue.h"
#include "platform/engine/engine.h"

namespace shunter {

void totalLevelsCalculations::checkAndUpdate() {
    const LevelsDB* catalogue = LevelsCatalogue::find(world());
    // Without a catalogue the previous count is replaced by a default one, not kept.
    progress_ = catalogue ? levelProgress(*catalogue, sub) : LevelProgress{};
    if (auto* label = object().getComponentInChildren<TextLabel>()) label->setText(progress_.text());
    if (auto* bar = object().getComponentInChildren<ProgressBar>()) bar->setFill(progress_.fill());
}

void totalLevelsCalculations::dumpState(nlohmann::json& dump) const {
    dump["menu"]["counters"][std::to_string(sub)] = {progress_.passed, progress_.total};
}

}  // namespace shunter
