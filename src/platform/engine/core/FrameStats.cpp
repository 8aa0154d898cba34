#include "engine/core/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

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
    frameStart_ = updateEnd_ = layoutEnd_ = threadCpuMs();
    mesh_ = 0;
    drawn_ = Drawn::Nothing;
}

void FrameStats::noteDrawn(Drawn how) {
    if (inFrame_ && how > drawn_) drawn_ = how;
}

void FrameStats::endUpdate() {
    if (inFrame_) updateEnd_ = layoutEnd_ = threadCpuMs();
}

void FrameStats::endLayout() {
    if (inFrame_) layoutEnd_ = threadCpuMs();
}

void FrameStats::addMeshRebuild(double ms) {
    if (inFrame_) mesh_ += ms;
}

void FrameStats::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    const double end = threadCpuMs();
    Frame f;
    f.updateMs = updateEnd_ - frameStart_;
    f.layoutMs = layoutEnd_ - updateEnd_;
    f.meshMs = mesh_;
    f.drawMs = std::max(0.0, end - layoutEnd_ - mesh_);
    f.totalMs = end - frameStart_;
    f.drawn = drawn_;
    frames_.push_back(f);
}

void FrameStats::mark(const std::string& name) { marks_.try_emplace(name, wallMsSinceStart()); }

FrameStats::Summary FrameStats::summarize(double Frame::*field, size_t from) const {
    std::vector<double> v;
    for (size_t i = from; i < frames_.size(); ++i) v.push_back(frames_[i].*field);
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.99), v.back()};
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
    j["over16msAfterFirst"] = framesOver(16.0, 1);
    const std::pair<const char*, Drawn> kinds[] = {{"nothing", Drawn::Nothing}, {"inPart", Drawn::InPart}, {"whole", Drawn::Whole}};
    for (const auto& [name, kind] : kinds) {
        size_t count = 0, slow = 0;
        for (size_t i = 0; i < frames_.size(); ++i) {
            if (frames_[i].drawn != kind) continue;
            ++count;
            slow += i > 0 && frames_[i].totalMs > 16.0 ? 1 : 0;
        }
        j["drawn"][name] = {{"frames", count}, {"over16msAfterFirst", slow}};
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
    std::snprintf(buf, sizeof buf, "update %.2f  layout %.2f  mesh %.2f  draw %.2f  frame %.2f ms (worst %.1f, %zu over 16 ms)",
                  sum.updateMs * k, sum.layoutMs * k, sum.meshMs * k, sum.drawMs * k, sum.totalMs * k, worst.totalMs,
                  framesOver(16.0));
    return buf;
}

void FrameStats::clear() {
    frames_.clear();
    marks_.clear();
    inFrame_ = false;
}

}  // namespace engine
