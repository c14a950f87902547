/*
 * Carries a tap from the swipe detector to the screen's own handler and makes the sounds that
 * answer it. A tap passes from the listener through gesture(), buttonAt() and press() to
 * touchEvents(), while other gestures branch off to swiped(). Both gesture() and press() test
 * TouchBlocked, because press() can also be called directly.
 */
#include "ui/tap_router.h"

#include "audio/game_sounds.h"
#include "fx/components/one_click_effect.h"
#include "platform/engine/engine.h"

namespace shunter {

void TapRouter::onEnable() {
    SwipeDetector& detector = swipeController(world());
    detector_ = detector.handle();
    listener_ = detector.addListener([this](Gesture g, Vec2 at) { gesture(g, at); });
}

void TapRouter::onDisable() {
    // The listener captures `this`, so it must not stay registered once the router is disabled;
    // the handle lookup copes with a detector that no longer exists.
    if (auto* detector = world().component<SwipeDetector>(detector_)) detector->removeListener(listener_);
    detector_ = {};
    listener_ = 0;
}

void TapRouter::gesture(Gesture g, Vec2 screen) {
    if (TouchBlocked) return;
    if (g != Gesture::Tap) return swiped(g, screen);
    if (const ButtonScript* button = buttonAt(screen)) {
        // Looked up again: the press may have changed the scene's objects.
        const ObjectHandle pressed = button->handle();
        if (press(button->buttonTag))
            if (GameObject* o = world().get(pressed)) OneClickEffect::press(*o);
    }
}

const ButtonScript* TapRouter::buttonAt(Vec2 screen) const {
    const Vec3 at = world().camera().screenToWorld(screen);
    GameObject* o = world().get(world().raycast({at.x, at.y}).object);
    return o && o->tag == ButtonObjectTag ? o->getComponent<ButtonScript>() : nullptr;
}

bool TapRouter::press(const std::string& buttonTag) {
    // The flag is read before the handler runs, so a handler that calls leaveFor() and returns
    // true still gets its click.
    if (TouchBlocked || !touchEvents(buttonTag)) return false;
    playClickSound(world());
    return true;
}

void TapRouter::leaveFor(const std::string& scene) {
    TouchBlocked = true;
    world().loadScene(scene);
}

bool answersToButtonTag(const GameObject& object, std::string_view buttonTag) {
    const auto* script = object.getComponent<ButtonScript>();
    return script && object.tag == ButtonObjectTag && script->buttonTag == buttonTag;
}

namespace {

void playEffect(World& world, const char* clipName, const char* objectName) {
    const ClipId clip = world.findClip(clipName);
    if (!clip) return;
    ObjectHandle h = world.createObject(objectName);
    GameObject* o = world.get(h);
    auto& source = o->addComponent<AudioSource>();
    source.clip = clip;
    source.play();
    o->keepAcrossLoads();
    // Since the object survives scene loads, this destroy, delayed by the clip's length, is what
    // removes it after playing.
    world.destroy(h, source.clipLength());
}

}  // namespace

void playClickSound(World& world) { playEffect(world, ClickClipName, "SoundClick"); }

void playWarningSound(World& world) { playEffect(world, WarningDingClipName, "SoundWarning"); }

}  // namespace shunter
