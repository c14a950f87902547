// The world: every scene object, the scene registry and loader, the frame
// clock, input, the main camera, the sprite registry, physics queries and the
// services the game's components reach. One per program; main thread only.
//
// What a backend (desktop, headless, later the browser) does:
//
//   World world(&renderDevice, &audioOutput);      // both may be nullptr; they
//                                                  // must outlive the world
//   world.provide<SettingsStore>(&store);          // services components look up
//   registerGameScenes(world);                     // world.registerScene(name, builder) ...
//   paint sprites: world.sprites().add("wagon0", image, ppu);
//   world.loadScene("MainMenu");                   // or the runner's --scene
//   every frame:
//       DrawList dl = world.frame(dt, input, pixelW, pixelH);
//       device.render(dl);
//       screen saver off while world.keepScreenAwake();
//   for `dump`: std::string line = world.dumpJson();
//   for `tap NAME`: world.findTappable(name) -> object; camera().worldToScreen(...)
//
// frame() never blocks and returns at once; a backend may call it from any
// loop (the browser drives it from its animation callback). Screen sizes and
// input positions are in the same pixels (the drawable's real pixels).
//
// Order inside one frame():
//   1. the clock advances by dt; input and screen size are taken in;
//   2. a scene load requested earlier moves on (see loadScene);
//   3. start() for components that have not started;
//   4. fixed steps: every component's fixedUpdate, then rigid bodies move;
//   5. update() for every component;
//   6. routines resume;
//   7. delayed destructions that are due are carried out;
//   8. commit: objects destroyed this frame are disabled and destroyed,
//      objects created this frame join the update list;
//   9. the draw list is built, sorted back to front.
// Objects created during a frame get awake at once and their start and first
// update on the next frame; objects created between frames join at the start
// of the next one. The update list never changes while it is walked (creation
// and removal wait for the commit); the engine aborts, in every build, if that
// is ever broken.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/audio_output.h"
#include "platform/draw_list.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/frame_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_handle.h"
#include "platform/engine/sprite_registry.h"
#include "platform/input_state.h"

namespace shunter {

class RenderDevice;

// Builds one scene: creates its objects and components (and its templates).
// awake() runs for all of them after the builder returns.
using SceneBuilder = std::function<void(World&)>;

// What the ray cast found: the object and the point.
struct RaycastHit {
    ObjectHandle object;    // none when nothing was hit
    Vec2 point;
    bool hit() const { return !object.isNone(); }
};

class World {
public:
    static constexpr float FixedStep = 0.02f;
    // A long frame runs as many fixed steps as its time requires, so physics
    // keeps pace with the clock even on the runner's longest step (10 s). Only
    // beyond that is the rest of a frame's time dropped, so that a stall of
    // minutes does not run thousands of steps; the desktop already tells the
    // game of no frame longer than 0.25 s.
    static constexpr int MaxFixedStepsPerFrame = 500;

    World(RenderDevice* device, AudioOutput* audio);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- the frame ---
    // One frame of the game. dt in seconds (negative or not a number counts as 0).
    DrawList frame(float dt, const InputState& input, int screenW, int screenH);
    // The same, drawn into `out`, whose storage is reused: a backend that keeps
    // one list from frame to frame allocates nothing for it once the scene rests.
    void frame(float dt, const InputState& input, int screenW, int screenH, DrawList& out);

    const FrameClock& clock() const { return clock_; }
    double time() const { return clock_.time; }
    // The frame's duration; inside fixedUpdate (and the rigid bodies' step)
    // the fixed step, FixedStep.
    float deltaTime() const { return inFixedStep_ ? FixedStep : clock_.deltaTime; }
    const InputState& input() const { return input_; }
    int screenWidth() const { return camera_.screenWidth(); }
    int screenHeight() const { return camera_.screenHeight(); }
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }

    // The game asks the device not to sleep (the backend reads this).
    void setKeepScreenAwake(bool on) { keepScreenAwake_ = on; }
    bool keepScreenAwake() const { return keepScreenAwake_; }

    // --- scenes ---
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Every registered scene's name, sorted.
    std::vector<std::string> sceneNames() const;
    // Starts loading a registered scene; false (and nothing happens) for an
    // unknown name. The next frame shows the loading screen: the old scene's
    // objects, except those kept across loads, are disabled and destroyed.
    // The frame after that builds the new scene, which then starts and runs
    // that same frame. A second request before the first completes replaces it.
    bool loadScene(const std::string& name);
    bool isLoading() const { return loadStage_ != LoadStage::None; }
    // The scene running now; empty before the first load completes.
    const std::string& sceneName() const { return sceneName_; }
    // What the frame during a load draws. By default the last picture of the
    // scene being left, dimmed, under the text "Loading..." (the camera's
    // background alone on the first load), so a change of scene reads as a
    // short fade rather than a flash of another colour.
    void setLoadingScreen(std::function<void(DrawList&)> draw) { loadingScreen_ = std::move(draw); }

