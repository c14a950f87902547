// What every path walker of the game shares: the path it follows, its speed
// and running flag, the route copied from the path, and the walk along one
// straight segment from where the object stood to the next route point.
// TargetWalker (wagons, locomotives) and the TargetWalkerFull kinds (tutorial
// pages, scene animations) build their node rules on it.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class Path;

class PathWalker : public Component {
public:
    float m_speed = 5;                    // world units per second
    ObjectHandle m_pathController;        // the object carrying the Path to follow
    bool m_running = false;               // moving; cleared on arrival
    // Advance only while the object's renderer is visible on screen. A walker
    // whose route ends out of view must have this off, or it never arrives.
    bool m_runningOnlyWhenVisible = true;
    bool m_usePhysics = false;

    void Run() { m_running = true; }
    void Stop() { m_running = false; }
    // The last path point passed, in path points (not curve samples).
    int CurrentNode() const { return actualRealNode; }

    // What the walker follows and where it is on it, for the ones who watch.
    const std::vector<Vec3>& route() const { return m_list; }
    int targetIndex() const { return m_currentNode; }

protected:
    PathWalker() = default;
    PathWalker(const PathWalker&) = default;

    Path* path() const;
    // The path's section samples (at least 1), whatever its mode.
    int sectionSamples() const;
    // Route points per path point: the section samples in curve mode, else 1.
    int samplesPerNode() const;
    // The visibility rule of m_runningOnlyWhenVisible.
    bool mayAdvance() const;
    // Moves m_time on by dt at m_speed over the current segment; true when the
    // segment is done. A segment of no length is done at once; a speed that is
    // not a positive number does not move the walker.
    bool advance(float dt);
    // Starts the first segment from where the object stands now.
    void rewind();

    std::vector<Vec3> m_list;
    int m_currentNode = 0;
    Vec3 m_lastStartPoint;
    float m_currentDistance = 1;
    float m_time = 0;
    int manualNextNode = 0;
    int actualRealNode = 0;
};

}  // namespace shunter
