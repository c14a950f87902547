// The path walker of wagons and locomotives: moves its object from point to
// point of a path at a constant speed, one straight segment after another,
// every segment starting where the object stands. Arrival is three things at
// once, and the docks and locomotives rely on all of them: the running flag is
// cleared, the object stands at the last point's x and y (its own z kept), and
// the path object is destroyed with its points.
//
// Who drives it: a dock hands a wagon its travel path (dockarea::addVagon), a
// locomotive hands itself the trip in or out (locomotive::resetToBack /
// resetToForward); both then poll m_running. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class Path;

class TargetWalker : public Component {
public:
    float m_speed = 5;                    // world units per second
    ObjectHandle m_pathController;        // the object carrying the Path to follow
    bool m_running = false;               // moving; cleared on arrival
    // Advance only while the object's renderer is visible on screen. A walker
    // whose route ends out of view must have this off, or it never arrives.
    bool m_runningOnlyWhenVisible = true;
    bool m_usePhysics = false;            // when on, the per-frame step does nothing

    // Loads the route from the path (if any) and starts again from where the
    // object stands: the first segment runs from here to the route's first point.
    void resetController();
    void Run() { m_running = true; }
    void Stop() { m_running = false; }
    // Ends the current segment at the next step; node counts path points (it is
    // scaled by the path's section samples in curve mode). Asking again for the
    // node asked last does nothing.
    void setNextNode(int node);
    // The last path point passed, in path points (not curve samples).
    int CurrentNode() const { return actualRealNode; }

    // What the walker follows and where it is on it, for the ones who watch.
    const std::vector<Vec3>& route() const { return m_list; }
    int targetIndex() const { return m_currentNode; }
    float segmentProgress() const { return m_time; }

    void awake() override { resetController(); }
    void update() override;

private:
    Path* path() const;
    int sectionSamples() const;

    std::vector<Vec3> m_list;
    int m_currentNode = 0;
    Vec3 m_lastStartPoint;
    float m_currentDistance = 1;
    float m_time = 0;
    int manualNextNode = 0;
    int actualRealNode = 0;
};

}  // namespace shunter
