// A scene object: a name, a tag, an active flag, a transform in a hierarchy of
// parents and children, and its components. Objects live in a World and are
// made by World::createObject or World::instantiate; they are referred to
// across frames by ObjectHandle, since a pointer dies with its object.
//
// Positions are in world units, rotations as quaternions or Euler angles in
// degrees (a 2D turn is about z), z is depth: a larger z is farther from the
// camera, so it is drawn behind and ray casts find it last.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/object_handle.h"
#include "platform/math_types.h"

namespace shunter {

class Component;
class Renderer;
class World;

class GameObject {
public:
    std::string name;
    std::string tag;

    World& world() const { return *world_; }
    ObjectHandle handle() const { return handle_; }

    // The object's own switch, and whether it and all its parents are on.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // A template is kept aside: never updated, drawn, found or hit; only copied.
    bool isTemplate() const;

    // Survives the next scene loads (with its children). Only for root objects:
    // on a child it marks the child's root.
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return keepAcrossLoads_; }

    // --- transform ---
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 position() const;
    void setPosition(Vec3 worldPosition);
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Quat rotation() const;
    void setRotation(Quat worldRotation);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::euler(deg); }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    // Turns about the object's own axes by Euler angles in degrees.
    void rotate(Vec3 deg) { localRotation_ = (localRotation_ * Quat::euler(deg)).normalized(); }

    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    // Product of the scales up the hierarchy (rotation ignored).
    Vec3 lossyScale() const;

    // Local point of this object to world, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;

    // --- hierarchy ---
    ObjectHandle parent() const { return parent_; }
    // Moves the object under a new parent (none: to the root). With
    // keepWorldTransform the object stays where it is on screen; otherwise
    // its local values are kept. Refused (returns false) for a parent that is
    // gone, the object itself or one of its descendants, and between a
    // template and a live object.
    bool setParent(ObjectHandle newParent, bool keepWorldTransform = true);
    // A copy, so that destroying children while walking it is safe.
    std::vector<ObjectHandle> children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    // The i-th child, or none when out of range.
    ObjectHandle child(int i) const;
    // A direct child by name, active or not; "a/b" walks down. None if missing.
    ObjectHandle findChild(std::string_view path) const;
    // The object at the top of this one's hierarchy (itself for a root).
    ObjectHandle root() const;

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        CloneFn clone = nullptr;
        if constexpr (std::is_copy_constructible_v<T>)
            clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        attach(std::move(owned), clone);
        return ref;
    }
    // The first component of type T (or derived from it), nullptr if none.
    template <class T> T* getComponent() const {
        for (auto& e : components_)
            if (auto* c = dynamic_cast<T*>(e.component.get())) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& e : components_)
            if (auto* c = dynamic_cast<T*>(e.component.get())) out.push_back(c);
        return out;
    }
    // On this object or any descendant, depth first; inactive ones included
    // (defined in world.h).
    template <class T> T* getComponentInChildren() const;
    int componentCount() const { return int(components_.size()); }
    Component& componentAt(int i) const { return *components_[size_t(i)].component; }

    // The first drawing component (sprite, text, bar), nullptr if none.
    Renderer* renderer() const;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

private:
    friend class World;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);
    struct Entry {
        std::unique_ptr<Component> component;
        CloneFn clone = nullptr;
    };
    explicit GameObject(World& world) : world_(&world) {}
    void attach(std::unique_ptr<Component> component, CloneFn clone);
    GameObject* parentObject() const;

    World* world_;
    ObjectHandle handle_;
    bool active_ = true;
    bool template_ = false;
    bool keepAcrossLoads_ = false;
    bool dying_ = false;         // its destruction is under way (components are being told)
    bool dead_ = false;          // destroyed: the handle is stale, memory goes at the next commit
    bool committed_ = false;     // in the world's update list
    double destroyAt_ = -1;      // a delayed destruction, on the frame clock
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    ObjectHandle parent_;
    std::vector<ObjectHandle> children_;
    std::vector<Entry> components_;
};

}  // namespace shunter
