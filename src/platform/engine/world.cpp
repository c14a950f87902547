/*
 * Owns the game objects, runs their components' life cycle and makes a draw list each frame.
 * Objects sit in slots_, reached by handles of index and generation; new ones wait in pending_
 * until commit() moves them to order_, the list that the frame's walks go over. frame() first
 * commits and advances a scene load, then runs starts, fixed steps, updates, routines and due
 * destroys, commits again and draws. kill() ends an object at once but leaves its memory in
 * graveyard_ until a commit, so that code still running inside it keeps a valid object.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/check.h"
#include "platform/audio_output.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/renderer.h"
#include "platform/engine/rigid_body.h"
#include "platform/render_device.h"

namespace shunter {

// Marks a walk over the object list; the list may not change while one runs.
class World::IterationGuard {
public:
    // A count, not a flag, so that walks may nest.
    explicit IterationGuard(World& w) : w_(w) { ++w_.iterating_; }
    ~IterationGuard() { --w_.iterating_; }
    IterationGuard(const IterationGuard&) = delete;
    IterationGuard& operator=(const IterationGuard&) = delete;

private:
    World& w_;
};

namespace {

// Slack for rounding in summed times: a step or a destroy that falls due exactly now is not put
// off by a frame.
constexpr double TimeEpsilon = 1e-9;

bool runnable(const Component& c) { return c.isActiveAndEnabled(); }

// Four decimals: 1.23456 becomes 1.2346.
double rounded(float v) { return std::round(double(v) * 10000.0) / 10000.0; }

// Where a ray from origin along direction first enters the box, as a multiple
// t >= 0 of direction; false if it misses. Tested in the collider's own
// frame, where the box is upright.
bool rayEntersBox(const GameObject& o, const BoxCollider& box, Vec2 origin, Vec2 direction, float& t) {
    Vec2 w = box.worldSize();
    if (!(w.x > 0 && w.y > 0)) return false;
    float z = o.position().z;
    // Both ends of the direction are transformed and then subtracted, so that the object's
    // position drops out while its rotation and scale apply. The multiple t is the same in both
    // frames.
    Vec3 from = o.inverseTransformPoint(Vec3::from(origin, z));
    Vec3 to = o.inverseTransformPoint(Vec3::from(origin + direction, z));
    Vec2 p = from.xy(), d = (to - from).xy();
    Vec2 lo = box.offset - box.size * 0.5f, hi = box.offset + box.size * 0.5f;
    // The overlap of the stretches of t in which the ray is between the box's sides, axis by axis.
    // For x sides at 2 and 4, a ray from x = 0 with direction (1, 0) gets 2 to 4 and enters at t =
    // 2. Starting at 0 gives an origin inside the box t = 0 and rules out boxes behind it.
    float t0 = 0, t1 = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        float pa = axis ? p.y : p.x, da = axis ? d.y : d.x;
        float la = axis ? lo.y : lo.x, ha = axis ? hi.y : hi.x;
        // A ray parallel to these sides never crosses them, and dividing by zero would spoil the
        // range: it is either between them all along or misses.
        if (da == 0) {
            if (pa < la || pa > ha) return false;
            continue;
        }
        float ta = (la - pa) / da, tb = (ha - pa) / da;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    t = t0;
    return true;
}

// Counts code points by skipping continuation bytes (10xxxxxx), so a two-byte "é" counts once.
int utf8Length(std::string_view s) {
    int n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

World::World(RenderDevice* device, AudioOutput* audio)
    : device_(device), audio_(audio), sprites_(std::make_unique<SpriteRegistry>(device)) {
    slots_.emplace_back();  // index 0 is "nothing"
}

World::~World() {
    // Components see their ending as on a scene load; the sprite registry
    // outlives them so that onDestroy may still read sprites.
    for (ObjectHandle h : allObjectsIncludingTemplates())
        if (GameObject* o = lookup(h); o && parentOf(*o) == nullptr) kill(*o);
    // Routine entries point at components, so they go before the objects are freed.
    routines_.clear();
    graveyard_.clear();
    // Frees what the last onDestroy calls may have created: the list of handles walked above was
    // taken before them.
    for (auto& s : slots_) s.object.reset();
}

// --- objects -------------------------------------------------------------

GameObject* World::lookup(ObjectHandle h) const {
    // The quiet way to resolve a handle, for the world's own walks, where a dead object is nothing
    // unusual. get() is for handles that callers hold and records the stale ones.
    if (h.index == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    if (s.generation != h.generation || !s.object || s.object->dead_) return nullptr;
    return s.object.get();
}

GameObject* World::get(ObjectHandle h) const {
    GameObject* o = lookup(h);
    if (!o && !h.isNone()) {
        ++staleHandleUses_;
        // The slot remembers only the last object it held: an older handle
        // goes unnamed.
        const bool last = h.index < slots_.size() && slots_[h.index].generation == h.generation + 1;
        lastStaleHandleName_ = last ? slots_[h.index].goneName : std::string();
    }
    return o;
}

GameObject* World::newObject(const std::string& name, ObjectHandle parent, bool asTemplate) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object.reset(new GameObject(*this));
    GameObject* o = slot.object.get();
    o->name = name;
    o->handle_ = {index, slot.generation};
    // A stale parent leaves the new object a root. Under a template the object becomes a template
    // too, whatever asTemplate says.
    GameObject* p = get(parent);
    o->template_ = asTemplate || (p && p->template_);
    if (p) {
        o->parent_ = parent;
        p->children_.push_back(o->handle_);
    }
    // Not put in order_ here, since a walk over it may be running; the next commit() does that.
    pending_.push_back(o->handle_);
    return o;
}

ObjectHandle World::createObject(const std::string& name, ObjectHandle parent) {
    return newObject(name, parent, false)->handle_;
}

ObjectHandle World::createTemplate(const std::string& name) { return newObject(name, {}, true)->handle_; }

ObjectHandle World::copyTree(const GameObject& src, ObjectHandle parent, CopyMap& map) {
    GameObject* o = newObject(src.name, parent, false);
    ObjectHandle h = o->handle_;
    // Entered before the children are copied, as the loop below uses made_ to recognise copies.
    map.map_[src.handle_] = h;
    map.made_.push_back(h);
    o->tag = src.tag;
    o->active_ = src.active_;
    o->localPosition_ = src.localPosition_;
    o->localRotation_ = src.localRotation_;
    o->localScale_ = src.localScale_;
    for (const auto& e : src.components_) {
        SHUNTER_CHECK(e.clone, "a template holds a component that cannot be copied");
        // The clone function goes along, so that the copy can itself be copied.
        o->attach(e.clone(*e.component), e.clone);
    }
    // A copy made under its own source must not copy itself.
    for (ObjectHandle ch : src.children())
        if (GameObject* c = lookup(ch); c && std::find(map.made_.begin(), map.made_.end(), ch) == map.made_.end())
            copyTree(*c, h, map);
    return h;
}

// Copies a tree in three steps: copyTree() makes all objects and components, afterCopy() lets them
// use the map from sources to copies, and then the tree is awoken. Under a parent the copy keeps
// the source's local placement; without one it takes the source's world placement. A source at
// local x = 1 under a parent at x = 5, neither rotated nor scaled, is copied to x = 6 as a root.
ObjectHandle World::instantiate(ObjectHandle source, ObjectHandle parent) {
    GameObject* src = get(source);
    if (!src) return {};
    GameObject* p = get(parent);
    Vec3 pos = src->position();
    Quat rot = src->rotation();
    Vec3 scale = src->lossyScale();
    // Holds back awakes while the tree is incomplete; componentAdded() and activeChanged() check
    // building().
    ++buildDepth_;
    CopyMap map;
    ObjectHandle h = copyTree(*src, p ? parent : ObjectHandle{}, map);
    // A separate pass, because only now does the map know every object of the tree.
    for (ObjectHandle copied : map.made_)
        if (GameObject* c = lookup(copied))
            for (size_t i = 0; i < c->components_.size(); ++i) c->components_[i].component->afterCopy(map);
    --buildDepth_;
    GameObject* copy = lookup(h);
    copy->name += "(Clone)";
    if (!p) {
        copy->localPosition_ = pos;
        copy->localRotation_ = rot;
        copy->localScale_ = scale;
    }
    // Inside a scene builder the copy stays asleep, and stepLoad() awakes it once the whole scene
    // exists.
    if (!building() && copy->activeInHierarchy() && !copy->template_) awakeTree(*copy);
    return h;
}

// Awakes an object's components and then its children. Calling it again does no harm: awoken_ and
// enableNotified_ keep awake() and onEnable() from repeating, which lets stepLoad() run it over
// children it has already reached through their parents.
void World::awakeTree(GameObject& o) {
    if (o.dead_ || o.template_ || !o.activeInHierarchy()) return;
    // Indexes, not iterators: an awake may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i].component;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        // The awake just called may have destroyed the object, or disabled the component or
        // deactivated the object, so all of this is checked afresh.
        if (o.dead_) return;
        if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy()) notifyEnable(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (GameObject* ch = lookup(o.children_[i])) awakeTree(*ch);
}

// A component added to an inactive object or during a build is not awoken here; awakeTree() does
// it when the object becomes active or the build ends.
void World::componentAdded(GameObject& o, Component& c) {
    if (building() || o.template_ || o.dead_ || !o.activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy()) notifyEnable(c);
}

// With notifyDisable() this makes onEnable() and onDisable() strictly alternate: enableNotified_
// holds which of them came last, and a repeated call does nothing.
void World::notifyEnable(Component& c) {
    if (c.enableNotified_) return;
    c.enableNotified_ = true;
    c.onEnable();
}

void World::notifyDisable(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    // Disabling ends the component's routines for good; enabling it again does not resume them.
    stopRoutines(c);
    c.onDisable();
}

void World::activeChanged(GameObject& o, bool wasActiveInHierarchy) {
    bool now = o.activeInHierarchy();
    if (now == wasActiveInHierarchy || o.dead_ || o.template_ || building()) return;
    if (now) {
        awakeTree(o);
        return;
    }
    std::vector<GameObject*> stack{&o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Components that were already off, such as those of a child inactive by itself, are
        // passed over by notifyDisable(), so the walk need not tell them apart.
        for (size_t i = 0; i < g->components_.size(); ++i) notifyDisable(*g->components_[i].component);
        for (ObjectHandle ch : g->children_)
            if (GameObject* c = lookup(ch)) stack.push_back(c);
    }
}

void World::enabledChanged(Component& c, bool on) {
    GameObject& o = *c.object_;
    // Before its awake a component hears nothing of the change; awakeTree() reads enabled_ when
    // the time comes.
    if (o.dead_ || o.template_ || c.destroyed_ || !c.awoken_ || !o.activeInHierarchy()) return;
    if (on)
        notifyEnable(c);
    else
        notifyDisable(c);
}

// Ends an object and its tree: children first, then onDisable for every component, then onDestroy
// for those that were awoken. dead_ is set after these calls, so handles to the object still
// resolve while they run.
void World::kill(GameObject& o) {
    // A kill already under way (a component destroying its own object from
    // its onDestroy) finishes the job itself.
    if (o.dead_ || o.dying_) return;
    o.dying_ = true;
    for (ObjectHandle ch : o.children())
        if (GameObject* c = lookup(ch)) kill(*c);
    for (size_t i = 0; i < o.components_.size(); ++i) notifyDisable(*o.components_[i].component);
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i].component;
        if (c.destroyed_) continue;
        // Set before the call, so that onDestroy() already sees its component as destroyed and it
        // is not ended twice.
        c.destroyed_ = true;
        if (c.awoken_) c.onDestroy();
    }
    // Children given to the object by those last calls go with it too.
    while (!o.children_.empty())
        if (GameObject* c = lookup(o.children_.back()); c && !c->dying_)
            kill(*c);
        else
            o.children_.pop_back();
    o.dead_ = true;
    if (GameObject* p = o.parentObject()) std::erase(p->children_, o.handle_);
    Slot& slot = slots_[o.handle_.index];
    // Makes every handle to the object stale. With generation 3 becoming 4, a handle of generation
    // 3 is one behind, which is how get() knows that goneName belongs to it.
    ++slot.generation;
    slot.goneName = o.name;
    // The memory and the slot's index are held until commit(), because a method of this very
    // object may be on the call stack.
    graveyard_.push_back(std::move(slot.object));
}

void World::destroy(ObjectHandle h, float delaySeconds) {
    GameObject* o = get(h);
    if (!o) return;
    // A negative, NaN or infinite delay counts as none.
    double at = clock_.time + (std::isfinite(delaySeconds) && delaySeconds > 0 ? double(delaySeconds) : 0.0);
    // The earliest request wins: asked for in 5 seconds and then in 2, the object goes after 2.
    // Its handle may then be listed twice, but the later entry no longer resolves.
    if (o->destroyAt_ < 0 || at < o->destroyAt_) o->destroyAt_ = at;
    if (delaySeconds > 0)
        delayed_.push_back(h);
    else
        endOfFrame_.push_back(h);
}

// Runs the ending calls before returning, where destroy() leaves them to a commit.
void World::destroyImmediate(ObjectHandle h) {
    if (GameObject* o = get(h)) kill(*o);
}

void World::assertNotIterating() const {
    SHUNTER_CHECK(iterating_ == 0,
                  "the object list would change while it is being walked (World::frame called inside a frame?)");
}

void World::commit() {
    assertNotIterating();
    // By index, since an onDestroy() may call destroy() and lengthen the list; those objects go in
    // the same pass.
    for (size_t i = 0; i < endOfFrame_.size(); ++i)
        if (GameObject* o = lookup(endOfFrame_[i])) kill(*o);
    endOfFrame_.clear();

    std::erase_if(order_, [this](ObjectHandle h) { return lookup(h) == nullptr; });
    for (ObjectHandle h : pending_)
        if (GameObject* o = lookup(h)) {
            o->committed_ = true;
            // Appending keeps order_ sorted from oldest to newest, which find() relies on to
            // return the oldest match and raycast() to settle ties.
            order_.push_back(h);
        }
    pending_.clear();

    // Stopped routines were only marked; they can be freed here because the loop that resumes them
    // is not running.
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.component == nullptr || r.routine.done(); });
    // Not until now may newObject() reuse the indexes of killed objects.
    for (auto& dead : graveyard_) freeSlots_.push_back(dead->handle_.index);
    graveyard_.clear();
}

// Gives a list of its own, so callers can kill objects while going through it. Handles of the dead
// stay in both source lists until a commit and are left out.
std::vector<ObjectHandle> World::allObjectsIncludingTemplates() const {
    std::vector<ObjectHandle> out;
    out.reserve(order_.size() + pending_.size());
    for (ObjectHandle h : order_)
        if (lookup(h)) out.push_back(h);
    for (ObjectHandle h : pending_)
        if (lookup(h)) out.push_back(h);
    return out;
}

std::vector<ObjectHandle> World::allObjects() const {
    std::vector<ObjectHandle> out = allObjectsIncludingTemplates();
    std::erase_if(out, [this](ObjectHandle h) { return lookup(h)->template_; });
    return out;
}

// Visits active objects, oldest first, until visit returns true, and tells whether it was stopped
// that way. The pending list is included, so an object can be found in the frame that makes it.
template <class Visit>
bool World::forEachActiveObject(Visit visit) const {
    for (const auto* list : {&order_, &pending_})
        for (ObjectHandle h : *list) {
            GameObject* o = lookup(h);
            if (o && !o->template_ && o->activeInHierarchy() && visit(*o)) return true;
        }
    return false;
}

template <class Match>
ObjectHandle World::findFirst(Match match) const {
    ObjectHandle found;
    forEachActiveObject([&](const GameObject& o) {
        if (!match(o)) return false;
        found = o.handle_;
        return true;
    });
    return found;
}

ObjectHandle World::find(std::string_view name) const {
    return findFirst([&](const GameObject& o) { return o.name == name; });
}

ObjectHandle World::findWithTag(std::string_view tag) const {
    return findFirst([&](const GameObject& o) { return o.tag == tag; });
}

// The collider's centre comes first, as its offset may place it away from the object's position.
Vec2 World::tapTarget(const GameObject& object) {
    if (auto* box = object.getComponent<BoxCollider>())
        return object.transformPoint({box->offset.x, box->offset.y, 0}).xy();
    if (Renderer* r = object.renderer()) return r->bounds().centre.xy();
    return object.position().xy();
}

// A name or tag that matches exactly wins over an alias, even if the alias belongs to an older
// object.
ObjectHandle World::findTappable(std::string_view nameOrTag) const {
    if (ObjectHandle h = findFirst([&](const GameObject& o) { return o.name == nameOrTag || o.tag == nameOrTag; });
        !h.isNone())
        return h;
    if (!tapAlias_) return {};
    return findFirst([&](const GameObject& o) { return tapAlias_(o, nameOrTag); });
}

std::vector<ObjectHandle> World::findAllWithTag(std::string_view tag) const {
    std::vector<ObjectHandle> out;
    forEachActiveObject([&](const GameObject& o) {
        if (o.tag == tag) out.push_back(o.handle_);
        return false;
    });
    return out;
}

// --- scenes --------------------------------------------------------------

void World::registerScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool World::hasScene(std::string_view name) const { return scenes_.count(std::string(name)) != 0; }

std::vector<std::string> World::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Only records the request, so it can be called from inside an update; stepLoad() acts on it from
// the next frame on. A further request before the scene is built replaces this one.
bool World::loadScene(const std::string& name) {
    if (!hasScene(name)) return false;
    pendingScene_ = name;
    loadStage_ = LoadStage::Requested;
    return true;
}

// Spreads a load over two frames. The first keeps a picture of the old scene if there is no
// loading screen, kills the old objects and shows the picture or the screen; the second builds the
// new scene, which then starts and is drawn in that same frame.
void World::stepLoad() {
    if (loadStage_ == LoadStage::Requested) {
        leftScene_.items.clear();
        leftSceneTexts_.clear();
        if (!loadingScreen_) {
            buildDrawList(leftScene_);
            // The picture stays up after its labels are gone: it keeps copies
            // of their texts (the room made first, so no copy moves).
            leftSceneTexts_.reserve(size_t(std::count_if(leftScene_.items.begin(), leftScene_.items.end(),
                                                         [](const DrawItem& i) { return !i.text.empty(); })));
            for (DrawItem& item : leftScene_.items)
                if (!item.text.empty()) item.text = leftSceneTexts_.emplace_back(item.text);
        }
        // Only roots are killed here, as kill() takes their children along. A root marked to be
        // kept therefore keeps its whole tree.
        for (ObjectHandle h : allObjectsIncludingTemplates())
            if (GameObject* o = lookup(h); o && !parentOf(*o) && !o->keepAcrossLoads_) kill(*o);
        commit();
        loadStage_ = LoadStage::Showing;
        return;
    }
    if (loadStage_ != LoadStage::Showing) return;
    // Cleared before the builder runs, so that a loadScene() called by the builder is kept for the
    // next frame. The name is copied for the same reason.
    loadStage_ = LoadStage::None;
    std::string name = pendingScene_;
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    SceneBuilder builder = it->second;  // a builder may register scenes
    camera_.stopKeepingInView();
    // A scene that fills a narrower or wider window than most sets its own range.
    const Camera defaults;
    camera_.minAspect = defaults.minAspect;
    camera_.maxAspect = defaults.maxAspect;
    // Keeps everything the builder makes asleep until the loops below.
    ++buildDepth_;
    builder(*this);
    --buildDepth_;
    sceneName_ = name;
    // Awake what the builder made once all of it exists, parents before their
    // children: the new objects (an awake may make more, which the growing
    // list takes in) and components it added to survivors.
    for (ObjectHandle h : order_)
        if (GameObject* o = lookup(h)) awakeTree(*o);
    for (size_t i = 0; i < pending_.size(); ++i)
        if (GameObject* o = lookup(pending_[i])) awakeTree(*o);
    // Brings the new objects into order_, so that their start() runs in this frame.
    commit();
}

// --- the frame -----------------------------------------------------------

DrawList World::frame(float dt, const InputState& input, int screenW, int screenH) {
    DrawList out;
    frame(dt, input, screenW, screenH, out);
    return out;
}

void World::frame(float dt, const InputState& input, int screenW, int screenH, DrawList& out) {
    // Also true for NaN, which would otherwise spoil clock_.time for good.
    if (!(dt >= 0)) dt = 0;
    // Keeps the step count in runFixedSteps() small enough to convert to int, even for an infinite
    // dt.
    dt = std::min(dt, 3600.f);
    clock_.deltaTime = dt;
    clock_.time += dt;
    clock_.frameCount += 1;
    input_ = input;
    sprites_->releaseReplaced();
    camera_.setScreenSize(screenW, screenH);

    // Objects made between frames (before the first, by the backend) join now.
    commit();
    stepLoad();

    runStarts();
    runFixedSteps();
    runUpdates();
    runRoutines();
    runDelayedDestroys();
    // Objects made during this frame join here and are drawn at once, while their start() and
    // first update() wait for the next frame.
    commit();

    out.items.clear();
    out.camera = camera_.view();
    if (loadStage_ == LoadStage::Showing) {
        if (loadingScreen_) {
            loadingScreen_(out);
        } else {
            if (!leftScene_.items.empty()) {
                out.items.swap(leftScene_.items);
                DrawItem dim;
                dim.kind = DrawItem::Kind::Fill;
                dim.centre = camera_.position.xy();
                // A tenth larger than the view, so that no edge stays undimmed.
                dim.size = {camera_.visibleWidth() * 1.1f, camera_.visibleHeight() * 1.1f};
                dim.tint = {0.04f, 0.05f, 0.08f, 0.45f};
                out.items.push_back(dim);
            }
            DrawItem text;
            text.kind = DrawItem::Kind::Text;
            text.centre = camera_.position.xy();
            // Static, so that the characters outlive this call, as the list handed back may refer
            // to them.
            static const std::string Loading = "Loading...";
            text.text = Loading;
            text.fontSize = camera_.orthoSize * 0.12f;
            text.size = measureText(Loading, text.fontSize);
            out.items.push_back(text);
        }
        leftScene_.items.clear();
        return;
    }
    buildDrawList(out);
}

// Calls back for every awoken, enabled component of the committed active objects. Each condition
// is tested just before the call, since an earlier call may have killed, disabled or deactivated
// what comes next. The guard makes a commit() during the walk fail its check.
template <class Call>
void World::forEachLiveComponent(Call call) {
    IterationGuard guard(*this);
    // Indexes, not iterators: a call may add components (the list itself
    // stays as it is until the commit).
    for (size_t i = 0; i < order_.size(); ++i) {
        GameObject* o = lookup(order_[i]);
        if (!o || o->template_ || !o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size() && !o->dead_; ++k) {
            Component& c = *o->components_[k].component;
            if (c.awoken_ && runnable(c)) call(c);
        }
    }
}

// Because this precedes the updates, a component has its start() before its first update() or
// fixedUpdate().
void World::runStarts() {
    forEachLiveComponent([](Component& c) {
        if (c.started_) return;
        c.started_ = true;
        c.start();
    });
}

// Runs as many whole steps as the saved-up time allows and carries the rest over. With a step of
// 0.02 s, a frame of 0.05 s runs 2 steps and leaves 0.01 s for the next.
void World::runFixedSteps() {
    fixedAccumulator_ += double(clock_.deltaTime);
    int steps = int(std::floor((fixedAccumulator_ + TimeEpsilon) / FixedStep));
    if (steps > MaxFixedStepsPerFrame) {
        // A stall is not caught up: the time beyond the cap is dropped.
        steps = MaxFixedStepsPerFrame;
        // Keeps just the part of a step, so the following frames do not run at the cap as well.
        fixedAccumulator_ = std::fmod(fixedAccumulator_, double(FixedStep));
    } else {
        // The epsilon can grant a step slightly early, which would leave a tiny negative rest.
        fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - steps * double(FixedStep));
    }
    inFixedStep_ = true;
    for (int i = 0; i < steps; ++i) {
        // Two walks per step: every fixedUpdate() runs before the first body moves, so all of them
        // see the same positions.
        forEachLiveComponent([](Component& c) {
            if (c.started_) c.fixedUpdate();
        });
        forEachLiveComponent([this](Component& c) {
            if (auto* body = dynamic_cast<RigidBody*>(&c)) body->integrate(FixedStep, gravity);
        });
    }
    inFixedStep_ = false;
    clock_.fixedStepsThisFrame = steps;
}

void World::runUpdates() {
    forEachLiveComponent([](Component& c) {
        // A component added during this walk has not started yet and waits for the next frame.
        if (c.started_) c.update();
    });
}

void World::startRoutine(Component& c, Routine r) {
    if (!r.valid() || !runnable(c)) return;
    // The frame number keeps runRoutines() from resuming the routine a second time in the frame
    // that started it.
    routines_.push_back({c.handle(), &c, std::move(r), clock_.frameCount});
    // Runs at once up to its first wait. Held by index: the start may add routines.
    size_t at = routines_.size() - 1;
    routines_[at].routine.resume(clock_.time);
}

void World::stopRoutines(const Component& c) {
    // Marked, not destroyed: the routine may be the code running right now.
    for (auto& r : routines_)
        if (r.component == &c) r.component = nullptr;
}

void World::runRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        // The loop also reaches routines added while it runs; the frame number skips them.
        if (r.component == nullptr || r.startedFrame == clock_.frameCount) continue;
        if (!lookup(r.owner) || !runnable(*r.component)) {
            r.component = nullptr;
            continue;
        }
        if (!r.routine.ready(clock_.time)) continue;
        routines_[i].routine.resume(clock_.time);
    }
}

// Hands the objects whose time has come to endOfFrame_, so that the commit after it kills them in
// this frame, once all updates and routines have run.
void World::runDelayedDestroys() {
    std::vector<ObjectHandle> due;
    std::erase_if(delayed_, [&](ObjectHandle h) {
        GameObject* o = lookup(h);
        if (!o) return true;
        // Compares the object's own time and not one stored with the entry, as a later destroy()
        // may have brought it forward.
        if (o->destroyAt_ <= clock_.time + TimeEpsilon) {
            due.push_back(h);
            return true;
        }
        return false;
    });
    for (ObjectHandle h : due) endOfFrame_.push_back(h);
}

// --- drawing -------------------------------------------------------------

void World::buildDrawList(DrawList& out) const {
    // Members rather than locals, so that their memory is reused from frame to frame.
    std::vector<DrawItem>& items = drawItems_;
    std::vector<DrawKey>& keys = drawKeys_;
    items.clear();
    keys.clear();
    for (ObjectHandle h : order_) {
        GameObject* o = lookup(h);
        if (!o || o->template_ || !o->activeInHierarchy()) continue;
        for (const auto& e : o->components_) {
            auto* r = dynamic_cast<const Renderer*>(e.component.get());
            if (!r || !r->enabled()) continue;
            // One key covers all items a renderer adds, so these stay together and in their order
            // through the sort.
            size_t first = items.size();
            r->draw(items);
            if (items.size() > first)
                keys.push_back({o->position().z, r->sortingOrder, keys.size(), first, items.size() - first});
        }
    }
    std::sort(keys.begin(), keys.end(), [](const DrawKey& a, const DrawKey& b) {
        // Larger z is drawn first, so that nearer objects cover farther ones: z 5 goes before z 0.
        // At the same z the lower sortingOrder goes first, and seq keeps the order of the walk,
        // which std::sort alone would not.
        if (a.z != b.z) return a.z > b.z;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    out.items.reserve(items.size());
    for (const DrawKey& k : keys)
        for (size_t i = 0; i < k.count; ++i) out.items.push_back(std::move(items[k.first + i]));
}

Vec2 World::measureText(const std::string& text, float fontSize) const {
    // Without a measuring function the size is estimated at 0.55 of the font size per character of
    // the longest line. "ab\nabcd" at size 0.5 has 4 characters and 2 lines, giving 1.1 by 1.
    if (textMeasure_) return textMeasure_(text, fontSize);
    int lines = 1, widest = 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        widest = std::max(widest, utf8Length(std::string_view(text).substr(
                                      start, nl == std::string::npos ? std::string::npos : nl - start)));
        if (nl == std::string::npos) break;
        ++lines;
        start = nl + 1;
    }
    return {float(widest) * 0.55f * fontSize, float(lines) * fontSize};
}

// --- physics -------------------------------------------------------------

RaycastHit World::raycast(Vec2 origin, Vec2 direction) const {
    // Without a direction this is a point test: t stays 0 for every box that contains the origin,
    // so the smallest z decides.
    bool sweep = direction.x != 0 || direction.y != 0;
    RaycastHit best;
    float bestZ = std::numeric_limits<float>::infinity();
    float bestT = std::numeric_limits<float>::infinity();
    forEachActiveObject([&](const GameObject& o) {
        for (const auto& e : o.components_) {
            auto* box = dynamic_cast<const BoxCollider*>(e.component.get());
            if (!box || !box->enabled()) continue;
            float z = o.position().z;
            float t = 0;
            if (sweep ? !rayEntersBox(o, *box, origin, direction, t) : !box->contains(origin)) continue;
            // Nearest along the ray first, then nearest the camera; on a tie
            // the older object wins.
            if (t < bestT || (t == bestT && z < bestZ)) {
                // t counts lengths of direction, not world units. All boxes share the direction,
                // so the values compare correctly.
                best = {o.handle_, origin + direction * t};
                bestT = t;
                bestZ = z;
            }
        }
        // Never stops the walk early, since a nearer box may still follow.
        return false;
    });
    return best;
}

// --- audio ---------------------------------------------------------------

ClipId World::addClip(const AudioClip& clip) {
    // Without an audio output the id is 0 and the name is not recorded, so findClip() gives 0 as
    // well. A name added again points to the newer clip.
    ClipId id = audio_ ? audio_->addClip(clip) : 0;
    if (id != 0) clips_[clip.name] = id;
    return id;
}

ClipId World::findClip(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? 0 : it->second;
}

void World::pauseAudio() {
    if (audio_) audio_->pauseAll();
}

void World::resumeAudio() {
    if (audio_) audio_->resumeAll();
}

// --- dump ----------------------------------------------------------------

void World::dump(nlohmann::json& out) const {
    out = nlohmann::json::object();
    out["scene"] = sceneName_;
    nlohmann::json objects = nlohmann::json::array();
    std::vector<ObjectHandle> all = allObjects();
    for (ObjectHandle h : all) {
        // Needs no null check: the handles were collected just above and nothing has been killed
        // since.
        GameObject* o = lookup(h);
        Vec3 p = o->position();
        objects.push_back({{"name", o->name},
                           {"tag", o->tag},
                           {"active", o->activeInHierarchy()},
                           {"position", {rounded(p.x), rounded(p.y), rounded(p.z)}}});
    }
    out["objects"] = std::move(objects);
    // A second pass, so that each dumpState() gets the document with its object list complete.
    for (ObjectHandle h : all) {
        GameObject* o = lookup(h);
        for (const auto& e : o->components_)
            if (e.component->awoken_ && !e.component->destroyed_) e.component->dumpState(out);
    }
}

std::string World::dumpJson() const {
    nlohmann::json j;
    dump(j);
    return j.dump();
}

}  // namespace shunter
