/*
 * Connects the play scene to the tutorial guide. Each call is passed to guide_, which decides;
 * followGuide then copies its state into the public fields and moves the hand. The component holds
 * no lesson logic, so a new call that changes the guide must end with followGuide as well.
 */
#include "tutorial/components/in_game_tutorial_manager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "tutorial/built_in_tutorial_scripts.h"

namespace shunter {

void InGameTutorialManager::awake() {
    // Without a live template no copy is made; MoveHandTo then returns early and the lesson runs
    // without a pointer.
    if (world().alive(Hand)) hand_ = world().instantiate(Hand);
    MoveHandTo(tutorial::HiddenHand);
}

void InGameTutorialManager::onDestroy() { world().destroy(hand_); }

void InGameTutorialManager::reset(int Level) {
    guide_.reset(tutorial::builtInTutorialScripts(), Level);
    followGuide();
}

bool InGameTutorialManager::checkStepA(int GameDockNo) {
    // The answer is kept while the hand is brought up to date, which happens after a refused tap
    // too.
    bool accepted = guide_.checkStepA(GameDockNo);
    followGuide();
    return accepted;
}

bool InGameTutorialManager::checkStepB(int GameDockNo) {
    bool accepted = guide_.checkStepB(GameDockNo);
    followGuide();
    return accepted;
}

void InGameTutorialManager::skipTurorial() {
    guide_.skipTurorial();
    followGuide();
}

void InGameTutorialManager::followGuide() {
    // tutorialON and level are copies, overwritten here after every step, so a value set from
    // outside lasts only until the next one.
    tutorialON = guide_.tutorialON();
    level = guide_.level();
    MoveHandTo(guide_.handDock());
}

int InGameTutorialManager::transformGameDockNo_to_tutorialDocNo(int GameDockNo) {
    switch (GameDockNo) {
        case 3: return 1;
        case 4: return 2;
        case 9: return 3;
        case 10: return 4;
        default: return 1;
    }
}

void InGameTutorialManager::MoveHandTo(int DockNo) {
    GameObject* h = world().get(hand_);
    if (!h) return;
    // These are tutorial docks, not yard docks: 3 means yard dock 9. An unlisted number leaves the
    // hand where it is.
    switch (DockNo) {
        case 1: h->setPosition(Dock3); break;
        case 2: h->setPosition(Dock4); break;
        case 3: h->setPosition(Dock9); break;
        case 4: h->setPosition(Dock10); break;
        case tutorial::HiddenHand: h->setPosition(HiddenHandPosition); break;
        default: break;
    }
}

void InGameTutorialManager::dumpState(nlohmann::json& dump) const {
    dump["tutorial"] = {{"on", tutorialON}, {"level", level}, {"step", guide_.currentStep()},
                        {"handDock", guide_.handDock()}};
}

}  // namespace shunter
