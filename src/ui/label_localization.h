// `LabelLocalization`: binds the TextLabel on its object to a key of the
// string tables. When created it shows the key's text in the current
// language and, when the language gives the key a font size, that size; it
// does nothing per frame. Code that changes `Key` later calls
// forceRedrawText() itself. Put one on every label of the game's screens.
//
// Font sizes of the tables are in text points; a label turns them into its
// world units with `PointSize` (world units per point), which the scene sets
// to match the size it gave the label in English.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace shunter {

class LabelLocalization : public Component {
public:
    std::string Key = "NONE";
    float PointSize = 0.004f;

    void awake() override;
    // Text (and size, when the language has one) from the "Localization"
    // object, or from the English table when the scene has none.
    void forceRedrawText();
};

}  // namespace shunter
