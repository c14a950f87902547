/*
 * Builds the banner as two root objects at the same point: an undrawn button object with the tap
 * collider and the play badge, and a phone sprite that carries the tweens and, as its child, the
 * screen with TolvarSelfPromote. Because the phone is not a child of the button, its scaling and
 * turning leave the collider and badge where they are. The variant at the right works out x from
 * the camera's visible width, so the camera has to be set up before it is called, as the scene
 * builder here does.
 */
#include "scenes/promo_banner_scene.h"

#include <string>

#include "platform/engine/engine.h"
#include "promo/tolvar_self_promote.h"
#include "tween/tween_animation.h"

namespace shunter {

namespace {

// ---- The layout. ----
constexpr float PhoneScale = 0.8f;  // of the 2 x 3.8 phone sprite
// Comes to 1.6 x 3.04 world units. It sizes the collider on the unscaled button object, so the
// phone's scale has to be multiplied in here.
constexpr Vec2 PhoneSize{2.0f * PhoneScale, 3.8f * PhoneScale};
constexpr float CornerMarginX = 2.2f, ButtonY = -0.6f;  // the button from the view's right edge
// Over the phone's top left corner, in front of it: the corner that becomes
// the top right when the phone is turned on its side.
constexpr Vec3 BadgeOffset{-0.78f, 1.45f, -6};
// The icon is a child of the badge, so the scales multiply: 0.6 * 0.42 gives about 0.25 of the
// icon sprite's own size.
constexpr float BadgeScale = 0.42f, BadgeIconScale = 0.6f;
constexpr Vec3 TitlePosition{-2.2f, 1.2f, 0};
constexpr float TitleSize = 1.1f, SubtitleSize = 0.42f;
constexpr Color Backdrop{0.24f, 0.36f, 0.46f, 1};
// The screen's place on the phone until the reply says how to lay it out:
// upright, as a portrait GIF wants.
constexpr Vec3 ScreenPosition{0, 0, 0.137f}, ScreenRotation{90, 0, 0}, ScreenScale{0.161f, 1, 0.3180891f};

// ---- The phone's animations. ----
struct Animation {
    const char* id;
    TweenAnimation::Property property;
    TweenAnimation::Shape shape;
    Vec3 from, to;
    float duration;
    easeF::Ease ease;
    bool relative;
};
using Property = TweenAnimation::Property;
using Shape = TweenAnimation::Shape;
using Ease = easeF::Ease;
// Full matches the x and y scale the phone is built with, so "Appear" ends, and "Dissappear"
// starts, at its resting size.
constexpr Vec3 Gone{0, 0, 0}, Full{PhoneScale, PhoneScale, PhoneScale};
const Animation Animations[] = {
    {"Appear", Property::Scale, Shape::Tween, Gone, Full, 0.45f, Ease::EaseOutBack, false},
    {"Dissappear", Property::Scale, Shape::Tween, Full, Gone, 0.35f, Ease::EaseInBack, false},
    {"RotatePhone", Property::Rotation, Shape::Tween, {0, 0, -35}, {0, 0, 0}, 0.7f, Ease::EaseOutBack, true},
    {"Vibrate", Property::Rotation, Shape::Shake, {}, {0, 0, 12}, 0.55f, Ease::Linear, false},
};
// Copied to all four tweens by the loop, though "Vibrate" is the one row with the Shake shape.
constexpr int VibrateSwings = 5;

// Leaves the z scale at 1, so a child's z offset, such as the badge icon's -0.1, keeps its depth
// while x and y shrink.
ObjectHandle sprite(World& world, const std::string& name, std::string_view art, Vec3 position, float scale,
                    ObjectHandle parent = {}) {
    ObjectHandle h = world.createObject(name, parent);
    GameObject& o = *world.get(h);
    o.setLocalPosition(position);
    o.setLocalScale({scale, scale, 1});
    o.addComponent<SpriteRenderer>().setSprite(art);
    return h;
}

void label(World& world, const std::string& name, const std::string& text, Vec3 position, float size) {
    GameObject& o = *world.get(world.createObject(name));
    o.setLocalPosition(position);
    auto& l = o.addComponent<TextLabel>();
    l.text = text;
    l.fontSize = size;
}

}  // namespace

void buildPromoBanner(World& world, float buttonX, float buttonY) {
    // The name comes from TolvarSelfPromote's own constant, so the button object and that class
    // cannot drift apart on it.
    ObjectHandle button = world.createObject(TolvarSelfPromote::AdButtonName);
    world.get(button)->setLocalPosition({buttonX, buttonY, 0});
    world.get(button)->addComponent<BoxCollider>().size = PhoneSize;
    ObjectHandle badge = sprite(world, "TolvarSelfPromoteBadge", "button_round_green", BadgeOffset, BadgeScale, button);
    sprite(world, "TolvarSelfPromoteBadgeIcon", "icon_play", {0, 0.05f, -0.1f}, BadgeIconScale, badge);

    ObjectHandle phone = sprite(world, "TolvarSelfPromotePhone", "promo_phone", {buttonX, buttonY, 0}, PhoneScale);
    // All the tweens sit on the one phone object, so the id is what tells them apart.
    for (const Animation& a : Animations) {
        auto& t = world.get(phone)->addComponent<TweenAnimation>();
        t.id = a.id;
        t.property = a.property;
        t.shape = a.shape;
        t.from = a.from;
        t.to = a.to;
        t.duration = a.duration;
        t.ease = a.ease;
        t.relative = a.relative;
        t.vibrato = VibrateSwings;
    }

    // As a child of the phone the screen follows its tweens; its scale is also relative, so 0.161
    // in x becomes about 0.129 in the world.
    ObjectHandle screen = world.createObject("TolvarSelfPromoteScreen", phone);
    GameObject& s = *world.get(screen);
    s.setLocalPosition(ScreenPosition);
    s.setLocalEulerAngles(ScreenRotation);
    s.setLocalScale(ScreenScale);
    s.addComponent<TolvarSelfPromote>();
}

void buildPromoBannerAtRight(World& world) {
    // With orthoSize 5 at 16:9 the view is about 17.8 wide, so x is 8.9 - 2.2 = 6.7. The camera's
    // own x is not added: the result fits a camera centred on x = 0.
    buildPromoBanner(world, world.camera().visibleWidth() / 2 - CornerMarginX, ButtonY);
}

void registerPromoBannerScene(World& world) {
    world.registerScene(std::string(PromoBannerSceneName), [](World& w) {
        Camera& camera = w.camera();
        camera.position = {0, 0, camera.position.z};
        camera.orthoSize = 5;
        camera.background = Backdrop;
        label(w, "Title", "Shunter", TitlePosition, TitleSize);
        label(w, "Subtitle", "More games from the yard", TitlePosition + Vec3{0, -1.1f, 0}, SubtitleSize);
        // Has to follow the camera settings above, since the visible width depends on orthoSize.
        buildPromoBannerAtRight(w);
    });
}

}  // namespace shunter
