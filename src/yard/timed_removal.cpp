#include "yard/timed_removal.h"

#include "platform/engine/world.h"

namespace shunter {

void TimedRemoval::update() {
    if (removing_) return;
    lifetime -= world().deltaTime();
    if (lifetime > 0) return;
    removing_ = true;
    world().destroy(handle());
}

}  // namespace shunter
