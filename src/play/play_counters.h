// The counters of a limited level: `TimerController` on the copy of the play
// scene's timer template and `MoveCounterController` on the copy of its move
// counter template. Each shows its value in a text label and the share left in
// a progress bar; the template sets `bar` and `label` to those children (copies
// point at their own). `GamePlay` makes the copies at every restart, sets the
// limit, pauses the timer while a dialog is open and reads what is left for
// its failure tests. The timer turns amber when little time is left, and red
// with a pulse and a tick a second at the very end. Main thread only.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class TimerController : public Component {
public:
    // How pressing the time left is: calm; low (amber) under `lowShare` of
    // the limit; critical (red, pulsing, a tick each second) in the last
    // `criticalSeconds`.
    enum class Urgency { Calm, Low, Critical };
    float lowShare = 0.2f;
    float criticalSeconds = 10;
    int tickSeconds = 5;         // the last seconds that tick
    float pulseHz = 2, pulseScale = 0.08f;

    float timeLeft = 0;          // seconds remaining
    bool timerStart = false;     // the countdown has been started
    bool timerPause = false;     // held while a dialog is open
    float TimerStartValue = 0;   // what the bar is measured against, seconds
    ObjectHandle bar;            // a ProgressBar
    ObjectHandle label;          // a TextLabel

    void setTimerValue(int Seconds);
    void setTimerValueAndStart(int Seconds);
    void startTimer() { timerStart = true; }
    // Minutes, ":", seconds with two digits: 65 s shows "1:05".
    std::string getTimerValueString() const;
    // Whole seconds left, 0 once the time is out.
    int getTimerValueInt() const;
    // timeLeft over TimerStartValue; 0 when there is no start value.
    float getRemainedSecondsPercent() const;
    Urgency urgency() const;

    void start() override;
    void update() override;
    void afterCopy(const CopyMap& copy) override;
    void dumpState(nlohmann::json& dump) const override;

private:
    void refresh();
    void showUrgency();
    int shownSeconds_ = -1;  // the text is rewritten only when the whole seconds change
    // The template's own looks, shown while calm.
    Color calmBar_, calmLabel_;
    Vec3 calmScale_{1, 1, 1};
    bool looksKept_ = false;
    float pulseTime_ = 0;
};

class MoveCounterController : public Component {
public:
    int MovesRemained = 0;
    int MovesStartValue = 0;
    ObjectHandle bar;    // a ProgressBar
    ObjectHandle label;  // a TextLabel

    // Both the moves left and the bar's full mark.
    void setMovesValue(int Moves);
    int getMovesValue() const { return MovesRemained; }
    // MovesRemained over MovesStartValue; 0 when there is no start value.
    float getRemainedMovesPercent() const;
    void DecrementMove() { --MovesRemained; }
    void IncrementMove() { ++MovesRemained; }

    void update() override;
    void afterCopy(const CopyMap& copy) override;

private:
    int shownMoves_ = -1;
    bool shownOnce_ = false;
};

}  // namespace shunter
