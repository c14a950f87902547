/*
 * Counts down a limited level's time and moves and mirrors each in a bar and a label. The timer's
 * update takes off the frame's time first, then ticks, then draws, so text, bar and colours agree
 * within a frame. Its urgency looks wait until start has kept the calm ones to return to.
 */
#include "play/play_counters.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "art/palette.h"
#include "audio/components/music_manager.h"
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

// The fraction is dropped, so this gives 0 during the last second, while timeLeft is still above
// zero.
int TimerController::getTimerValueInt() const { return timeLeft > 0 ? int(timeLeft) : 0; }

float TimerController::getRemainedSecondsPercent() const {
    return TimerStartValue > 0 ? timeLeft / TimerStartValue : 0.f;
}

namespace {

Color colourOf(Rgba8 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

}  // namespace

TimerController::Urgency TimerController::urgency() const {
    // Without a limit timeLeft may be 0, which the next test would take for critical.
    if (TimerStartValue <= 0) return Urgency::Calm;
    // Critical wins over low. With a 100 s limit, low runs from under 20 s down to 10 s; with 30
    // s, its share is 6 s, so the timer goes straight from calm to critical.
    if (timeLeft < criticalSeconds) return Urgency::Critical;
    if (getRemainedSecondsPercent() < lowShare) return Urgency::Low;
    return Urgency::Calm;
}

void TimerController::start() {
    auto* b = world().component<ProgressBar>(bar);
    auto* l = world().component<TextLabel>(label);
    calmBar_ = b ? b->fillColor : Color{};
    calmLabel_ = l ? l->color : Color{};
    calmScale_ = object().localScale();
    looksKept_ = true;
}

void TimerController::update() {
    // Whole seconds before and after the step are compared below: passing from 5.01 to 4.99 turns
    // 5 into 4 and ticks once.
    const int before = getTimerValueInt();
    const bool running = timeLeft > 0 && timerStart && !timerPause;
    if (running) timeLeft -= world().deltaTime();
    const int now = getTimerValueInt();
    // A tick as each of the last seconds begins, never while held.
    if (running && now < before && now < tickSeconds)
        if (auto* music = world().component<musicManager>(world().find("MusicManager"))) music->PlayClockTick();
    // Back to 0 when held or not critical, which makes the pulse factor exactly 1.
    pulseTime_ = running && urgency() == Urgency::Critical ? pulseTime_ + world().deltaTime() : 0;
    refresh();
    showUrgency();
}

void TimerController::showUrgency() {
    if (!looksKept_) return;
    const Urgency u = urgency();
    const Color colour = u == Urgency::Critical ? colourOf(art::ui::Warning)
                         : u == Urgency::Low    ? colourOf(art::ui::Gold)
                                                : Color{};
    if (auto* b = world().component<ProgressBar>(bar)) b->fillColor = u == Urgency::Calm ? calmBar_ : colour;
    if (auto* l = world().component<TextLabel>(label)) l->color = u == Urgency::Calm ? calmLabel_ : colour;
    // The factor swings between 1 and 1 + pulseScale: by default it peaks at 1.08 a quarter of a
    // second in.
    const float pulse = 1 + pulseScale * 0.5f * (1 - std::cos(2 * 3.14159265f * pulseHz * pulseTime_));
    object().setLocalScale(calmScale_ * pulse);
}

void TimerController::dumpState(nlohmann::json& dump) const {
    constexpr const char* Names[] = {"calm", "low", "critical"};
    // The names follow the order of the Urgency values, which index them.
    dump["timerUrgency"] = Names[int(urgency())];
}

void TimerController::refresh() {
    if (auto* b = world().component<ProgressBar>(bar)) b->setFill(getRemainedSecondsPercent());
    int seconds = getTimerValueInt();
    if (seconds == shownSeconds_) return;
    if (auto* l = world().component<TextLabel>(label)) {
        l->setText(getTimerValueString());
        // Kept only once a label has been written, so a missing one is tried again next frame.
        shownSeconds_ = seconds;
    }
}

void TimerController::afterCopy(const CopyMap& copy) {
    bar = copy(bar);
    label = copy(label);
    // The whole seconds are never negative, so -1 forces the copy's first text.
    shownSeconds_ = -1;
    looksKept_ = false;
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
    // The flag is needed because the moves have no lower limit here, so no number could stand for
    // "not shown yet".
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
