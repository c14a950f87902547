// The house advert played in a headless world: the clip runs its length and
// finishes, a tap on its close button skips it, the scene below hears no tap
// meanwhile, and what is not ready fails at once.
#include "adverts/house_advertising.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

#include "art/sprite_set.h"
#include "audio/game_sounds.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "platform/host/host_services.h"
#include "platform/headless/software_renderer.h"
#include "platform/imaging/png_writer.h"

namespace shunter {
namespace {

using Result = AdvertisingService::ShowResult;

// Each test steps a headless world by hand: time passes only through the dt given to frame(), so a
// view of several seconds runs without a real clock. The Yard fixture loads a scene, initialises
// the adverts and then collects what the show() callback reports in `results`. Tests look at that
// list, at what a raycast hits, at object positions and at the recorded sounds. The order matters:
// the scene has to be loaded and initialize() called before show() can start a clip, and input
// works only when handed to a frame while the clip is up.
constexpr int ScreenW = 960, ScreenH = 540;
constexpr float Frame = 1.f / 60;

// The sprites are painted once for every case: painting is the slow part.
const art::SpriteSet& paintedSprites() {
    // The local static is built on the first call and shared by reference afterwards, so cases
    // must not depend on changing it. The argument is 540 / 10 = 54.
    static const art::SpriteSet set = art::drawSpriteSet(ScreenH / 10.f);
    return set;
}

// A yard scene with one tappable wagon, and the house adverts over it.
struct Yard {
    // The declaration order is needed: the world holds pointers to the renderer and the audio
    // output, and the adverts are built on the world. Members are destroyed in reverse, so the
    // adverts go first and the outputs last.
    SoftwareRenderer renderer;
    RecordingAudioOutput audio;
    World world;
    HouseAdvertising adverts{world};
    // Every result of every view started through show(), in order and never cleared, so comparing
    // the whole list also catches a callback that fires twice.
    std::vector<Result> results;

    // The window size handed to each frame. A test may change it between frames to resize the
    // window; the renderer keeps the size it was built with.
    int width, height;

    // The sprites are added and the scene registered before loadScene(), because the scene's
    // builder names sprites such as "wagon_2". The adverts are initialised last, once the scene is
    // in place.
    explicit Yard(RasteriseText text = {}, int w = ScreenW, int h = ScreenH)
        : renderer(w, h, std::move(text)), world(&renderer, &audio), width(w), height(h) {
        world.addClip(makeTrainHorn());
        // Images without pixels or without a world width are left out, which also keeps the
        // division from dividing by zero. The last argument is pixels per world unit: an image 108
        // pixels wide and 2 units across gives 54.
        for (const art::NamedImage& s : paintedSprites().sprites)
            if (!s.image.empty() && s.worldWidth > 0)
                world.sprites().add(s.name, s.image, float(s.image.width) / s.worldWidth);
        world.registerScene("Yard", [](World& w) {
            w.camera().position = {3, -1, -10};  // off the origin: the clip follows the camera
            w.camera().background = {0.59f, 0.75f, 0.54f, 1};
            GameObject* wagon = w.get(w.createObject("Wagon"));
            wagon->tag = "dock3";
            // The same x and y as the camera, so the wagon projects to the middle of the window.
            wagon->setPosition({3, -1, 0});
            wagon->addComponent<SpriteRenderer>().setSprite("wagon_2");
            wagon->addComponent<BoxCollider>().size = {1.96f, 1.2f};
            // A dialog far in front of the yard, as the play scene's are.
            GameObject* dialog = w.get(w.createObject("Dialog"));
            dialog->setPosition({3, 2, -40});
            dialog->addComponent<SpriteRenderer>().setSprite("panel_small");
            dialog->addComponent<BoxCollider>().size = {7, 4.5f};
        });
        world.loadScene("Yard");
        // The scene may not be current right after loadScene(), so up to three frames are run
        // until its name shows.
        for (int i = 0; i < 3 && world.sceneName() != "Yard"; ++i) frame();
        adverts.initialize("shunter-yard");
    }

    DrawList frame(const InputState& input = {}, float dt = Frame) { return world.frame(dt, input, width, height); }

    // The callback captures `this`, so a Yard must stay where it is, neither moved nor destroyed,
    // while a view can still report.
    void show() {
        adverts.show(HouseAdvertising::Placement, [this](Result r) { results.push_back(r); });
    }

