/*
 * Turns SDL events into InputEvents in screen pixels and queues them on the current event system.
 * post converts before it looks for that system, so the finger table and the remembered mouse
 * position stay up to date even when nobody receives the events. Mouse events that SDL synthesises
 * from touches are dropped, because the finger events already report the same touch.
 */
#include "engine/ui/events/SdlInputConverter.h"

#include <set>

#include "engine/ui/events/EventSystem.h"

namespace engine {

SdlInputConverter::Mapping SdlInputConverter::flipY(float screenHeight) {
    // The height is captured by value, so a later setWindowSize does not affect this mapping. With
    // height 1080, y 100 becomes 980.
    return [screenHeight](float x, float y) { return Vector2(x, screenHeight - y); };
}

SdlInputConverter::SdlInputConverter(float windowWidth, float windowHeight, Mapping toScreen)
    : windowWidth_(windowWidth), windowHeight_(windowHeight), toScreen_(std::move(toScreen)) {}

// Must follow every resize: finger positions are scaled by this size, and the default y flip uses
// the height.
void SdlInputConverter::setWindowSize(float width, float height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

Vector2 SdlInputConverter::map(float x, float y) const {
    if (toScreen_) return toScreen_(x, y);
    return {x, windowHeight_ - y};
}

int SdlInputConverter::fingerNumber(SDL_FingerID id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    // Only a finger going down gets a new number. The -1 for an unknown finger equals
    // kMouseLeftId, so the caller must drop it rather than post it.
    if (!allocate) return -1;
    std::set<int> used;
    for (auto& [fid, n] : fingers_) used.insert(n);
    // Takes the lowest free number: with 0 and 2 still down, the next finger becomes 1.
    int n = 0;
    while (used.count(n)) ++n;
    fingers_[id] = n;
    return n;
}

std::vector<InputEvent> SdlInputConverter::convert(const SDL_Event& e) {
    std::vector<InputEvent> out;
    auto buttonId = [](Uint8 button) {
        switch (button) {
            case SDL_BUTTON_LEFT: return kMouseLeftId;
            case SDL_BUTTON_RIGHT: return kMouseRightId;
            case SDL_BUTTON_MIDDLE: return kMouseMiddleId;
            // 0 marks a button without a pointer id. It is also the first finger's number, so it
            // must not reach an event.
            default: return 0;
        }
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = map(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back(InputEvent::move(kMouseLeftId, mouse_));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int id = buttonId(e.button.button);
            if (id == 0) break;
            mouse_ = map(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::down(id, mouse_) : InputEvent::up(id, mouse_));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports negated amounts; the sign turns them back, so a flipped -1
            // scrolls as 1.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The wheel event is placed at the position remembered from the last mouse motion or
            // button event.
            out.push_back(InputEvent::scroll(mouse_, {sign * e.wheel.x, sign * e.wheel.y}));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window. In an 800 by 600 window (0.5,
            // 0.25) is (400, 150), and the default flip makes it (400, 450).
            Vector2 p = map(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_);
            int n = fingerNumber(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (n < 0) break;
            if (e.type == SDL_FINGERDOWN) out.push_back(InputEvent::down(n, p));
            else if (e.type == SDL_FINGERMOTION) out.push_back(InputEvent::move(n, p));
            else {
                out.push_back(InputEvent::up(n, p));
                // Frees the number for the next finger, after the release has been built with it.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            out.push_back(InputEvent::textInput(e.text.text));
            break;
        case SDL_KEYDOWN: {
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE: out.push_back(InputEvent::keyPress(KeyCode::Backspace)); break;
                case SDLK_DELETE: out.push_back(InputEvent::keyPress(KeyCode::Delete)); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: out.push_back(InputEvent::keyPress(KeyCode::Enter)); break;
                case SDLK_TAB: out.push_back(InputEvent::keyPress(KeyCode::Tab)); break;
                case SDLK_ESCAPE: out.push_back(InputEvent::keyPress(KeyCode::Escape)); break;
                case SDLK_LEFT: out.push_back(InputEvent::keyPress(KeyCode::Left)); break;
                case SDLK_RIGHT: out.push_back(InputEvent::keyPress(KeyCode::Right)); break;
                case SDLK_HOME: out.push_back(InputEvent::keyPress(KeyCode::Home)); break;
                case SDLK_END: out.push_back(InputEvent::keyPress(KeyCode::End)); break;
                default: break;
            }
            break;
        }
        default:
            break;
    }
    return out;
}

int SdlInputConverter::post(const SDL_Event& event) {
    auto events = convert(event);
    EventSystem* es = EventSystem::current();
    // Without an event system the converted events are discarded, not kept for later, and the
    // count is 0.
    if (!es) return 0;
    for (const InputEvent& e : events) es->post(e);
    return static_cast<int>(events.size());
}

}  // namespace engine
