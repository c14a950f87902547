// `totalLevelsCalculations`: a progress counter, "passed/total" in its child
// text label and the share in its child progress bar, for the sub-world code
// `sub` (0-3, 1111 for the whole of world 0, 2222 for the career). Counts once
// when it starts, through the scene's "LevelsDB" catalogue; an unknown code
// shows 0/0 and an empty bar. Main thread only.
#pragma once

#include "levels/level_progress.h"
#include "platform/engine/component.h"

namespace shunter {

class totalLevelsCalculations : public Component {
public:
    int sub = 0;

    void start() override { checkAndUpdate(); }
    void checkAndUpdate();

    const LevelProgress& shown() const { return progress_; }

    void dumpState(nlohmann::json& dump) const override;

private:
    LevelProgress progress_;
};

}  // namespace shunter
