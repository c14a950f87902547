#include "ui/label_fit.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace shunter {
namespace {

// Without a backend the world measures 0.55 of the font size per character
// and one font size per line, which makes the cases easy to reckon.
TEST(LabelFitTest, KeepsTextInsideItsBoxAndAsLargeAsItCan) {
    struct Case {
        const char* what;
        const char* text;
        float size;
        Vec2 box;
        const char* shown;
        float shownSize;
    };
    const Case cases[] = {
        {"fits as it is", "Undo", 1, {4, 2}, "Undo", 1},
        {"never grows", "Ok", 0.5f, {10, 10}, "Ok", 0.5f},
        // 20 characters at 0.55 = 11 units; two lines of ten fit 6 units at full size.
        {"too wide: broken between words", "Level Failed Retry!!", 1, {6.7f, 2.2f}, "Level Failed\nRetry!!", 1},
        {"too tall: shrunk", "aaaa\nbbbb\ncccc\ndddd", 1, {2.2f, 2}, "aaaa\nbbbb\ncccc\ndddd", 0.5f},
        {"one long word: shrunk", "Rückgängigmachen", 1, {4.4f, 3}, "Rückgängigmachen", 0.5f},
        {"blank lines at the ends dropped", "\nNo solutions\n", 1, {8, 1}, "No solutions", 1},
        {"only blanks", "\n \n", 1, {4, 1}, "", 1},
    };
    World world(nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FittedText f = fitText(world, c.text, c.size, c.box);
        EXPECT_EQ(f.text, c.shown);
        EXPECT_NEAR(f.fontSize, c.shownSize, 1e-4f);
        if (!f.text.empty()) {
            Vec2 measured = world.measureText(f.text, f.fontSize);
            EXPECT_LE(measured.x, c.box.x + 1e-4f);
            EXPECT_LE(measured.y, c.box.y + 1e-4f);
        }
    }
}

TEST(LabelFitTest, ABreakTheWriterChoseStaysWhenNoBetterOneExists) {
    World world(nullptr, nullptr);
    // Two lines of 12 characters, 6.6 units wide, shrink to fit 6; three
    // lines would have to shrink more in a box this short.
    FittedText f = fitText(world, "Are you sure\nto undo last", 1, {6, 2});
    EXPECT_EQ(f.text, "Are you sure\nto undo last");
    EXPECT_NEAR(f.fontSize, 6 / 6.6f, 1e-4f);
}

TEST(LabelFitTest, FitsTheLabelOnItsObjectWhenTheObjectIsMade) {
    World world(nullptr, nullptr);
    ObjectHandle t = world.createTemplate("Label");
    auto& label = world.get(t)->addComponent<TextLabel>();
    label.text = "Watch video for coins!";
    label.fontSize = 1;
    world.get(t)->addComponent<LabelFit>().box = {7, 2.5f};
    ObjectHandle copy = world.instantiate(t);
    const auto* shown = world.component<TextLabel>(copy);
    EXPECT_EQ(shown->text, "Watch video\nfor coins!");
    EXPECT_FLOAT_EQ(shown->fontSize, 1);
}

}  // namespace
}  // namespace shunter
