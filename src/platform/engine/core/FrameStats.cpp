/*
 * Splits each frame's CPU time into phases by subtracting clock readings, and keeps one record per
 * frame for a JSON report and an overlay line. beginFrame opens a frame, endUpdate and endLayout
 * move its boundaries, and endFrame turns them into a record. The other frame calls do nothing
 * while no frame is open, so switching recording on takes effect at the next beginFrame. The calls
 * of one frame must come from one thread, because the clock read is the calling thread's own.
 */
#include "engine/core/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Read during static initialisation, so wall times count from that moment.
const auto kProcessStart = std::chrono::steady_clock::now();

}  // namespace

FrameStats& FrameStats::global() {
    static FrameStats stats;
    return stats;
}

double FrameStats::threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double FrameStats::wallMsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

void FrameStats::beginFrame() {
    if (!enabled_) return;
    inFrame_ = true;
    // All three boundaries start equal, so a phase whose end is not reported comes out as zero
    // instead of using a reading from the frame before.
    frameStart_ = updateEnd_ = layoutEnd_ = threadCpuMs();
    mesh_ = waited_ = 0;
    drawn_ = Drawn::Nothing;
}

void FrameStats::noteDrawn(Drawn how) {
    // The enumerators run from least to most drawn, so the strongest report of the frame wins
    // whatever the order of calls.
    if (inFrame_ && how > drawn_) drawn_ = how;
}

void FrameStats::endUpdate() {
    // layoutEnd_ moves too: without an endLayout call, layout is zero and the later cost falls to
    // drawing.
    if (inFrame_) updateEnd_ = layoutEnd_ = threadCpuMs();
}

void FrameStats::endLayout() {
    if (inFrame_) layoutEnd_ = threadCpuMs();
}

void FrameStats::addMeshRebuild(double ms) {
    if (inFrame_) mesh_ += ms;
}

void FrameStats::addWaited(double ms) {
    if (inFrame_) waited_ += std::max(0.0, ms);
}

void FrameStats::endFrame(std::string_view scene) {
    if (!inFrame_) return;
    inFrame_ = false;
    const double end = threadCpuMs();
    Frame f;
    f.updateMs = updateEnd_ - frameStart_;
    f.layoutMs = layoutEnd_ - updateEnd_;
    f.meshMs = mesh_;
    // Mesh time lies inside the draw pass and is taken out here; waiting is added because the CPU
    // clock stood still. With boundaries 100, 102, 103 and end 109, mesh 2 and waited 4, update is
    // 2, layout 1, draw 4 + 4 = 8 and total 9 + 4 = 13. The clamp covers mesh time larger than the
    // measured remainder.
    f.drawMs = std::max(0.0, end - layoutEnd_ - mesh_) + waited_;
    f.totalMs = end - frameStart_ + waited_;
    f.drawn = drawn_;
    f.scene = std::string(scene);
    frames_.push_back(std::move(f));
}

// try_emplace leaves an existing entry alone, which keeps the first time.
void FrameStats::mark(const std::string& name) { marks_.try_emplace(name, wallMsSinceStart()); }

namespace {

// P50, P99 (nearest rank) and max of the values.
FrameStats::Summary summaryOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    // Rounds q * (n - 1) to the nearest index: ten values give index 5 for P50 and 9 for P99.
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.99), v.back()};
}

}  // namespace

FrameStats::Summary FrameStats::summarize(double Frame::*field, size_t from) const {
    std::vector<double> v;
    for (size_t i = from; i < frames_.size(); ++i) v.push_back(frames_[i].*field);
    return summaryOf(std::move(v));
}

size_t FrameStats::framesOver(double ms, size_t from) const {
    size_t n = 0;
    for (size_t i = from; i < frames_.size(); ++i) n += frames_[i].totalMs > ms ? 1 : 0;
    return n;
}

