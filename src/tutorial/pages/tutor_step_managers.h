// The looping demonstrations of the rule pages. Each drives a little scene of
// its page by a timeline of milestones (seconds from the start of a cycle):
// a hand pointer glides along its path and taps a track (a press pulse), the
// train there is highlighted, a second tap, and then the train drives along
// its path or the move is refused with a not-allowed mark; a correct mark
// ends the cycle, which then starts again. Each step of the timeline runs at
// most once a cycle, in the frame that first finds the cycle's time inside
// its window [milestone, next milestone); a frame that jumps over a whole
// window skips that step for the cycle.
//
//   TutorStep1Manager  one move; 0.5 1.2 1.4 3.5 3.7 4 7 10; no start delay;
//                      pausing stops only the walkers, the time runs on;
//                      the highlight sets the scale to 1.3.
//   TutorStep2Manager  one move; 1 1.7 1.9 4 4.2 4.5 7 10; a start delay.
//   TutorStep3Manager  a refused move; 0.5 1.2 1.4 3.5 3.7 4 5 8 plus its
//                      TimeShift; a start delay; no drive but the
//                      not-allowed mark.
//   TutorStep6Manager  three moves with three trains, fifteen milestones
//                      plus its TimeShift; a start delay.
// The last three freeze their timeline while paused and highlight by adding
// 0.3 to the x and y scale. setPause(false) always restarts the cycle from 0.
// The hand and the trains carry TargetWalkerFull walkers; the paths are
// objects with a Path. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class TutorStepTimeline : public Component {
public:
    ObjectHandle hand, handPath;  // the hand pointer (with a walker) and its path
    ObjectHandle CorrectPrefab;   // the template of the correct mark
    float TimeFlow = 0;           // seconds since the current cycle began

    // true: stops the walkers of the hand and the trains (and, for the members
    // with a pause flag, freezes the timeline); false: clears the flag and
    // restarts the cycle (resetTutorialStep).
    void setPause(bool P);
    // Removes the correct mark, rewinds the time and the steps, gives the
    // trains their normal scale and puts the trains and the hand at the first
    // points of their paths. The walkers are left as they are.
    void resetTutorialStep();

    // For the page's layout and the ones who watch.
    const std::vector<float>& milestones() const { return Milestone; }
    int stepsRun() const;
    // The last setPause asked for a pause.
    bool paused() const { return pausedNow_; }
    ObjectHandle correctMark() const { return CorrectPrefabObject; }

    void start() override;
    void update() override;

protected:
    struct Train {
        ObjectHandle* train;
        ObjectHandle* path;
    };
    TutorStepTimeline(std::vector<float> milestones, bool pauseFreezes, Vec3 correctMarkAt)
        : Milestone(std::move(milestones)),
          fire(Milestone.size(), false),
          pauseFreezes_(pauseFreezes),
          correctMarkAt_(correctMarkAt) {}
    TutorStepTimeline(const TutorStepTimeline&) = default;

    // The step of window `window` (0: [M1, M2)); the last milestone's is the
    // reset. The members of one move: hand, tap, highlight, tap, moveStep,
    // nothing, correct mark, reset.
    virtual void Action(int window);
    virtual void highlight(bool on) { (void)on; }
    // The fifth step: un-highlight, then drive (or refuse).
    virtual void moveStep();
    virtual std::vector<Train> trains() = 0;
    // What to wait for before the first cycle, counted down once (none: -1).
    virtual float* startDelay() { return nullptr; }
    // Added to every milestone when the scene starts.
    virtual float timeShift() const { return 0; }

    // The shared steps.
    void startHand();
    void tap();
    // Points a walker (the hand's, a train's) at its path from the start and sets it going.
    void drive(ObjectHandle walker, ObjectHandle path);
    void showCorrectMark();
    // +0.3 / -0.3 on the x and y scale (the members after the first).
    void nudgeScale(ObjectHandle train, bool up);

    std::vector<float> Milestone;
    std::vector<bool> fire;
    ObjectHandle CorrectPrefabObject;
    bool isPause = false;

private:
    void placeAtPathStart(ObjectHandle object, ObjectHandle path);

    bool pauseFreezes_;
    Vec3 correctMarkAt_;
    bool pausedNow_ = false;
};

class TutorStep1Manager : public TutorStepTimeline {
public:
    ObjectHandle train, trainPath;

    TutorStep1Manager() : TutorStepTimeline({0.5f, 1.2f, 1.4f, 3.5f, 3.7f, 4, 7, 10}, false, {11.72f, 0.26f, -3}) {}
    // Highlighted: scale (1.3, 1.3, 1.3); else (1, 1, 1).
    void trainScale(bool Direction);

protected:
    void highlight(bool on) override { trainScale(on); }
    std::vector<Train> trains() override { return {{&train, &trainPath}}; }
};

class TutorStep2Manager : public TutorStepTimeline {
public:
    ObjectHandle train, trainPath;
    float GlobalDelay = 0.5f;

    TutorStep2Manager() : TutorStepTimeline({1, 1.7f, 1.9f, 4, 4.2f, 4.5f, 7, 10}, true, {11.72f, 0.26f, -3}) {}
    void trainScale(bool Direction) { nudgeScale(train, Direction); }

protected:
    void highlight(bool on) override { trainScale(on); }
    std::vector<Train> trains() override { return {{&train, &trainPath}}; }
    float* startDelay() override { return &GlobalDelay; }
};

class TutorStep3Manager : public TutorStepTimeline {
public:
    ObjectHandle train, trainPath;
    ObjectHandle NotAllowedPrefab;  // the template of the not-allowed mark
    bool isDockFullPrefab = false;  // the refusal is of a full track (the mark stands further left)
    float TimeShift = 0;
    float GlobalDelay = 0.5f;

    TutorStep3Manager() : TutorStepTimeline({0.5f, 1.2f, 1.4f, 3.5f, 3.7f, 4, 5, 8}, true, {11.72f, 0.26f, -3}) {}
    void trainScale(bool Direction) { nudgeScale(train, Direction); }
    // The not-allowed mark shown last, if it is still there.
    ObjectHandle notAllowedMark() const { return NotAllowedObject; }

protected:
    void highlight(bool on) override { trainScale(on); }
    void moveStep() override;
    std::vector<Train> trains() override { return {{&train, &trainPath}}; }
    float* startDelay() override { return &GlobalDelay; }
    float timeShift() const override { return TimeShift; }

private:
    ObjectHandle NotAllowedObject;
};

class TutorStep6Manager : public TutorStepTimeline {
public:
    ObjectHandle train1, train1Path, train2, train2Path, train3, train3Path;
    float TimeShift = 0;
    float GlobalDelay = 0.5f;

    TutorStep6Manager()
        : TutorStepTimeline({0.5f, 2.2f, 2.4f, 3.5f, 3.7f, 5.2f, 5.4f, 6, 6.2f, 6.8f, 7, 8.5f, 8.7f, 9.5f, 12.5f}, true,
                            {5.29f, 0.76f, -4}) {}
    // Train 1, 2 or 3 highlighted or not.
    void trainScale(int Train, bool Direction);

protected:
    void Action(int window) override;
    std::vector<Train> trains() override {
        return {{&train1, &train1Path}, {&train2, &train2Path}, {&train3, &train3Path}};
    }
    float* startDelay() override { return &GlobalDelay; }
    float timeShift() const override { return TimeShift; }
};

}  // namespace shunter
