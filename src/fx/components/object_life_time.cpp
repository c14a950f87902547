/*
 * Subtracts each frame's time from lifeTime and destroys its object once negative.
 */
#include "fx/components/object_life_time.h"

#include "platform/engine/world.h"

namespace shunter {

void ObjectLifeTime::update() {
    lifeTime -= world().deltaTime();
    if (lifeTime < 0) world().destroy(handle());
}

}  // namespace shunter
