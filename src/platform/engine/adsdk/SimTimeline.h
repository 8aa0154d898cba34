#pragma once
// The simulated SDK's clock and its queue of future events, run in the
// frame loop (on the main thread) on the World's real-time clock, so that in
// tests and headless runs they follow virtual time.
#include <functional>
#include <vector>

namespace engine {
class World;
}

namespace engine::adsdk {

class SimTimeline {
public:
    explicit SimTimeline(World& world) : world_(world) {}

    double now() const;
    // Runs `event` in the first tick at or after now + seconds; events due in
    // the same tick run in time order, ties in the order they were added.
    void after(double seconds, std::function<void()> event);
    // Runs every due event, including those added by events that are due.
    void tick();
    size_t pending() const { return events_.size(); }

private:
    struct Event {
        double at;
        unsigned long long order;
        std::function<void()> run;
    };
    World& world_;
    std::vector<Event> events_;
    unsigned long long nextOrder_ = 0;
};

}  // namespace engine::adsdk
