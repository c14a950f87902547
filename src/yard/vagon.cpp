/*
 * Stores the colour number as given, then swaps the sprite only when that number is an index into
 * the first set.
 */
#include "yard/vagon.h"

#include "platform/engine/sprite_renderer.h"

namespace shunter {

void vagon::resetTypeAndColor(int Type, int Color) {
    (void)Type;
    color = Color;
    type = 0;
    SelectedSpritesArray = VagonType1Colors;
    auto* sprite = getComponent<SpriteRenderer>();
    // The lower bound matters: a Color of -1 would turn into a huge index in size_t.
    if (sprite && Color >= 0 && Color < int(SelectedSpritesArray.size())) sprite->setSprite(SelectedSpritesArray[size_t(Color)]);
}

}  // namespace shunter
