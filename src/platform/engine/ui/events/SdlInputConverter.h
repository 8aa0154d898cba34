#pragma once
// Converts SDL events of the window front end into InputEvents: mouse
// buttons (left -1, right -2, middle -3) and motion, touch fingers (numbered
// 0, 1, ... in order of touching, a lifted finger's number reused), the
// wheel, text input and the editing keys. Window coordinates (top-left
// origin) go through a mapping to screen pixels (bottom-left origin); the
// default mapping only flips y: y = screenHeight - ySdl. Mouse events that
// SDL synthesises from touches are dropped (the touches themselves count).
// Text input must be enabled on the window (SDL_StartTextInput).
#include <SDL.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/ui/events/InputEvent.h"

namespace engine {

class SdlInputConverter {
public:
    // Window pixels to screen pixels.
    using Mapping = std::function<Vector2(float windowX, float windowY)>;
    static Mapping flipY(float screenHeight);

    // windowWidth / windowHeight turn normalised finger positions into window pixels.
    SdlInputConverter(float windowWidth, float windowHeight, Mapping toScreen = {});
    void setWindowSize(float width, float height);
    void setMapping(Mapping toScreen) { toScreen_ = std::move(toScreen); }

    // The input events of one SDL event (none for others).
    std::vector<InputEvent> convert(const SDL_Event& event);
    // convert, then post to EventSystem::current(); returns the number posted.
    int post(const SDL_Event& event);

private:
    Vector2 map(float x, float y) const;
    int fingerNumber(SDL_FingerID id, bool allocate);

    float windowWidth_, windowHeight_;
    Mapping toScreen_;
    Vector2 mouse_;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
