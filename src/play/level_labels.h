// The small components that sit on copies of the play scene's templates:
// the level number label with its boss mark, the failure dialog's reason,
// labels that fill themselves once (level number, moves made), the coin that
// jumps when coins are paid out, and the coin-count label that follows the
// stored balance. Handles to children are set by the templates; copies point
// at their own. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class LevelNumberIndicator : public Component {
public:
    int LevelNumberToShow = 0;
    bool BossLevel = false;
    ObjectHandle noLabel;    // a TextLabel: "Level 12"
    ObjectHandle bossLabel;  // shown only on boss levels
    // The level's group ("LABEL_Easy", "LABEL_Career", ...; empty for none)
    // and the TextLabel under the number that names it.
    std::string groupKey;
    ObjectHandle groupLabel;

    // The label shows the localised "LABEL_Level", a space and the number;
    // the group's label its localised name.
    void redraw();
    void afterCopy(const CopyMap& copy) override;
};

// On the failure dialog: adds the label that says why the level failed.
class LevelFailedManager : public Component {
public:
    ObjectHandle TimeLabelPrefab;  // "time is out"
    ObjectHandle MoveLabelPrefab;  // "no moves left"
    ObjectHandle reasonLabel;      // the copy made, none before

    void showLabelTime();
    void showLabelMove();

private:
    void show(ObjectHandle prefab);
};

// Shows the level being played when created: the catalogue number in world 1,
// the number within the sub-world list in world 0; for the daily puzzle, which
// has no number, the length of its shortest line.
class GetLevelNo : public Component {
public:
    void awake() override;
};

// Shows the moves made in this attempt (the undo record's length) when created.
class GetMovesNo : public Component {
public:
    void awake() override;
};

// A coin of the payout animation: jumps up with a random push and spin when
// created, then, after `burst` seconds and a pause of `stagger` for each coin
// already on its way, flies into the HUD's coin counter (the object named
// "CoinIcon", else the one tagged "CoinsCounter") and is gone; without a
// counter it disappears after `timer` seconds.
class coin : public Component {
public:
    float timer = 4;
    float burst = 0.45f;
    float stagger = 0.09f;
    float flight = 0.55f;
    void awake() override;
    void update() override;

private:
    float age_ = 0, departure_ = 0;
    bool flying_ = false;
    Vec3 from_, to_;
};

// A coin count label that shows the stored balance ("bani", default 0) and
// reads it again every second.
class GetCoinNo : public Component {
public:
    float Timer = 0;
    void awake() override;
    void update() override;

private:
    void show();
};

}  // namespace shunter
