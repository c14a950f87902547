/*
 * Drives a GifPlayer through a real World with a fake render device, a scripted HTTP client and a
 * log kept in memory. Loading starts with loadBytes or startLoading, then passes through fetching,
 * decoding and uploading to Ready or Failed. Decoding runs on a real thread, so the tests step the
 * world and sleep in turn until the state changes, while playback is checked with exact time
 * steps. What the player shows is read from the draw list that step returns.
 */
#include "platform/gif/gif_player.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/engine_test_support.h"
#include "platform/gif/gif_maker.h"
#include "platform/services/debug_log.h"
#include "platform/services/scripted_http_client.h"

namespace shunter {
namespace {

using testing::animatedTestGif;
using testing::step;

// The player is owned by the world, and gif is only a borrowed pointer that must not be used once
// its object is destroyed.
class GifPlaying : public ::testing::Test {
protected:
    // Automatic play is off so that a test decides when time starts to count, and readyCalls lets
    // it check that the callback comes once for a load.
    GifPlaying() {
        world.provide<DebugLog>(&log);
        object = world.createObject("Screen");
        gif = &world.get(object)->addComponent<GifPlayer>();
        gif->autoPlay = false;
        gif->client = &client;
        gif->onReady = [this] { ++readyCalls; };
    }

    // Frames until the player has left its loading states (a few seconds of
    // game time at most: the decoding runs on a real thread).
    void settle() {
        // Both halves of the loop matter: stepping lets the player pick up results and upload, and
        // the sleep gives the decoding thread time. The bound turns a hang into a failed test.
        for (int i = 0; i < 2000 && loading(); ++i) {
            step(world);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion leaves only this function, so callers still check the state they need.
        ASSERT_FALSE(loading()) << GifPlayer::stateName(gif->state());
    }
    bool loading() const {
        auto s = gif->state();
        return s == GifPlayer::State::Fetching || s == GifPlayer::State::Decoding || s == GifPlayer::State::Uploading;
    }
    // Steps by zero seconds, which draws the current picture without moving the animation on.
    // Gives -1 when nothing is drawn.
    int drawnTexture() {
        DrawList dl = step(world, 0);
        return dl.items.empty() ? -1 : int(dl.items[0].texture);
    }

    // Declared before the world, which takes its address on construction.
    testing::FakeRenderDevice device;
    World world{&device, nullptr};
    MemoryLog log;
    ScriptedHttpClient client;
    ObjectHandle object;
    GifPlayer* gif = nullptr;
    int readyCalls = 0;
};

TEST_F(GifPlaying, DecodesOnItsWorkerThenPlaysEachFrameForItsDelayAndLoops) {
    gif->loadBytes(animatedTestGif(16, 8, 3, 10));
    EXPECT_EQ(gif->state(), GifPlayer::State::Decoding) << "the decoding never runs inside the frame";
    settle();
    ASSERT_EQ(gif->state(), GifPlayer::State::Ready);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(gif->frameCount(), 3);
    EXPECT_EQ(gif->width(), 16);
    const int first = drawnTexture();
    ASSERT_GT(first, 0);
    // Half a second is five frame delays, so a player that ran by itself would have moved.
    step(world, 0.5f);
    EXPECT_EQ(gif->currentFrame(), 0) << "paused until played";

    gif->play();
    // Each frame lasts 100 ms. A frame gives way exactly when its time is up, so 100 ms already
    // shows frame 1, and 300 ms, the length of the clip, wraps to frame 0.
    const int frames[] = {0, 1, 1, 2, 0, 1};  // after 50, 100, 150, 200, 300, 400 ms
    const float steps[] = {0.05f, 0.05f, 0.05f, 0.05f, 0.1f, 0.1f};
    for (int i = 0; i < 6; ++i) {
        step(world, steps[i]);
        EXPECT_EQ(gif->currentFrame(), frames[i]) << "step " << i;
    }
    EXPECT_NE(drawnTexture(), first);
    gif->pause();
    step(world, 1);
    EXPECT_EQ(gif->currentFrame(), 1);
    // Passing the loop point must not report ready again.
    EXPECT_EQ(readyCalls, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GifPlaying, WithoutLoopingItStopsOnTheLastFrame) {
    gif->loop = false;
    gif->autoPlay = true;
    gif->loadBytes(animatedTestGif(4, 4, 3, 10));
    settle();
    EXPECT_TRUE(gif->playing());
    step(world, 0.1f);
    step(world, 0.1f);
    // Far more than the 300 ms clip, so a player that still looped or ran past the end would be
    // likely to show here.
    step(world, 5);
    EXPECT_EQ(gif->currentFrame(), 2);
}

TEST_F(GifPlaying, LargeFramesGoUpOverSeveralFrames) {
    // An 8 x 8 frame is far over one byte, yet one must still go up in each step, or loading would
    // never end.
    gif->uploadBytesPerFrame = 1;  // one GIF frame a game frame
    gif->loadBytes(animatedTestGif(8, 8, 5));
    for (int i = 0; i < 2000 && gif->state() == GifPlayer::State::Decoding; ++i) {
        step(world);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int frames = 0;
    // The cap ends the loop if uploading stalls.
    while (gif->state() == GifPlayer::State::Uploading && frames < 100) {
        EXPECT_EQ(readyCalls, 0);
        step(world);
        ++frames;
    }
    EXPECT_EQ(gif->state(), GifPlayer::State::Ready);
    // Five GIF frames: one in the step that ended the decoding, then four more steps.
    EXPECT_EQ(frames, 4) << "the first frame went up with the decoding's end";
    EXPECT_EQ(readyCalls, 1);
}

TEST_F(GifPlaying, FailuresEndInOneLogLineAndNothingDrawn) {
    client.setReply("http://yard.test/missing.gif", {404, "no such file", false, {}});
    client.setReply("http://yard.test/page.gif", {200, "<html>not a picture</html>", false, {}});
    struct Case {
        const char* name;
        std::string source;
        const char* saying;
    };
    // The refused address has no scripted reply, which the client answers as a failed connection.
    // One player runs all the cases, so this also shows that loading can start again after a
    // failure.
    const Case cases[] = {
        {"a 404", "http://yard.test/missing.gif", "HTTP 404"},
        {"no server", "http://yard.test/refused.gif", "connection refused"},
        {"not a GIF", "http://yard.test/page.gif", "not a GIF"},
        {"not a web address", "file:///etc/passwd", "not an http or https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing from case to case, so each one is measured against its own
        // starting length.
        const std::size_t lines = log.lines().size();
        gif->source = c.source;
        gif->startLoading();
        settle();
        EXPECT_EQ(gif->state(), GifPlayer::State::Failed);
        ASSERT_EQ(log.lines().size(), lines + 1);
        EXPECT_NE(log.lines().back().find(c.saying), std::string::npos) << log.lines().back();
        EXPECT_EQ(drawnTexture(), -1);
    }
    EXPECT_EQ(readyCalls, 0);
    // Four cases but three requests, because the file address is turned down before the client is
    // asked.
    EXPECT_EQ(client.requestedUrls().size(), 3u) << "a file address is never asked for";
}

TEST_F(GifPlaying, AFetchedGifPlaysAndAFreshLoadLetsTheOldFramesGo) {
    client.setReply("http://yard.test/a.gif", {200, animatedTestGif(4, 4, 2), false, {}});
    gif->source = "http://yard.test/a.gif";
    gif->startLoading();
    settle();
    ASSERT_EQ(gif->state(), GifPlayer::State::Ready);
    const int sprites = world.sprites().count();
    gif->startLoading();
    settle();
    step(world);
    EXPECT_EQ(world.sprites().count(), sprites) << "the second load reuses the first's places";
    // The first load's two frames had a texture each, and both are gone once the second load has
    // replaced them.
    EXPECT_EQ(device.destroyed.size(), 2u);
}

// Leaving the scene in the middle of a decoding ends it at once and lets every
// texture go; nothing is called on the destroyed player.
TEST_F(GifPlaying, DestroyedWhileDecodingOrPlayingItLeavesNothingBehind) {
    gif->loadBytes(animatedTestGif(1024, 1024, 40));
    // No step comes between loading and destroying, so the player gets no frame in which to take
    // up a result.
    world.destroy(object);
    step(world);
    EXPECT_EQ(readyCalls, 0);

    ObjectHandle second = world.createObject("Screen2");
    GifPlayer& other = world.get(second)->addComponent<GifPlayer>();
    other.loadBytes(animatedTestGif(4, 4, 3));
    // settle cannot be used here, as it looks at the first player, which is gone.
    for (int i = 0; i < 2000 && other.state() != GifPlayer::State::Ready; ++i) {
        step(world);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(other.state(), GifPlayer::State::Ready);
    world.destroy(second);
    step(world);
    step(world);
    EXPECT_EQ(world.sprites().texturesHeld(), 0);
}

TEST_F(GifPlaying, AScreenInTheXZPlaneFacesTheCameraWhenTurnedUp) {
    gif->plane = GifPlayer::Plane::XZ;
    // Deliberately a different shape from the square GIF, so the drawn size must come from the
    // screen size and not from the picture.
    gif->screenSize = {2, 4};
    world.get(object)->setLocalEulerAngles({90, 0, 0});
    gif->loadBytes(animatedTestGif(4, 4, 1));
    settle();
    DrawList dl = step(world, 0);
    ASSERT_EQ(dl.items.size(), 1u);
    EXPECT_NEAR(dl.items[0].size.x, 2, 1e-4);
    EXPECT_NEAR(dl.items[0].size.y, 4, 1e-4);
    EXPECT_NEAR(dl.items[0].rotationDeg, 0, 1e-3);
    EXPECT_FALSE(dl.items[0].flipY);
}

}  // namespace
}  // namespace shunter
