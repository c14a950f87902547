/*
 * Places objects in the scene tree: activity, world transforms, reparenting, child lookup and
 * component attachment. Each object stores only local values and a handle to its parent, so every
 * world value is computed on demand by recursing through parentObject up to the root, and the
 * setters convert back into the parent's space. The tree is held twice, as parent_ here and
 * children_ in the parent, and setParent changes both together. Changes of activity and new
 * components are reported to the World.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/component.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"

namespace shunter {

namespace {

// A scale of 0 flattens an axis and cannot be undone, so that axis gives 0 instead of infinity or
// NaN, which would spread to every descendant's position.
float safeDiv(float a, float b) { return b != 0 ? a / b : 0.f; }

}  // namespace

GameObject::~GameObject() = default;

GameObject* GameObject::parentObject() const { return world_->lookup(parent_); }

bool GameObject::activeInHierarchy() const {
    if (!active_) return false;
    GameObject* p = parentObject();
    return p ? p->activeInHierarchy() : true;
}

void GameObject::setActive(bool on) {
    if (on == active_) return;
    // Taken before the flag changes, so the world can compare the old effective state with the new
    // one; under an inactive parent the two are equal.
    bool was = activeInHierarchy();
    active_ = on;
    world_->activeChanged(*this, was);
}

bool GameObject::isTemplate() const { return template_; }

void GameObject::keepAcrossLoads() {
    if (GameObject* r = world_->lookup(root())) r->keepAcrossLoads_ = true;
}

Vec3 GameObject::position() const {
    GameObject* p = parentObject();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void GameObject::setPosition(Vec3 worldPosition) {
    GameObject* p = parentObject();
    localPosition_ = p ? p->inverseTransformPoint(worldPosition) : worldPosition;
}

Quat GameObject::rotation() const {
    GameObject* p = parentObject();
    // Renormalized at each level so rounding errors don't build up down a deep hierarchy.
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void GameObject::setRotation(Quat worldRotation) {
    GameObject* p = parentObject();
    localRotation_ = (p ? p->rotation().inverse() * worldRotation : worldRotation).normalized();
}

Vec3 GameObject::lossyScale() const {
    GameObject* p = parentObject();
    return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

Vec3 GameObject::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move. With scale 2, a 90 degree turn about z and position (5, 0,
    // 0), local (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0). inverseTransformPoint
    // undoes these steps in reverse, starting from the outermost parent.
    Vec3 inParent = localPosition_ + localRotation_ * Vec3::scale(localScale_, local);
    GameObject* p = parentObject();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 GameObject::inverseTransformPoint(Vec3 worldPoint) const {
    GameObject* p = parentObject();
    Vec3 inParent = p ? p->inverseTransformPoint(worldPoint) : worldPoint;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

bool GameObject::setParent(ObjectHandle newParent, bool keepWorldTransform) {
    GameObject* np = world_->get(newParent);
    // The none handle is a valid request for the root; a handle whose object is gone is refused,
    // not treated as none.
    if (!newParent.isNone() && !np) return false;
    // Templates and live objects do not mix: a live object inside a template
    // would be drawn where the template sits, a template part never copied.
    if (np && np->template_ != template_) return false;
    // Walking up from the new parent catches the object itself and its descendants. A cycle would
    // make the recursive transform and activity queries run forever.
    for (GameObject* a = np; a; a = a->parentObject())
        if (a == this) return false;
    if (newParent == parent_) return true;

    // World values have to be read while the old parent is still linked, because they are computed
    // through it.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    bool wasActive = activeInHierarchy();

    if (GameObject* op = parentObject()) std::erase(op->children_, handle_);
    parent_ = np ? newParent : ObjectHandle{};
    if (np) np->children_.push_back(handle_);

    if (keepWorldTransform) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = np ? np->lossyScale() : Vec3{1, 1, 1};
        // Example: a world scale of 3 under a parent whose world scale is 2 gives a local scale of
        // 1.5.
        localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    }
    world_->activeChanged(*this, wasActive);
    return true;
}

ObjectHandle GameObject::child(int i) const {
    if (i < 0 || i >= int(children_.size())) return {};
    return children_[size_t(i)];
}

ObjectHandle GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first child with the name wins and there is no backtracking: with two children
        // called "a", "a/b" searches only the first.
        for (ObjectHandle h : at->children_) {
            GameObject* c = world_->lookup(h);
            if (c && c->name == part) { next = c; break; }
        }
        if (!next) return {};
        if (slash == std::string_view::npos) return next->handle_;
        path.remove_prefix(slash + 1);
        at = next;
    }
    return {};
}

ObjectHandle GameObject::root() const {
    const GameObject* at = this;
    while (GameObject* p = at->parentObject()) at = p;
    return at->handle_;
}

Renderer* GameObject::renderer() const { return getComponent<Renderer>(); }

void GameObject::attach(std::unique_ptr<Component> component, CloneFn clone) {
    // The reference is taken before the pointer is moved; it stays valid because only ownership
    // moves, not the component. The owner is set before the world hears of the component.
    Component& c = *component;
    c.object_ = this;
    components_.push_back({std::move(component), clone});
    world_->componentAdded(*this, c);
}

}  // namespace shunter
