// The help mode's pieces of the play scene that stand apart from the
// controller: the HUD group that shows the moves to go and the hint button,
// and the pulse the hint lights over a dock. `GamePlay` drives both
// (game_play_help.cpp). Main thread only.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

// On the HUD's "HelpHud" root: shown only while the help mode is on.
class HelpHud : public Component {
public:
    ObjectHandle value;       // the TextLabel after "Moves to go:"
    ObjectHandle hintButton;  // tagged "HintButton"

    // What the value shows: the moves, "?" while unknown, a dash for a proved dead end.
    static constexpr const char* Unknown = "?";
    static constexpr const char* DeadEnd = "\u2014";

    void show(bool on);
    void setValue(const std::string& text);
    std::string valueText() const;
};

// A plain box over a dock (a ProgressBar that shows only its back) whose
// colour swells and fades; it goes by itself after `lifetime` seconds, like
// the warning light's hand, or when the play scene takes it away.
class HintPulse : public Component {
public:
    Color colour{1.0f, 0.85f, 0.25f, 0.45f};  // at the height of the swell
    float period = 1.1f;
    float lifetime = 8;

    void update() override;

private:
    float age_ = 0;
};

}  // namespace shunter
