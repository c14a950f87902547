// The base of every behaviour the game attaches to a scene object. Game code
// derives from Component, overrides the lifecycle calls it needs and reaches
// its object, its scene's other objects and the engine services through
// object() and world(). All calls come on the main thread.
//
// Lifecycle, in order (each optional):
//   awake()        once, when the component's object first becomes active in
//                  the world: for objects a scene builder made, after the
//                  builder has returned (so every object of the scene exists
//                  and can be found by name); for copies made at run time,
//                  inside World::instantiate, before it returns; for a
//                  component added to an object that is already live, inside
//                  addComponent.
//   onEnable()     after awake, and whenever the component or its object is
//                  switched back on.
//   start()        once, before the component's first update (for the objects
//                  of a scene: before the scene's first frame).
//   fixedUpdate()  on every fixed step of World::FixedStep seconds (0.02), as
//                  many times a frame as the frame time requires; in it
//                  world().deltaTime() is the step.
//   update()       once a frame.
//   onDisable()    when the component or its object is switched off, and
//                  before onDestroy.
//   onDestroy()    once, when the object is destroyed (its scene is left, or
//                  World::destroy / destroyImmediate).
// Only components that are enabled and whose object is active in the
// hierarchy get start, fixedUpdate and update.
//
// Components of a template are copied by their copy constructor when the
// template is instantiated; engine bookkeeping is reset in the copy. Handles a
// component holds are copied as they are; a component whose handles point
// into its own template (a dialog's buttons, say) overrides afterCopy to turn
// them into the copy's objects.
// A component that must not be copied (it owns a thread, or a container of
// unique_ptr, which the compiler cannot tell apart from a copyable one)
// declares `Name(const Name&) = delete;`; it then cannot sit on a template,
// and instantiating one that holds it stops the program.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <unordered_map>
#include <vector>

#include "platform/engine/object_handle.h"
#include "platform/engine/routine.h"

namespace shunter {

class GameObject;
class World;

// Given to afterCopy: the object of the fresh copy that corresponds to an
// object of the template; any other handle comes back unchanged.
class CopyMap {
public:
    ObjectHandle operator()(ObjectHandle original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }

private:
    friend class World;
    std::unordered_map<ObjectHandle, ObjectHandle> map_;
    std::vector<ObjectHandle> made_;  // the copies, in the order they were made
};

class Component {
public:
    virtual ~Component() = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Adds this component's public state to the scene's dump (one JSON object
    // per dump, with "scene" and "objects" already filled in). Write under a
    // key of your own, e.g. dump["play"] = {...}. Called for components of
    // live objects, active or not.
    virtual void dumpState(nlohmann::json& dump) const { (void)dump; }

    // Called on each component of a fresh copy of a template, after the whole
    // copy exists and before its awake: remap the handles it holds, e.g.
    // `okButton = copy(okButton);`.
    virtual void afterCopy(const CopyMap& copy) { (void)copy; }

    GameObject& object() const { return *object_; }
    World& world() const;
    ObjectHandle handle() const;  // the object's handle

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine up to its first wait at once, then once a frame (see
    // routine.h). It ends with this component's disabling or destruction; a
    // component that is not active and enabled does not start it at all.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Shorthands for object().getComponent<T>() and friends.
    template <class T> T* getComponent() const;

protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enableNotified_ = false;  // onEnable has been called and onDisable not since
};

}  // namespace shunter

#include "platform/engine/game_object.h"

template <class T>
T* shunter::Component::getComponent() const { return object_->getComponent<T>(); }
