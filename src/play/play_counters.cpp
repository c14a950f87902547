#include "play/play_counters.h"

#include "platform/engine/progress_bar.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"

namespace shunter {

void TimerController::setTimerValue(int Seconds) {
    timeLeft = float(Seconds);
    TimerStartValue = float(Seconds);
}

void TimerController::setTimerValueAndStart(int Seconds) {
    setTimerValue(Seconds);
    timerStart = true;
}

std::string TimerController::getTimerValueString() const {
    int t = int(timeLeft);
    if (t < 0) t = 0;
    int minutes = t / 60, seconds = t % 60;
    return std::to_string(minutes) + (seconds <= 9 ? ":0" : ":") + std::to_string(seconds);
}

int TimerController::getTimerValueInt() const { return timeLeft > 0 ? int(timeLeft) : 0; }

float TimerController::getRemainedSecondsPercent() const {
    return TimerStartValue > 0 ? timeLeft / TimerStartValue : 0.f;
}

void TimerController::update() {
    if (timeLeft > 0 && timerStart && !timerPause) timeLeft -= world().deltaTime();
    refresh();
}

void TimerController::refresh() {
    if (auto* b = world().component<ProgressBar>(bar)) b->setFill(getRemainedSecondsPercent());
    int seconds = getTimerValueInt();
    if (seconds == shownSeconds_) return;
    if (auto* l = world().component<TextLabel>(label)) {
        l->setText(getTimerValueString());
        shownSeconds_ = seconds;
    }
}

void TimerController::afterCopy(const CopyMap& copy) {
    bar = copy(bar);
    label = copy(label);
    shownSeconds_ = -1;
}

void MoveCounterController::setMovesValue(int Moves) {
    MovesRemained = Moves;
    MovesStartValue = Moves;
}

float MoveCounterController::getRemainedMovesPercent() const {
    return MovesStartValue != 0 ? float(MovesRemained) / float(MovesStartValue) : 0.f;
}

void MoveCounterController::update() {
    if (auto* b = world().component<ProgressBar>(bar)) b->setFill(getRemainedMovesPercent());
    if (shownOnce_ && MovesRemained == shownMoves_) return;
    if (auto* l = world().component<TextLabel>(label)) {
        l->setText(std::to_string(MovesRemained));
        shownMoves_ = MovesRemained;
        shownOnce_ = true;
    }
}

void MoveCounterController::afterCopy(const CopyMap& copy) {
    bar = copy(bar);
    label = copy(label);
    shownOnce_ = false;
}

}  // namespace shunter
