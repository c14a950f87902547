/*
 * Starts the object's AudioSource from awake() or after a countdown in update(), each path guarded
 * by its own flag.
 */
#include "tutorial/pages/tutorial_button_sound_controller.h"

#include "platform/engine/engine.h"

namespace shunter {

void TutorialButtonSoundController::awake() {
    if (!keepAlive || AudioBegin) return;
    if (auto* source = getComponent<AudioSource>()) source->play();
    object().keepAcrossLoads();
    AudioBegin = true;
}

void TutorialButtonSoundController::update() {
    if (fired_) return;
    // The frame that ends the countdown still returns; the sound starts on the next one.
    if (soundDelayer > 0) {
        soundDelayer -= world().deltaTime();
        return;
    }
    if (auto* source = getComponent<AudioSource>()) source->play();
    fired_ = true;
}

}  // namespace shunter