std::string FrameStats::toJson() const {
    using nlohmann::json;
    json j;
    j["frames"] = frames_.size();
    const std::pair<const char*, double Frame::*> fields[] = {{"update", &Frame::updateMs},
                                                               {"layout", &Frame::layoutMs},
                                                               {"mesh", &Frame::meshMs},
                                                               {"draw", &Frame::drawMs},
                                                               {"total", &Frame::totalMs}};
    for (const auto& [name, field] : fields) {
        const Summary s = summarize(field);
        j[name] = {{"p50", s.p50}, {"p99", s.p99}, {"max", s.max}};
    }
    j["over16ms"] = framesOver(16.0);
    j["over700ms"] = framesOver(700.0);
    // Starting at index 1 leaves out the first recorded frame, which still counts in the figures
    // above.
    j["over16msAfterFirst"] = framesOver(16.0, 1);
    const std::pair<const char*, Drawn> kinds[] = {{"nothing", Drawn::Nothing}, {"inPart", Drawn::InPart}, {"whole", Drawn::Whole}};
    for (const auto& [name, kind] : kinds) {
        size_t count = 0, slow = 0;
        for (size_t i = 0; i < frames_.size(); ++i) {
            if (frames_[i].drawn != kind) continue;
            ++count;
            // i is the index in the whole recording, so only its very first frame is exempt, not
            // the first of each kind.
            slow += i > 0 && frames_[i].totalMs > 16.0 ? 1 : 0;
        }
        j["drawn"][name] = {{"frames", count}, {"over16msAfterFirst", slow}};
    }
    std::map<std::string, std::vector<size_t>> byScene;
    for (size_t i = 0; i < frames_.size(); ++i) byScene[frames_[i].scene].push_back(i);
    for (const auto& [scene, indices] : byScene) {
        std::vector<double> totals;
        size_t slow = 0;
        for (size_t i : indices) {
            totals.push_back(frames_[i].totalMs);
            slow += i > 0 && frames_[i].totalMs > 16.0 ? 1 : 0;
        }
        const Summary summary = summaryOf(std::move(totals));
        j["scenes"][scene.empty() ? "(none)" : scene] = {
            {"frames", indices.size()}, {"over16msAfterFirst", slow}, {"p99", summary.p99}, {"max", summary.max}};
    }
    std::vector<size_t> order;
    for (size_t i = 1; i < frames_.size(); ++i) order.push_back(i);
    const size_t worst = std::min<size_t>(order.size(), 10);
    // Only the leading entries need sorting; with fewer than eleven candidates all of them are
    // sorted, and with none the range is empty.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(worst), order.end(),
                      [&](size_t a, size_t b) { return frames_[a].totalMs > frames_[b].totalMs; });
    // Indexed by the value of Drawn, so the order must match the enumerators.
    static const char* const kDrawnNames[] = {"nothing", "inPart", "whole"};
    j["worst"] = json::array();
    for (size_t k = 0; k < worst; ++k) {
        const Frame& f = frames_[order[k]];
        j["worst"].push_back({{"frame", order[k]}, {"scene", f.scene}, {"update", f.updateMs}, {"layout", f.layoutMs},
                              {"mesh", f.meshMs}, {"draw", f.drawMs}, {"total", f.totalMs},
                              {"drawn", kDrawnNames[static_cast<int>(f.drawn)]}});
    }
    j["marks"] = marks_;
    return j.dump(1);
}

std::string FrameStats::overlayText() const {
    const size_t n = std::min<size_t>(frames_.size(), 60);
    if (n == 0) return "no frames yet";
    Frame sum, worst;
    for (size_t i = frames_.size() - n; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        sum.updateMs += f.updateMs;
        sum.layoutMs += f.layoutMs;
        sum.meshMs += f.meshMs;
        sum.drawMs += f.drawMs;
        sum.totalMs += f.totalMs;
        worst.totalMs = std::max(worst.totalMs, f.totalMs);
    }
    const double k = 1.0 / static_cast<double>(n);
    char buf[192];
    // The means and the worst cover at most the last 60 frames, while the count over 16 ms covers
    // the whole recording.
    std::snprintf(buf, sizeof buf, "update %.2f  layout %.2f  mesh %.2f  draw %.2f  frame %.2f ms (worst %.1f, %zu over 16 ms)",
                  sum.updateMs * k, sum.layoutMs * k, sum.meshMs * k, sum.drawMs * k, sum.totalMs * k, worst.totalMs,
                  framesOver(16.0));
    return buf;
}

void FrameStats::clear() {
    frames_.clear();
    marks_.clear();
    // An open frame is dropped: its endFrame will add no record. The enabled flag stays as it was.
    inFrame_ = false;
}

}  // namespace engine
