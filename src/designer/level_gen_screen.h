// `LevelGenScreen`: the generator scene's display and buttons, over the
// scene's `LevelGenScript`.
//
// Every frame it shows what the generator is doing, in figures a designer
// reads at a glance: the configuration (colours × slots per dock + empty
// docks, and its place in the run), the levels kept (in this configuration,
// with its bar, and in all), the candidates dropped, the positions searched,
// the time of work, and the file with its folder, or why it cannot be
// written. "Stop" ends the run and keeps the file; "Back" and the Back key
// stop it and go back to the level list at once, the worker letting go of its
// candidate on a later frame (see LevelGenLeftovers): no frame waits for it.
#pragma once

#include <string>

#include "platform/engine/object_handle.h"
#include "platform/math_types.h"
#include "ui/tap_router.h"

namespace shunter {

class LevelGenScript;

class LevelGenScreen : public TapRouter {
public:
    ObjectHandle Generator;  // carries the LevelGenScript
    // The value labels and the bar; each may be missing.
    ObjectHandle ConfigurationValue, KeptValue, KeptAllValue, DroppedValue, PositionsValue, TimeValue, FileValue,
        FolderValue;
    ObjectHandle StateLabel;  // a localised label whose key follows the state
    ObjectHandle ConfigurationBar;
    ObjectHandle StopButton;  // hidden once the run has ended
    std::string backScene = "LevelSelect";
    // The room the file's name and the line under it (its folder, or why it
    // cannot be written) have, world units: longer texts are fitted into it.
    Vec2 FileBox{7.3f, 0.5f}, FolderBox{7.3f, 0.62f};

    void update() override;
    void dumpState(nlohmann::json& dump) const override;

    // The texts the display shows, for the figures given; pure, for tests.
    static std::string configurationText(int colors, int slotsPerDock, int freeSlots, int number, int of);
    static std::string countText(long long n);    // 1234567 as "1 234 567"
    static std::string timeText(double seconds);  // "m:ss", or "h:mm:ss" from an hour on

protected:
    bool touchEvents(const std::string& buttonTag) override;

private:
    // What a fitted label was last given, and the font size it started with.
    struct Fitted {
        std::string text;
        float firstSize = 0;
    };
    Fitted file_, folder_;

    LevelGenScript* generator() const;
    void leave();
    void show(const LevelGenScript& script);
    void setText(ObjectHandle label, const std::string& text);
    // The text fitted into the box, from the label's first font size on.
    void setFittedText(ObjectHandle label, const std::string& text, Vec2 box, Fitted& fitted);
};

}  // namespace shunter
