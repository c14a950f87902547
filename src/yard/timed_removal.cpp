/*
 * Counts a lifetime down on the frame time and, once it runs out, asks the world to destroy the
 * object; removing_ then turns later updates away.
 */
#include "yard/timed_removal.h"

#include "fx/ease_f.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"

namespace shunter {

void TimedRemoval::setAlpha(ObjectHandle h, float alpha) {
    GameObject* o = world().get(h);
    if (!o) return;
    for (auto* sprite : o->getComponents<SpriteRenderer>()) sprite->color.a = alpha;
    for (auto* text : o->getComponents<TextLabel>()) text->color.a = alpha;
    for (ObjectHandle child : o->children()) setAlpha(child, alpha);
}

void TimedRemoval::update() {
    if (removing_) return;
    lifetime -= world().deltaTime();
    if (lifetime > 0) {
        // A lifetime of 0.15 with a fadeTime of 0.3 gives 0.5; with a fadeTime of 0 this branch is
        // never taken, so nothing divides by zero.
        if (lifetime < fadeTime) setAlpha(handle(), easeF::EaseInSine(0, 1, lifetime / fadeTime));
        return;
    }
    removing_ = true;
    world().destroy(handle());
}

}  // namespace shunter
