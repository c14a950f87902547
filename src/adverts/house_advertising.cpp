#include "adverts/house_advertising.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "audio/game_sounds.h"
#include "fx/ease_f.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/progress_bar.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"

namespace shunter {

namespace {

// ---- The clip's layout, in units of a view 10 high centred on the camera;
// the clip is scaled to the real view when it starts. Smaller z is nearer. ----
constexpr float DesignHeight = 10;
constexpr float ClipZ = -100;  // in front of everything a scene shows, its dialogs and coins too
constexpr float BackdropZ = 0, SkyZ = -0.01f, StarZ = -0.015f, GroundZ = -0.02f, TrackZ = -0.03f, TrainZ = -0.05f,
                PuffZ = -0.06f;
constexpr float ControlsZ = -0.1f, ControlLabelZ = -0.01f;
constexpr float RailY = -1.2f;  // the rail top the wheels stand on
constexpr float GroundTile = 4, GravelTile = 2, TrackTile = 2;
constexpr float WagonWidth = 1.96f, WagonHeight = 1.2f, LocoWidth = 2.6f, LocoHeight = 1.9f, Coupling = 0.12f;
constexpr int WagonsHauled = 3;
constexpr float ControlInset = 1.1f, ControlY = 3.9f, ControlScale = 0.8f;
constexpr float CloseHitSide = 1.9f;  // generous for a fingertip
constexpr float ProgressY = -4.45f, ProgressHeight = 0.16f;
constexpr float ChimneyX = -0.45f, ChimneyY = 0.4f;  // from the locomotive's centre
constexpr int PuffCount = 5;
constexpr float PuffRise = 1.6f, PuffDrift = 0.9f, PuffsPerSecond = 1.1f;
// The train's run: in to the middle, a stand, and out again, as shares of the clip.
constexpr float ArriveShare = 0.4f, LeaveShare = 0.6f;
constexpr float ClosePopSeconds = 0.4f;

// The sky at dusk: deep blue at the top, warm at the horizon, in bands.
constexpr Color SkyTop{0.11f, 0.13f, 0.27f, 1};
constexpr Color SkyHorizon{0.96f, 0.63f, 0.43f, 1};
constexpr int SkyBands = 48;
constexpr int StarCount = 14;
constexpr float StarSize = 0.22f, StarTwinkle = 2.3f;
constexpr Color GroundTint{0.62f, 0.6f, 0.66f, 1};
constexpr Color ProgressBack{0.08f, 0.09f, 0.14f, 0.9f};
constexpr Color ProgressFill{0.98f, 0.8f, 0.32f, 1};
constexpr Color LabelColour{1, 1, 1, 1};

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A plain rectangle of colour, `size` across, centred at `at`.
ObjectHandle fill(World& world, const std::string& name, ObjectHandle parent, Vec3 at, Vec2 size, Color colour) {
    ObjectHandle h = world.createObject(name, parent);
    world.get(h)->setLocalPosition(at);
    auto& bar = world.get(h)->addComponent<ProgressBar>();
    bar.size = size;
    bar.backColor = bar.fillColor = colour;
    bar.setFill(1);
    return h;
}

// A fixed scatter of points in [0, 1), the same for every view.
float scatter(int i, int salt) {
    uint32_t x = uint32_t(i) * 2654435761u + uint32_t(salt) * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return float(x % 10000u) / 10000.f;
}

ObjectHandle sprite(World& world, const std::string& name, ObjectHandle parent, const char* spriteName, Vec3 at,
                    Vec3 scale = {1, 1, 1}, Color tint = {1, 1, 1, 1}) {
    ObjectHandle h = world.createObject(name, parent);
    GameObject* o = world.get(h);
    o->setLocalPosition(at);
    o->setLocalScale(scale);
    auto& r = o->addComponent<SpriteRenderer>();
    r.setSprite(spriteName);
    r.color = tint;
    return h;
}

ObjectHandle label(World& world, ObjectHandle parent, const std::string& text, float fontSize) {
    ObjectHandle h = world.createObject("Label", parent);
    world.get(h)->setLocalPosition({0, 0, ControlLabelZ});
    auto& t = world.get(h)->addComponent<TextLabel>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = LabelColour;
    return h;
}

// A row of tiles across the whole width, centred on y.
void tileRow(World& world, ObjectHandle parent, const char* spriteName, float width, float tile, float y, float z,
             Color tint, float heightScale = 1) {
    int count = int(std::ceil(width / tile)) + 1;
    float left = -tile * float(count - 1) / 2;
    for (int i = 0; i < count; ++i)
        sprite(world, spriteName, parent, spriteName, {left + tile * float(i), y, z}, {1, heightScale, 1}, tint);
}

// Where the train's front is at a share of the clip: eased in to the middle,
// standing, eased out.
float trainX(float share, float from, float middle, float to) {
    if (share < ArriveShare) return easeF::EaseOutCubic(from, middle, share / ArriveShare);
    if (share < LeaveShare) return middle;
    return easeF::EaseInCubic(middle, to, (share - LeaveShare) / (1 - LeaveShare));
}

}  // namespace

HouseAdvertising::HouseAdvertising(World& world) : world_(world) {}

void HouseAdvertising::initialize(const std::string& gameId) {
    gameId_ = gameId;
    initialised_ = true;
}

bool HouseAdvertising::showing() const {
    return world_.alive(clip_);
}

ObjectHandle HouseAdvertising::clip() const {
    return showing() ? clip_ : ObjectHandle{};
}

bool HouseAdvertising::isReady(const std::string& placement) const {
    return initialised_ && placement == Placement && !world_.sceneName().empty() && !world_.isLoading() && !showing();
}

void HouseAdvertising::show(const std::string& placement, ResultCallback onResult) {
    if (!isReady(placement)) {
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    const Camera& camera = world_.camera();
    float scale = camera.visibleHeight() / DesignHeight;
    float width = camera.visibleWidth() / scale;  // in design units
    int colours = views_++;

    clip_ = world_.createObject(ClipName);
    GameObject* root = world_.get(clip_);
    root->setPosition({camera.position.x, camera.position.y, ClipZ});
    root->setLocalScale({scale, scale, 1});

    // The backdrop catches every tap meant for the scene below.
    ObjectHandle backdrop =
        fill(world_, "HouseAdvertBackdrop", clip_, {0, 0, BackdropZ}, {width, DesignHeight}, SkyTop);
    world_.get(backdrop)->addComponent<BoxCollider>().size = {width, DesignHeight};
    float skyBottom = RailY, bandHeight = (DesignHeight / 2 - skyBottom) / SkyBands;
    for (int i = 0; i < SkyBands; ++i) {
        float t = float(i) / float(SkyBands - 1);
        fill(world_, "Sky", clip_, {0, DesignHeight / 2 - bandHeight * (float(i) + 0.5f), SkyZ},
             {width, bandHeight * 1.05f}, mix(SkyTop, SkyHorizon, t * t));
    }
    tileRow(world_, clip_, "ground", width, GroundTile, RailY - GroundTile / 2 - 0.3f, GroundZ, GroundTint);
    tileRow(world_, clip_, "gravel", width, GravelTile, RailY - 0.12f, TrackZ + 0.005f, {1, 1, 1, 1}, 0.35f);
    tileRow(world_, clip_, "track", width, TrackTile, RailY, TrackZ, {1, 1, 1, 1});

    // The horn as the train pulls away; quiet where the game has no sound.
    root->addComponent<AudioSource>().clip = world_.findClip(TrainHornClipName);
    auto& clip = root->addComponent<HouseAdvertClip>();
    clip.onEnd = std::move(onResult);
    clip.designWidth = width;
    clip.train = world_.createObject("HouseAdvertTrain", clip_);
    sprite(world_, "Locomotive", clip.train, ("locomotive_" + std::to_string(colours % 10)).c_str(),
           {0, RailY + LocoHeight / 2, TrainZ});
    float x = LocoWidth / 2 + Coupling + WagonWidth / 2;
    for (int i = 0; i < WagonsHauled; ++i, x += WagonWidth + Coupling)
        sprite(world_, "Wagon", clip.train, ("wagon_" + std::to_string((colours + 3 + 2 * i) % 10)).c_str(),
               {x, RailY + WagonHeight / 2, TrainZ});
    for (int i = 0; i < PuffCount; ++i)
        clip.puffs.push_back(sprite(world_, "Puff", clip.train, "fx_puff", {ChimneyX, ChimneyY, PuffZ}));
    float trainLength = x - WagonWidth / 2 - Coupling + LocoWidth / 2;
    clip.trainFrom = width / 2 + LocoWidth;
    clip.trainStand = LocoWidth / 2 - trainLength / 2;  // the whole train in the middle
    clip.trainTo = -width / 2 - trainLength - LocoWidth;
    for (int i = 0; i < StarCount; ++i)
        clip.stars.push_back(sprite(world_, "Star", clip_, "fx_sparkle",
                                    {(scatter(i, 1) - 0.5f) * width, RailY + 2.2f + scatter(i, 2) * 4.f, StarZ},
                                    {StarSize, StarSize, 1}));
    world_.get(clip.train)->setLocalPosition({clip.trainFrom, 0, 0});

    ObjectHandle countdown = sprite(world_, "HouseAdvertCountdown", clip_, "button_round_green",
                                    {-width / 2 + ControlInset, ControlY, ControlsZ}, {ControlScale, ControlScale, 1});
    clip.countdownLabel = label(world_, countdown, std::to_string(int(HouseAdvertising::ClipSeconds)), 0.8f);

    clip.closeButton = sprite(world_, CloseButtonName, clip_, "button_round",
                              {width / 2 - ControlInset, ControlY, ControlsZ}, {0, 0, 1});
    world_.get(clip.closeButton)->addComponent<BoxCollider>().size = {CloseHitSide, CloseHitSide};
    label(world_, clip.closeButton, "\xC3\x97", 1.1f);  // the multiplication sign, drawn as a cross

    clip.progress = world_.createObject("HouseAdvertProgress", clip_);
    world_.get(clip.progress)->setLocalPosition({0, ProgressY, ControlsZ});
    auto& bar = world_.get(clip.progress)->addComponent<ProgressBar>();
    bar.size = {width - 2 * ControlInset, ProgressHeight};
    bar.backColor = ProgressBack;
    bar.fillColor = ProgressFill;
    clip.pose();  // its first look, before its first frame
}

int HouseAdvertClip::secondsLeft() const {
    return std::max(0, int(std::ceil(duration - elapsed_ - 1e-4f)));
}

bool HouseAdvertClip::closeTapped() const {
    const auto* collider = world().component<BoxCollider>(closeButton);
    if (!collider) return false;
    const InputState& input = world().input();
    auto hits = [&](Vec2 pixel) {
        Vec3 at = world().camera().screenToWorld(pixel);
        return collider->contains({at.x, at.y});
    };
    for (const TouchPoint& t : input.touches)
        if (t.phase == TouchPhase::Began && hits(t.position)) return true;
    return input.mouseDownThisFrame && hits(input.mousePosition);
}

void HouseAdvertClip::fitToView() {
    const Camera& camera = world().camera();
    GameObject* root = world().get(handle());
    // Across and up separately: the width was laid out for the aspect the clip
    // started at, and the backdrop must still reach every edge after a resize.
    root->setPosition({camera.position.x, camera.position.y, ClipZ});
    root->setLocalScale({camera.visibleWidth() / designWidth, camera.visibleHeight() / DesignHeight, 1});
}

void HouseAdvertClip::update() {
    if (ended_) return;
    fitToView();
    if (closeTapped()) {
        end(AdvertisingService::ShowResult::Skipped);
        return;
    }
    elapsed_ += world().deltaTime();
    pose();
    if (elapsed_ >= duration - 1e-4f) end(AdvertisingService::ShowResult::Finished);
}

void HouseAdvertClip::pose() {
    float share = duration > 0 ? std::clamp(elapsed_ / duration, 0.f, 1.f) : 1.f;
    if (GameObject* t = world().get(train)) t->setLocalPosition({trainX(share, trainFrom, trainStand, trainTo), 0, 0});
    if (!hornBlown_ && share >= LeaveShare) {
        hornBlown_ = true;
        if (auto* horn = getComponent<AudioSource>()) horn->play();
    }
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        GameObject* puff = world().get(puffs[i]);
        if (!puff) continue;
        float phase = elapsed_ * PuffsPerSecond + float(i) / float(puffs.size());
        phase -= std::floor(phase);
        float size = 0.35f + 0.75f * phase;
        puff->setLocalPosition({ChimneyX + PuffDrift * phase, ChimneyY + PuffRise * phase, PuffZ});
        puff->setLocalScale({size, size, 1});
        if (auto* r = puff->getComponent<SpriteRenderer>()) r->color.a = 0.85f * (1 - phase);
    }
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (auto* r = world().component<SpriteRenderer>(stars[i]))
            r->color.a = 0.55f + 0.45f * std::sin(elapsed_ * StarTwinkle + float(i) * 1.7f);
    if (auto* text = world().component<TextLabel>(countdownLabel)) text->text = std::to_string(secondsLeft());
    if (auto* bar = world().component<ProgressBar>(progress)) bar->setFill(share);
    if (GameObject* close = world().get(closeButton)) {
        float pop = std::min(1.f, elapsed_ / ClosePopSeconds);
        float s = ControlScale * easeF::EaseOutBack(0, 1, pop);
        close->setLocalScale({s, s, 1});
    }
}

void HouseAdvertClip::end(AdvertisingService::ShowResult result) {
    ended_ = true;
    EndFn report = std::move(onEnd);
    onEnd = nullptr;
    world().destroyImmediate(handle());
    if (report) report(result);
}

void HouseAdvertClip::onDestroy() {
    // Left with its scene: the one who asked has gone too, so nobody is told.
    ended_ = true;
    onEnd = nullptr;
}

void HouseAdvertClip::dumpState(nlohmann::json& dump) const {
    dump["houseAdvert"] = {{"elapsed", elapsed_}, {"secondsLeft", secondsLeft()}};
}

}  // namespace shunter
