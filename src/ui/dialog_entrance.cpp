/*
 * Hides a dialog's content for a while, then scales it up about the dialog's centre, one step per
 * update. awake() records each child's own place and scale, and apply() works from those records,
 * so repeated scaling never compounds. While hidden() is true, update() only counts time and takes
 * in late children; after that it grows the content until settled_ ends the work. hold() pulls the
 * clock back to the delay at most, so the growth starts from its beginning after release().
 */
#include "ui/dialog_entrance.h"

#include <algorithm>

#include "fx/ease_f.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"

namespace shunter {

void DialogEntrance::awake() {
    content_.clear();
    veil_ = {};
    for (int i = 0; i < object().childCount(); ++i) {
        ObjectHandle h = object().child(i);
        GameObject* o = world().get(h);
        if (!o) continue;
        if (o->tag == "SkipTouchZone") {
            veil_ = h;
            continue;
        }
        content_.push_back({h, o->localPosition(), o->localScale()});
    }
    elapsed_ = 0;
    settled_ = false;
    apply(startScale);
    // Children made inactive here wake when they are shown.
    if (delay > 0) showContent(false);
}

void DialogEntrance::hold() {
    if (settled_ || held_) return;
    held_ = true;
    elapsed_ = std::min(elapsed_, delay);
    apply(startScale);
    showContent(false);
}

void DialogEntrance::update() {
    if (settled_) return;
    adoptNewChildren();
    elapsed_ += world().deltaTime();
    if (held_) elapsed_ = std::min(elapsed_, delay);
    if (hidden()) return;
    if (!shown_) showContent(true);
    // With a delay of 1 and a duration of 0.2, 1.1 seconds elapsed give t = 0.5; a duration of
    // zero goes straight to 1.
    const float t = duration > 0 ? std::min((elapsed_ - delay) / duration, 1.f) : 1.f;
    apply(easeF::EaseOutBack(startScale, 1, t));
    settled_ = t >= 1;
}

// Parts added after the copy was made (the failure dialog's reason) grow
// with the rest.
void DialogEntrance::adoptNewChildren() {
    const size_t known = content_.size() + (veil_.isNone() ? 0 : 1);
    if (size_t(object().childCount()) == known) return;
    for (int i = 0; i < object().childCount(); ++i) {
        ObjectHandle h = object().child(i);
        GameObject* o = world().get(h);
        if (!o || h == veil_) continue;
        if (std::any_of(content_.begin(), content_.end(), [&](const Part& p) { return p.object == h; })) continue;
        content_.push_back({h, o->localPosition(), o->localScale()});
        if (hidden()) o->setActive(false);
    }
}

void DialogEntrance::apply(float scale) {
    for (const Part& p : content_) {
        GameObject* o = world().get(p.object);
        if (!o) continue;
        // Around the dialog's centre, so the layout grows as one piece.
        o->setLocalPosition({p.position.x * scale, p.position.y * scale, p.position.z});
        o->setLocalScale({p.scale.x * scale, p.scale.y * scale, p.scale.z});
    }
}

void DialogEntrance::showContent(bool shown) {
    shown_ = shown;
    for (const Part& p : content_)
        if (GameObject* o = world().get(p.object)) o->setActive(shown);
    // Only the veil's renderer is switched: its object stays active, so it goes on catching taps
    // while unseen.
    if (GameObject* v = world().get(veil_))
        if (auto* r = v->getComponent<Renderer>()) r->setEnabled(shown);
}

}  // namespace shunter
