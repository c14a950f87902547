// The path walkers of the tutorial pages and other scene animations: like
// TargetWalker they move their object along a path at a set speed, segment
// by segment from where the object stands, but they also turn the object
// towards where it goes, pause and change speed at nodes that have a
// NodeBehaviour, report each new node to a callback, can walk back and forth
// or round and round, and can be sent to a node and stopped there
// (setNextNode). Set up in the scenes; main thread only.
//
// The three differ only in how they start and what a frame does:
//   TargetWalkerFull   loads its route when created (resetWalker) and reloads
//                      it after every step, so that moving points are followed;
//   TargetWalkerFull2  loads nothing until resetWalker; writes "RESET TO BACK"
//                      to the debug log when a looped curve comes round;
//   TargetWalkerFull3  loads the route and takes the path's loop and return
//                      switches when created; has no resetWalker of its own.
#pragma once

#include <functional>

#include "yard/path_walker.h"

namespace shunter {

class TargetWalkerFull : public PathWalker {
public:
    bool m_keepRotation = false;         // keep the rotation instead of turning towards the target
    // Called on reaching a node whose point object ("point" and its number,
    // a child of the path object) exists, with the node and that object.
    std::function<void(int node, ObjectHandle point)> OnChangeNode;
    bool m_rotate = false;               // wrap round from the last point to the first
    bool m_return = false;               // ping-pong between the ends
    bool m_constantGlobalSpeed = true;   // measure every segment afresh
    bool back = false;                   // walking backwards

    // Reloads the route and rewinds to its start without starting to walk.
    virtual void resetWalker();
    // Walks to route point `node` (in path points) and stops on reaching it;
    // asking again for the node asked last does nothing.
    void setNextNode(int node);
    // Waiting at a node whose behaviour asks for a pause.
    bool pausing() const;

    void awake() override { resetWalker(); }
    // In physics mode (m_usePhysics) the walker steps on the fixed physics
    // steps instead, moves the object's RigidBody and takes the path's loop
    // and return switches at every step.
    void update() override;
    void fixedUpdate() override;

protected:
    void loadRoute();
    // One step of `dt` seconds (the frame, or the fixed physics step).
    void step(float dt);
    // What the variant does when a looped curve comes round to its start.
    virtual void onLoopedRound() {}

    Quat m_lastStartRotation;
    bool manualMoveNode = false;
    int tmpRealNode = 0;
    float waitTime = 0;
    double startTime = 0;
};

class TargetWalkerFull2 : public TargetWalkerFull {
public:
    void awake() override {}
    void update() override;

protected:
    void onLoopedRound() override;
};

class TargetWalkerFull3 : public TargetWalkerFull {
public:
    void resetWalker() override {}
    void awake() override;
    void update() override;
};

}  // namespace shunter
