// What an object and its active children draw, as one box in world units, for
// tests that look at where a part of a screen lies as a player sees it.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/bounds.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"

namespace shunter::testing {

// An empty box when nothing under `root` draws.
inline Bounds drawnBounds(const World& world, ObjectHandle root) {
    Vec3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
    std::vector<ObjectHandle> todo{root};
    while (!todo.empty()) {
        const GameObject* o = world.get(todo.back());
        todo.pop_back();
        if (!o || !o->activeInHierarchy()) continue;
        if (const Renderer* r = o->renderer(); r && r->enabled()) {
            const Bounds b = r->bounds();
            lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), 0};
            hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), 0};
        }
        for (ObjectHandle c : o->children()) todo.push_back(c);
    }
    if (lo.x > hi.x) return {};
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace shunter::testing
