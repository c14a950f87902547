/*
 * Shows a running level generator's figures on labels, a bar and a button, and passes stop
 * requests back to it. Each frame update() looks the generator up and show() takes a single
 * status() copy, which the static text functions turn into strings. Labels are set only when their
 * text changes. The Stop button and both ways of leaving end in the same requestStop() call, and a
 * missing generator is simply passed over.
 */
#include "designer/level_gen_screen.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "designer/level_gen_script.h"
#include "platform/engine/engine.h"
#include "ui/label_fit.h"
#include "ui/label_localization.h"

namespace shunter {

namespace {

const char* stateKey(LevelGenScript::State state) {
    switch (state) {
        case LevelGenScript::State::Running:
            return "LABEL_GenRunning";
        case LevelGenScript::State::Stopping:
            return "LABEL_GenStopping";
        case LevelGenScript::State::Stopped:
            return "LABEL_GenStopped";
        case LevelGenScript::State::Done:
            return "LABEL_GenDone";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks enum switches can point out a new state without a key.
    return "LABEL_GenRunning";
}

}  // namespace

std::string LevelGenScreen::configurationText(int colors, int slotsPerDock, int freeSlots, int number, int of) {
    // "×" and the digits are in every font the game ships.
    return std::to_string(colors) + " \xC3\x97 " + std::to_string(slotsPerDock) + " + " + std::to_string(freeSlots) +
           "   (" + std::to_string(number) + "/" + std::to_string(of) + ")";
}

std::string LevelGenScreen::countText(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever the digits still to come are a multiple of three: in 1234567
        // that is at i = 1 and i = 4. The test i > 0 keeps 123 from starting with a space, and the
        // sign was taken off so that it is not counted as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

std::string LevelGenScreen::timeText(double seconds) {
    // Fractions are dropped, so 59.9 shows as 0:59; zero, negative and NaN input all give 0.
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    // 3725 seconds give 1, then 62 % 60 = 2, then 5: "1:02:05". Below an hour the minutes are not
    // padded, so 65 seconds give "1:05".
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

LevelGenScript* LevelGenScreen::generator() const { return world().component<LevelGenScript>(Generator); }

void LevelGenScreen::update() {
    if (LevelGenScript* script = generator()) show(*script);
    // TouchBlocked silences the Back key here, while the display above is refreshed regardless.
    if (!TouchBlocked && world().input().backPressed) {
        leave();
        playClickSound(world());
    }
}

void LevelGenScreen::leave() {
    // The run is asked to stop and goes on winding down, if it must, after the scene.
    if (LevelGenScript* script = generator()) script->requestStop();
    leaveFor(backScene);
}

bool LevelGenScreen::touchEvents(const std::string& buttonTag) {
    if (buttonTag == "Stop") {
        if (LevelGenScript* script = generator()) script->requestStop();
        return true;
    }
    if (buttonTag == "Back") {
        leave();
        return true;
    }
    return false;
}

void LevelGenScreen::setText(ObjectHandle label, const std::string& text) {
    GameObject* object = world().get(label);
    auto* t = object ? object->getComponent<TextLabel>() : nullptr;
    if (t && t->text != text) t->setText(text);
}

void LevelGenScreen::setFittedText(ObjectHandle label, const std::string& text, Vec2 box, Fitted& fitted) {
    GameObject* object = world().get(label);
    auto* t = object ? object->getComponent<TextLabel>() : nullptr;
    // The comparison is with the text last asked for, not the label's own, which fitting may have
    // altered. firstSize > 0 marks a label fitted before, so an empty first text is not taken for
    // one already shown.
    if (!t || (fitted.firstSize > 0 && fitted.text == text)) return;
    // Recorded once, before the first fit overwrites the label's size, so that later fits start
    // from the scene's size and not from one already reduced.
    if (fitted.firstSize <= 0) fitted.firstSize = t->fontSize;
    fitted.text = text;
    FittedText fit = fitText(world(), text, fitted.firstSize, box);
    t->setText(std::move(fit.text));
    t->fontSize = fit.fontSize;
}

void LevelGenScreen::show(const LevelGenScript& script) {
    const LevelGenScript::Status s = script.status();
    setText(ConfigurationValue,
            configurationText(s.colors, s.slotsPerDock, s.freeSlots, s.configurationNumber, s.configurations));
    setText(KeptValue, countText(s.keptInConfiguration) + " / " + countText(s.perConfiguration));
    setText(KeptAllValue, countText(s.kept));
    setText(DroppedValue, countText(s.dropped));
    setText(PositionsValue, countText(s.positions));
    setText(TimeValue, timeText(s.seconds));
    setFittedText(FileValue, s.fileName, FileBox, file_);
    setFittedText(FolderValue, s.error.empty() ? s.folder : s.error, FolderBox, folder_);
    if (auto* bar = world().component<ProgressBar>(ConfigurationBar))
        bar->setFill(s.perConfiguration > 0 ? float(s.keptInConfiguration) / float(s.perConfiguration) : 0.f);

    // The conditions below override the state's own key in order of weight. A missing worker comes
    // before a file error because status() fills in the error text for both, and the in-memory
    // notice shows only while running, so that it does not hide a stop or an end.
    std::string key = stateKey(s.state);
    if (s.noWorker)
        key = "LABEL_GenNoWorker";
    else if (!s.error.empty())
        key = "LABEL_GenFileError";
    else if (s.folder.empty())
        key = s.state == LevelGenScript::State::Running ? "LABEL_GenInMemory" : key;
    if (auto* state = world().component<LabelLocalization>(StateLabel); state && state->Key != key) {
        state->Key = key;
        state->forceRedrawText();
        if (auto* fit = world().component<LabelFit>(StateLabel)) fit->fit();
    }
    // activeSelf() == ended holds exactly when the button is in the wrong state, so setActive() is
    // called only on a change.
    const bool ended = s.state == LevelGenScript::State::Stopped || s.state == LevelGenScript::State::Done;
    if (GameObject* stop = world().get(StopButton); stop && stop->activeSelf() == ended) stop->setActive(!ended);
}

void LevelGenScreen::dumpState(nlohmann::json& dump) const {
    dump["generatorScreen"] = {{"touchBlocked", TouchBlocked}};
}

}  // namespace shunter
