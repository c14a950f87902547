/*
 * Does the arithmetic of a single segment: rewind measures it from where the object stands, and
 * advance turns speed and elapsed time into a fraction of it.
 */
#include "yard/path_walker.h"

#include <algorithm>

#include "platform/engine/path.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"

namespace shunter {

Path* PathWalker::path() const { return world().component<Path>(m_pathController); }

int PathWalker::sectionSamples() const {
    const Path* p = path();
    return p ? std::max(1, p->sectionSamples) : 1;
}

int PathWalker::samplesPerNode() const {
    const Path* p = path();
    return (p && p->curve) ? std::max(1, p->sectionSamples) : 1;
}

bool PathWalker::mayAdvance() const {
    if (!m_runningOnlyWhenVisible) return true;
    const Renderer* r = object().renderer();
    return r && r->isVisible();
}

bool PathWalker::advance(float dt) {
    // At speed 5 over a distance of 10, a dt of 0.5 adds 0.25.
    float step = m_currentDistance > 0 ? dt * m_speed / m_currentDistance : 1.f;
    // Written as a negation so that NaN is caught too.
    if (!(step >= 0)) step = 0;
    m_time = std::min(1.f, m_time + step);
    return m_time >= 1;
}

void PathWalker::rewind() {
    m_time = 0;
    m_lastStartPoint = object().position();
    m_currentDistance = m_list.empty() ? 1.f : Vec3::distance(m_lastStartPoint, m_list.front());
}

}  // namespace shunter
