/*
 * Walks an object along a route while turning it and applying the pauses, speeds and callbacks of
 * its nodes. The frame update or the fixed one, chosen by m_usePhysics, feeds step, where m_time
 * runs from 0 to 1 over a segment. When a segment ends, step deals with the node reached, picks
 * the next index and measures the new segment, then places the object between start and target.
 * m_currentNode is therefore the point being walked to, not the one last passed.
 */
#include "yard/target_walker_full.h"

#include <algorithm>
#include <string>

#include "platform/engine/path.h"
#include "platform/engine/rigid_body.h"
#include "platform/engine/world.h"
#include "platform/services/debug_log.h"

namespace shunter {

namespace {
// Off the curve, the turn towards a new target is done in the first quarter of the segment.
constexpr float StraightTurnRate = 4;
}

void TargetWalkerFull::loadRoute() {
    if (const Path* p = path()) m_list = p->route();
}

void TargetWalkerFull::resetWalker() {
    loadRoute();
    rewind();
    m_lastStartRotation = object().rotation();
    manualNextNode = 0;
    m_currentNode = 0;
    waitTime = 0;
    startTime = 0;
    actualRealNode = 0;
    tmpRealNode = 0;
}

bool TargetWalkerFull::pausing() const { return waitTime != 0 && world().time() < startTime + waitTime; }

void TargetWalkerFull::setNextNode(int node) {
    // With 10 samples per section, node 3 becomes route index 30 on a curve and stays 3 otherwise.
    int n = node * samplesPerNode();
    if (n == manualNextNode) return;
    if (m_currentNode < node) back = false;
    if (node < m_currentNode) back = true;
    // A full m_time makes the next step end the current segment wherever the object stands.
    m_time = 1;
    manualNextNode = n;
    manualMoveNode = true;
    m_running = true;
}

void TargetWalkerFull::update() {
    if (m_usePhysics) return;
    step(world().deltaTime());
    loadRoute();
}

void TargetWalkerFull::fixedUpdate() {
    if (!m_usePhysics) return;
    if (const Path* p = path()) {
        m_rotate = p->loop();
        m_return = p->returns();
    }
    step(World::FixedStep);
}

void TargetWalkerFull::step(float dt) {
    if (!mayAdvance() || pausing()) return;
    if (!m_running || m_list.empty()) return;
    const int length = int(m_list.size());
    if (m_currentNode < 0 || m_currentNode >= length) {
        m_running = false;  // the route shrank under the walker
        return;
    }

    GameObject& self = object();
    const Path* p = path();
    if (advance(dt)) {
        m_time = 0;
        m_lastStartPoint = self.position();
        m_lastStartRotation = self.rotation();

        int b = m_currentNode;
        const int last = length - 1;
        // Clearing m_running does not leave the block: the node is still reported and the next
        // target chosen, so a later Run goes on from there.
        if (manualMoveNode && manualNextNode == b) {
            manualMoveNode = false;
            m_running = false;
        }
        // On a ping-pong route of four points, reaching index 3 sets back and 2 comes next;
        // reaching 0 clears it again.
        if (m_return) {
            if (back && b == 0) back = false;
            else if (!back && b == last && b != 0) back = true;
        }
        if (m_rotate && b == 0 && back) b = m_currentNode = length;

        if (p && p->curve) {
            const int samples = sectionSamples();
            // With 10 samples, indices 0, 10 and 20 are path points 0, 1 and 2; the samples
            // between keep the last number.
            if (b % samples == 0) actualRealNode = b / samples;
            if (b == last && p->loop()) {
                actualRealNode = 0;
                onLoopedRound();
            }
        } else {
            actualRealNode = b;
        }

        waitTime = 0;
        if (const NodeBehaviour* node = p ? p->nodeBehaviour(actualRealNode) : nullptr) {
            m_speed = node->speed;
            waitTime = node->waitTime;
            startTime = world().time();
        }

        // tmpRealNode holds the node last reported, so curve samples sharing a node do not report
        // it again. It starts at 0, so the first arrival at node 0 is not reported.
        if (actualRealNode != tmpRealNode && p) {
            ObjectHandle point = p->object().findChild("point" + std::to_string(actualRealNode));
            if (!point.isNone()) {
                if (OnChangeNode) OnChangeNode(actualRealNode, point);
                tmpRealNode = actualRealNode;
            }
        }

        m_currentNode += back ? -1 : 1;
        if (m_rotate) {
            // Going forward from index 4 of five points gives 5, which wraps to 0.
            m_currentNode = ((m_currentNode % length) + length) % length;
        } else if (m_currentNode < 0 || m_currentNode > last) {
            // Off the route; with ping-pong on this only happens on a route of one point.
            m_running = false;
            m_currentNode = std::clamp(m_currentNode, 0, last);
            if (!m_return) return;
        }
        // When off, the distance measured by rewind stays in use, so at one speed each segment
        // takes the same time and longer ones are crossed faster.
        if (m_constantGlobalSpeed)
            m_currentDistance = Vec3::distance(m_lastStartPoint, m_list[size_t(m_currentNode)]);
    }

    const Vec3 target = m_list[size_t(m_currentNode)];
    if (!m_keepRotation) {
        const Vec2 heading = (target - self.position()).xy().normalized();
        const float angle = Vec2::angle(heading, {0, 1});
        const Quat goal = Quat::euler(0, 0, self.position().x < target.x ? -angle : angle);
        // On a curve the turn lasts the whole segment; off it, an m_time of 0.1 already blends
        // 0.4.
        const float blend = (p && p->curve) ? m_time : std::min(1.f, StraightTurnRate * m_time);
        self.setRotation(Quat::slerp(m_lastStartRotation, goal, blend));
    }
    const Vec3 at = lerp(m_lastStartPoint, target, m_time);
    if (m_usePhysics) {
        if (auto* body = getComponent<RigidBody>()) body->movePosition(at.xy());
    } else {
        self.setPosition(at);
    }
}

// Leaves out the reload after the step, so points moved later are not followed until resetWalker
// runs again.
void TargetWalkerFull2::update() {
    if (m_usePhysics) return;
    step(world().deltaTime());
}

void TargetWalkerFull2::onLoopedRound() {
    if (auto* log = world().service<DebugLog>()) log->write("RESET TO BACK");
}

// Does the setup itself because resetWalker is empty in this variant. In physics mode fixedUpdate
// reads the two switches again.
void TargetWalkerFull3::awake() {
    loadRoute();
    if (const Path* p = path()) {
        m_rotate = p->loop();
        m_return = p->returns();
    }
    rewind();
    m_lastStartRotation = object().rotation();
    startTime = world().time();
}

void TargetWalkerFull3::update() {
    if (m_usePhysics) return;
    step(world().deltaTime());
}

}  // namespace shunter