    // Uses the camera as it stands now, so ask again after the view has changed. A missing object
    // gives (-1, -1), outside the window, which makes the on-screen checks fail instead of passing
    // by accident.
    Vec2 pixelOf(const char* name) const {
        const GameObject* o = world.get(world.find(name));
        return o ? world.camera().worldToScreen(o->position()) : Vec2{-1, -1};
    }

    // Frames until the view ends; nullopt when it has not after `limit`.
    std::optional<int> framesUntilResult(float dt, int limit) {
        // Counting from 1 includes the frame that brought the result. Results are not cleared
        // here, so a second call on the same Yard would return 1 at once.
        for (int n = 1; n <= limit; ++n) {
            frame({}, dt);
            if (!results.empty()) return n;
        }
        return std::nullopt;
    }
};

// The touch exists for one frame only: the next frame() with default input has no touches.
InputState touchAt(Vec2 pixel) {
    InputState input;
    input.touches.push_back({0, TouchPhase::Began, pixel, {}, 0});
    return input;
}

InputState clickAt(Vec2 pixel) {
    InputState input;
    input.mouseDownThisFrame = input.mouseHeld = true;
    input.mousePosition = pixel;
    return input;
}

TEST(HouseAdvertising, WatchedToTheEndItFinishesAfterTheClipsLength) {
    // The steps run from fine to coarse, so the length has to come from summed time and not from a
    // number of frames.
    for (float dt : {1.f / 60, 1.f / 30, 0.25f, 0.7f}) {
        Yard yard;
        yard.show();
        ASSERT_TRUE(yard.adverts.showing());
        // The view ends in the first frame that reaches the clip's length: for six seconds at 0.7
        // s, 8.57 rounds up to 9 frames. The small subtraction keeps a quotient that rounding left
        // just above a whole number, such as 24.000001, from becoming one frame more.
        int expected = int(std::ceil(HouseAdvertising::ClipSeconds / dt - 1e-3f));
        // Five frames of slack let a late ending be reported as a wrong count. The assertion after
        // it guards the dereference of `frames`.
        std::optional<int> frames = yard.framesUntilResult(dt, expected + 5);
        ASSERT_TRUE(frames) << dt;
        EXPECT_EQ(*frames, expected) << dt;
        EXPECT_EQ(yard.results, std::vector<Result>{Result::Finished}) << dt;
        EXPECT_FALSE(yard.adverts.showing()) << dt;
        EXPECT_TRUE(yard.world.find(HouseAdvertising::ClipName).isNone()) << dt;
        // Once more: the next video is ready and plays again.
        EXPECT_TRUE(yard.adverts.isReady(HouseAdvertising::Placement)) << dt;
    }
}

TEST(HouseAdvertising, ATapOnTheCloseButtonSkipsAndOtherTapsDoNothing) {
    struct Case {
        const char* what;
        bool onClose;
        bool mouse;
        std::vector<Result> expected;
    };
    const Case cases[] = {
        {"a touch on the close button", true, false, {Result::Skipped}},
        {"a click on the close button", true, true, {Result::Skipped}},
        {"a touch on the backdrop", false, false, {}},
        {"a click on the backdrop", false, true, {}},
    };
    for (const Case& c : cases) {
        Yard yard;
        yard.show();
        // 90 frames of 1/60 s are 1.5 s, by which time the close button must be up to be tapped.
        for (int i = 0; i < 90; ++i) yard.frame();  // halfway through a second and a half
        // The wagon stands in the middle of the view, so its pixel serves as a point away from the
        // close button that the scene below would have reacted to.
        Vec2 at = c.onClose ? yard.pixelOf(HouseAdvertising::CloseButtonName) : yard.pixelOf("Wagon");
        yard.frame(c.mouse ? clickAt(at) : touchAt(at));
        EXPECT_EQ(yard.results, c.expected) << c.what;
        // An empty expected list means that the tap changed nothing, so the clip must still be
        // showing.
        EXPECT_EQ(yard.adverts.showing(), c.expected.empty()) << c.what;
    }
}

TEST(HouseAdvertising, TheClipCoversTheSceneAndCatchesItsTaps) {
    Yard yard;
    yard.show();
    yard.frame();
    const GameObject* wagon = yard.world.get(yard.world.find("Wagon"));
    // raycast() takes world coordinates, not pixels. The hit may be a child of the clip, which is
    // why the roots are compared.
    RaycastHit hit = yard.world.raycast({wagon->position().x, wagon->position().y});
    ASSERT_TRUE(hit.hit());
    EXPECT_NE(yard.world.get(hit.object)->root(), wagon->handle());
    EXPECT_EQ(yard.world.get(hit.object)->root(), yard.adverts.clip());
    // The dialog's centre. Its collider spans y from -0.25 to 4.25 and the wagon's ends at -0.4,
    // so the two do not overlap and this ray tests the cover over the dialog alone.
    RaycastHit overDialog = yard.world.raycast({3, 2});
    ASSERT_TRUE(overDialog.hit());
    EXPECT_EQ(yard.world.get(overDialog.object)->root(), yard.adverts.clip());
    // Every corner of the view is under the clip's backdrop.
    Bounds view = yard.world.camera().visibleArea();
    // Two opposite corners bound the whole rectangle. They are pulled in by 0.01 so that the
    // result does not hang on how a ray exactly on an edge is counted.
    for (Vec2 corner :
         {Vec2{view.min().x + 0.01f, view.min().y + 0.01f}, Vec2{view.max().x - 0.01f, view.max().y - 0.01f}}) {
        RaycastHit h = yard.world.raycast(corner);
        ASSERT_TRUE(h.hit());
        EXPECT_EQ(yard.world.get(h.object)->root(), yard.adverts.clip());
    }
    // 400 frames are about 6.7 s, longer than the clip, so it has ended and the wagon must be hit
    // again.
    for (int i = 0; i < 400; ++i) yard.frame();
    EXPECT_EQ(yard.world.get(yard.world.raycast({wagon->position().x, wagon->position().y}).object), wagon);
}

// A scene may frame its own view after the clip has started (the play scene
// zooms onto a small level's rows) and a window may change shape while it
// plays: the controls stay on the screen, the close button still answers and
// the backdrop still reaches every edge.
TEST(HouseAdvertising, TheClipFollowsTheViewItShowsIn) {
    struct Case {
        const char* what;
        float orthoSize;
        Vec2 centre;
        int width, height;
    };
    const Case cases[] = {
        {"the camera zooms in and moves", 2.6f, {-4, 1.5f}, ScreenW, ScreenH},
        {"the camera zooms out", 9, {3, -1}, ScreenW, ScreenH},
        {"the window turns 4:3", 5, {3, -1}, 800, 600},
        {"the window turns 21:9", 5, {3, -1}, 1260, 540},
        {"a phone's window", 3, {0, 0}, 844, 390},
    };
    for (const Case& c : cases) {
        Yard yard;
        yard.show();
        yard.frame();
        // The view changes only after the clip has started and run a frame, so a layout worked out
        // once at the start would fail here.
        yard.world.camera().orthoSize = c.orthoSize;
        yard.world.camera().position = {c.centre.x, c.centre.y, -10};
        yard.width = c.width;
        yard.height = c.height;
        for (int i = 0; i < 30; ++i) yard.frame();  // the close button has popped up
        for (const char* control : {HouseAdvertising::CloseButtonName, "HouseAdvertCountdown", "HouseAdvertProgress"}) {
            Vec2 at = yard.pixelOf(control);
            // The test is on each control's centre, not its full outline. A control that does not
            // exist lands at (-1, -1) and fails too.
            EXPECT_TRUE(at.x > 0 && at.x < float(c.width) && at.y > 0 && at.y < float(c.height))
                << c.what << ": " << control << " at " << at.x << ", " << at.y;
        }
        Bounds view = yard.world.camera().visibleArea();
        for (Vec2 corner :
             {Vec2{view.min().x + 0.01f, view.min().y + 0.01f}, Vec2{view.max().x - 0.01f, view.max().y - 0.01f}}) {
            RaycastHit h = yard.world.raycast(corner);
            ASSERT_TRUE(h.hit()) << c.what;
            EXPECT_EQ(yard.world.get(h.object)->root(), yard.adverts.clip()) << c.what;
        }
        // The button's pixel is worked out after the change, so this also shows that drawing
        // position and tap position still agree in the new view.
        yard.frame(touchAt(yard.pixelOf(HouseAdvertising::CloseButtonName)));
        EXPECT_EQ(yard.results, std::vector<Result>{Result::Skipped}) << c.what;
    }
}

TEST(HouseAdvertising, TheCountdownAndTheTrainMoveOn) {
    Yard yard;
    yard.show();
    auto* clip = yard.world.component<HouseAdvertClip>(yard.adverts.clip());
    ASSERT_NE(clip, nullptr);
    struct Sample {
        int secondsLeft;
        float trainX;
    };
    std::vector<Sample> at;  // at 0, 0.5, 1, ... 5.5 seconds
    for (int half = 0; half < 12; ++half) {
        // The sample is taken before the half second is run, so entry i belongs to i * 0.5 s. The
        // last half second may end the clip, so `clip` must not be used after this loop; the
        // checks below read only the stored samples.
        at.push_back({clip->secondsLeft(), yard.world.get(clip->train)->position().x});
        for (int i = 0; i < 30; ++i) yard.frame();
    }
    // Integer division makes the number drop once per two samples: entries 0 and 1 show 6, entries
    // 2 and 3 show 5, and entry 11, at 5.5 s, shows 1.
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i].secondsLeft, 6 - int(i) / 2) << i;
    // The train comes in from the right, beyond the view, stands for a moment
    // halfway (from 2.4 s to 3.6 s) and leaves to the left.
    EXPECT_GT(at[0].trainX, yard.world.camera().position.x + yard.world.camera().visibleWidth() / 2);
    // Entries 5, 6 and 7 are at 2.5, 3.0 and 3.5 s, all inside the stop, so the last two must
    // equal entry 5. Every other entry must lie left of the one before it.
    for (std::size_t i = 1; i < at.size(); ++i) {
        if (i == 6 || i == 7)
            EXPECT_FLOAT_EQ(at[i].trainX, at[5].trainX) << i;
        else
            EXPECT_LT(at[i].trainX, at[i - 1].trainX) << i;
    }
}

