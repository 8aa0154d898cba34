#include "engine/ui/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

struct Area {
    bool empty = true;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(const std::optional<Rect>& r) {
        if (!r || r->width <= 0 || r->height <= 0) return;
        if (empty) {
            x0 = r->xMin(), y0 = r->yMin(), x1 = r->xMax(), y1 = r->yMax();
            empty = false;
            return;
        }
        x0 = std::min(x0, r->xMin()), y0 = std::min(y0, r->yMin());
        x1 = std::max(x1, r->xMax()), y1 = std::max(y1, r->yMax());
    }
};

}  // namespace

FrameDamage FrameDamage::compare(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& now,
                                 int screenWidth, int screenHeight, float maxFraction) {
    std::unordered_map<uint64_t, size_t> oldIndex;
    oldIndex.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) oldIndex.emplace(before[i].id, i);
    std::vector<bool> matched(before.size(), false);
    Area damage;
    long lastMatched = -1;
    for (const DrawRecord& record : now) {
        auto it = oldIndex.find(record.id);
        if (it == oldIndex.end()) {
            damage.add(record.bounds);
            continue;
        }
        const size_t i = it->second;
        // Two graphics that swapped places swap what covers what where they overlap.
        if (static_cast<long>(i) < lastMatched) return {Kind::Full, {}};
        lastMatched = static_cast<long>(i);
        matched[i] = true;
        if (before[i].look != record.look || before[i].bounds != record.bounds) {
            damage.add(before[i].bounds);
            damage.add(record.bounds);
        }
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) damage.add(before[i].bounds);
    if (damage.empty) return {Kind::None, {}};

    // Whole pixels, one more on every side for the rasteriser's rounding of edges.
    const float x0 = std::max(0.0f, std::floor(damage.x0) - 1), y0 = std::max(0.0f, std::floor(damage.y0) - 1);
    const float x1 = std::min(static_cast<float>(screenWidth), std::ceil(damage.x1) + 1);
    const float y1 = std::min(static_cast<float>(screenHeight), std::ceil(damage.y1) + 1);
    if (x1 <= x0 || y1 <= y0) return {Kind::None, {}};  // all of it off screen
    const double share = double(x1 - x0) * double(y1 - y0) / (double(screenWidth) * double(screenHeight));
    if (share > maxFraction) return {Kind::Full, {}};
    return {Kind::Partial, Rect{x0, y0, x1 - x0, y1 - y0}};
}

}  // namespace engine
