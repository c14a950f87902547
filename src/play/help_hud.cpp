/*
 * Switches a HUD group on and off, writes its value label only when the text differs, and fades a
 * box in and out by its alpha until its age passes the lifetime.
 */
#include "play/help_hud.h"

#include <cmath>
#include <numbers>

#include "platform/engine/progress_bar.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"

namespace shunter {

void HelpHud::show(bool on) {
    if (object().activeSelf() != on) object().setActive(on);
}

void HelpHud::setValue(const std::string& text) {
    if (auto* label = world().component<TextLabel>(value); label && label->text != text) label->setText(text);
}

std::string HelpHud::valueText() const {
    const auto* label = world().component<TextLabel>(value);
    return label ? label->text : std::string();
}

void HintPulse::update() {
    age_ += world().deltaTime();
    if (age_ > lifetime) {
        world().destroy(object().handle());
        return;
    }
    // From a third of the colour up to all of it and back, starting low.
    const float swell = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * age_ / period);
    if (auto* box = object().getComponent<ProgressBar>()) {
        box->backColor = colour;
        // At age 0 the cosine is 1, so the alpha starts at 0.33 of the colour's own; half a period
        // later it reaches all of it.
        box->backColor.a = colour.a * (0.33f + 0.67f * swell);
    }
}

}  // namespace shunter
