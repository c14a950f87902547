/*
 * Turns a path's point objects into the list of positions a walker follows, and finds per-node
 * settings. Point positions are read from the world on each call, so moved points show up in the
 * next route and destroyed ones drop out. route picks between those raw points and sampleCurve,
 * which is built on them. NodeBehaviour objects add themselves through registerNode when they
 * awake, and nodeBehaviour searches that list later.
 */
#include "platform/engine/path.h"

#include <algorithm>
#include <string>

#include "platform/engine/world.h"

namespace shunter {

namespace {

// The four weights sum to 1; t = 0 gives a and t = 1 gives d, while b and c only pull the curve
// towards them.
Vec3 bezier(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

}  // namespace

ObjectHandle Path::addPoint(Vec3 worldPosition) {
    // The number is the list size before appending, so the first point is "point0".
    ObjectHandle h = world().createObject("point" + std::to_string(points.size()), handle());
    world().get(h)->setPosition(worldPosition);
    points.push_back(h);
    return h;
}

std::vector<Vec3> Path::routePoints() const {
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (ObjectHandle h : points)
        if (GameObject* p = world().get(h)) out.push_back(p->position());
    return out;
}

std::vector<Vec3> Path::sampleCurve(int samplesPerSection) const {
    std::vector<Vec3> p = routePoints();
    if (p.size() < 2) return p;
    int s = std::max(1, samplesPerSection);
    int n = int(p.size());
    int sections = loop_ ? n : n - 1;
    // Control points from the neighbours (a Catmull-Rom curve written as
    // Bezier sections), so the curve passes through every point.
    auto at = [&](int i) {
        // The double remainder keeps negative indices in range: with n = 4, i = -1 gives 3. An
        // open path instead repeats its end points.
        if (loop_) return p[size_t(((i % n) + n) % n)];
        return p[size_t(std::clamp(i, 0, n - 1))];
    };
    std::vector<Vec3> out;
    out.reserve(size_t(sections * s + 1));
    for (int i = 0; i < sections; ++i) {
        Vec3 a = at(i), d = at(i + 1);
        // The tangent at a point is half the span between its neighbours, and a Bezier handle is a
        // third of the tangent, hence the sixth. Both sections meeting at a point use the same
        // span, so the curve has no kink there.
        Vec3 b = a + (d - at(i - 1)) / 6.f;
        Vec3 c = d - (at(i + 2) - a) / 6.f;
        // k stops short of s because the next section starts on that point; with s = 4, t runs 0,
        // 0.25, 0.5, 0.75.
        for (int k = 0; k < s; ++k) out.push_back(bezier(a, b, c, d, float(k) / float(s)));
    }
    // For three points, an open path has 2 sections and ends on p[2]; a loop has 3 and at(3) wraps
    // to p[0].
    out.push_back(at(sections));
    return out;
}

std::vector<Vec3> Path::route() const { return curve ? sampleCurve(sectionSamples) : routePoints(); }

const NodeBehaviour* Path::nodeBehaviour(int node) const {
    // The path is compared again here, so a behaviour pointed at another path after registering no
    // longer matches.
    for (ObjectHandle h : nodes_)
        for (const NodeBehaviour* b : world().get(h) ? world().get(h)->getComponents<NodeBehaviour>()
                                                      : std::vector<NodeBehaviour*>{})
            if (b->node == node && b->path == handle()) return b;
    return nullptr;
}

void Path::registerNode(ObjectHandle behaviourObject) {
    // Objects are listed once even when they carry several behaviours, since the lookup goes
    // through all of an object's components.
    if (std::find(nodes_.begin(), nodes_.end(), behaviourObject) == nodes_.end()) nodes_.push_back(behaviourObject);
}

void NodeBehaviour::awake() {
    if (Path* p = world().component<Path>(path)) p->registerNode(handle());
}

}  // namespace shunter
