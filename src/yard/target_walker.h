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

#include "yard/path_walker.h"

namespace shunter {

class TargetWalker : public PathWalker {
public:
    // Gives the walker a path object of its own (it does not start it): the
    // walker destroys it on arrival, or when the walker itself goes, and a
    // path it was given before and has not finished is destroyed now.
    void takePath(ObjectHandle path);
    // Loads the route from the path (if any) and starts again from where the
    // object stands: the first segment runs from here to the route's first point.
    void resetController();
    // Ends the current segment at the next step; node counts path points.
    // Asking again for the node asked last does nothing.
    void setNextNode(int node);

    void awake() override { resetController(); }
    void update() override;
    void onDestroy() override;

private:
    // Destroys the path the walker was given, if it is still there, and
    // forgets it: a handle kept past its object would be reached for again.
    void dropPath();
};

}  // namespace shunter
