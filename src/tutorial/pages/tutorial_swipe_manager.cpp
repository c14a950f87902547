/*
 * Turns swipes into gradual moves of a column of pages and keeps the dots, the hint and the
 * demonstrations in step with it. A swipe only raises a request flag; update() turns it into a
 * running move once no other is under way, and swipeUp() or swipeDown() advances that move each
 * frame until endMove(). Both directions share tParam and currentPosition, so two moves must not
 * overlap. The page in view is computed from the column's y, so start() has to record the first
 * page's y before the column moves.
 */
#include "tutorial/pages/tutorial_swipe_manager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include "core/settings_store.h"
#include "levels/settings_keys.h"

#include "platform/engine/engine.h"
#include "tutorial/pages/tutor_step_managers.h"

namespace shunter {

namespace {

constexpr Color DotOn{1, 0.84f, 0.3f, 1}, DotOff{1, 1, 1, 0.45f};
constexpr float DotOnScale = 1.35f;

}  // namespace

void TutorialSwipeManager::start() {
    firstPageY_ = columnY();
    showPage();
}

TutorStepTimeline* TutorialSwipeManager::demonstration(int index) const {
    // index must lie in 0 to PageCount - 1. Callers skip a null result, which means the object is
    // gone or has no timeline.
    GameObject* o = world().get(Step[size_t(index)]);
    return o ? o->getComponentInChildren<TutorStepTimeline>() : nullptr;
}

float TutorialSwipeManager::columnY() const {
    const GameObject* column = world().get(TutorialPlaceHolder);
    return column ? column->position().y : 0;
}

void TutorialSwipeManager::setColumnY(float y) {
    if (GameObject* column = world().get(TutorialPlaceHolder)) {
        const Vec3 p = column->position();
        column->setPosition({p.x, y, p.z});
    }
}

void TutorialSwipeManager::SwipeCallbackMethod(Gesture iDirection, Vec2 Position) {
    (void)Position;  // taps reach touchEvents through the router's own ray cast
    // Two swipes the same way before update() takes the request count as one, since the flag is
    // merely set again.
    if (iDirection == Gesture::Up)
        swipeUpEvent = true;
    else if (iDirection == Gesture::Down)
        swipeDownEvent = true;
}

bool TutorialSwipeManager::touchEvents(const std::string& buttonTag) {
    if (buttonTag != "Back") return false;
    leave();
    return true;
}

void TutorialSwipeManager::leave() {
    SettingsStore* store = world().service<SettingsStore>();
    // Read before the write below clears it, or the way back to "GamePlay" would be lost. Without
    // a store the value is 0, which leads to "MainMenu".
    const int calledFromPlay = store ? keys::read(*store, keys::InGameTutorialCalled) : 0;
    if (store) keys::write(*store, keys::InGameTutorialCalled, 0);
    leaveFor(calledFromPlay == 1 ? "GamePlay" : "MainMenu");
}

void TutorialSwipeManager::PauseTutorialSteps(bool PauseState) {
    for (int i = 0; i < PageCount; ++i)
        if (TutorStepTimeline* d = demonstration(i)) d->setPause(PauseState);
}

void TutorialSwipeManager::update() {
    // press() clicks, leaves and blocks touches; a second press finds them blocked.
    if (!TouchBlocked && world().input().backPressed) press("Back");

    // One move at a time: a swipe made while the column moves, either way,
    // waits for the move to end.
    if (swipeUpEvent && !moving()) {
        swipeUpEvent = false;
        swipeUpEventS = true;
        // The move is measured from this fixed start, not from the last frame's y, so frame times
        // cannot change its length.
        currentPosition = columnY();
        tParam = 0;
    }
    if (swipeUpEventS) {
        // Must come before swipeUp(): that call may end the move and resume the demonstrations,
        // and a pause after it would leave them stopped.
        PauseTutorialSteps(true);
        swipeUp();
    }
    // When both directions wait, up goes first; down can start in the same update in which the
    // upward move ends.
    if (swipeDownEvent && !moving()) {
        swipeDownEvent = false;
        swipeDownEventS = true;
        currentPosition = columnY();
        tParam = 0;
    }
    if (swipeDownEventS) {
        PauseTutorialSteps(true);
        swipeDown();
    }
    showPage();
}

// underWay is the running flag of the direction that ended, swipeUpEventS or swipeDownEventS;
// clearing it makes moving() false and lets a waiting swipe start.
void TutorialSwipeManager::endMove(bool& underWay) {
    underWay = false;
    PauseTutorialSteps(false);
}

void TutorialSwipeManager::swipeUp() {
    if (columnY() > TopLimit) return endMove(swipeUpEventS);
    if (tParam < 1) {
        tParam += world().deltaTime() * TutorialHolderNavigationSpeed;
        // From y 4 with stepPage 8, a tParam of 0.25 gives 4 + 8 * 0.25 = 6. The cap at 1 keeps a
        // long frame from carrying the column past the page.
        setColumnY(currentPosition + stepPage * std::min(tParam, 1.f));
        return;
    }
    setColumnY(currentPosition + stepPage);
    endMove(swipeUpEventS);
}

void TutorialSwipeManager::swipeDown() {
    if (columnY() < BottomLimit) return endMove(swipeDownEventS);
    if (tParam < 1) {
        tParam += world().deltaTime() * TutorialHolderNavigationSpeed;
        setColumnY(currentPosition - stepPage * std::min(tParam, 1.f));
        return;
    }
    setColumnY(currentPosition - stepPage);
    endMove(swipeDownEventS);
}

int TutorialSwipeManager::page() const {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(stepPage > 0)) return 0;
    // With the first page at y 1 and stepPage 8, a y of 14 gives 13 / 8 = 1.625, which rounds to
    // index 2.
    const float pages = (columnY() - firstPageY_) / stepPage;
    if (!std::isfinite(pages)) return 0;
    return std::clamp(int(std::lround(pages)), 0, PageCount - 1);
}

void TutorialSwipeManager::showPage() {
    const int now = page();
    // shownPage_ starts at -1, which page() cannot return, so the first call sets up the dots and
    // the hint.
    if (now == shownPage_) return;
    shownPage_ = now;
    for (size_t i = 0; i < PageDots.size(); ++i) {
        GameObject* dot = world().get(PageDots[i]);
        if (!dot) continue;
        const bool on = int(i) == now;
        const float s = on ? DotOnScale : 1.f;
        dot->setLocalScale({s, s, 1});
        if (auto* sprite = dot->getComponent<SpriteRenderer>()) sprite->color = on ? DotOn : DotOff;
    }
    if (GameObject* hint = world().get(MorePagesHint)) hint->setActive(now < PageCount - 1);
}

void TutorialSwipeManager::dumpState(nlohmann::json& dump) const {
    nlohmann::json demonstrations = nlohmann::json::array();
    for (int i = 0; i < PageCount; ++i) {
        const TutorStepTimeline* d = demonstration(i);
        if (!d) continue;
        demonstrations.push_back({{"name", d->object().name},
                                  {"timeFlow", d->TimeFlow},
                                  {"paused", d->paused()},
                                  {"stepsRun", d->stepsRun()}});
    }
    dump["pages"] = {
        {"page", page()}, {"columnY", columnY()}, {"moving", moving()}, {"demonstrations", demonstrations}};
}

}  // namespace shunter