    // --- objects ---
    // A new active, empty object at the origin, optionally under a parent.
    ObjectHandle createObject(const std::string& name, ObjectHandle parent = {});
    // A new template: an object kept aside that only instantiate copies.
    // Children made under it belong to the template.
    ObjectHandle createTemplate(const std::string& name);
    // A live copy of an object (a template or any other) with its children and
    // components; its name gets "(Clone)" appended. Under parent when given
    // (local values kept), else at the template's world position. awake runs
    // before this returns. None when the source is gone.
    ObjectHandle instantiate(ObjectHandle source, ObjectHandle parent = {});

    // nullptr when gone or none. Asked of a handle whose object is gone, it
    // counts a use of a stale handle (below): code that keeps a handle across
    // frames asks alive() first, or forgets the handle when its object goes.
    GameObject* get(ObjectHandle h) const;
    // Whether the handle's object is still there; the question that may be
    // asked of any handle, and never counts as a stale use.
    bool alive(ObjectHandle h) const { return lookup(h) != nullptr; }
    template <class T> T* component(ObjectHandle h) const {
        GameObject* o = get(h);
        return o ? o->getComponent<T>() : nullptr;
    }

    // The first active, live object (not a template) with that name / tag.
    ObjectHandle find(std::string_view name) const;
    ObjectHandle findWithTag(std::string_view tag) const;
    std::vector<ObjectHandle> findAllWithTag(std::string_view tag) const;
    // The first active object whose name or tag is the text, or that the
    // game's tap alias says answers to it (the runner's taps).
    ObjectHandle findTappable(std::string_view nameOrTag) const;
    // Where a tap on the object is aimed, at what the player sees: its
    // collider's centre, else its drawing's, else its position.
    static Vec2 tapTarget(const GameObject& object);
    // What else an object answers to in findTappable: the game names its
    // screens' buttons by a component the engine does not know.
    void setTapAlias(std::function<bool(const GameObject&, std::string_view)> alias) { tapAlias_ = std::move(alias); }
    // How often get (and so component, instantiate, destroy and the rest)
    // was given a handle whose object is gone: a component still reaching for
    // what it should have let go. The soak fails on any. With the name of the
    // object the last such handle was for (empty when the slot has held
    // another since, or for a handle the world never gave).
    uint64_t staleHandleUses() const { return staleHandleUses_; }
    const std::string& lastStaleHandleName() const { return lastStaleHandleName_; }
    // Every live object that is not part of a template, in creation order.
    std::vector<ObjectHandle> allObjects() const;
    std::vector<ObjectHandle> allObjectsIncludingTemplates() const;

    // Destroys the object with its children at the end of this frame (called
    // between frames: before the next one runs); with a delay, at the end of
    // the first frame at least that many seconds later. Destroying nothing or
    // a stale handle does nothing.
    void destroy(ObjectHandle h, float delaySeconds = 0);
    // Destroys at once: handles go stale and the components get onDisable and
    // onDestroy before this returns; memory is freed at the commit, so a
    // component may destroy its own object.
    void destroyImmediate(ObjectHandle h);

    // --- physics ---
    // With a zero direction: the frontmost (smallest z) active object whose
    // enabled box collider contains the point. With a direction: the first
    // collider along the ray from the point. Nothing hit: an empty result.
    RaycastHit raycast(Vec2 origin, Vec2 direction = {}) const;
    Vec2 gravity{0, -9.81f};

    // --- assets ---
    SpriteRegistry& sprites() { return *sprites_; }
    const SpriteRegistry& sprites() const { return *sprites_; }
    RenderDevice* renderDevice() const { return device_; }
    AudioOutput* audio() const { return audio_; }
    // Hands a clip to the audio output and remembers it by its name, so that
    // scenes can find the game's sounds; 0 without an output (or when the
    // output refuses it). A name given again is replaced.
    ClipId addClip(const AudioClip& clip);
    ClipId findClip(std::string_view name) const;  // 0 if unknown
    // The game-wide pause of every sound, and its release.
    void pauseAudio();
    void resumeAudio();
    // Measures a text label's box (width, height in world units) for bounds;
    // the backend that has the fonts sets it. The default guesses 0.55 of the
    // font size per character.
    void setTextMeasure(std::function<Vec2(const std::string& text, float fontSize)> measure) {
        textMeasure_ = std::move(measure);
    }
    Vec2 measureText(const std::string& text, float fontSize) const;