TEST(HouseAdvertising, TheHornBlowsOnceAsTheTrainLeaves) {
    struct Case {
        const char* what;
        float closeAfterSeconds;  // 0: watched to the end
        int horns;
    };
    const Case cases[] = {
        {"watched to the end", 0, 1},
        {"closed while the train stands", 3, 0},
        {"closed as it leaves", 4.5f, 1},
    };
    for (const Case& c : cases) {
        Yard yard;
        yard.show();
        // The loop stops at the first result; 400 frames, about 6.7 s, bound it if none comes.
        for (int i = 0; i < 400 && yard.results.empty(); ++i) {
            // Frame i starts at i / 60 s, so closing at 3 s means a touch from about frame 180 on.
            // The touch is repeated each frame until the view ends.
            bool close = c.closeAfterSeconds > 0 && float(i) * Frame >= c.closeAfterSeconds;
            yard.frame(close ? touchAt(yard.pixelOf(HouseAdvertising::CloseButtonName)) : InputState{});
        }
        int horns = 0;
        // Other sounds are recorded as well, so only Play events carrying the horn's clip name
        // count.
        for (const auto& e : yard.audio.events())
            if (e.kind == RecordingAudioOutput::EventKind::Play && e.clipName == TrainHornClipName) ++horns;
        EXPECT_EQ(horns, c.horns) << c.what;
        EXPECT_EQ(yard.results.size(), 1u) << c.what;
    }
}

