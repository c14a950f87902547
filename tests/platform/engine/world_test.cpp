/*
 * Checks how the world creates, loads, updates and destroys objects, largely by the order in which
 * recording components write to a shared journal. A scene load takes two steps: one clears the old
 * scene and shows the loading screen, the next builds the new scene and runs its first updates.
 * Other tests work on objects made between frames, where awake comes at once while start and
 * update wait for the next step. Handles, templates, transforms, the clock and the state dump are
 * checked in the same fixture, and the death tests build worlds of their own.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

using testing::Recorder;
using testing::step;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A world with a scene "A" of two recorded objects and a scene "B" of one.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() : world(&device, nullptr) {
        world.registerScene("A", [this](World& w) {
            for (const char* name : {"first", "second"}) {
                ObjectHandle h = w.createObject(name);
                w.get(h)->addComponent<Recorder>(&journal, name);
            }
        });
        world.registerScene("B", [this](World& w) {
            w.get(w.createObject("only"))->addComponent<Recorder>(&journal, "only");
        });
    }

    void loadAndRun(const std::string& scene) {
        // A failed ASSERT returns from this helper only, so the calling test would carry on.
        ASSERT_TRUE(world.loadScene(scene));
        step(world);  // loading screen
        step(world);  // built, started, first update
    }

    // Device and journal stand before the world so that they are destroyed after it: the world
    // holds the device's address, and recorders hold the journal's.
    testing::FakeRenderDevice device;
    std::vector<std::string> journal;
    World world;
};

TEST_F(WorldTest, SceneObjectsAwakeAfterTheBuilderThenStartBeforeTheirFirstUpdate) {
    // Awake and enable come as a pair for each object in creation order, whereas every start is
    // done before the first update.
    loadAndRun("A");
    EXPECT_THAT(journal, ElementsAre("first.awake", "first.enable", "second.awake", "second.enable",
                                     "first.start", "second.start", "first.update", "second.update"));
}

TEST_F(WorldTest, AwakeFindsObjectsTheBuilderMadeLater) {
    struct Finder : Component {
        ObjectHandle* out;
        explicit Finder(ObjectHandle* o) : out(o) {}
        // Runs only once the builder has returned; if it ran inside addComponent, "late" would not
        // exist yet and the search would give none.
        void awake() override { *out = world().find("late"); }
    };
    ObjectHandle found;
    world.registerScene("C", [&](World& w) {
        w.get(w.createObject("early"))->addComponent<Finder>(&found);
        w.createObject("late");
    });
    loadAndRun("C");
    EXPECT_EQ(found, world.find("late"));
    EXPECT_FALSE(found.isNone());
}

TEST_F(WorldTest, LoaderShowsTheLoadingScreenAndCompletesOnALaterFrame) {
    loadAndRun("A");
    // Only files the request: the old scene stays until the next step.
    ASSERT_TRUE(world.loadScene("B"));
    EXPECT_TRUE(world.isLoading());
    step(world);  // the frame of the request's first turn: old objects go, loading screen
    EXPECT_TRUE(world.isLoading());
    // The name changes when the new scene has been built, not when the old objects go, so during
    // the loading frame it still names a scene whose objects are no longer there.
    EXPECT_EQ(world.sceneName(), "A");
    EXPECT_TRUE(world.find("first").isNone());
    EXPECT_TRUE(world.find("only").isNone());
    DrawList dl = step(world);
    EXPECT_FALSE(world.isLoading());
    EXPECT_EQ(world.sceneName(), "B");
    EXPECT_FALSE(world.find("only").isNone());
    (void)dl;
}

TEST_F(WorldTest, LoadingDisablesThenDestroysTheOldSceneButKeepsSurvivors) {
    loadAndRun("A");
    world.get(world.find("second"))->keepAcrossLoads();
    journal.clear();
    loadAndRun("B");
    // The survivor is updated in the loading frame too, after the old objects have gone. In the
    // next frame the new object starts before the survivor's update, as starts come first.
    EXPECT_THAT(journal, ElementsAre("first.disable", "first.destroy", "second.update", "only.awake",
                                     "only.enable", "only.start", "second.update", "only.update"));
    EXPECT_FALSE(world.find("second").isNone());
}

TEST_F(WorldTest, SurvivorsKeepTheirChildren) {
    loadAndRun("A");
    // Made after the scene was built and marked only through its child, so it survives by its
    // root's mark and not by its place in the scene.
    ObjectHandle music = world.createObject("music");
    ObjectHandle note = world.createObject("note", music);
    world.get(note)->keepAcrossLoads();  // marks the root
    loadAndRun("B");
    EXPECT_TRUE(world.alive(music));
    EXPECT_TRUE(world.alive(note));
}

TEST_F(WorldTest, UnknownSceneIsRefusedAndNothingChanges) {
    loadAndRun("A");
    // The name is checked at the request, so a wrong one fails here rather than after the old
    // scene has been cleared.
    EXPECT_FALSE(world.loadScene("Nowhere"));
    EXPECT_FALSE(world.isLoading());
    step(world);
    EXPECT_EQ(world.sceneName(), "A");
}

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Destroyer : Component {
        std::string victim;
        bool seenAfterDestroy = false;
        void update() override {
            ObjectHandle h = world().find(victim);
            if (h.isNone()) return;
            // Without a delay this only marks the object: its handle keeps working for the rest of
            // the frame, which the next line records.
            world().destroy(h);
            seenAfterDestroy = world().alive(h);
        }
    };
    loadAndRun("A");
    Destroyer& d = world.get(world.createObject("destroyer"))->addComponent<Destroyer>();
    step(world);  // the destroyer joins the update list
    d.victim = "second";
    journal.clear();
    step(world);
    EXPECT_TRUE(d.seenAfterDestroy);
    // "second" was updated after the destroy in the same frame, then disabled and destroyed.
    EXPECT_THAT(journal, ElementsAre("first.update", "second.update", "second.disable", "second.destroy"));
    EXPECT_TRUE(world.find("second").isNone());
}

TEST_F(WorldTest, DestroyImmediateEndsTheObjectAtOnceEvenItsOwn) {
    struct SelfDestroyer : Component {
        bool* aliveAfter = nullptr;
        void update() override {
            // The handle is taken before the destroy, since the object it is asked of will be gone
            // afterwards.
            ObjectHandle me = handle();
            world().destroyImmediate(me);
            *aliveAfter = world().alive(me);
        }
    };
    loadAndRun("A");
    ObjectHandle h = world.createObject("self");
    // Begins as true, so the test also fails if the update never ran.
    bool aliveAfter = true;
    world.get(h)->addComponent<SelfDestroyer>().aliveAfter = &aliveAfter;
    world.get(h)->addComponent<Recorder>(&journal, "self");
    journal.clear();
    // This object joins in this frame, so its start comes ahead of all updates, and its update
    // comes after those of the two older objects.
    step(world);
    EXPECT_FALSE(aliveAfter);
    // The recorder, after the destroyer on the same object, gets no update.
    EXPECT_THAT(journal, ElementsAre("self.start", "first.update", "second.update", "self.disable", "self.destroy"));
}

TEST_F(WorldTest, DelayedDestroyWaitsItsTime) {
    loadAndRun("A");
    ObjectHandle h = world.find("first");
    world.destroy(h, 0.5f);
    for (int i = 0; i < 29; ++i) step(world);  // 29/60 s
    EXPECT_TRUE(world.alive(h));
    // 29 frames make about 0.483 s. The 30th lands on 0.5, where rounding may fall either way, so
    // a 31st is run before the check.
    step(world);
    step(world);
    EXPECT_FALSE(world.alive(h));
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildren) {
    ObjectHandle parent = world.createObject("parent");
    ObjectHandle child = world.createObject("child", parent);
    ObjectHandle grandchild = world.createObject("grandchild", child);
    world.destroyImmediate(parent);
    EXPECT_FALSE(world.alive(child));
    EXPECT_FALSE(world.alive(grandchild));
}

TEST_F(WorldTest, HandlesGoStaleAndStaySoWhenTheSlotIsReused) {
    ObjectHandle old = world.createObject("old");
    world.destroyImmediate(old);
    // Destroying ends the object at once, but its slot is handed out again only after a frame has
    // committed the change.
    step(world);  // the slot is free again after the commit
    ObjectHandle fresh = world.createObject("fresh");
    // The same index with a different object behind it: the handle must carry something besides
    // the index, or the old one would now reach "fresh".
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_EQ(world.get(old), nullptr);
    EXPECT_EQ(world.get(fresh)->name, "fresh");
}

TEST_F(WorldTest, NothingAndStaleHandlesAreHarmless) {
    ObjectHandle gone = world.createObject("gone");
    world.destroyImmediate(gone);
    // The none handle, one whose object has gone, and one whose index lies far beyond the slots in
    // use, which must be checked before the slot is read.
    for (ObjectHandle h : {ObjectHandle{}, gone, ObjectHandle{9999, 3}}) {
        world.destroy(h);
        world.destroy(h, 1);
        world.destroyImmediate(h);
        EXPECT_EQ(world.get(h), nullptr);
        EXPECT_TRUE(world.instantiate(h).isNone());
        EXPECT_EQ(world.component<Recorder>(h), nullptr);
    }
    step(world);
}

// Every way a handle reaches its object counts when the object is gone, with
// the name it had; asking whether it is alive, and the none handle, do not.
TEST_F(WorldTest, UsesOfAStaleHandleAreCountedWithTheNameOfWhatWasThere) {
    ObjectHandle gone = world.createObject("gone");
    world.destroyImmediate(gone);
    struct Use {
        const char* what;
        std::function<void()> call;
    };
    const Use uses[] = {
        {"get", [&] { world.get(gone); }},
        {"component", [&] { world.component<Recorder>(gone); }},
        {"destroy", [&] { world.destroy(gone); }},
        {"destroy later", [&] { world.destroy(gone, 1); }},
        {"destroyImmediate", [&] { world.destroyImmediate(gone); }},
        {"instantiate", [&] { world.instantiate(gone); }},
        {"a child of it", [&] { world.createObject("orphan", gone); }},
        {"made its parent", [&] { world.get(world.createObject("orphan"))->setParent(gone); }},
    };
    uint64_t expected = 0;
    EXPECT_EQ(world.staleHandleUses(), expected);
    for (const Use& use : uses) {
        use.call();
        // Each use must count exactly once, even where the operation looks the handle up more than
        // once on its way.
        EXPECT_EQ(world.staleHandleUses(), ++expected) << use.what;
        EXPECT_EQ(world.lastStaleHandleName(), "gone") << use.what;
    }
    EXPECT_FALSE(world.alive(gone));
    world.get(ObjectHandle{});
    world.destroy(ObjectHandle{});
    EXPECT_EQ(world.staleHandleUses(), expected) << "alive and the none handle count nothing";

    // Once the slot has held another object that went too, the old handle is
    // still counted but no longer named.
    step(world);
    ObjectHandle next = world.createObject("next");
    ASSERT_EQ(next.index, gone.index);
    world.destroyImmediate(next);
    // The slot now remembers "next", not "gone". Giving that name would blame the wrong object, so
    // the name is left empty.
    world.get(gone);
    EXPECT_EQ(world.staleHandleUses(), expected + 1);
    EXPECT_EQ(world.lastStaleHandleName(), "");
}

// The engine's own walks meet the handles of objects that went this frame
// (destroyed parents and children, delayed destroys, routines of the dead, a
// scene left behind): none of that is a stale use.
TEST_F(WorldTest, TheEnginesOwnWorkUsesNoStaleHandle) {
    struct Ticker : Component {
        Routine forever() {
            while (true) co_await nextFrame();
        }
    };
    // Each update leaves behind a different kind of half-finished work for the world to tidy up,
    // and goes on using handles only while they are still valid.
    struct Churn : Component {
        int frame = 0;
        void update() override {
            ++frame;
            ObjectHandle ticking = world().createObject("ticking");
            Ticker& ticker = world().get(ticking)->addComponent<Ticker>();
            ticker.startRoutine(ticker.forever());
            // On even frames the object goes while its routine is waiting; on odd frames it stays,
            // so its routine is still there when the scene is left.
            if (frame % 2 == 0) world().destroy(ticking);
            ObjectHandle parent = world().createObject("parent");
            ObjectHandle child = world().createObject("child", parent);
            world().createObject("grandchild", child);
            world().destroy(child);
            // The child was marked just before, so destroying the parent with its children meets
            // an object that is already on its way out.
            world().destroy(parent);
            // Falls due about 3 frames later, so some of these are still pending when the next
            // scene is loaded.
            world().destroy(world().createObject("later"), 0.05f);
            // The parent is marked but stays alive until the end of the frame, so it can still be
            // given a child, which then goes before it does.
            if (frame % 3 == 0) world().destroyImmediate(world().createObject("now", parent));
            ObjectHandle tpl = world().createTemplate("tpl");
            world().createObject("part", tpl);
            // Copy and template are both marked in the frame that made them; the copy must not
            // need its template afterwards.
            world().destroy(world().instantiate(tpl));
            world().destroy(tpl);
        }
    };
    world.registerScene("Churn", [](World& w) {
        w.get(w.createObject("churn"))->addComponent<Churn>();
        ObjectHandle kept = w.createObject("kept");
        w.get(kept)->keepAcrossLoads();
        w.createObject("kept child", kept);
    });
    // Churn is visited twice with other scenes between, so its leftovers are cleared by a load and
    // then its builder runs over reused slots. Each visit also adds another surviving "kept".
    for (const char* scene : {"A", "Churn", "B", "Churn", "A"}) {
        loadAndRun(scene);
        for (int i = 0; i < 20; ++i) step(world);
    }
    world.destroyImmediate(world.find("kept"));
    step(world);
    EXPECT_EQ(world.staleHandleUses(), 0u) << world.lastStaleHandleName();
}

TEST_F(WorldTest, CreatedDuringAFrameJoinsTheUpdatesOnTheNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        bool done = false;
        void update() override {
            // Without the guard every later frame would spawn again and the journals below would
            // not match.
            if (done) return;
            done = true;
            GameObject* o = world().get(world().createObject("spawned"));
            o->addComponent<Recorder>(journal, "spawned");
            // Awake and enable have run inside addComponent by now, and the object can be found
            // already; only start and update are put off.
            journal->push_back(world().find("spawned").isNone() ? "not found" : "found");
        }
    };
    world.get(world.createObject("spawner"))->addComponent<Spawner>().journal = &journal;
    step(world);
    EXPECT_THAT(journal, ElementsAre("spawned.awake", "spawned.enable", "found"));
    journal.clear();
    step(world);
    EXPECT_THAT(journal, ElementsAre("spawned.start", "spawned.update"));
}

TEST_F(WorldTest, DeactivatingCallsDisableAndStopsUpdatesForTheWholeHierarchy) {
    ObjectHandle parent = world.createObject("parent");
    ObjectHandle child = world.createObject("child", parent);
    world.get(parent)->addComponent<Recorder>(&journal, "parent");
    world.get(child)->addComponent<Recorder>(&journal, "child");
    step(world);
    journal.clear();
    world.get(parent)->setActive(false);
    EXPECT_FALSE(world.get(child)->activeInHierarchy());
    // Only the parent's flag changes. The child is inactive through the hierarchy, which is why
    // activating the parent alone brings it back.
    EXPECT_TRUE(world.get(child)->activeSelf());
    step(world);
    EXPECT_THAT(journal, ElementsAre("parent.disable", "child.disable"));
    EXPECT_TRUE(world.find("child").isNone());
    journal.clear();
    world.get(parent)->setActive(true);
    step(world);
    // Enable comes again, but awake and start do not: they run once in a component's life.
    EXPECT_THAT(journal, ElementsAre("parent.enable", "child.enable", "parent.update", "child.update"));
}

TEST_F(WorldTest, AnObjectCreatedInactiveAwakesWhenFirstActivated) {
    ObjectHandle h = world.createObject("sleeper");
    // Set before the component is added, because on an active object addComponent would call awake
    // straight away.
    world.get(h)->setActive(false);
    world.get(h)->addComponent<Recorder>(&journal, "sleeper");
    step(world);
    EXPECT_THAT(journal, IsEmpty());
    world.get(h)->setActive(true);
    step(world);
    EXPECT_THAT(journal, ElementsAre("sleeper.awake", "sleeper.enable", "sleeper.start", "sleeper.update"));
}

TEST_F(WorldTest, DisabledComponentSkipsUpdatesButItsNeighboursRun) {
    ObjectHandle h = world.createObject("o");
    Recorder& a = world.get(h)->addComponent<Recorder>(&journal, "a");
    world.get(h)->addComponent<Recorder>(&journal, "b");
    step(world);
    journal.clear();
    a.setEnabled(false);
    step(world);
    EXPECT_THAT(journal, ElementsAre("a.disable", "b.update"));
}

TEST_F(WorldTest, FindsByNameAndTagOnlyActiveLiveObjects) {
    ObjectHandle a = world.createObject("dock");
    ObjectHandle b = world.createObject("dock");
    // Shares name and tag with the live objects, so each search below also proves that templates
    // are passed over.
    ObjectHandle t = world.createTemplate("dock");
    world.get(a)->tag = "dock1";
    world.get(b)->tag = "dock1";
    world.get(t)->tag = "dock1";
    // Of several matches the one created first wins; once it is inactive the next one takes its
    // place.
    EXPECT_EQ(world.find("dock"), a);
    EXPECT_EQ(world.findWithTag("dock1"), a);
    EXPECT_THAT(world.findAllWithTag("dock1"), ElementsAre(a, b));
    world.get(a)->setActive(false);
    EXPECT_EQ(world.find("dock"), b);
    EXPECT_EQ(world.findTappable("dock1"), b);
    world.get(b)->setActive(false);
    EXPECT_TRUE(world.find("dock").isNone());
    EXPECT_TRUE(world.findWithTag("dock1").isNone());
}

TEST_F(WorldTest, ChildrenByNameAndPath) {
    ObjectHandle root = world.createObject("root");
    ObjectHandle panel = world.createObject("panel", root);
    ObjectHandle button = world.createObject("button", panel);
    world.get(panel)->setActive(false);  // found all the same
    GameObject& r = *world.get(root);
    EXPECT_EQ(r.findChild("panel"), panel);
    EXPECT_EQ(r.findChild("panel/button"), button);
    // A plain name is looked for among direct children only. The button lies one level deeper and
    // needs its path.
    EXPECT_TRUE(r.findChild("button").isNone());
    EXPECT_TRUE(r.findChild("panel/missing").isNone());
    EXPECT_EQ(r.childCount(), 1);
    EXPECT_EQ(r.child(0), panel);
    // An index past the last child gives the none handle.
    EXPECT_TRUE(r.child(1).isNone());
    EXPECT_EQ(world.get(button)->root(), root);
}

// A component a template can carry: its state is copied into every copy.
struct Wagon : Component {
    int colour = -1;
    // Copied along with the rest, so a copy shows 1 only if its template was never awakened and
    // the copy was awakened once.
    int awakes = 0;
    void awake() override { ++awakes; }
};

TEST_F(WorldTest, TemplatesMakeLiveCopiesWithTheirChildrenAndComponents) {
    ObjectHandle tpl = world.createTemplate("Vagon");
    world.get(tpl)->tag = "vagon";
    world.get(tpl)->setPosition({3, 4, 1});
    world.get(tpl)->addComponent<Wagon>().colour = 7;
    world.createObject("wheel", tpl);
    step(world);
    EXPECT_TRUE(world.find("Vagon").isNone());
    EXPECT_EQ(world.get(tpl)->getComponent<Wagon>()->awakes, 0);

    ObjectHandle dock = world.createObject("dock");
    world.get(dock)->setPosition({10, 0, 0});
    ObjectHandle loose = world.instantiate(tpl);
    ObjectHandle docked = world.instantiate(tpl, dock);

    GameObject& l = *world.get(loose);
    EXPECT_EQ(l.name, "Vagon(Clone)");
    EXPECT_EQ(l.tag, "vagon");
    EXPECT_EQ(l.position(), (Vec3{3, 4, 1}));
    EXPECT_EQ(l.getComponent<Wagon>()->colour, 7);
    EXPECT_EQ(l.getComponent<Wagon>()->awakes, 1);
    EXPECT_FALSE(l.findChild("wheel").isNone());
    // The child is copied as well: the copy must not share the template's own wheel.
    EXPECT_NE(l.findChild("wheel"), world.get(tpl)->findChild("wheel"));

    GameObject& d = *world.get(docked);
    EXPECT_EQ(d.parent(), dock);
    // Under a parent the template's position is taken as local: the dock's 10 + 3 = 13, while y
    // and z stay because the dock has 0 there.
    EXPECT_EQ(d.position(), (Vec3{13, 4, 1}));
    EXPECT_EQ(world.find("Vagon(Clone)"), loose);

    l.getComponent<Wagon>()->colour = 2;
    // The component's state is the copy's own, so recolouring one wagon does not alter what later
    // copies start with.
    EXPECT_EQ(world.get(tpl)->getComponent<Wagon>()->colour, 7);
}

TEST_F(WorldTest, CopiesAndChildrenMadeByABuilderAwakeAfterIt) {
    struct Finder : Component {
        bool* sawLate = nullptr;
        Finder(bool* out) : sawLate(out) {}
        Finder(const Finder&) = default;
        void awake() override { *sawLate = !world().find("late").isNone(); }
    };
    // One flag for each way an object can come to awake during a build: as a copy, as a new child
    // of a survivor, and as a component added to a survivor.
    bool copySawLate = false, childSawLate = false, survivorSawLate = false;
    loadAndRun("A");
    ObjectHandle survivor = world.find("first");
    world.get(survivor)->keepAcrossLoads();
    world.registerScene("C", [&](World& w) {
        ObjectHandle tpl = w.createTemplate("tpl");
        w.get(tpl)->addComponent<Finder>(&copySawLate);
        w.instantiate(tpl);
        // The survivor is live already, so its new child could awake at once; while a builder runs
        // it has to wait all the same.
        w.get(w.createObject("child", survivor))->addComponent<Finder>(&childSawLate);
        w.get(survivor)->addComponent<Finder>(&survivorSawLate);
        w.createObject("late");
    });
    loadAndRun("C");
    EXPECT_TRUE(copySawLate);
    EXPECT_TRUE(childSawLate);
    EXPECT_TRUE(survivorSawLate);
}

TEST_F(WorldTest, ACopyMadeUnderItsOwnSourceCopiesOnlyTheSource) {
    ObjectHandle panel = world.createObject("panel");
    ObjectHandle button = world.createObject("button", panel);
    // The source's children must be settled before the copy is attached. Otherwise the copy would
    // turn up under the button while it is still being copied, and there would be no end to it.
    ObjectHandle copy = world.instantiate(panel, button);
    ASSERT_FALSE(copy.isNone());
    EXPECT_EQ(world.get(copy)->parent(), button);
    EXPECT_EQ(world.get(copy)->childCount(), 1);
    // The original button now has the copy as a child, but the button inside the copy has none.
    EXPECT_EQ(world.get(world.get(copy)->child(0))->childCount(), 0);
}

TEST_F(WorldTest, CopiesCanPointTheirHandlesAtTheirOwnParts) {
    struct Dialog : Component {
        ObjectHandle okButton;
        ObjectHandle elsewhere;
        // Called on the copy with a map from source handles to their copies. A handle to something
        // outside the copied tree comes back unchanged, so it is harmless to pass each handle
        // through.
        void afterCopy(const CopyMap& copy) override {
            okButton = copy(okButton);
            elsewhere = copy(elsewhere);
        }
    };
    ObjectHandle outside = world.createObject("outside");
    ObjectHandle tpl = world.createTemplate("UndoDialog");
    ObjectHandle ok = world.createObject("OK", tpl);
    Dialog& d = world.get(tpl)->addComponent<Dialog>();
    d.okButton = ok;
    d.elsewhere = outside;
    ObjectHandle copy = world.instantiate(tpl);
    const Dialog* c = world.component<Dialog>(copy);
    EXPECT_EQ(c->okButton, world.get(copy)->findChild("OK"));
    EXPECT_NE(c->okButton, ok);
    EXPECT_EQ(c->elsewhere, outside);
    EXPECT_EQ(d.okButton, ok);
}

TEST(WorldDeath, TheObjectListCannotChangeUnderAWalk) {
    // A frame run from inside a component's update would commit the object
    // list while the update walk is still on it.
    struct Reentrant : Component {
        // The call would start a second frame inside the walk of the first, so the world must stop
        // the program instead of changing the list.
        void update() override { world().frame(0.01f, {}, 100, 100); }
    };
    // EXPECT_DEATH runs the block in a separate process, and passes only if that dies with a
    // message matching the text. The world is built inside so that it belongs to that process.
    EXPECT_DEATH(
        {
            World w(nullptr, nullptr);
            w.get(w.createObject("o"))->addComponent<Reentrant>();
            w.frame(0.01f, {}, 100, 100);
        },
        "being walked");
}

TEST(WorldDeath, CopyingATemplateWithAnUncopyableComponentStops) {
    struct Worker : Component {
        // A unique_ptr member leaves the component without a copy constructor. It can still be
        // added to a template, so the failure comes when the template is instantiated.
        std::unique_ptr<int> job;
    };
    EXPECT_DEATH(
        {
            World w(nullptr, nullptr);
            ObjectHandle t = w.createTemplate("t");
            w.get(t)->addComponent<Worker>();
            w.instantiate(t);
        },
        "cannot be copied");
}

TEST_F(WorldTest, TransformsComposeThroughTheHierarchy) {
    ObjectHandle parent = world.createObject("parent");
    ObjectHandle child = world.createObject("child", parent);
    GameObject& p = *world.get(parent);
    GameObject& c = *world.get(child);
    p.setPosition({1, 2, 3});
    p.setLocalEulerAngles({0, 0, 90});
    p.setLocalScale({2, 2, 1});
    c.setLocalPosition({1, 0, 0});
    // Scale, then turn, then move: (1, 0, 0) doubles to (2, 0, 0), the quarter turn makes it (0,
    // 2, 0), and adding (1, 2, 3) gives (1, 4, 3).
    Vec3 w = c.position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    EXPECT_NEAR(w.z, 3, 1e-5);
    EXPECT_NEAR(c.eulerAngles().z, 90, 1e-3);

    // The same steps backwards: less the parent's place it is (4, 0, 0), turned back (0, -4, 0),
    // and halved (0, -2, 0).
    c.setPosition({5, 2, 3});
    EXPECT_NEAR(c.localPosition().x, 0, 1e-5);
    EXPECT_NEAR(c.localPosition().y, -2, 1e-5);

    // Re-parenting keeps the world place, or the local values when asked.
    ASSERT_TRUE(c.setParent({}));
    EXPECT_NEAR(c.position().x, 5, 1e-5);
    // The parent's scale of 2 passes into the child's own, so that leaving the parent does not
    // change its size.
    EXPECT_NEAR(c.lossyScale().x, 2, 1e-5);
    ASSERT_TRUE(c.setParent(parent, false));
    // With false the numbers are kept and not the place: the world x of 5 is now read as a local x
    // of 5.
    EXPECT_NEAR(c.localPosition().x, 5, 1e-5);
}

TEST_F(WorldTest, ParentingRefusesLoopsTheDeadAndTemplates) {
    ObjectHandle a = world.createObject("a");
    ObjectHandle b = world.createObject("b", a);
    ObjectHandle gone = world.createObject("gone");
    world.destroyImmediate(gone);
    // b is a child of a, so accepting this would close a ring and walks up the hierarchy would
    // never reach a root.
    EXPECT_FALSE(world.get(a)->setParent(b));
    EXPECT_FALSE(world.get(a)->setParent(a));
    EXPECT_FALSE(world.get(a)->setParent(gone));
    EXPECT_TRUE(world.get(a)->parent().isNone());
    ObjectHandle tpl = world.createTemplate("tpl");
    // Live objects and templates do not mix in either direction through setParent, and a refusal
    // leaves the parent as it was.
    EXPECT_FALSE(world.get(a)->setParent(tpl));
    EXPECT_FALSE(world.get(tpl)->setParent(a));
}

TEST_F(WorldTest, FixedStepsFollowTheFrameTime) {
    struct Counter : Component {
        int steps = 0;
        float stepTime = 0;
        // During a fixed step deltaTime gives the fixed step's length; after the frame it must
        // give the frame's own again, as checked at the end of the loop.
        void fixedUpdate() override {
            ++steps;
            stepTime = world().deltaTime();
        }
    };
    Counter& counter = world.get(world.createObject("counter"))->addComponent<Counter>();
    // Takes the counter into the update list without adding any time that the first case would
    // have to catch up on.
    step(world, 0);  // starts
    struct Case {
        float dt;
        int steps;
    };
    // A long frame catches up in full (a timer and the physics it waits for
    // must agree); only a stall beyond MaxFixedStepsPerFrame drops the rest,
    // and the frame after it starts afresh.
    for (Case c : {Case{0.1f, 5}, Case{0.01f, 0}, Case{0.01f, 1}, Case{0.02f, 1}, Case{1.0f, 50}, Case{0.5f, 25},
                   Case{30.f, World::MaxFixedStepsPerFrame}, Case{0.01f, 0}, Case{0.01f, 1}}) {
        // The cases share one world, and time left over passes from one to the next: the first
        // 0.01 is too short for a step of 0.02, and the second completes it.
        counter.steps = 0;
        step(world, c.dt);
        EXPECT_EQ(counter.steps, c.steps) << "dt " << c.dt;
        EXPECT_EQ(world.clock().fixedStepsThisFrame, c.steps);
        if (c.steps > 0) {
            EXPECT_EQ(counter.stepTime, World::FixedStep);
        }
        EXPECT_EQ(world.deltaTime(), c.dt);
    }
}

TEST_F(WorldTest, ClockAdvancesByTheFrameStepAndIgnoresBadSteps) {
    step(world, 0.25f);
    step(world, 0.5f);
    EXPECT_DOUBLE_EQ(world.time(), 0.75);
    EXPECT_FLOAT_EQ(world.deltaTime(), 0.5f);
    // A negative step or one that is not a number counts as 0, so the time stays at 0.75. The
    // frame itself still runs, hence the count of 4 below.
    for (float bad : {-1.f, std::nanf("")}) {
        step(world, bad);
        EXPECT_DOUBLE_EQ(world.time(), 0.75);
        EXPECT_EQ(world.deltaTime(), 0.f);
    }
    EXPECT_EQ(world.clock().frameCount, 4u);
}

TEST_F(WorldTest, DumpListsEveryObjectAndWhatComponentsAdd) {
    struct Play : Component {
        void dumpState(nlohmann::json& dump) const override { dump["play"] = {{"moves", 3}}; }
    };
    loadAndRun("A");
    world.get(world.find("first"))->tag = "dock1";
    // 0.1f widened to a double is not 0.1, so the dump has to write it in short form for the
    // comparison below to hold.
    world.get(world.find("first"))->setPosition({1.5f, -2, 0.1f});
    world.get(world.find("second"))->setActive(false);
    world.get(world.find("first"))->addComponent<Play>();
    world.createTemplate("hidden");
    auto dump = nlohmann::json::parse(world.dumpJson());
    EXPECT_EQ(dump["scene"], "A");
    // The inactive object is listed and the template is not, which leaves 2.
    ASSERT_EQ(dump["objects"].size(), 2u);
    EXPECT_EQ(dump["objects"][0]["name"], "first");
    EXPECT_EQ(dump["objects"][0]["tag"], "dock1");
    EXPECT_EQ(dump["objects"][0]["active"], true);
    EXPECT_EQ(dump["objects"][0]["position"], nlohmann::json::array({1.5, -2, 0.1}));
    EXPECT_EQ(dump["objects"][1]["active"], false);
    // The component writes straight into the top level of the dump, not under its object's entry.
    EXPECT_EQ(dump["play"]["moves"], 3);
}

TEST_F(WorldTest, ServicesAreFoundByType) {
    // A plain local type with no engine base class: the type alone is the key.
    struct Settings {
        int volume = 3;
    } settings;
    EXPECT_EQ(world.service<Settings>(), nullptr);
    // The world takes only the address and does not own the service, which here lives on the stack
    // and ends with the test.
    world.provide(&settings);
    ASSERT_NE(world.service<Settings>(), nullptr);
    EXPECT_EQ(world.service<Settings>()->volume, 3);
}

}  // namespace
}  // namespace shunter
