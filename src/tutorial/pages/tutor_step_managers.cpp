/*
 * Plays looping demonstrations from a table of milestones. Each frame update() advances TimeFlow,
 * finds the window it lies in and hands that window's index to Action, while fire keeps a step
 * from running twice in a cycle. Action only sets things off: walkers carry the hand and trains
 * along their paths. The last milestone calls resetTutorialStep, which rewinds the cycle, as
 * ending a pause does. The derived classes supply milestones and trains and replace the steps that
 * differ.
 */
#include "tutorial/pages/tutor_step_managers.h"

#include <algorithm>

#include "fx/components/one_click_effect.h"
#include "platform/engine/path.h"
#include "platform/engine/world.h"
#include "yard/target_walker_full.h"

namespace shunter {

namespace {

constexpr Vec3 NormalScale{1, 1, 1};
constexpr float HighlightScale = 1.3f, HighlightStep = 0.3f;
// Where the not-allowed mark stands: over the middle of a full track, or
// over the free place next to a wagon of the wrong colour.
constexpr Vec3 NotAllowedOverFullTrack{5.3f, 3.1f, -1}, NotAllowedOverWrongColour{8.8f, 3.1f, -1};
constexpr float NotAllowedTurn = 35;

}  // namespace

void TutorStepTimeline::start() {
    // The shift is added to the stored milestones themselves, so it must happen once; all move
    // together and the windows keep their lengths.
    if (const float shift = timeShift(); shift != 0)
        for (float& m : Milestone) m += shift;
    for (const Train& t : trains()) placeAtPathStart(*t.train, *t.path);
    placeAtPathStart(hand, handPath);
}

void TutorStepTimeline::update() {
    if (pauseFreezes_ && isPause) return;
    // Counts down until the delay is below zero, and the negative value then marks it as spent. A
    // delay of 0 still costs one frame.
    if (float* delay = startDelay(); delay && *delay >= 0) {
        *delay -= world().deltaTime();
        return;
    }
    const size_t last = Milestone.size() - 1;
    if (TimeFlow < Milestone[last])
        TimeFlow += world().deltaTime();
    else
        TimeFlow = 0;
    if (TimeFlow < Milestone[0]) return;
    for (size_t i = 0; i < last; ++i) {
        // Windows are half-open, so at most one matches in a frame. With milestones 1.2 and 1.4, a
        // time of 1.25 runs step 1, while 1.4 already belongs to step 2.
        if (fire[i] || TimeFlow < Milestone[i] || TimeFlow >= Milestone[i + 1]) continue;
        fire[i] = true;
        Action(int(i));
    }
    if (TimeFlow >= Milestone[last] && !fire[last]) {
        // Set before Action, because the reset clears all flags; set afterwards, it would stay
        // true and block the reset of the next cycle.
        fire[last] = true;
        Action(int(last));
    }
}

void TutorStepTimeline::setPause(bool P) {
    pausedNow_ = P;
    if (P) {
        // The walkers are stopped one by one because freezing the timeline would not halt a drive
        // already started.
        for (const Train& t : trains())
            if (auto* walker = world().component<TargetWalkerFull>(*t.train)) walker->Stop();
        if (auto* walker = world().component<TargetWalkerFull>(hand)) walker->Stop();
        isPause = true;
        return;
    }
    isPause = false;
    resetTutorialStep();
}

// The start delay is not restored, so once it is spent every later cycle begins without waiting.
void TutorStepTimeline::resetTutorialStep() {
    world().destroy(CorrectPrefabObject);
    CorrectPrefabObject = {};
    TimeFlow = 0;
    std::fill(fire.begin(), fire.end(), false);
    for (const Train& t : trains()) {
        if (GameObject* o = world().get(*t.train)) o->setLocalScale(NormalScale);
        placeAtPathStart(*t.train, *t.path);
    }
    placeAtPathStart(hand, handPath);
}

int TutorStepTimeline::stepsRun() const { return int(std::count(fire.begin(), fire.end(), true)); }

void TutorStepTimeline::placeAtPathStart(ObjectHandle object, ObjectHandle path) {
    GameObject* o = world().get(object);
    const Path* p = world().component<Path>(path);
    // A missing object or path, or a path without points, leaves the object where it stands.
    if (!o || !p) return;
    const std::vector<Vec3> points = p->routePoints();
    if (!points.empty()) o->setPosition(points.front());
}

void TutorStepTimeline::startHand() { drive(hand, handPath); }

void TutorStepTimeline::tap() {
    if (GameObject* o = world().get(hand)) OneClickEffect::press(*o);
}

void TutorStepTimeline::drive(ObjectHandle train, ObjectHandle path) {
    auto* walker = world().component<TargetWalkerFull>(train);
    // An object without a walker stays put, and the timeline carries on regardless.
    if (!walker) return;
    walker->m_pathController = path;
    walker->resetWalker();
    walker->Run();
}

void TutorStepTimeline::showCorrectMark() {
    if (!world().alive(CorrectPrefab)) return;
    // Removes the earlier mark first, so that the one handle kept always covers the only mark
    // shown.
    world().destroy(CorrectPrefabObject);
    CorrectPrefabObject = world().instantiate(CorrectPrefab, handle());
    if (GameObject* mark = world().get(CorrectPrefabObject)) mark->setLocalPosition(correctMarkAt_);
}

void TutorStepTimeline::nudgeScale(ObjectHandle train, bool up) {
    GameObject* o = world().get(train);
    if (!o) return;
    // The change is relative, so up and down must come in pairs: 1 to 1.3 and back to 1. The reset
    // sets the scale outright, so no drift passes into the next cycle.
    const float d = up ? HighlightStep : -HighlightStep;
    const Vec3 s = o->localScale();
    o->setLocalScale({s.x + d, s.y + d, s.z});
}

void TutorStepTimeline::Action(int window) {
    switch (window) {
        case 0:
            startHand();
            break;
        case 1:
        case 3:
            tap();
            break;
        case 2:
            highlight(true);
            break;
        case 4:
            moveStep();
            break;
        // An idle window that gives the train time to drive before the mark appears: from 4 to 7
        // seconds in TutorStep1Manager.
        case 5:
            break;
        case 6:
            showCorrectMark();
            break;
        default:
            resetTutorialStep();
            break;
    }
}

void TutorStepTimeline::moveStep() {
    // The highlight goes first so that the train drives at its normal size.
    highlight(false);
    std::vector<Train> all = trains();
    if (!all.empty()) drive(*all.front().train, *all.front().path);
}

// ---- TutorStep1Manager ----

void TutorStep1Manager::trainScale(bool Direction) {
    // Sets the scale outright, unlike nudgeScale, so repeating a call changes nothing.
    if (GameObject* o = world().get(train))
        o->setLocalScale(Direction ? Vec3{HighlightScale, HighlightScale, HighlightScale} : NormalScale);
}

// ---- TutorStep3Manager ----

void TutorStep3Manager::moveStep() {
    // Runs even when there is no template for the mark, so the train never stays highlighted after
    // the refusal.
    trainScale(false);
    if (!world().alive(NotAllowedPrefab)) return;
    NotAllowedObject = world().instantiate(NotAllowedPrefab, handle());
    if (GameObject* mark = world().get(NotAllowedObject)) {
        mark->setLocalPosition(isDockFullPrefab ? NotAllowedOverFullTrack : NotAllowedOverWrongColour);
        mark->setLocalEulerAngles({0, 0, NotAllowedTurn});
    }
}

// ---- TutorStep6Manager ----

void TutorStep6Manager::trainScale(int Train, bool Direction) {
    // Any number other than 1 or 2 means the third train.
    nudgeScale(Train == 1 ? train1 : Train == 2 ? train2 : train3, Direction);
}

void TutorStep6Manager::Action(int window) {
    // Three moves of four windows each: tap, highlight, tap, drive.
    if (window == 13) return showCorrectMark();
    if (window >= 14) return resetTutorialStep();
    if (window == 0) return startHand();
    // Window 7 gives move 1 and phase 2, the second tap for train 2; window 12 gives move 2 and
    // phase 3, the drive of train 3. Windows 0, 13 and 14 must have returned by now: they belong
    // to no move, and the checks keep move within 0 to 2, the range of trains().
    const int move = (window - 1) / 4, phase = (window - 1) % 4;
    const std::vector<Train> all = trains();
    const Train& t = all[size_t(move)];
    switch (phase) {
        case 0:
        case 2:
            tap();
            break;
        case 1:
            // move counts from 0, trainScale from 1.
            trainScale(move + 1, true);
            break;
        default:
            trainScale(move + 1, false);
            drive(*t.train, *t.path);
            break;
    }
}

}  // namespace shunter
