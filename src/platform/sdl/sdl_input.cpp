/*
 * Folds SDL's mouse, finger, key and window events into one frame's input. beginFrame clears the
 * one-frame flags and moves each finger's phase on, handle updates the same fields, and state
 * copies them out without changing them. Both position conversions use the sizes stored by
 * setSizes, so these must be current before events are handled. A finger stays in fingers_ until
 * the beginFrame after the one that reported it Ended or Canceled.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

namespace shunter {

void SdlInputTranslator::setSizes(int windowW, int windowH, int pixelW, int pixelH) {
    pixelW_ = std::max(1, pixelW);
    pixelH_ = std::max(1, pixelH);
    // A 1280-point window with a 2560-pixel drawable gives 2, so mouse x 100 becomes pixel 200. A
    // window size of zero falls back to 1 instead of dividing by it.
    scaleX_ = windowW > 0 ? float(pixelW_) / float(windowW) : 1.f;
    scaleY_ = windowH > 0 ? float(pixelH_) / float(windowH) : 1.f;
}

Vec2 SdlInputTranslator::windowToPixels(float x, float y) const {
    // SDL counts rows from the top: with 1440 pixel rows and a scale of 2, y 100 becomes 1440 -
    // 200 = 1240.
    return {x * scaleX_, float(pixelH_) - y * scaleY_};
}

Vec2 SdlInputTranslator::normalisedToPixels(float x, float y) const {
    return {x * float(pixelW_), float(pixelH_) - y * float(pixelH_)};
}

SdlInputTranslator::Finger* SdlInputTranslator::finger(SDL_FingerID id) {
    // Finished fingers are passed over because SDL may use their id again while the old entry
    // still waits to be reported. The pointer holds only until fingers_ next grows or shrinks.
    for (Finger& f : fingers_)
        if (f.sdlId == id && f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled) return &f;
    return nullptr;
}

// Like the phones do it: the lowest number no finger on the glass holds.
int SdlInputTranslator::freeFingerId() const {
    // Ends by itself, since n entries cannot hold all of 0 to n. With 0 and 2 taken it returns 1.
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.fingerId == id; }))
            return id;
}

void SdlInputTranslator::beginFrame(double now) {
    now_ = now;
    mouseDown_ = false;
    wheel_ = 0;
    back_ = false;
    screenshot_ = false;
    windowChanged_ = false;
    // Runs before the phases move on; afterwards it would also erase a finger that the loop below
    // has just set to Ended, and its end would go unreported.
    std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
    for (Finger& f : fingers_) {
        f.frameStart = f.position;
        f.deltaTime = 0;
        if (f.upPending) {
            f.upPending = false;
            f.phase = TouchPhase::Ended;
            f.deltaTime = now - f.changedAt;
            f.changedAt = now;
        } else {
            f.phase = TouchPhase::Stationary;
        }
    }
}

void SdlInputTranslator::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        windowChanged_ = true;
        break;
    case SDL_QUIT:
        // beginFrame leaves this set, so a request to quit is never lost between frames.
        quit_ = true;
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
            e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
            back_ = true;
        if (e.key.keysym.sym == SDLK_F12) screenshot_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        // Kept apart from mouseDown_ so that a click pressed and released within one frame still
        // shows as down, though no longer held.
        mouseHeld_ = true;
        mouse_ = windowToPixels(float(e.button.x), float(e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseHeld_ = false;
        mouse_ = windowToPixels(float(e.button.x), float(e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse_ = windowToPixels(float(e.motion.x), float(e.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float notches = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        wheel_ += notches;
        break;
    }
    case SDL_FINGERDOWN: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (finger(e.tfinger.fingerId)) break;  // a repeated down for a finger already on the glass
        Finger f;
        f.sdlId = e.tfinger.fingerId;
        f.fingerId = freeFingerId();
        f.phase = TouchPhase::Began;
        f.position = f.frameStart = normalisedToPixels(e.tfinger.x, e.tfinger.y);
        f.changedAt = now_;
        fingers_.push_back(f);
        break;
    }
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        Finger* f = finger(e.tfinger.fingerId);
        if (!f) break;
        f->position = normalisedToPixels(e.tfinger.x, e.tfinger.y);
        // A finger that came down this frame stays Began while it moves, or its start would be
        // missed. Otherwise only the frame's first motion sets deltaTime: now_ is fixed for the
        // frame, so a second would compute 0.
        if (f->phase != TouchPhase::Began) {
            if (f->phase != TouchPhase::Moved) f->deltaTime = now_ - f->changedAt;
            f->phase = TouchPhase::Moved;
        }
        f->changedAt = now_;
        break;
    }
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        Finger* f = finger(e.tfinger.fingerId);
        if (!f || f->upPending) break;
        f->position = normalisedToPixels(e.tfinger.x, e.tfinger.y);
        // Began has not been reported yet, so the end waits for the next beginFrame.
        if (f->phase == TouchPhase::Began) {
            f->upPending = true;
        } else {
            f->deltaTime = now_ - f->changedAt;
            f->phase = TouchPhase::Ended;
            f->changedAt = now_;
        }
        break;
    }
    default:
        break;
    }
}

InputState SdlInputTranslator::state() const {
    InputState s;
    for (const Finger& f : fingers_) {
        TouchPoint t;
        t.fingerId = f.fingerId;
        t.phase = f.phase;
        t.position = f.position;
        t.deltaPosition = f.position - f.frameStart;
        t.deltaTime = float(f.deltaTime);
        s.touches.push_back(t);
    }
    s.mouseDownThisFrame = mouseDown_;
    s.mouseHeld = mouseHeld_;
    s.mousePosition = mouse_;
    s.mouseWheel = wheel_;
    s.backPressed = back_;
    return s;
}

}  // namespace shunter
