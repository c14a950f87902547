/*
 * Gives the damage tracker one frame after another and checks what it says must be drawn again:
 * the whole window or a list of areas. A frame carries draw items and, at the same index, the
 * pixels each one covers, so an insertion or removal in one list has to be matched in the other.
 * The first call on a new tracker only sets the state that the next call compares with.
 */
#include "platform/host/frame_damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shunter {
namespace {

constexpr int W = 400, H = 300;

// Three sprites side by side, each drawing into its own 20 x 20 pixels.
struct Frame {
    DrawList list;
    std::vector<PixelRect> bounds;
    void add(TextureId texture, int left, int top) {
        DrawItem item;
        item.texture = texture;
        item.centre = {float(left), float(top)};
        list.items.push_back(item);
        // right and bottom lie just past the last pixel, so 10 to 30 is 20 pixels and the area is
        // 400.
        bounds.push_back({left, top, left + 20, top + 20});
    }
};

Frame yard() {
    Frame f;
    f.add(1, 10, 10);
    f.add(2, 100, 10);
    f.add(3, 200, 200);
    return f;
}

long long total(const std::vector<PixelRect>& areas) {
    long long sum = 0;
    for (const PixelRect& r : areas) sum += r.area();
    return sum;
}

// One area must hold the whole rectangle by itself; parts spread over two areas do not count.
bool covers(const std::vector<PixelRect>& areas, const PixelRect& r) {
    for (const PixelRect& a : areas)
        if (a.left <= r.left && a.top <= r.top && a.right >= r.right && a.bottom >= r.bottom) return true;
    return false;
}

TEST(FrameDamage, OnlyWhatChangedIsDrawnAgain) {
    struct Case {
        const char* what;
        void (*change)(Frame&, int& w, int& h);
        bool whole;
        std::vector<PixelRect> mustCover;  // the places that changed
        long long mostArea;                // and not much more
    };
    // The limits add up 20 x 20 places: a move touches the old and the new one, 800, an insertion
    // or removal just one, 400. Items that merely shift to another index must not count as
    // changed. Where the whole window is expected, the last two fields are not looked at.
    const std::vector<Case> cases = {
        {"nothing changed", [](Frame&, int&, int&) {}, false, {}, 0},
        {"a sprite moved",
         [](Frame& f, int&, int&) {
             f.list.items[1].centre.x = 130;
             f.bounds[1] = {130, 10, 150, 30};
         },
         false, {{100, 10, 120, 30}, {130, 10, 150, 30}}, 800},
        {"a sprite faded", [](Frame& f, int&, int&) { f.list.items[2].tint.a = 0.5f; }, false, {{200, 200, 220, 220}}, 400},
        {"a sprite came between two",
         [](Frame& f, int&, int&) {
             Frame one;
             one.add(4, 300, 100);
             f.list.items.insert(f.list.items.begin() + 2, one.list.items[0]);
             f.bounds.insert(f.bounds.begin() + 2, one.bounds[0]);
         },
         false, {{300, 100, 320, 120}}, 400},
        {"a sprite came first and the last one moved",
         [](Frame& f, int&, int&) {
             Frame one;
             one.add(4, 300, 100);
             f.list.items.insert(f.list.items.begin(), one.list.items[0]);
             f.bounds.insert(f.bounds.begin(), one.bounds[0]);
             // The insertion at the front has moved the last sprite from index 2 to 3.
             f.list.items[3].centre.y = 250;
             f.bounds[3] = {200, 250, 220, 270};
         },
         false, {{300, 100, 320, 120}, {200, 200, 220, 220}, {200, 250, 220, 270}}, 1200},
        {"a sprite went",
         [](Frame& f, int&, int&) {
             f.list.items.erase(f.list.items.begin());
             f.bounds.erase(f.bounds.begin());
         },
         false, {{10, 10, 30, 30}}, 400},
        {"a label's text changed", [](Frame& f, int&, int&) { f.list.items[0].text = "0:58"; }, false, {{10, 10, 30, 30}}, 400},
        {"overlapping places are one",
         [](Frame& f, int&, int&) {
             f.list.items[0].centre.x = 20;
             // Columns 10 to 30 and 20 to 40 overlap, so the limit is their joint 30 x 20, or 600,
             // not 800.
             f.bounds[0] = {20, 10, 40, 30};
         },
         false, {{10, 10, 40, 30}}, 600},
        {"the camera moved", [](Frame& f, int&, int&) { f.list.camera.centre.x = 1; }, true, {}, 0},
        {"the window grew", [](Frame&, int& w, int&) { w = 800; }, true, {}, 0},
        {"letterbox bars", [](Frame& f, int&, int&) { f.list.camera.viewportW = 200; }, true, {}, 0},
        {"most of the view changed",
         [](Frame& f, int&, int&) {
             f.list.items[2].centre.x = 1;
             f.bounds[2] = {0, 0, W, H};
         },
         true, {}, 0},
    };
    for (const Case& c : cases) {
        FrameDamage damage;
        Frame first = yard();
        std::string label = "0:59";
        first.list.items[0].text = label;
        EXPECT_TRUE(damage.next(first.list, first.bounds, W, H).whole) << c.what << ": the first frame is drawn whole";
        Frame next = yard();
        // Both frames need the same text, or the label would count as changed in each case.
        next.list.items[0].text = label;
        int w = W, h = H;
        c.change(next, w, h);
        const FrameDamage::Damage& d = damage.next(next.list, next.bounds, w, h);
        EXPECT_EQ(d.whole, c.whole) << c.what;
        if (d.whole) continue;
        for (const PixelRect& r : c.mustCover) EXPECT_TRUE(covers(d.areas, r)) << c.what;
        EXPECT_LE(total(d.areas), c.mostArea) << c.what;
        for (size_t i = 0; i < d.areas.size(); ++i)
            for (size_t j = i + 1; j < d.areas.size(); ++j)
                EXPECT_FALSE(d.areas[i].overlaps(d.areas[j])) << c.what << ": a pixel would be drawn twice";
    }
}

TEST(FrameDamage, PlacesOffTheWindowAreLeftOutAndManyBecomeOne) {
    FrameDamage damage;
    Frame scattered;
    // Twelve places 20 wide with gaps of 10 between them, the last ending at 330 + 20 = 350.
    for (int i = 0; i < 12; ++i) scattered.add(TextureId(i + 1), 30 * i, 5);
    scattered.add(99, -50, -50);  // off the window's top-left corner
    damage.next(scattered.list, scattered.bounds, W, H);
    // Alters the very items already handed over, so the change is found only if the tracker kept
    // its own copy of them.
    for (DrawItem& item : scattered.list.items) item.tint.g = 0.5f;
    const FrameDamage::Damage& d = damage.next(scattered.list, scattered.bounds, W, H);
    ASSERT_FALSE(d.whole);
    ASSERT_EQ(d.areas.size(), 1u) << "more than " << FrameDamage::MaxAreas << " places are drawn as one";
    // The sprite at -50 adds nothing to the joint rectangle, which starts at column 0.
    EXPECT_EQ(d.areas[0], (PixelRect{0, 5, 350, 25}));
}

TEST(FrameDamage, AForgottenFrameIsDrawnWhole) {
    FrameDamage damage;
    Frame f = yard();
    damage.next(f.list, f.bounds, W, H);
    EXPECT_FALSE(damage.next(f.list, f.bounds, W, H).whole);
    damage.forget();
    EXPECT_TRUE(damage.next(f.list, f.bounds, W, H).whole);
    // The frame drawn whole after forget() is remembered in turn, so comparing resumes at once.
    EXPECT_FALSE(damage.next(f.list, f.bounds, W, H).whole);
}

}  // namespace
}  // namespace shunter