TEST(HouseAdvertising, WhatIsNotReadyFailsAtOnce) {
    struct Case {
        const char* what;
        bool initialise;
        const char* placement;
        bool alreadyShowing;
    };
    const Case cases[] = {
        {"not initialised", false, HouseAdvertising::Placement, false},
        {"another placement", true, "interstitial", false},
        {"a clip already showing", true, HouseAdvertising::Placement, true},
    };
    for (const Case& c : cases) {
        SoftwareRenderer renderer(64, 64);
        World world(&renderer, nullptr);
        world.registerScene("Empty", [](World&) {});
        world.loadScene("Empty");
        // Lets the scene load, so that a missing scene is not what makes these cases fail.
        for (int i = 0; i < 3; ++i) world.frame(Frame, {}, 64, 64);
        HouseAdvertising adverts(world);
        if (c.initialise) adverts.initialize("id");
        std::vector<Result> earlier, results;
        // Its callback fills a separate list, which tells a result for the running view apart from
        // one for the refused request.
        if (c.alreadyShowing) adverts.show(HouseAdvertising::Placement, [&](Result r) { earlier.push_back(r); });
        EXPECT_FALSE(adverts.isReady(c.placement)) << c.what;
        adverts.show(c.placement, [&](Result r) { results.push_back(r); });
        // No frame runs between show() and this check, so the failure has to be reported from
        // inside show().
        EXPECT_EQ(results, std::vector<Result>{Result::Failed}) << c.what;
        EXPECT_TRUE(earlier.empty()) << c.what;
        // A refused request must not end the view already running, nor start one.
        EXPECT_EQ(adverts.showing(), c.alreadyShowing) << c.what;
    }
}