    // --- services ---
    // Components find the services of the program by type (settings store,
    // log, web requests...). The world does not own them.
    template <class T> void provide(T* service) { services_[std::type_index(typeid(T))] = service; }
    template <class T> T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- dump ---
    // One JSON object: {"scene": name, "objects": [{"name", "tag", "active",
    // "position": [x, y, z]}...]} plus what components add in dumpState.
    // Objects are listed in creation order, templates left out.
    std::string dumpJson() const;
    void dump(nlohmann::json& out) const;

private:
    friend class Component;
    friend class GameObject;
    enum class LoadStage { None, Requested, Showing };
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<GameObject> object;
        std::string goneName;  // the name of the last object destroyed in it
    };
    struct RoutineEntry {
        ObjectHandle owner;
        Component* component;   // nullptr once stopped
        Routine routine;
        uint64_t startedFrame;
    };
    class IterationGuard;

    // get without counting: the engine's own walks meet handles of objects
    // that went this frame, as they are meant to.
    GameObject* lookup(ObjectHandle h) const;
    GameObject* newObject(const std::string& name, ObjectHandle parent, bool asTemplate);
    ObjectHandle copyTree(const GameObject& src, ObjectHandle parent, CopyMap& map);
    void awakeTree(GameObject& o);
    void componentAdded(GameObject& o, Component& c);
    void activeChanged(GameObject& o, bool wasActiveInHierarchy);
    void enabledChanged(Component& c, bool on);
    void notifyEnable(Component& c);
    void notifyDisable(Component& c);
    void kill(GameObject& o);
    void commit();
    void stepLoad();
    template <class Call> void forEachLiveComponent(Call call);
    // Live, active objects that are not templates, oldest first; stops when
    // visit returns true (and then returns true).
    template <class Visit> bool forEachActiveObject(Visit visit) const;
    template <class Match> ObjectHandle findFirst(Match match) const;
    void runStarts();
    void runFixedSteps();
    void runUpdates();
    void runRoutines();
    void runDelayedDestroys();
    void buildDrawList(DrawList& out) const;
    void startRoutine(Component& c, Routine r);
    void stopRoutines(const Component& c);
    GameObject* parentOf(const GameObject& o) const { return lookup(o.parent_); }
    bool building() const { return buildDepth_ > 0; }
    // Stays on in every build: a broken walk is a programmer error.
    void assertNotIterating() const;

    RenderDevice* device_;
    AudioOutput* audio_;
    std::unique_ptr<SpriteRegistry> sprites_;
    std::unordered_map<std::type_index, void*> services_;
    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::unordered_map<std::string, ClipId> clips_;
    std::string sceneName_;
    std::string pendingScene_;
    LoadStage loadStage_ = LoadStage::None;
    std::function<void(DrawList&)> loadingScreen_;
    DrawList leftScene_;  // the old scene's last picture, from a load's request to its loading frame
    std::vector<std::string> leftSceneTexts_;  // its labels' texts, which outlive the labels
    std::function<Vec2(const std::string&, float)> textMeasure_;
    std::function<bool(const GameObject&, std::string_view)> tapAlias_;

    std::vector<Slot> slots_;                 // index 0 unused
    std::vector<uint32_t> freeSlots_;
    std::vector<ObjectHandle> order_;         // committed objects in creation order
    std::vector<ObjectHandle> pending_;       // created this frame
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<ObjectHandle> endOfFrame_;    // destroy at this frame's commit
    std::vector<ObjectHandle> delayed_;       // destroy when their time comes
    std::vector<RoutineEntry> routines_;
    std::vector<RoutineEntry> newRoutines_;
    // The draw list's working storage, kept so that a frame at rest allocates nothing.
    struct DrawKey {
        float z;
        int order;
        size_t seq;
        size_t first, count;
    };
    mutable std::vector<DrawItem> drawItems_;
    mutable std::vector<DrawKey> drawKeys_;
    int iterating_ = 0;
    int buildDepth_ = 0;
    mutable uint64_t staleHandleUses_ = 0;
    mutable std::string lastStaleHandleName_;

    FrameClock clock_;
    double fixedAccumulator_ = 0;
    bool inFixedStep_ = false;
    InputState input_;
    Camera camera_;
    bool keepScreenAwake_ = false;
};

}  // namespace shunter

template <class T>
T* shunter::GameObject::getComponentInChildren() const {
    if (auto* c = getComponent<T>()) return c;
    for (ObjectHandle h : children_)
        if (GameObject* o = world_->lookup(h))
            if (auto* c = o->template getComponentInChildren<T>()) return c;
    return nullptr;
}
