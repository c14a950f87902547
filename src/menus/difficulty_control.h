// `DifficultyControl`: a picture that steps through three difficulties. When
// it starts `Difficulty` becomes 0; clickControl() steps 0 -> 1 -> 2 -> 0 and
// shows `Easy`, `Medium` or `Hard` (any other value shows nothing new). The
// editor scene keeps one on its "DifficultyController" object; the value is
// not stored. Main thread only.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace shunter {

class DifficultyControl : public Component {
public:
    std::string Easy, Medium, Hard;  // sprite names
    int Difficulty = 0;

    void start() override;
    void updateControl();
    void clickControl();
};

}  // namespace shunter
