#include "yard/target_walker.h"

#include <algorithm>

#include "platform/engine/path.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"

namespace shunter {

Path* TargetWalker::path() const { return world().component<Path>(m_pathController); }

int TargetWalker::sectionSamples() const {
    const Path* p = path();
    return p ? std::max(1, p->sectionSamples) : 1;
}

void TargetWalker::resetController() {
    Path* p = path();
    if (!p) return;
    m_list = p->route();
    m_time = 0;
    m_lastStartPoint = object().position();
    m_currentDistance = m_list.empty() ? 1.f : Vec3::distance(m_lastStartPoint, m_list.front());
    manualNextNode = 0;
    m_currentNode = 0;
    m_running = true;
}

void TargetWalker::setNextNode(int node) {
    const Path* p = path();
    int n = (p && p->curve) ? node * sectionSamples() : node;
    if (n == manualNextNode) return;
    m_time = 1;
    manualNextNode = n;
    m_running = true;
}

void TargetWalker::update() {
    if (m_usePhysics) return;
    if (m_runningOnlyWhenVisible) {
        const Renderer* r = object().renderer();
        if (!r || !r->isVisible()) return;
    }
    if (!m_running || m_list.empty()) return;
    // Started again after arriving, with no new route: there is nowhere to go.
    if (m_currentNode >= int(m_list.size())) {
        m_running = false;
        return;
    }

    // A segment of no length (a wagon already standing on the first point) is
    // done at once; a broken speed does not move the walker at all.
    float step = m_currentDistance > 0 ? world().deltaTime() * m_speed / m_currentDistance : 1.f;
    if (!(step >= 0)) step = 0;
    m_time = std::min(1.f, m_time + step);

    GameObject& self = object();
    if (m_time >= 1) {
        m_time = 0;
        m_lastStartPoint = self.position();
        const int a = m_currentNode;
        const int last = int(m_list.size()) - 1;
        const int samples = sectionSamples();
        if (a % samples == 0 && a != last) actualRealNode = a / samples;
        if (a == last) {
            if (const Path* p = path(); p && p->loop()) actualRealNode = 0;
        }
        m_currentNode = a + 1;
        if (m_currentNode > last) {
            m_running = false;
            self.setPosition({m_list.back().x, m_list.back().y, self.position().z});
            world().destroy(m_pathController);
            return;
        }
        m_currentDistance = Vec3::distance(self.position(), m_list[size_t(m_currentNode)]);
    }
    self.setPosition(lerp(m_lastStartPoint, m_list[size_t(m_currentNode)], m_time));
}

}  // namespace shunter
