/*
 * Takes a hidden locomotive through a round trip: resetToBack shows it and starts the way in,
 * resetToForward the way out, and update fades the train, destroys the hauled wagons at the end
 * and sends the locomotive home. Three states steer this: the walker's m_running tells whether a
 * trip is under way, isForward which one, and the sprite's enabled flag whether the locomotive is
 * out at all. Both trips go through drive, which notes the start and end that the fades are
 * measured against.
 */
#include "yard/locomotive.h"

#include <cmath>

#include "fx/ease_f.h"
#include "platform/engine/path.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "yard/dock_area.h"
#include "yard/target_walker.h"
#include "yard/vagon.h"

namespace shunter {

namespace {
// Parts of a trip over which the train fades: in during the first half of
// the way to the dock, out over the last two fifths of the way out, when
// most of it is already beyond the view's edge.
constexpr float FadeInPart = 0.5f;
constexpr float FadeOutFrom = 0.6f;
}  // namespace

void locomotive::start() {
    Vec3 p = object().position();
    startXpozition = p.x;
    startYposition = p.y;
    startZposition = p.z;
    isForward = false;
}

// Measures along x only. From x 10 to x 0, standing at 4 gives 6 / 10 = 0.6; a trip without x
// extent counts as finished, which also avoids dividing by zero.
float locomotive::tripProgress() const {
    const float length = std::fabs(tripEndX_ - tripStartX_);
    if (!(length > 0)) return 1;
    return clamp01(std::fabs(object().position().x - tripStartX_) / length);
}

void locomotive::showTrain(float alpha) {
    if (auto* sprite = getComponent<SpriteRenderer>()) sprite->color.a = alpha;
    for (ObjectHandle child : object().children())
        if (const GameObject* o = world().get(child); o && o->tag == "vagon")
            if (auto* sprite = o->getComponent<SpriteRenderer>()) sprite->color.a = alpha;
}

void locomotive::drive(ObjectHandle path, float speed) {
    tripStartX_ = object().position().x;
    tripEndX_ = tripStartX_;
    if (const auto* route = world().component<Path>(path); route && !route->points.empty())
        if (const GameObject* end = world().get(route->points.back())) tripEndX_ = end->position().x;
    auto* walker = getComponent<TargetWalker>();
    // With no walker to take the path over, it is destroyed here instead of staying in the scene.
    if (!walker) {
        world().destroy(path);
        return;
    }
    // takePath comes before resetController, which copies the route from the path held at that
    // moment.
    walker->takePath(path);
    walker->m_speed = speed;
    walker->m_running = true;
    walker->resetController();
}

void locomotive::resetToBack(ObjectHandle path) {
    auto* sprite = getComponent<SpriteRenderer>();
    if (sprite) sprite->setEnabled(true);
    showTrain(0);
    drive(path, DriveInSpeed);
    isForward = false;
    const dockarea* dock = world().component<dockarea>(object().parent());
    // An empty dock or a colour number outside the table leaves the sprite as it was.
    if (!sprite || !dock || dock->vagons.empty()) return;
    const vagon* first = world().component<vagon>(dock->vagons.front());
    if (first && first->color >= 0 && first->color < int(LocomotiveColors.size()))
        sprite->setSprite(LocomotiveColors[size_t(first->color)]);
}

void locomotive::resetToForward(ObjectHandle path) {
    drive(path, HaulOutSpeed);
    isForward = true;
}

void locomotive::goHome() {
    object().setPosition({startXpozition, startYposition, startZposition});
    showTrain(1);
    if (auto* sprite = getComponent<SpriteRenderer>()) sprite->setEnabled(false);
}

bool locomotive::busy() const {
    const auto* sprite = getComponent<SpriteRenderer>();
    return sprite && sprite->enabled();
}

void locomotive::update() {
    auto* walker = getComponent<TargetWalker>();
    const bool travelling = walker && walker->m_running;
    if (!isForward) {
        const auto* sprite = getComponent<SpriteRenderer>();
        const dockarea* dock = world().component<dockarea>(object().parent());
        if (sprite && sprite->enabled() && dock && dock->status != dockarea::BeingCleared) {
            // The dock no longer waits for it (the level was set up again
            // while it drove in): it goes back without the wagons.
            if (walker) {
                // Stopping alone would keep the path object; taking an empty handle makes the
                // walker destroy it.
                walker->Stop();
                walker->takePath({});
            }
            goHome();
            return;
        }
        // A quarter of the way gives 0.25 / 0.5 = 0.5 as the easing input; from half way on it
        // stays 1.
        if (travelling) showTrain(easeF::EaseInOutSine(0, 1, clamp01(tripProgress() / FadeInPart)));
        return;
    }
    if (travelling) {
        // Up to progress 0.6 the clamp holds the input at 0, so the train stays opaque; at 0.8 it
        // is 0.2 / 0.4 = 0.5.
        showTrain(easeF::EaseInOutSine(1, 0, clamp01((tripProgress() - FadeOutFrom) / (1 - FadeOutFrom))));
        return;
    }
    // Reached only when the walker has stopped on the way out.
    for (ObjectHandle child : object().children())
        if (const GameObject* o = world().get(child); o && o->tag == "vagon") world().destroy(child);
    isForward = false;
    goHome();
}

}  // namespace shunter
