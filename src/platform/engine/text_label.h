// A line or a few lines of UTF-8 text at its object. The object's position is
// the anchor: the left end of the lines for Left, their middle for Centre,
// their right end for Right; vertically the block is centred. The backend
// renders the glyphs; fontSize is the height of one line in world units
// before the object's scale.
#pragma once

#include <string>

#include "platform/engine/renderer.h"

namespace shunter {

class TextLabel : public Renderer {
public:
    std::string text;         // '\n' separates lines
    float fontSize = 0.5f;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Centre;

    void setText(std::string t) { text = std::move(t); }
    int lineCount() const;

    Bounds bounds() const override;
    void draw(std::vector<DrawItem>& out) const override;
};

}  // namespace shunter
