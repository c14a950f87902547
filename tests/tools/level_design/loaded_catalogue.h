// Both worlds of the compiled catalogue, loaded as the game loads them, and a
// look-up in a catalogue report's faults: the fixture of the catalogue tests.
#pragma once

#include <string>

#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "tools/level_design/catalogue_check.h"

namespace shunter::design::testing {

struct LoadedCatalogue {
    LoadedCatalogue() : db(store) {
        db.load(0);
        db.load(1);
    }
    MemorySettingsStore store;
    LevelsDB db;
};

inline bool mentions(const CatalogueReport& report, const std::string& text) {
    for (const std::string& fault : report.faults)
        if (fault.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace shunter::design::testing
