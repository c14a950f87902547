/*
 * Runs a scene whose component holds on to the handle of an object that has since been destroyed,
 * and checks that the soak run reports its use with status 1, a count and a listed message. The
 * same scene with the handle checked first must end with status 0 and a count of 0.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "core/settings_store.h"
#include "platform/engine/world.h"
#include "platform/headless/runner.h"
#include "platform/headless/software_renderer.h"

namespace shunter {
namespace {

// Keeps the handle of an object it destroys after a second; a careless one
// goes on reaching for it, a careful one asks whether it is still there.
struct Keeper : Component {
    bool careful = false;
    ObjectHandle kept;
    void start() override {
        kept = world().createObject("kept");
        world().destroy(kept, 1);
    }
    void update() override {
        // Asking alive() is not counted as a use of a stale handle; get() on the destroyed object
        // is.
        if (careful && !world().alive(kept)) return;
        if (GameObject* o = world().get(kept)) o->setPosition({1, 0, 0});
    }
};

struct Soak {
    MemorySettingsStore store;
    SoftwareRenderer renderer{320, 180};
    // Declared after the renderer it points to, so it is destroyed first.
    World world{&renderer, nullptr};
    std::ostringstream out, err;

    explicit Soak(bool careful) {
        world.registerScene("Keeping", [careful](World& w) {
            w.get(w.createObject("keeper"))->addComponent<Keeper>().careful = careful;
        });
    }
    // The exit status, and the summary.
    std::pair<int, nlohmann::json> run(double seconds) {
        HeadlessRunner runner(world, renderer, store, RunnerOptions{}, out, err);
        EXPECT_TRUE(runner.loadScene("Keeping"));
        // The run must outlast the one-second delay given to destroy(), or no handle goes stale;
        // the test uses 3 seconds.
        const int status = runner.soak(seconds, 1, {"Keeping"}, {});
        return {status, nlohmann::json::parse(out.str(), nullptr, false)["soak"]};
    }
};

TEST(Soak, FindsAStaleHandleUsedByTheGame) {
    Soak careless(false);
    auto [status, summary] = careless.run(3);
    EXPECT_EQ(status, 1);
    ASSERT_TRUE(summary.is_object()) << careless.out.str();
    EXPECT_GT(summary["staleHandleUses"].get<int>(), 0);
    ASSERT_FALSE(summary["listed"].empty());
    EXPECT_EQ(summary["listed"][0]["what"], "1 uses of a stale handle in Keeping, the last for 'kept'");

    Soak careful(true);
    std::tie(status, summary) = careful.run(3);
    EXPECT_EQ(status, 0) << careful.out.str();
    EXPECT_EQ(summary["staleHandleUses"], 0);
}

}  // namespace
}  // namespace shunter
