/*
 * Parses the compiled-in level texts once, copies their grids and limits into lists, and answers
 * questions about levels from those lists and the settings store. The constructor fills the
 * sub-world lists; the load methods fill the grids, with a blank entry at index 0 so that a level
 * number is its own index. World 0 moves on in the order of the chosen sub-world's list, world 1
 * simply by level number. Settings are read at the time of the call, so a changed sub-world or
 * edit key counts at once.
 */
#include "levels/levels_db.h"

#include <algorithm>
#include <cstdio>

namespace shunter::embedded {
extern const std::string_view levelsWorld0Text;
extern const std::string_view levelsWorld1Text;
extern const std::string_view levelsEditorText;
}  // namespace shunter::embedded

namespace shunter {
namespace {

std::vector<int> numbersFromTo(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The index counts from 0; -1 means the level is not on the list, and callers do arithmetic on
// that -1.
int positionIn(const std::vector<int>& list, int level) {
    auto it = std::find(list.begin(), list.end(), level);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

LevelList parsedOrEmpty(std::string_view text, std::string_view fileName, std::string& error) {
    LevelListParse parse = parseLevelList(text, fileName);
    if (parse.list) return std::move(*parse.list);
    // The first error is kept when several lists fail; a list that parses still loads.
    if (error.empty()) error = parse.error;
    return {};
}

}  // namespace

const CatalogueData& builtInCatalogue() {
    // Built on the first call; later calls return the same data without parsing again.
    static const CatalogueData data = [] {
        CatalogueData d;
        d.world0 = parsedOrEmpty(embedded::levelsWorld0Text, "data/levels/world0.txt", d.error);
        d.world1 = parsedOrEmpty(embedded::levelsWorld1Text, "data/levels/world1.txt", d.error);
        d.editor = parsedOrEmpty(embedded::levelsEditorText, "data/levels/editor.txt", d.error);
        d.world0Text = embedded::levelsWorld0Text;
        d.world1Text = embedded::levelsWorld1Text;
        d.editorText = embedded::levelsEditorText;
        return d;
    }();
    return data;
}

bool isBossLevel(int level) {
    const int lastDigit = level % 10;
    // 9, 10, 19, 20 and so on up to 89 and 90 pass. The lower bound keeps out 0, which also ends
    // in 0.
    return level >= 9 && level <= 90 && (lastDigit == 9 || lastDigit == 0);
}

LevelsDB::LevelsDB(const SettingsStore& settings) : settings_(settings) {
    LevelsTutorial = {1, 2, 3, 4};
    // List order is play order: 4 is followed by 140, 145 by 5 and 40 by 113. Levels 3 and 4 are
    // on the tutorial list too.
    LevelsEasy = joined({{3, 4, 140, 141, 142, 143, 144, 145}, numbersFromTo(5, 40), numbersFromTo(113, 121)});
    LevelsMedium = joined({numbersFromTo(41, 76), numbersFromTo(122, 125)});
    LevelsHard = joined({numbersFromTo(77, 112), numbersFromTo(126, 139)});
}

void LevelsDB::log(std::string_view line) const {
    // An empty std::function throws when called, and no log is set by default.
    if (log_) log_(line);
}

void LevelsDB::load(int Mode) {
    if (Mode != 0)
        loadMode1();
    else
        loadMode0();
}

void LevelsDB::loadMode0() {
    const CatalogueData& data = builtInCatalogue();
    if (!data.error.empty()) log(data.error);
    // Entries are appended without clearing, so a second call would add the lists again behind the
    // first.
    LevelsEdit.emplace_back();
    for (const LevelEntry& entry : data.editor.levels) LevelsEdit.push_back(entry.grid);
    Levels.emplace_back();
    for (const LevelEntry& entry : data.world0.levels) Levels.push_back(entry.grid);
}

void LevelsDB::loadMode1() {
    const CatalogueData& data = builtInCatalogue();
    if (!data.error.empty()) log(data.error);
    Levels2.emplace_back();
    for (const LevelEntry& entry : data.world1.levels) Levels2.push_back(entry.grid);
    Timing2.push_back(0);
    for (const LevelEntry& entry : data.world1.levels) Timing2.push_back(entry.timeLimit);
    Moves2.push_back(0);
    for (const LevelEntry& entry : data.world1.levels) Moves2.push_back(entry.moveLimit);
}

Delivery& LevelsDB::getLevel(int Mode, int Level) {
    std::vector<Delivery>* list = Mode != 0 ? &Levels2 : &Levels;
    int index = Level;
    if (keys::read(settings_, keys::Edit) == 1) {
        // The editor may ask for 47 and 48, which no template holds: it gets the last one.
        list = &LevelsEdit;
        // The templates come from loadMode0. Before it has run, size - 1 is -1 and the range check
        // below gives the empty grid; the cast to int keeps that from wrapping to a huge unsigned
        // number.
        index = std::min({Level, 48, static_cast<int>(LevelsEdit.size()) - 1});
    }
    if (index < 0 || index >= static_cast<int>(list->size())) {
        // Reset on each such call, as a caller may have changed the grid through the reference
        // handed out before.
        outOfRange_ = Delivery();
        return outOfRange_;
    }
    return (*list)[index];
}

int LevelsDB::getTimes(int Mode, int Level) const {
    if (Mode == 0 || Level < 0 || Level >= static_cast<int>(Timing2.size())) return 0;
    return Timing2[Level];
}

int LevelsDB::getMoves(int Mode, int Level) const {
    if (Mode == 0 || Level < 0 || Level >= static_cast<int>(Moves2.size())) return 0;
    return Moves2[Level];
}

int LevelsDB::GetLevelsSubNo() const { return keys::read(settings_, keys::WorldSub); }

bool LevelsDB::isTutorialLevel() const { return GetLevelsSubNo() == EvolutionTutorial; }

const std::vector<int>* LevelsDB::listOfSub(int sub) const {
    switch (sub) {
        case EvolutionTutorial: return &LevelsTutorial;
        case EvolutionEasy: return &LevelsEasy;
        case EvolutionMedium: return &LevelsMedium;
        case EvolutionHard: return &LevelsHard;
        default: return nullptr;
    }
}

std::vector<int> LevelsDB::GetLevelsList() const {
    const std::vector<int>* list = listOfSub(GetLevelsSubNo());
    return list ? *list : std::vector<int>{};
}

int LevelsDB::GetLevelNoInList(int sub) const {
    if (const std::vector<int>* list = listOfSub(sub)) return static_cast<int>(list->size());
    // Easy, medium and hard hold 53, 40 and 50 levels, 143 together; no level is on two of these
    // three lists.
    if (sub == SubEvolutionAll)
        return static_cast<int>(LevelsEasy.size() + LevelsMedium.size() + LevelsHard.size());
    if (sub == SubCareerAll) return World2LEVELSCount;
    return 0;
}

int LevelsDB::countCompleted(const std::vector<int>& list) const {
    int passed = 0;
    for (int level : list)
        if (settings_.getInt(keys::levelCompletedKey(level), keys::LevelCompletedFallback) != 0) ++passed;
    return passed;
}

int LevelsDB::countLevelsPassed(int sub) const {
    if (const std::vector<int>* list = listOfSub(sub)) return countCompleted(*list);
    if (sub == SubEvolutionAll)
        return countCompleted(LevelsEasy) + countCompleted(LevelsMedium) + countCompleted(LevelsHard);
    if (sub == SubCareerAll) {
        int passed = 0;
        for (int level = 1; level <= World2LEVELSCount; ++level) {
            const std::string key = keys::careerLevelKey(level);
            // A level counts when its key exists and holds something other than -1.
            if (settings_.hasKey(key) && settings_.getInt(key, keys::CareerLevelFallbackForCatalogue) != -1) ++passed;
        }
        return passed;
    }
    return 0;
}

int LevelsDB::GetLevelVisibleNumberForWorld0() const {
    const std::vector<int>* list = listOfSub(GetLevelsSubNo());
    if (list == nullptr) return 0;
    // Level 5 on the easy list is at index 8 and shows as 9; a level not on the list shows as 0.
    return positionIn(*list, keys::read(settings_, keys::SelectedLevel0)) + 1;
}

bool LevelsDB::checkNextLevelExists(int Mode, int Level) const {
    // Levels2 begins with the blank entry, so its size less 1 is the last level's number.
    if (Mode != 0) return Level + 1 <= static_cast<int>(Levels2.size()) - 1;
    const std::vector<int>* list = listOfSub(GetLevelsSubNo());
    if (list == nullptr) return false;
    return positionIn(*list, Level) < static_cast<int>(list->size()) - 1;
}

int LevelsDB::getNextLevel(int Mode, int CurrentLevel) const {
    // The end of world 1 is not checked here; checkNextLevelExists tells whether that level is
    // there.
    if (Mode != 0) return CurrentLevel + 1;
    const int sub = GetLevelsSubNo();
    const std::vector<int>* list = listOfSub(sub);
    if (list == nullptr) {
        log("LevelConfig FAILURE!!!!!!!!!!!!!");
        return -1;
    }
    const int position = positionIn(*list, CurrentLevel);
    if (position < 0) log("LevelConfig FAILURE sub" + std::to_string(sub));
    if (position + 1 >= static_cast<int>(list->size())) return -1;
    // On the easy list 145 gives 5. A level not on the list has position -1, so the result is the
    // list's first entry.
    return (*list)[position + 1];
}

}  // namespace shunter
