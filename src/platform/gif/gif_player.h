// `GifPlayer`: a component that shows an animated GIF on its object. It
// fetches the file from an address through the game's web client (or takes
// bytes at hand), decodes it on a worker thread of its own, uploads the frames
// as sprites on the main thread a few at a time, tells its owner once they are
// all up, and then plays them with their own delays, looping, when told.
//
//   auto& gif = object().addComponent<GifPlayer>();
//   gif.autoPlay = false;
//   gif.client = promoClient;          // borrowed, outlives the player
//   gif.onReady = [this] { OnGifLoaded(); };
//   gif.source = reply.adGifLink;
//   gif.startLoading();
//   ... later: gif.play(); gif.pause();
//
// Safe with any file: the limits (GifLimits) are kept before anything large
// is made, and a file that breaks them, a broken one, or a failed fetch ends
// in Failed with one line in the debug log and nothing drawn. Nothing waits:
// the fetch and the decoding are polled once a frame. Destroying the player
// (leaving the scene) cancels the decoding and waits for its worker, which
// stops within a few rows, and lets its sprites go.
//
// It draws the current frame over `screenSize` in the object's own x-y plane
// or, for a screen that lies in a model's x-z plane as a phone's does, in its
// x-z plane (image right along +x, image up along -z), seen from the camera.
// Main thread, apart from the worker it owns.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/renderer.h"
#include "platform/engine/sprite_registry.h"
#include "platform/gif/gif_decoder.h"

namespace shunter {

class HttpClient;
class HttpRequest;

class GifPlayer : public Renderer {
public:
    enum class State { Idle, Fetching, Decoding, Uploading, Ready, Failed };
    enum class Plane { XY, XZ };

    std::string source;  // http:// or https:// address of the GIF
    HttpClient* client = nullptr;
    bool autoPlay = true;  // play as soon as the frames are up
    bool loop = true;      // after the last frame the first; else stop on the last
    Plane plane = Plane::XY;
    Vec2 screenSize{1, 1};  // local units the frame fills
    Color color{1, 1, 1, 1};
    GifLimits limits;
    std::function<void()> onReady;  // once, when every frame is up
    // Pixels uploaded at most in one frame (at least one GIF frame each frame),
    // so that a large GIF does not hold up a frame.
    std::size_t uploadBytesPerFrame = 4u << 20;

    GifPlayer() = default;
    GifPlayer(const GifPlayer&) = delete;
    ~GifPlayer() override;

    // Fetches `source` through `client` and decodes it. A load already under
    // way is dropped first.
    void startLoading();
    // Decodes bytes already at hand (a file of the game, a test's).
    void loadBytes(std::string bytes);

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    bool playing() const { return playing_; }

    State state() const { return state_; }
    static const char* stateName(State s);
    // Why it failed; empty otherwise.
    const std::string& error() const { return error_; }
    int frameCount() const { return int(sprites_.size()); }
    int currentFrame() const { return frame_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void update() override;
    void onDestroy() override;
    Bounds bounds() const override;
    void draw(std::vector<DrawItem>& out) const override;

private:
    struct Job {
        std::string bytes;
        GifLimits limits;
        GifDecodeResult result;
        std::atomic<bool> done{false};
        std::atomic<bool> cancel{false};
    };

    void stopWorker();
    void drop();
    void decode(std::string bytes);
    void fail(const std::string& why);
    void pollFetch();
    void pollDecode();
    void upload();
    void advance(float seconds);
    // The frame's rectangle as the camera sees it.
    DrawItem planeItem() const;

    State state_ = State::Idle;
    std::string error_;
    std::shared_ptr<const HttpRequest> request_;
    std::shared_ptr<Job> job_;
    std::thread worker_;
    GifAnimation decoded_;  // while uploading
    std::vector<SpriteId> sprites_;
    std::vector<std::string> spriteNames_;
    std::vector<int> delays_;
    int width_ = 0, height_ = 0;
    int frame_ = 0;
    double frameTime_ = 0;  // seconds the current frame has been up
    bool playing_ = false;
    int serial_ = 0;  // names this player's sprites apart from another's
};

}  // namespace shunter
