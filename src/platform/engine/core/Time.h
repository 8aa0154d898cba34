#pragma once
// Static access to the current World's clocks, for game code.
#include <cstdint>

namespace engine {

class Time {
public:
    static double time();
    static double deltaTime();
    static double unscaledTime();
    static double unscaledDeltaTime();
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static double timeScale();
    static void setTimeScale(double scale);
};

}  // namespace engine
