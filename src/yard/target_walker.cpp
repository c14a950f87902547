#include "yard/target_walker.h"

#include "platform/engine/path.h"
#include "platform/engine/world.h"

namespace shunter {

void TargetWalker::takePath(ObjectHandle path) {
    if (path != m_pathController) dropPath();
    m_pathController = path;
}

// A wagon removed on its way (a restart) leaves no route behind.
void TargetWalker::onDestroy() { dropPath(); }

// The path may have gone already, with the rails it was made under.
void TargetWalker::dropPath() {
    if (world().alive(m_pathController)) world().destroy(m_pathController);
    m_pathController = {};
}

void TargetWalker::resetController() {
    Path* p = path();
    if (!p) return;
    m_list = p->route();
    rewind();
    manualNextNode = 0;
    m_currentNode = 0;
    m_running = true;
}

void TargetWalker::setNextNode(int node) {
    int n = node * samplesPerNode();
    if (n == manualNextNode) return;
    m_time = 1;
    manualNextNode = n;
    m_running = true;
}

void TargetWalker::update() {
    if (m_usePhysics || !mayAdvance()) return;
    if (!m_running || m_list.empty()) return;
    // Started again after arriving, with no new route: there is nowhere to go.
    if (m_currentNode >= int(m_list.size())) {
        m_running = false;
        return;
    }

    GameObject& self = object();
    if (advance(world().deltaTime())) {
        m_time = 0;
        m_lastStartPoint = self.position();
        const int a = m_currentNode;
        const int last = int(m_list.size()) - 1;
        // Counted in section samples in both modes; only setNextNode scales by mode.
        const int samples = sectionSamples();
        if (a % samples == 0 && a != last) actualRealNode = a / samples;
        if (a == last) {
            if (const Path* p = path(); p && p->loop()) actualRealNode = 0;
        }
        m_currentNode = a + 1;
        if (m_currentNode > last) {
            m_running = false;
            self.setPosition({m_list.back().x, m_list.back().y, self.position().z});
            dropPath();
            return;
        }
        m_currentDistance = Vec3::distance(self.position(), m_list[size_t(m_currentNode)]);
    }
    self.setPosition(lerp(m_lastStartPoint, m_list[size_t(m_currentNode)], m_time));
}

}  // namespace shunter
