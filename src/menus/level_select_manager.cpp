/*
 * Lays every page side by side under one holder and moves that holder, so a page change rebuilds
 * no button. A swipe or an arrow tap only raises a request flag and TouchBlocked. update() turns
 * the request into a running slide, and slide() moves the holder, then changes currentPage and
 * lifts the block. Both directions share currentPosition and tParam, so only one slide may run at
 * a time.
 */
#include "menus/level_select_manager.h"

#include <nlohmann/json.hpp>

#include "core/settings_store.h"
#include "menus/menu_dump.h"
#include "platform/engine/engine.h"

namespace shunter {

void levelSelectManager::start() {
    redrawMenu();
    needUpdateButtons = true;
    ButtonLeftObject = world().instantiate(ButtonLeftPrefab);
    ButtonRightObject = world().instantiate(ButtonRightPrefab);
    // The page index counts from 0 but currentPage from 1. Index 2 puts the holder two steps to
    // the left of currentPosition and makes currentPage 3.
    const int p = findPageToOpen();
    if (GameObject* holder = world().get(LevelsPlaceHolder)) {
        Vec3 at = holder->position();
        at.x = currentPosition - layout.stepPage * float(p);
        holder->setPosition(at);
    }
    currentPage = p + 1;
}

// Without a settings store an empty one is read, so the search works from default values. The
// shunter:: prefix is needed: the bare name would find this member instead of the free function.
int levelSelectManager::findPageToOpen() const {
    const SettingsStore* store = world().service<SettingsStore>();
    MemorySettingsStore none;
    return shunter::findPageToOpen(store ? *store : none, layout);
}

void levelSelectManager::redrawMenu() {
    const SettingsStore* store = world().service<SettingsStore>();
    MemorySettingsStore none;
    const PagedGrid grid = pagedGrid(store ? *store : none, layout);
    // Page p lies p steps to the right inside the holder, the mirror of the holder's own offset in
    // start(). SubstrateExpert is set beforehand, so the Expert case has nothing to assign.
    for (size_t p = 0; p < grid.backgrounds.size(); ++p) {
        ObjectHandle background = SubstrateExpert;
        switch (grid.backgrounds[p]) {
            case PageBackground::Tutorial: background = SubstrateTutorial; break;
            case PageBackground::Easy: background = SubstrateEasy; break;
            case PageBackground::Hard: background = SubstrateHard; break;
            case PageBackground::Expert: break;
        }
        const ObjectHandle copy = world().instantiate(background, LevelsPlaceHolder);
        if (GameObject* o = world().get(copy)) o->setLocalPosition({layout.stepPage * float(p), 0, 0});
    }
    const LevelButtonTemplates templates{openedPrefab, closedPrefab, CompletteLabel};
    for (const LevelCell& cell : grid.cells) makeLevelButton(world(), cell, templates, LevelsPlaceHolder);
}

// Runs each frame but touches the arrows only when asked. The left arrow is hidden on page 1 and
// the right one on the last page.
void levelSelectManager::updateNavigationButtons() {
    if (!needUpdateButtons) return;
    if (GameObject* left = world().get(ButtonLeftObject)) left->setActive(currentPage != 1);
    if (GameObject* right = world().get(ButtonRightObject)) right->setActive(currentPage != layout.pages);
    needUpdateButtons = false;
}

// The page follows the finger: a swipe to the right brings in the page before, the same request as
// the left arrow. Swipes past either end, or during a block, are dropped.
void levelSelectManager::swiped(Gesture gesture, Vec2) {
    if (gesture == Gesture::Right && currentPage > 1 && !TouchBlocked) {
        TouchBlocked = true;
        swipeLeftEvent = true;
    } else if (gesture == Gesture::Left && currentPage < layout.pages && !TouchBlocked) {
        TouchBlocked = true;
        swipeRightEvent = true;
    }
}

bool levelSelectManager::touchEvents(const std::string& buttonTag) {
    if (buttonTag == "Left") {
        swipeLeftEvent = true;
        TouchBlocked = true;
    } else if (buttonTag == "Right") {
        swipeRightEvent = true;
        TouchBlocked = true;
    } else if (buttonTag == "Home") {
        leaveFor("WorldSelector");
    } else if (buttonTag == "Generator") {
        leaveFor("LevelGenerator");
    } else if (buttonTag == "closed") {
        playWarningSound(world());
        return false;
    } else if (const int level = levelOfButtonTag(buttonTag)) {
        leaveFor(startWorld0Level(world(), level));
    } else {
        return false;
    }
    return true;
}

// `running` is the caller's own flag, cleared here once the holder has arrived. With direction +1
// on page 2 the holder moves one step right and currentPage becomes 1.
void levelSelectManager::slide(bool& running, int direction) {
    GameObject* holder = world().get(LevelsPlaceHolder);
    const float target = currentPosition + float(direction) * layout.stepPage;
    // At speed 1 with frames of 0.25 s, four calls bring tParam to 1 and the fifth takes the
    // landing branch below.
    if (tParam < 1) {
        tParam += world().deltaTime() * menuNavigationSpeed;
        if (holder) {
            Vec3 at = holder->position();
            at.x = lerp(currentPosition, target, tParam);
            holder->setPosition(at);
        }
        return;
    }
    // Landing sets the exact target, so rounding in the steps can't add up from page to page.
    if (holder) {
        Vec3 at = holder->position();
        at.x = target;
        holder->setPosition(at);
    }
    running = false;
    needUpdateButtons = true;
    TouchBlocked = false;
    currentPage -= direction;
}

void levelSelectManager::update() {
    if (world().input().backPressed && !TouchBlocked) {
        leaveFor("WorldSelector");
        playClickSound(world());
    }
    updateNavigationButtons();
    // Starts a waiting request unless that direction is already sliding. The start point is read
    // from the holder itself, and tParam must go back to 0 or the slide would land at once.
    auto begin = [this](bool& event, bool& running) {
        if (!event || running) return;
        event = false;
        running = true;
        if (GameObject* holder = world().get(LevelsPlaceHolder)) currentPosition = holder->position().x;
        tParam = 0;
    };
    begin(swipeLeftEvent, swipeLeftEventS);
    if (swipeLeftEventS) {
        slide(swipeLeftEventS, +1);
        needUpdateButtons = true;
    }
    begin(swipeRightEvent, swipeRightEventS);
    if (swipeRightEventS) {
        slide(swipeRightEventS, -1);
        needUpdateButtons = true;
    }
}

void levelSelectManager::dumpState(nlohmann::json& dump) const {
    dumpMenu(world(), TouchBlocked, dump);
    dump["menu"]["page"] = currentPage;
    // The holder's real x, so a dump taken during a slide shows a place between two pages.
    if (const GameObject* holder = world().get(LevelsPlaceHolder)) dump["menu"]["pageX"] = holder->position().x;
}

}  // namespace shunter
