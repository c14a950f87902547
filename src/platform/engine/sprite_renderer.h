// Draws one sprite at its object: centred on the sprite's pivot, sized by the
// sprite's pixels per unit times the object's scale, turned with the object's
// z rotation, tinted (multiplied) by color and optionally mirrored.
#pragma once

#include <string_view>

#include "platform/engine/renderer.h"
#include "platform/engine/sprite_registry.h"

namespace shunter {

class SpriteRenderer : public Renderer {
public:
    SpriteId sprite = 0;      // 0 draws nothing
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;

    // Looks the sprite up by name in the world's registry (0 if unknown).
    void setSprite(std::string_view name);
    void setSprite(SpriteId id) { sprite = id; }

    Bounds bounds() const override;
    void draw(std::vector<DrawItem>& out) const override;
};

}  // namespace shunter
