#pragma once
// What the simulated SDK puts on the screen, above everything else: the
// full-screen rewarded video (picture, countdown, a skip button once offered,
// a close button at the end) and the banner strip with its close button. The
// objects live on a persistent root canvas "SimulatedAdOverlay" of their own,
// so scene changes keep them, and taps go to them first.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace engine::adsdk {

class SimulatedAdOverlay {
public:
    static constexpr const char* RootName = "SimulatedAdOverlay";

    struct Video {
        Ref<GameObject> root;       // "SimulatedAdOverlay/RewardVideo"
        Ref<GameObject> skip;       // ".../Skip", hidden until offered
        Ref<GameObject> close;      // ".../Close", hidden until the end
        Ref<Text> countdown;        // ".../Countdown"
    };
    static Video showVideo(const std::string& title, std::function<void()> onSkip, std::function<void()> onClose);
    static void setCountdown(const Video& video, int secondsLeft);

    // x and y in pixels from the screen's top-left corner, as the SDK takes them.
    static Ref<GameObject> showBanner(float x, float yFromTop, float width, float height, std::function<void()> onClose);

    static void remove(const Ref<GameObject>& object);
};

}  // namespace engine::adsdk
