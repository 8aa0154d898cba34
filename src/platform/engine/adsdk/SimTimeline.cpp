/*
 * Keeps simulated events in an unsorted list and picks out the due ones one at a time, so an event
 * may queue others while it runs.
 */
#include "engine/adsdk/SimTimeline.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine::adsdk {

double SimTimeline::now() const { return world_.clock().realtimeSinceStartup(); }

void SimTimeline::after(double seconds, std::function<void()> event) {
    events_.push_back({now() + std::max(0.0, seconds), nextOrder_++, std::move(event)});
}

void SimTimeline::tick() {
    for (;;) {
        const double t = now();
        auto due = events_.end();
        for (auto it = events_.begin(); it != events_.end(); ++it)
            if (it->at <= t + 1e-9 && (due == events_.end() || it->at < due->at ||
                                       (it->at == due->at && it->order < due->order)))
                due = it;
        if (due == events_.end()) return;
        // The event leaves the queue before it runs: it may call after(), which can reallocate
        // events_ and invalidate `due`, and one that throws is not run again.
        std::function<void()> run = std::move(due->run);
        events_.erase(due);
        try {
            run();
        } catch (const std::exception& e) {
            Log::error(std::string("SimulatedAdSdk event failed: ") + e.what());
        }
    }
}

}  // namespace engine::adsdk
