// The base of the drawing components (sprite renderers, text labels, progress
// bars). Each frame the world asks every enabled renderer on an active object
// for its draw items and sorts them back to front: larger z first, then lower
// sortingOrder first, then creation order. Switching a renderer off
// (setEnabled(false)) hides it without touching its object.
#pragma once

#include <vector>

#include "platform/draw_list.h"
#include "platform/engine/bounds.h"
#include "platform/engine/component.h"

namespace shunter {

class Renderer : public Component {
public:
    int sortingOrder = 0;   // among items at the same depth, higher is drawn later (in front)

    // The world-space box the renderer covers now.
    virtual Bounds bounds() const = 0;
    // Enabled, on an active object, and inside the camera's visible area.
    bool isVisible() const;

    // Appends this renderer's items (world units) to out.
    virtual void draw(std::vector<DrawItem>& out) const = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

    // A rectangle of the object's own plane (centre and size in its local
    // units) as the world sees it: the axis-aligned box around it, and a draw
    // item placed, sized and turned with the object.
    Bounds localRectBounds(Vec2 localCentre, Vec2 localSize) const;
    DrawItem localRectItem(Vec2 localCentre, Vec2 localSize) const;
};

}  // namespace shunter
