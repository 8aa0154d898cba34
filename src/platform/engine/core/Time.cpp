/*
 * Forwards each call to the clock of the current World, looked up afresh each time, so the results
 * follow whichever World is current; without one, World::require() throws std::logic_error.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

namespace {
FrameClock& clock() { return World::require().clock(); }
}  // namespace

double Time::time() { return clock().time(); }
double Time::deltaTime() { return clock().deltaTime(); }
double Time::unscaledTime() { return clock().unscaledTime(); }
double Time::unscaledDeltaTime() { return clock().unscaledDeltaTime(); }
double Time::realtimeSinceStartup() { return clock().realtimeSinceStartup(); }
uint64_t Time::frameCount() { return clock().frameCount(); }
double Time::timeScale() { return clock().timeScale(); }
void Time::setTimeScale(double scale) { clock().setTimeScale(scale); }

}  // namespace engine
