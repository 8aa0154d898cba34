/*
 * Feeds hand-built SDL events to the converter and checks the engine events that come out. Pointer
 * positions change from SDL's top-left origin to a bottom-left one, and buttons and fingers become
 * pointer ids. The converter remembers which fingers are down between calls, so the order of the
 * finger events in the first test matters. Events the engine has no use for give an empty list.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/ui/events/SdlInputConverter.h"

using namespace engine;

namespace {

// SDL_Event is a union, so it is cleared as a whole before the fields of one event type are filled
// in.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives touch positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInputConverterTest, MouseAndTouchBecomeBottomLeftScreenPointsWithPointerIds) {
    SdlInputConverter conv(1080, 1920);
    auto down = conv.convert(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 20));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(down[0].pointerId, -2);
    // The vertical axis is flipped: 1920 - 20 = 1900.
    EXPECT_EQ(down[0].position, Vector2(100, 1900));
    EXPECT_EQ(conv.convert(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 0))[0].pointerId, -3);
    // SDL can make mouse events out of touches, marked with this id. They are dropped, or one
    // touch would count as two pointers.
    EXPECT_TRUE(conv.convert(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)).empty());

    // Fingers get the lowest free number; a lifted finger's number is reused.
    auto a = conv.convert(finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f));
    auto b = conv.convert(finger(SDL_FINGERDOWN, 777, 0.1f, 0.1f));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].pointerId, 0);
    // 0.5 x 1080 = 540 and (1 - 0.25) x 1920 = 1440.
    EXPECT_EQ(a[0].position, Vector2(540, 1440));
    EXPECT_EQ(b[0].pointerId, 1);
    auto upA = conv.convert(finger(SDL_FINGERUP, 501, 0.5f, 0.25f));
    EXPECT_EQ(upA[0].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(upA[0].pointerId, 0);
    EXPECT_EQ(conv.convert(finger(SDL_FINGERDOWN, 9, 0, 0))[0].pointerId, 0);
    // Finger 777 keeps number 1 although 0 was freed and given out again meanwhile.
    EXPECT_EQ(conv.convert(finger(SDL_FINGERMOTION, 777, 0.2f, 0.1f))[0].pointerId, 1);
    EXPECT_TRUE(conv.convert(finger(SDL_FINGERMOTION, 12345, 0.2f, 0.1f)).empty()) << "unknown finger";

    // A mapping for a scaled window.
    conv.setMapping([](float x, float y) { return Vector2(x * 2, (960 - y) * 2); });
    EXPECT_EQ(conv.convert(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 60))[0].position, Vector2(20, 1800));
}

TEST(SdlInputConverterTest, TextKeysAndWheel) {
    SdlInputConverter conv(100, 100);
    SDL_Event t;
    std::memset(&t, 0, sizeof t);
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "中");
    auto text = conv.convert(t);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, "中");

    SDL_Event k;
    std::memset(&k, 0, sizeof k);
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_EQ(conv.convert(k)[0].key, KeyCode::Backspace);
    k.key.keysym.sym = SDLK_KP_ENTER;
    EXPECT_EQ(conv.convert(k)[0].key, KeyCode::Enter);
    k.key.keysym.sym = SDLK_a;
    // Letters arrive through SDL_TEXTINPUT, so their key presses give no event here.
    EXPECT_TRUE(conv.convert(k).empty());

    SDL_Event w;
    std::memset(&w, 0, sizeof w);
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    auto wheel = conv.convert(w);
    ASSERT_EQ(wheel.size(), 1u);
    // A flipped wheel reports the opposite sign, so 1 becomes -1.
    EXPECT_EQ(wheel[0].scrollDelta, Vector2(0, -1));
}

}  // namespace
