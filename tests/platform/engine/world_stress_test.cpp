// Random sequences of the operations game code performs on the world, from
// inside components and between frames, checked against the hierarchy's
// invariants after every frame. Run under the address sanitizer this is what
// finds an object used after its memory went.
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

using testing::step;

// Does one random thing to the world on each update, routine step or destroy.
struct Chaos : Component {
    // Shared by all copies, so that one seed fixes the whole sequence of choices and a failing run
    // can be repeated.
    std::mt19937* rng = nullptr;
    ObjectHandle templ;

    Chaos() = default;
    // Both instantiate and addComponent<Chaos>(*this) rely on copying; a copy takes over the
    // generator and the template handle.
    Chaos(const Chaos&) = default;

    void awake() override {
        if (pick(4) == 0) startRoutine(wander());
    }
    void update() override { act(); }
    // Acts while a destroy is under way, which may destroy or create more. The low chance keeps
    // such chains short.
    void onDestroy() override {
        if (pick(6) == 0) act();
    }

    Routine wander() {
        while (true) {
            co_await waitSeconds(float(pick(3)) * 0.02f);
            act();
            // The step before may have destroyed this very object, in which case the routine must
            // not be resumed from here.
            co_await waitUntil([this] { return pick(2) == 0; });
        }
    }

    // Gives 0 to n - 1; n must be above zero, which is why anyObject checks for an empty list
    // first.
    int pick(int n) { return int((*rng)() % unsigned(n)); }

    ObjectHandle anyObject() {
        std::vector<ObjectHandle> all = world().allObjects();
        if (all.empty()) return {};
        return all[size_t(pick(int(all.size())))];
    }

    void act() {
        World& w = world();
        ObjectHandle target = anyObject();
        // Numbers 0 to 13 change the world, while 14 and 15 fall to the default and only cast a
        // ray. The target may be none, or the object that is acting.
        switch (pick(16)) {
        case 0:
        case 1:
        case 2: {
            ObjectHandle h = w.createObject("made", pick(2) ? target : ObjectHandle{});
            // If the target has been destroyed the new object must still be valid, as its handle
            // is used without a check.
            w.get(h)->addComponent<Chaos>(*this);
            break;
        }
        case 3:
        case 4: w.instantiate(templ, pick(2) ? target : ObjectHandle{}); break;
        case 5: w.destroy(target); break;
        case 6: w.destroy(target, 0.05f); break;
        case 7: w.destroyImmediate(target); break;
        case 8:
            if (GameObject* o = w.get(target)) o->setActive(!o->activeSelf());
            break;
        case 9:
            // The new parent may be the object itself or one of its descendants; setParent has to
            // refuse those, and the result is ignored on purpose.
            if (GameObject* o = w.get(target)) o->setParent(anyObject(), pick(2) == 0);
            break;
        case 10:
            if (Chaos* c = w.component<Chaos>(target)) c->setEnabled(!c->enabled());
            break;
        case 11:
            if (GameObject* o = w.get(target)) o->addComponent<SpriteRenderer>().sprite = 1;
            break;
        case 12:
            if (GameObject* o = w.get(target)) o->keepAcrossLoads();
            break;
        case 13: w.instantiate(target, anyObject()); break;
        default: w.raycast({float(pick(10)) - 5, float(pick(10)) - 5}); break;
        }
    }
};

// Checks each link from both ends: a parent must list the child, and a listed child must name that
// parent. A failed ASSERT leaves only this function, so the caller has to look for the failure
// itself.
void expectHierarchyIsWhole(const World& w) {
    for (ObjectHandle h : w.allObjectsIncludingTemplates()) {
        const GameObject* o = w.get(h);
        ASSERT_NE(o, nullptr);
        if (!o->parent().isNone()) {
            const GameObject* p = w.get(o->parent());
            ASSERT_NE(p, nullptr) << "a live object under a dead parent";
            std::vector<ObjectHandle> siblings = p->children();
            EXPECT_NE(std::find(siblings.begin(), siblings.end(), h), siblings.end());
        }
        for (ObjectHandle c : o->children()) {
            const GameObject* child = w.get(c);
            ASSERT_NE(child, nullptr) << "a dead child still listed";
            EXPECT_EQ(child->parent(), h);
        }
    }
}

TEST(WorldStress, RandomOperationsKeepTheHierarchyWhole) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        // Declared before the world and so destroyed after it: components that draw a number while
        // the world is going down still have a generator.
        std::mt19937 rng(seed);
        World world(nullptr, nullptr);
        world.sprites().add("s", Image(2, 2), 1);
        world.registerScene("S", [&](World& w) {
            ObjectHandle templ = w.createTemplate("tpl");
            w.createObject("part", templ);
            Chaos seedling;
            seedling.rng = &rng;
            seedling.templ = templ;
            w.get(templ)->addComponent<Chaos>(seedling);
            for (int i = 0; i < 6; ++i) w.get(w.createObject("root"))->addComponent<Chaos>(seedling);
        });
        world.loadScene("S");
        for (int frame = 0; frame < 200; ++frame) {
            // Steps of 0, 0.02 or 0.04 s, so frames in which no time passes are covered as well.
            step(world, 0.02f * float(rng() % 3));
            // Asks for a reload after frames 49, 99, 149 and 199; the last request is left pending
            // when the world is destroyed.
            if (frame % 50 == 49) world.loadScene("S");
            if (world.allObjects().size() > 300)  // keep the run short
                for (ObjectHandle h : world.allObjects()) world.destroy(h);
            expectHierarchyIsWhole(world);
            if (::testing::Test::HasFatalFailure()) return;
        }
        (void)world.dumpJson();
    }
}

}  // namespace
}  // namespace shunter
