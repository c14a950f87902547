/*
 * Puts a switchControl into a small world and checks that its picture, the stored ON or OFF text
 * and the log follow each press. SwitchWorld supplies the store, the log and two sprites, and its
 * make function builds a ready switch. The cases cover stored values, switches with parts missing,
 * and a world without a settings store.
 */
#include "menus/switch_control.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/settings_store.h"
#include "platform/engine/engine.h"
#include "platform/services/debug_log.h"

namespace shunter {
namespace {

constexpr float FrameTime = 1.f / 60;

struct SwitchWorld {
    // The store and the log stand above the world because it is given pointers to them: members
    // are destroyed in reverse order, so the world goes first.
    MemorySettingsStore store;
    MemoryLog log;
    World world{nullptr, nullptr};
    ObjectHandle object;

    explicit SwitchWorld(bool withStore = true) {
        if (withStore) world.provide<SettingsStore>(&store);
        world.provide<DebugLog>(&log);
        // One pixel will do, as the tests compare sprite ids and not images.
        Image pixel(1, 1, {255, 255, 255, 255});
        world.sprites().add("on", pixel);
        world.sprites().add("off", pixel);
    }
    // Fills in the key and picture names before it runs a frame, because the tests expect the
    // first picture, or the complaint, to be there on return. The reference points to the
    // component in the world and must not outlive it.
    switchControl& make(std::string key, std::string on = "on", std::string off = "off") {
        object = world.createObject("Switch");
        world.get(object)->addComponent<SpriteRenderer>();
        auto& s = world.get(object)->addComponent<switchControl>();
        s.switchKey = std::move(key);
        s.switchON = std::move(on);
        s.switchOFF = std::move(off);
        world.frame(FrameTime, {}, 100, 100);
        return s;
    }
    SpriteId shown() const { return world.component<SpriteRenderer>(object)->sprite; }
};

TEST(SwitchControlTest, ShowsAndFlipsTheStoredValue) {
    struct Case {
        std::optional<std::string> stored;
        const char* shownFirst;
        const char* storedAfterPress;
        const char* shownAfterPress;
    };
    // An absent key counts as on, so the first press on such a switch stores "OFF".
    const Case cases[] = {
        {std::nullopt, "on", "OFF", "off"},
        {"ON", "on", "OFF", "off"},
        {"OFF", "off", "ON", "on"},
        // Anything but "OFF" counts as on.
        {"yes", "on", "OFF", "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        SwitchWorld w;
        if (c.stored) w.store.setString("EasyMode", *c.stored);
        switchControl& s = w.make("EasyMode");
        EXPECT_EQ(w.shown(), w.world.sprites().find(c.shownFirst));
        s.switchValue();
        EXPECT_EQ(w.store.getString("EasyMode", ""), c.storedAfterPress);
        EXPECT_EQ(w.shown(), w.world.sprites().find(c.shownAfterPress));
        // The second press brings back the first picture, though not the old text: "yes" was
        // overwritten by the first press.
        s.switchValue();
        EXPECT_EQ(w.shown(), w.world.sprites().find(c.shownFirst));
        EXPECT_TRUE(w.log.lines().empty());
    }
}

TEST(SwitchControlTest, AnIncompleteSwitchSaysSoAndStillStoresUnderItsKey) {
    struct Case {
        const char* what;
        const char* key;
        const char* on;
        const char* off;
    };
    const Case cases[] = {{"no key", "", "on", "off"},
                          {"no on picture", "Tips", "", "off"},
                          {"an off picture that does not exist", "Tips", "on", "missing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwitchWorld w;
        switchControl& s = w.make(c.key, c.on, c.off);
        // Compares the whole log, so the complaint must appear exactly once.
        EXPECT_EQ(w.log.lines(), std::vector<std::string>{"Please, add switch values"});
        // Sprite id 0 means that no picture was set. One bad name is enough for that, even when
        // the other is good.
        EXPECT_EQ(w.shown(), 0u);
        s.switchValue();
        EXPECT_EQ(w.store.getString(c.key, ""), "OFF");
    }
}

TEST(SwitchControlTest, WithoutASettingsStoreTheSwitchKeepsItsOwnValue) {
    SwitchWorld w(false);
    switchControl& s = w.make("CommonMusic");
    EXPECT_TRUE(s.isOn());
    s.switchValue();
    EXPECT_FALSE(s.isOn());
    EXPECT_EQ(w.shown(), w.world.sprites().find("off"));
}

}  // namespace
}  // namespace shunter