TEST(HouseAdvertising, NoSceneNoVideo) {
    World world(nullptr, nullptr);
    HouseAdvertising adverts(world);
    // Initialised and asked for the right placement, so the lack of a scene is the only reason
    // left to say no.
    adverts.initialize("id");
    EXPECT_FALSE(adverts.isReady(HouseAdvertising::Placement));
}

TEST(HouseAdvertising, LeavingTheSceneTakesTheClipAndTellsNobody) {
    Yard yard;
    yard.world.registerScene("Elsewhere", [](World&) {});
    yard.show();
    for (int i = 0; i < 30; ++i) yard.frame();
    yard.world.loadScene("Elsewhere");
    // Runs well past the clip's length, so a result that was merely delayed would have arrived by
    // now.
    for (int i = 0; i < 400; ++i) yard.frame();
    EXPECT_TRUE(yard.results.empty());
    EXPECT_FALSE(yard.adverts.showing());
    EXPECT_TRUE(yard.adverts.isReady(HouseAdvertising::Placement));
}

TEST(HouseAdvertising, TheResultMayAskForTheNextView) {
    Yard yard;
    int views = 0;
    // A named std::function, because the lambda has to refer to itself to ask again. It is
    // captured by reference and must outlive the views. show() is called from inside the callback,
    // so the finished view must already count as over by then, or the request would fail.
    std::function<void(Result)> again = [&](Result) {
        if (++views < 3) yard.adverts.show(HouseAdvertising::Placement, again);
    };
    yard.adverts.show(HouseAdvertising::Placement, again);
    // For a six-second clip half-second steps need 12 frames a view, about 36 in all; the bound
    // only stops a run that hangs.
    for (int i = 0; i < 3 * 400 && views < 3; ++i) yard.frame({}, 0.5f);
    EXPECT_EQ(views, 3);
    EXPECT_FALSE(yard.adverts.showing());
}

// With SHUNTER_SHOTS set to a folder, pictures of the clip at a few moments
// and on the narrowest and widest screens, for a person to look at.
TEST(HouseAdvertising, Screenshots) {
    const char* folder = std::getenv("SHUNTER_SHOTS");
    if (!folder) GTEST_SKIP() << "set SHUNTER_SHOTS to a folder for pictures of the clip";
    TextServices text = openText("", std::cerr);
    struct Shot {
        int width, height;
        std::vector<float> at;
    };
    const Shot shots[] = {{ScreenW, ScreenH, {0.5f, 1.6f, 3.0f, 4.9f}}, {720, 540, {3.0f}}, {1260, 540, {3.0f}},
                          {540, 960, {3.0f}}};
    for (const Shot& shot : shots) {
        Yard yard(text.rasterise, shot.width, shot.height);
        if (text.measure) yard.world.setTextMeasure(text.measure);
        yard.show();
        int frameNo = 0;
        // `frameNo` carries on from one moment to the next, so the times of a shot must rise; a
        // time already passed would run no frame and render an empty draw list.
        for (float at : shot.at) {
            DrawList last;
            while (float(frameNo) * Frame < at) last = yard.frame(), ++frameNo;
            yard.renderer.render(last);
            std::optional<Image> image = yard.renderer.readPixels();
            ASSERT_TRUE(image);
            // The time goes into the name in tenths of a second: 1.6 s at 960 by 540 gives
            // house_advert_960x540_16.png.
            std::string path = std::string(folder) + "/house_advert_" + std::to_string(shot.width) + "x" +
                               std::to_string(shot.height) + "_" + std::to_string(int(at * 10)) + ".png";
            EXPECT_EQ(writePngFile(*image, path), "");
        }
    }
}

}  // namespace
}  // namespace shunter
