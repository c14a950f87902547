/*
 * Passes a component's requests on to its object's world, reached through object_, which must be
 * set before world() or handle() is called.
 */
#include "platform/engine/component.h"

#include "platform/engine/world.h"

namespace shunter {

World& Component::world() const { return object_->world(); }

ObjectHandle Component::handle() const { return object_->handle(); }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    // Set before the world is told, so isActiveAndEnabled() already answers with the new state.
    enabled_ = on;
    world().enabledChanged(*this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && !object_->isTemplate() && object_->activeInHierarchy();
}

void Component::startRoutine(Routine routine) { world().startRoutine(*this, std::move(routine)); }

void Component::stopAllRoutines() { world().stopRoutines(*this); }

}  // namespace shunter
