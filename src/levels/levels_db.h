// LevelsDB: the built-in catalogue of levels, found by the scenes through the
// object named "LevelsDB".
//
// It holds the starting grid of every level of both worlds, the time and move
// limits of world 1, the four sub-world lists of world 0 and the sorted layouts
// the level editor starts from. It reads the settings keys "world_sub", "edit",
// "selectedLevel0", "LVLCOMPL"<n> and "Mode1.{0:000}" through the store it is
// given and never writes the store. Calling order: construct (the sub-world
// lists exist from then on), call load() once with the current world, query.
// The grid data comes from data/levels/*.txt, compiled in (builtInCatalogue()).
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delivery.h"
#include "core/settings_store.h"
#include "levels/level_list_text.h"
#include "levels/settings_keys.h"

namespace shunter {

enum WorldSubLevels : int {
    EvolutionTutorial = 0,
    EvolutionEasy = 1,
    EvolutionMedium = 2,
    EvolutionHard = 3,
    CareerMain = 4,
};

// Codes used only by the counting operations.
inline constexpr int SubEvolutionAll = 1111;  // easy, medium and hard together
inline constexpr int SubCareerAll = 2222;     // world 1

// The compiled-in level lists, parsed once. error names file and line when a
// list failed to parse; that list is then empty.
struct CatalogueData {
    LevelList world0;
    LevelList world1;
    LevelList editor;
    std::string error;
    // The texts as compiled in: data/levels/world0.txt, world1.txt and editor.txt.
    std::string_view world0Text, world1Text, editorText;
};
const CatalogueData& builtInCatalogue();

// A world-1 level n with 9 <= n <= 90 whose last decimal digit is 9 or 0.
bool isBossLevel(int level);

class LevelsDB {
public:
    // The store must outlive the catalogue.
    explicit LevelsDB(const SettingsStore& settings);

    // Where the catalogue's diagnostic lines go (the debug log); nothing by default.
    void setLog(std::function<void(std::string_view)> log) { log_ = std::move(log); }

    void load(int Mode);
    void loadMode0();
    void loadMode1();

    // The catalogue's own grid (the editor changes it in place). Designer mode
    // ("edit" = 1) gives the editor template min(Level, 48); any index the
    // loaded list does not hold gives an empty 0x0 grid.
    Delivery& getLevel(int Mode, int Level);
    int getTimes(int Mode, int Level) const;
    int getMoves(int Mode, int Level) const;

    int GetLevelsSubNo() const;
    bool isTutorialLevel() const;
    std::vector<int> GetLevelsList() const;
    int GetLevelNoInList(int sub) const;
    int countLevelsPassed(int sub) const;
    int GetLevelVisibleNumberForWorld0() const;
    bool checkNextLevelExists(int Mode, int Level) const;
    int getNextLevel(int Mode, int CurrentLevel) const;

    std::vector<Delivery> Levels;
    std::vector<Delivery> Levels2;
    std::vector<Delivery> LevelsEdit;
    std::vector<int> Timing2;
    std::vector<int> Moves2;
    std::vector<int> LevelsTutorial;
    std::vector<int> LevelsEasy;
    std::vector<int> LevelsMedium;
    std::vector<int> LevelsHard;
    int World2LEVELSCount = 91;

private:
    // The sub-world list of a code 0-3, nullptr for any other code.
    const std::vector<int>* listOfSub(int sub) const;
    int countCompleted(const std::vector<int>& list) const;
    void log(std::string_view line) const;

    const SettingsStore& settings_;
    std::function<void(std::string_view)> log_;
    Delivery outOfRange_;
};

}  // namespace shunter
