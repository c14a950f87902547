/*
 * Builds SDL events by hand, feeds them to an SdlInputTranslator and checks the InputState it
 * reports, so no window or input device is needed. Each test starts from translator(), which sets
 * the sizes and opens a frame at time 0. After that, handle() takes the events of the current
 * frame, state() gives the picture so far, and beginFrame() with a later time drops what lasts one
 * frame, such as a press or wheel travel. Mouse and touch events are mixed because SDL can report
 * one as the other, marked by a special device id.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

// A window of 400 x 300 screen points whose drawable has twice the pixels, as
// on a high-density screen.
SdlInputTranslator translator() {
    SdlInputTranslator t;
    t.setSizes(400, 300, 800, 600);
    t.beginFrame(0);
    return t;
}

// Here x and y are window points with y growing downwards, as SDL gives them. A which of 0 plays
// the real mouse, SDL_TOUCH_MOUSEID the mouse that SDL makes out of a touch.
SDL_Event mouseButton(Uint32 type, Uint32 which, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Presses only. The repeat flag marks the further key-down events SDL sends while a key is held.
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlInput, ATouchArrivesOnceAndNeverAsAMouseClick) {
    SdlInputTranslator t = translator();
    // What SDL sends for one finger: the touch, then a mouse copy of it.
    t.handle(fingerEvent(SDL_FINGERDOWN, 5, 0.25f, 0.5f));
    t.handle(mouseMotion(SDL_TOUCH_MOUSEID, 100, 150));
    t.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 150));
    InputState s = t.state();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_FALSE(s.mouseDownThisFrame);
    EXPECT_FALSE(s.mouseHeld);

    t.beginFrame(0.016);
    // On release the mouse copy comes before the finger event here, the reverse of the press
    // above, so the result must not rest on the order of the two.
    t.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 100, 150));
    t.handle(fingerEvent(SDL_FINGERUP, 5, 0.25f, 0.5f));
    s = t.state();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(s.mouseDownThisFrame);

    // An ended touch is listed for the frame it ended in and is gone in the next.
    t.beginFrame(0.032);
    EXPECT_TRUE(t.state().touches.empty());
}

TEST(SdlInput, AClickArrivesOnceAndNeverAsATouch) {
    SdlInputTranslator t = translator();
    // A real mouse, and the touch SDL may make of it.
    t.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 75));
    t.handle(fingerEvent(SDL_FINGERDOWN, 0, 0.25f, 0.25f, SDL_MOUSE_TOUCHID));
    InputState s = t.state();
    EXPECT_TRUE(s.mouseDownThisFrame);
    EXPECT_TRUE(s.mouseHeld);
    EXPECT_TRUE(s.touches.empty());
    // In drawable pixels from the bottom-left corner.
    EXPECT_EQ(s.mousePosition, (Vec2{200, 450}));

    t.beginFrame(0.016);
    s = t.state();
    EXPECT_FALSE(s.mouseDownThisFrame);  // pressed this frame only
    EXPECT_TRUE(s.mouseHeld);
    t.handle(mouseButton(SDL_MOUSEBUTTONUP, 0, 100, 75));
    // Read with no new frame in between: a release clears mouseHeld at once.
    EXPECT_FALSE(t.state().mouseHeld);

    // Other buttons are not the primary button.
    t.beginFrame(0.032);
    t.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(t.state().mouseDownThisFrame);
}

TEST(SdlInput, MouseCopiesOfTouchesDoNotMoveThePointerOrScroll) {
    SdlInputTranslator t = translator();
    t.handle(mouseMotion(0, 40, 30));
    t.handle(mouseMotion(SDL_TOUCH_MOUSEID, 300, 200));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    wheel.wheel.preciseY = 3;
    t.handle(wheel);
    InputState s = t.state();
    // From the real motion to (40, 30): 40 * 2 = 80 and (300 - 30) * 2 = 540. The touch copy at
    // (300, 200) would have given (600, 200).
    EXPECT_EQ(s.mousePosition, (Vec2{80, 540}));
    EXPECT_EQ(s.mouseWheel, 0);

    wheel.wheel.which = 0;
    t.handle(wheel);
    // A flipped wheel reports its travel with the sign reversed, so this 1 counts as -1. Travel
    // adds up within a frame: 3 - 1 = 2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = 1;
    t.handle(wheel);
    EXPECT_FLOAT_EQ(t.state().mouseWheel, 2);
    t.beginFrame(0.016);
    EXPECT_EQ(t.state().mouseWheel, 0);
}

TEST(SdlInput, AQuickTapBetweenFramesStillBeginsAndEnds) {
    SdlInputTranslator t = translator();
    t.handle(fingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    // Both events land before the state is read. If the lift were applied at once, the frame would
    // show no Began and the tap would be lost, so it is held back for one frame.
    t.handle(fingerEvent(SDL_FINGERUP, 9, 0.5f, 0.5f));
    InputState s = t.state();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[0].position, (Vec2{400, 300}));

    // No event is handled in this frame; the Ended phase is the lift held back from the last one.
    t.beginFrame(0.016);
    s = t.state();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);

    t.beginFrame(0.032);
    EXPECT_TRUE(t.state().touches.empty());
}

TEST(SdlInput, FingersMoveStayAndKeepTheirNumbers) {
    SdlInputTranslator t = translator();
    t.handle(fingerEvent(SDL_FINGERDOWN, 100, 0.1f, 0.1f));
    t.handle(fingerEvent(SDL_FINGERDOWN, 200, 0.9f, 0.9f));
    InputState s = t.state();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[1].fingerId, 1);

    t.beginFrame(0.5);
    t.handle(fingerEvent(SDL_FINGERMOTION, 100, 0.2f, 0.1f));
    s = t.state();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    // Deltas are in drawable pixels: (0.2 - 0.1) * 800 = 80. The time delta below is that between
    // the frames, 0.5 - 0.
    EXPECT_FLOAT_EQ(s.touches[0].deltaPosition.x, 80);
    EXPECT_FLOAT_EQ(s.touches[0].deltaPosition.y, 0);
    EXPECT_FLOAT_EQ(s.touches[0].deltaTime, 0.5f);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Stationary);

    // The first finger lifts; a new one takes the free number 0.
    t.beginFrame(1.0);
    t.handle(fingerEvent(SDL_FINGERUP, 100, 0.2f, 0.1f));
    // The lifted finger is still listed in the frame at 1.0, so the new one comes down a frame
    // later, once number 0 is free again.
    t.beginFrame(1.1);
    t.handle(fingerEvent(SDL_FINGERDOWN, 300, 0.5f, 0.5f));
    s = t.state();
    ASSERT_EQ(s.touches.size(), 2u);
    // The list keeps the order of arrival: finger 200 moves up to index 0 but keeps its number 1,
    // and the newcomer goes behind it with number 0. A touch must therefore be followed by
    // fingerId, not by its index.
    EXPECT_EQ(s.touches[0].fingerId, 1);
    EXPECT_EQ(s.touches[1].fingerId, 0);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);

    // Events for fingers never seen are ignored.
    t.handle(fingerEvent(SDL_FINGERUP, 777, 0.5f, 0.5f));
    t.handle(fingerEvent(SDL_FINGERMOTION, 778, 0.5f, 0.5f));
    EXPECT_EQ(t.state().touches.size(), 2u);
}

TEST(SdlInput, BackIsEscapeOrTheBackActionOncePerPress) {
    struct Case {
        SDL_Keycode sym;
        bool repeat;
        bool back;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, false, true},
        {SDLK_AC_BACK, false, true},
        {SDLK_ESCAPE, true, false},
        {SDLK_BACKSPACE, false, false},
        {SDLK_SPACE, false, false},
    };
    for (const Case& c : cases) {
        // A new translator for each case, so that no key press carries over from the case before.
        SdlInputTranslator t = translator();
        t.handle(key(c.sym, c.repeat));
        EXPECT_EQ(t.state().backPressed, c.back) << SDL_GetKeyName(c.sym) << (c.repeat ? " held" : "");
        t.beginFrame(0.016);
        EXPECT_FALSE(t.state().backPressed);
    }
}

TEST(SdlInput, QuitAndScreenshotRequests) {
    SdlInputTranslator t = translator();
    EXPECT_FALSE(t.quitRequested());
    t.handle(key(SDLK_F12));
    EXPECT_TRUE(t.screenshotRequested());
    t.beginFrame(0.016);
    EXPECT_FALSE(t.screenshotRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    t.handle(quit);
    EXPECT_TRUE(t.quitRequested());
}

}  // namespace
}  // namespace shunter
