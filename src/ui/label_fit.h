// `LabelFit`: keeps the text of the TextLabel on its object inside a box.
// When the object is made (after a `LabelLocalization` on the same object
// has put the language's text in) it drops blank lines at the ends, and, if
// the text is too wide or too tall at its font size, either shrinks the font
// or re-breaks the lines between words, whichever keeps the text larger. It
// never grows the text. Sits on the labels of the play scene's dialogs and
// HUD, whose texts change length a great deal between the six languages.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class World;

class LabelFit : public Component {
public:
    Vec2 box{4, 1};  // world units, before the object's scale
    // The font size the fitted text never passes (0: no such bound), so that
    // labels meant to match stay matched after each fits its own text.
    float largestSize = 0;

    void awake() override { fit(); }
    void fit();
};

struct FittedText {
    std::string text;
    float fontSize = 0;
};

// What LabelFit shows for `text` at `fontSize` in `box`, measured by the
// world's text measure.
FittedText fitText(const World& world, const std::string& text, float fontSize, Vec2 box);

}  // namespace shunter
