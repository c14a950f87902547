/*
 * Feeds argument lists to parseDesktopArgs and checks what comes back: the ok flag, the options,
 * the help flag and the error text. One test covers input that is accepted, the other walks a
 * table of input that is refused.
 */
#include "platform/sdl/desktop.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

TEST(DesktopArgs, ReadsTheWindowOptions) {
    DesktopArgs none = parseDesktopArgs({});
    ASSERT_TRUE(none.ok);
    EXPECT_EQ(none.options.width, 1280);
    EXPECT_EQ(none.options.height, 720);

    DesktopArgs all = parseDesktopArgs({"--size", "800x1200", "--fonts", "/f", "--settings", "s.json", "--scene", "Demo"});
    ASSERT_TRUE(all.ok) << all.error;
    EXPECT_EQ(all.options.width, 800);
    // Taller than wide, so a parser that swapped the two numbers would fail here.
    EXPECT_EQ(all.options.height, 1200);
    EXPECT_EQ(all.options.fontsDir, "/f");
    EXPECT_EQ(all.options.settingsFile, "s.json");
    EXPECT_EQ(all.options.scene, "Demo");
    EXPECT_TRUE(parseDesktopArgs({"--help"}).help);
}

TEST(DesktopArgs, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--fonts"}, "--fonts needs a value"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--size", "10x10"}, "--size needs"},
        {{"--size", "wide"}, "--size needs"},
    };
    for (const Case& c : cases) {
        DesktopArgs r = parseDesktopArgs(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        // Matched as a substring: the two --size cases pin only the opening words and leave the
        // rest of the message free.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << " -> " << r.error;
    }
}

}  // namespace
}  // namespace shunter
