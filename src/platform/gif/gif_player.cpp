/*
 * Carries a GIF from an address, or from bytes in memory, to sprites drawn on an object. Each
 * update() polls the fetch, then the worker's decoding, then uploads a batch of frames, then moves
 * playback on, so a load may pass several stages in one call. state_ decides which step acts, and
 * a failure rests in Failed until the next load. The worker touches only a shared Job, not the
 * player. Both ways of loading go through drop() first, which clears the load before.
 */
#include "platform/gif/gif_player.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/engine/world.h"
#include "platform/services/debug_log.h"
#include "platform/services/http_client.h"

namespace shunter {

namespace {

// Counts from 1 across the whole process, so two players, or two loads of one player, do not share
// sprite names: the third GIF decoded gets gif#3/0, gif#3/1 and so on.
int nextSerial() {
    static std::atomic<int> serial{0};
    return ++serial;
}

}  // namespace

// The world may be going too: only the worker is seen to here.
GifPlayer::~GifPlayer() { stopWorker(); }

const char* GifPlayer::stateName(State s) {
    switch (s) {
        case State::Idle:
            return "idle";
        case State::Fetching:
            return "fetching";
        case State::Decoding:
            return "decoding";
        case State::Uploading:
            return "uploading";
        case State::Ready:
            return "ready";
        case State::Failed:
            return "failed";
    }
    return "idle";
}

// Blocks until the worker returns; cancel is set first to keep that wait short. The join cannot be
// left out: destroying or reassigning a joinable std::thread ends the program.
void GifPlayer::stopWorker() {
    if (job_) job_->cancel = true;
    if (worker_.joinable()) worker_.join();
    job_.reset();
}

// Leaves playing_ alone, so a play() called during a load still counts once the frames are up.
void GifPlayer::drop() {
    request_.reset();
    stopWorker();
    decoded_ = {};
    for (const std::string& name : spriteNames_) world().sprites().remove(name);
    sprites_.clear();
    spriteNames_.clear();
    delays_.clear();
    frame_ = 0;
    frameTime_ = 0;
    state_ = State::Idle;
    error_.clear();
}

void GifPlayer::startLoading() {
    drop();
    if (!client) return fail("no web client to fetch " + source);
    if (!isFetchableAddress(source)) return fail("'" + source + "' is not an http or https address");
    state_ = State::Fetching;
    request_ = client->get(source);
    pollFetch();
}

void GifPlayer::loadBytes(std::string bytes) {
    drop();
    decode(std::move(bytes));
}

void GifPlayer::decode(std::string bytes) {
    if (bytes.size() > limits.maxBytes)
        return fail("the GIF is " + std::to_string(bytes.size()) + " bytes, over " + std::to_string(limits.maxBytes) +
                    " bytes");
    job_ = std::make_shared<Job>();
    job_->bytes = std::move(bytes);
    // A copy, so that changing the player's limits later cannot race with the worker.
    job_->limits = limits;
    state_ = State::Decoding;
    try {
        worker_ = std::thread([job = job_] {
            job->result = decodeGif(job->bytes, job->limits, &job->cancel);
            job->bytes.clear();
            // Stored last, with release order: when pollDecode reads true with acquire, the result
            // is complete and the worker no longer touches the job.
            job->done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error& e) {
        job_.reset();
        fail(std::string("no thread to decode the GIF on: ") + e.what());
    }
}

void GifPlayer::fail(const std::string& why) {
    request_.reset();
    state_ = State::Failed;
    error_ = why;
    if (DebugLog* log = world().service<DebugLog>()) log->write("GifPlayer: " + why);
}

void GifPlayer::pollFetch() {
    if (state_ != State::Fetching || !request_ || !request_->done()) return;
    std::shared_ptr<const HttpRequest> reply = std::move(request_);
    if (reply->failed())
        return fail(source + ": " + (reply->errorText().empty() ? "the request failed" : reply->errorText()));
    decode(reply->body());
}

void GifPlayer::pollDecode() {
    if (state_ != State::Decoding || !job_ || !job_->done.load(std::memory_order_acquire)) return;
    worker_.join();
    std::shared_ptr<Job> job = std::move(job_);
    if (!job->result.ok()) return fail(source.empty() ? job->result.error : source + ": " + job->result.error);
    decoded_ = std::move(job->result.animation);
    width_ = decoded_.width;
    height_ = decoded_.height;
    serial_ = nextSerial();
    state_ = State::Uploading;
}

void GifPlayer::upload() {
    if (state_ != State::Uploading) return;
    std::size_t spent = 0;
    // The next frame's index is the number of sprites made so far. The budget is tested before a
    // frame, not after: with 4194304 bytes and frames of 1000000, four leave room and a fifth
    // still goes, while a frame larger than the whole budget goes alone.
    while (sprites_.size() < decoded_.frames.size() && (spent == 0 || spent < uploadBytesPerFrame)) {
        GifFrame& frame = decoded_.frames[sprites_.size()];
        std::string name = "gif#" + std::to_string(serial_) + "/" + std::to_string(sprites_.size());
        // Any density will do: the player sizes the frame by screenSize.
        sprites_.push_back(world().sprites().add(name, frame.image, 100));
        spriteNames_.push_back(std::move(name));
        delays_.push_back(frame.delayMilliseconds);
        spent += frame.image.pixels.size() * sizeof(Rgba8);
        frame.image = {};
    }
    if (sprites_.size() < decoded_.frames.size()) return;
    decoded_ = {};
    state_ = State::Ready;
    if (autoPlay) playing_ = true;
    // Called last, with the state already Ready and decoded_ empty, so the owner may start another
    // load from inside it.
    if (onReady) onReady();
}

// Time left over carries into the next frame: with delays of 100 ms, a step of 0.25 s from frame 0
// ends on frame 2 with 0.05 s spent.
void GifPlayer::advance(float seconds) {
    if (!playing_ || state_ != State::Ready || delays_.empty()) return;
    frameTime_ += double(std::max(seconds, 0.f));
    // A long frame may pass several GIF frames; a whole loop's worth at most.
    for (std::size_t steps = 0; steps <= delays_.size(); ++steps) {
        const double delay = delays_[std::size_t(frame_)] / 1000.0;
        if (frameTime_ < delay) return;
        if (frame_ + 1 < int(delays_.size())) {
            ++frame_;
        } else if (loop) {
            frame_ = 0;
        } else {
            // Held at the delay rather than growing, so if loop is switched on later the first
            // frame follows at once.
            frameTime_ = delay;
            return;
        }
        frameTime_ -= delay;
    }
    frameTime_ = 0;
}

void GifPlayer::update() {
    pollFetch();
    pollDecode();
    upload();
    advance(world().deltaTime());
}

void GifPlayer::onDestroy() { drop(); }

// Measures the rectangle by transforming its centre and the middles of its right and top edges,
// then dropping depth. A 2 by 1 screen turned 90 degrees gives right (0, 2) and up (-1, 0): size 2
// by 1, rotation 90, no flip.
DrawItem GifPlayer::planeItem() const {
    const GameObject& o = object();
    const Vec2 h = screenSize * 0.5f;
    auto at = [&](float right, float up) {
        return o.transformPoint(plane == Plane::XY ? Vec3{right, up, 0} : Vec3{right, 0, -up});
    };
    const Vec3 centre = at(0, 0);
    const Vec2 right = (at(h.x, 0) - centre).xy() * 2.f;
    const Vec2 up = (at(0, h.y) - centre).xy() * 2.f;
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.centre = centre.xy();
    item.size = {right.length(), up.length()};
    item.rotationDeg = std::atan2(right.y, right.x) * RadToDeg;
    // Seen from behind, the picture is mirrored top to bottom.
    item.flipY = right.x * up.y - right.y * up.x < 0;
    item.tint = color;
    return item;
}

Bounds GifPlayer::bounds() const {
    const DrawItem item = planeItem();
    const float c = std::cos(item.rotationDeg * DegToRad), s = std::sin(item.rotationDeg * DegToRad);
    // Half the upright box around the turned rectangle: 2 by 1 at 90 degrees becomes 1 by 2.
    const Vec2 half{(std::fabs(c) * item.size.x + std::fabs(s) * item.size.y) * 0.5f,
                    (std::fabs(s) * item.size.x + std::fabs(c) * item.size.y) * 0.5f};
    return {Vec3::from(item.centre, object().position().z), Vec3::from(half * 2.f)};
}

void GifPlayer::draw(std::vector<DrawItem>& out) const {
    if (state_ != State::Ready || sprites_.empty()) return;
    const Sprite* s = world().sprites().get(sprites_[std::size_t(frame_)]);
    if (!s) return;
    DrawItem item = planeItem();
    item.texture = s->texture;
    item.srcX = s->srcX;
    item.srcY = s->srcY;
    item.srcW = s->srcW;
    item.srcH = s->srcH;
    out.push_back(item);
}

}  // namespace shunter
