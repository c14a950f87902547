/*
 * Checks that FrameMemory reports a frame as a repeat only when its draw list and window size
 * match the frame passed just before. listWith builds a small list afresh for each call, so
 * matches come from equal content and not from a shared object. sameAsLast both compares and
 * remembers, so the order of calls in each test matters.
 */
#include "platform/host/frame_memory.h"

#include <gtest/gtest.h>

#include <string>

namespace shunter {
namespace {

// Always puts the sprite at index 0 and the label at index 1; the change functions below edit
// items[0] and rely on that order.
DrawList listWith(std::string_view text) {
    DrawList list;
    DrawItem sprite;
    sprite.texture = 3;
    sprite.centre = {1, 2};
    sprite.size = {2, 2};
    list.items.push_back(sprite);
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = text;
    list.items.push_back(label);
    return list;
}

TEST(FrameMemory, OnlyAFrameThatDrawsWhatTheLastOneDrewIsSkipped) {
    struct Case {
        const char* what;
        void (*change)(DrawList&, int& w, int& h);
        bool same;
    };
    const Case cases[] = {
        {"nothing changed", [](DrawList&, int&, int&) {}, true},
        {"a sprite moved", [](DrawList& l, int&, int&) { l.items[0].centre.x += 0.01f; }, false},
        {"a tint faded", [](DrawList& l, int&, int&) { l.items[0].tint.a = 0.5f; }, false},
        {"an item more", [](DrawList& l, int&, int&) { l.items.push_back({}); }, false},
        {"the camera moved", [](DrawList& l, int&, int&) { l.camera.centre.y = 1; }, false},
        {"the window grew", [](DrawList&, int& w, int&) { w = 1920; }, false},
        {"letterbox bars", [](DrawList& l, int&, int&) { l.camera.viewportW = 640; }, false},
    };
    for (const Case& c : cases) {
        // A new memory for each case means the first call has nothing to match.
        FrameMemory memory;
        std::string text = "Level: 1";
        EXPECT_FALSE(memory.sameAsLast(listWith(text), 1280, 720)) << c.what << ": the first frame is drawn";
        DrawList next = listWith(text);
        int w = 1280, h = 720;
        c.change(next, w, h);
        EXPECT_EQ(memory.sameAsLast(next, w, h), c.same) << c.what;
    }
}

TEST(FrameMemory, TextsAreComparedByTheirCharactersNotWhereTheyLive) {
    FrameMemory memory;
    std::string label = "0:59";
    EXPECT_FALSE(memory.sameAsLast(listWith(label), 100, 100));
    // The label's own buffer changes under the kept frame: the copy holds.
    label = "0:58";
    EXPECT_FALSE(memory.sameAsLast(listWith(label), 100, 100));
    std::string again = "0:58";
    // True because the refused frame before it was remembered too, not just the first one.
    EXPECT_TRUE(memory.sameAsLast(listWith(again), 100, 100));
}

TEST(FrameMemory, AForgottenFrameIsDrawnAgain) {
    FrameMemory memory;
    EXPECT_FALSE(memory.sameAsLast(listWith("a"), 100, 100));
    EXPECT_TRUE(memory.sameAsLast(listWith("a"), 100, 100));
    memory.forget();
    EXPECT_FALSE(memory.sameAsLast(listWith("a"), 100, 100));
    // Forgetting lasts for one frame: the redrawn one is remembered again.
    EXPECT_TRUE(memory.sameAsLast(listWith("a"), 100, 100));
}

}  // namespace
}  // namespace shunter
