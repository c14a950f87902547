/*
 * Measures its text through the world and places the resulting box so that the object's position
 * falls on the edge or middle chosen by align. bounds() and draw() use the same box, so the two
 * agree.
 */
#include "platform/engine/text_label.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace shunter {

namespace {

// For a box 4 units wide, Left puts the centre at x = 2 and Right at x = -2.
Vec2 anchoredCentre(TextAlign align, Vec2 box) {
    switch (align) {
    case TextAlign::Left: return {box.x * 0.5f, 0};
    case TextAlign::Right: return {-box.x * 0.5f, 0};
    case TextAlign::Centre: break;
    }
    return {};
}

}  // namespace

int TextLabel::lineCount() const {
    if (text.empty()) return 0;
    // A trailing line break counts as a further, empty line.
    return 1 + int(std::count(text.begin(), text.end(), '\n'));
}

Bounds TextLabel::bounds() const {
    if (text.empty()) return {object().position(), {}};
    Vec2 box = world().measureText(text, fontSize);
    return localRectBounds(anchoredCentre(align, box), box);
}

void TextLabel::draw(std::vector<DrawItem>& out) const {
    if (text.empty() || !(fontSize > 0)) return;
    Vec2 box = world().measureText(text, fontSize);
    DrawItem item = localRectItem(anchoredCentre(align, box), box);
    item.kind = DrawItem::Kind::Text;
    // Text stays readable even on a mirrored object. For the same reason the font size below uses
    // the scale without its sign.
    item.flipX = item.flipY = false;
    item.tint = color;
    item.text = text;
    item.fontSize = fontSize * std::fabs(object().lossyScale().y);
    item.align = align;
    out.push_back(std::move(item));
}

}  // namespace shunter
