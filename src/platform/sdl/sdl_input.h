// Turns SDL's events into the InputState of one frame, for the desktop (and
// later the browser) backend. The desktop loop calls beginFrame once a frame,
// then handle for every event it polled, then reads state().
//
// One tap is one tap: SDL makes mouse events out of touches (marked with
// SDL_TOUCH_MOUSEID) and can make touches out of mouse clicks (marked with
// SDL_MOUSE_TOUCHID); both copies are dropped here, so a finger arrives only as
// a touch and a mouse only as the mouse. A touch that begins and ends between
// two frames is still seen: Began in one frame, Ended in the next.
//
// Positions come out in the drawable's real pixels with the origin at the
// bottom-left corner, whatever the window's size in screen points.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/input_state.h"

namespace shunter {

class SdlInputTranslator {
public:
    // The window in screen points and its drawable in pixels (they differ on
    // high-density screens).
    void setSizes(int windowW, int windowH, int pixelW, int pixelH);

    // Starts a frame at `now` seconds: clears what lasts one frame and moves
    // each touch on from its last phase.
    void beginFrame(double now);

    // Takes one event in. Events that are not input are ignored.
    void handle(const SDL_Event& event);

    InputState state() const;

    bool quitRequested() const { return quit_; }
    // F12 this frame: the desktop saves a screenshot.
    bool screenshotRequested() const { return screenshot_; }
    // The window was shown, uncovered, moved or resized this frame: what it
    // showed may be gone, so the frame is drawn again.
    bool windowChanged() const { return windowChanged_; }

private:
    struct Finger {
        SDL_FingerID sdlId = 0;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position, frameStart;
        double changedAt = 0;
        double deltaTime = 0;
        bool upPending = false;  // lifted in the frame it came down
    };

    Vec2 windowToPixels(float x, float y) const;
    Vec2 normalisedToPixels(float x, float y) const;
    Finger* finger(SDL_FingerID id);
    int freeFingerId() const;

    std::vector<Finger> fingers_;
    double now_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    int pixelW_ = 1, pixelH_ = 1;
    bool mouseDown_ = false, mouseHeld_ = false;
    Vec2 mouse_;
    float wheel_ = 0;
    bool back_ = false, quit_ = false, screenshot_ = false, windowChanged_ = false;
};

}  // namespace shunter
