/*
 * Checks that ImageLocalization replaces the sprite with the picture for the language stored under
 * GAME_LANG. With no stored language, with EN or an unknown code, or with a language that has no
 * picture set, the scene's own picture stays.
 */
#include "ui/image_localization.h"

#include <gtest/gtest.h>

#include "core/settings_store.h"
#include "platform/engine/engine.h"

namespace shunter {
namespace {

TEST(ImageLocalization, ShowsThePictureOfTheStoredLanguage) {
    struct Case {
        const char* stored;  // nullptr: absent
        const char* shown;
    };
    const Case cases[] = {{nullptr, "scene"}, {"EN", "scene"}, {"XX", "scene"}, {"RU", "ru"},
                          {"DE", "de"},       {"PT", "pt"},    {"FR", "scene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        MemorySettingsStore store;
        if (c.stored) store.setString("GAME_LANG", c.stored);
        World world(nullptr, nullptr);
        world.provide<SettingsStore>(&store);
        const Image pixel(1, 1, {255, 255, 255, 255});
        // Each name gets its own entry, so the comparison at the end can tell the pictures apart
        // although they share the same pixel.
        for (const char* name : {"scene", "ru", "de", "pt"}) world.sprites().add(name, pixel);
        GameObject* o = world.get(world.createObject("Title"));
        o->addComponent<SpriteRenderer>().setSprite("scene");
        auto& image = o->addComponent<ImageLocalization>();
        image.RU = "ru";
        image.DE = "de";
        image.PT = "pt";  // FR left empty: the scene's picture stays
        world.frame(0.02f, {}, 100, 100);
        EXPECT_EQ(o->getComponent<SpriteRenderer>()->sprite, world.sprites().find(c.shown));
    }
}

}  // namespace
}  // namespace shunter
