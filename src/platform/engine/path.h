// A route for things that travel: an ordered list of point objects (usually
// the path object's children) whose world positions are the route, read as
// straight segments or as a piecewise cubic Bezier curve through the points.
// Walkers copy the route when they start; per-node speed and pause come from
// NodeBehaviour components that register themselves with the path.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class NodeBehaviour;

class Path : public Component {
public:
    std::vector<ObjectHandle> points;  // in route order
    bool curve = false;                // sample as a curve instead of straight segments
    int sectionSamples = 1;            // samples per curve section, at least 1

    // Loop (the route closes back to its first point) and return (walkers go
    // back and forth) exclude each other: switching one on switches the other off.
    bool loop() const { return loop_; }
    bool returns() const { return return_; }
    void setLoop(bool on) { loop_ = on; if (on) return_ = false; }
    void setReturn(bool on) { return_ = on; if (on) loop_ = false; }

    // Makes a point object as a child of the path's object at a world position
    // and appends it; its name is "point" and its number in the list.
    ObjectHandle addPoint(Vec3 worldPosition);

    // World positions of the points that still exist, in order.
    std::vector<Vec3> routePoints() const;
    // The curve through the points: samplesPerSection samples for each section
    // (from a point up to, not including, the next), then the last point; a
    // looped path has a closing section and ends on its first point again. So
    // sample k * samplesPerSection is point k. Fewer than two points: the points.
    std::vector<Vec3> sampleCurve(int samplesPerSection) const;
    // What a walker follows: the curve with sectionSamples in curve mode, else
    // routePoints().
    std::vector<Vec3> route() const;

    // The first registered behaviour for a node, nullptr if none (or gone).
    const NodeBehaviour* nodeBehaviour(int node) const;
    void registerNode(ObjectHandle behaviourObject);

private:
    bool loop_ = false;
    bool return_ = false;
    std::vector<ObjectHandle> nodes_;
};

// Per-node settings of a path: when a walker reaches node `node` it waits
// waitTime seconds and goes on at `speed`. Registers with its path in awake.
class NodeBehaviour : public Component {
public:
    ObjectHandle path;   // the object carrying the Path
    int node = 0;
    float waitTime = 0;
    float speed = 5;

    void awake() override;
};

}  // namespace shunter
