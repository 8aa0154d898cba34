#include "engine/ui/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {

Rect unite(const Rect& a, const Rect& b) {
    return Rect::fromMinMax({std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin())},
                            {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
}

bool overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

double areaOf(const Rect& r) { return double(r.width) * double(r.height); }

// Whole pixels, one more on every side for the rasteriser's rounding of
// edges, inside the screen; none when nothing of it is on screen.
std::optional<Rect> pixelsOf(const Rect& r, int w, int h) {
    const float x0 = std::max(0.0f, std::floor(r.xMin()) - 1), y0 = std::max(0.0f, std::floor(r.yMin()) - 1);
    const float x1 = std::min(static_cast<float>(w), std::ceil(r.xMax()) + 1);
    const float y1 = std::min(static_cast<float>(h), std::ceil(r.yMax()) + 1);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<Rect> FrameDamage::join(std::vector<Rect> rects, size_t maxAreas) {
    // Joining two costs the pixels their union adds; joined for free are
    // overlapping ones (they would be drawn twice) and ones whose union adds
    // little. Past maxAreas the cheapest pair is joined.
    for (;;) {
        size_t bestI = 0, bestJ = 0;
        double bestCost = 0;
        bool found = false, mustJoin = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const double cost = areaOf(unite(rects[i], rects[j])) - areaOf(rects[i]) - areaOf(rects[j]);
                const bool must = overlap(rects[i], rects[j]) ||
                                  cost <= 0.25 * (areaOf(rects[i]) + areaOf(rects[j]));
                if (!found || (must && !mustJoin) || (must == mustJoin && cost < bestCost)) {
                    bestI = i, bestJ = j, bestCost = cost, found = true, mustJoin = must;
                }
            }
        if (!found || (!mustJoin && rects.size() <= maxAreas)) return rects;
        rects[bestI] = unite(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + static_cast<long>(bestJ));
    }
}

FrameDamage FrameDamage::compare(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& now,
                                 int screenWidth, int screenHeight, float maxFraction) {
    std::unordered_map<uint64_t, size_t> oldIndex;
    oldIndex.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) oldIndex.emplace(before[i].id, i);
    std::vector<bool> matched(before.size(), false);
    std::vector<Rect> damage;
    auto add = [&](const std::optional<Rect>& r) {
        if (!r || r->width <= 0 || r->height <= 0) return;
        if (auto pixels = pixelsOf(*r, screenWidth, screenHeight)) damage.push_back(*pixels);
    };
    long lastMatched = -1;
    for (const DrawRecord& record : now) {
        auto it = oldIndex.find(record.id);
        if (it == oldIndex.end()) {
            add(record.bounds);
            continue;
        }
        const size_t i = it->second;
        // Two graphics that swapped places swap what covers what where they overlap.
        if (static_cast<long>(i) < lastMatched) return {Kind::Full, {}};
        lastMatched = static_cast<long>(i);
        matched[i] = true;
        if (before[i].look != record.look || before[i].bounds != record.bounds) {
            add(before[i].bounds);
            add(record.bounds);
        }
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) add(before[i].bounds);
    if (damage.empty()) return {Kind::None, {}};
    if (damage.size() > 64) {
        // Joining pairs costs the square of their number: one box for a crowd.
        for (size_t i = 1; i < damage.size(); ++i) damage[0] = unite(damage[0], damage[i]);
        damage.resize(1);
    }
    std::vector<Rect> areas = join(std::move(damage));
    double total = 0;
    for (const Rect& r : areas) total += areaOf(r);
    if (total > maxFraction * double(screenWidth) * double(screenHeight)) return {Kind::Full, {}};
    return {Kind::Partial, std::move(areas)};
}

}  // namespace engine
