#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Spends some CPU in the update pass.
struct Busy : Component {
    int loops = 200000;
    volatile double sink = 0;
    void update() override {
        for (int i = 0; i < loops; ++i) sink = sink + i * 0.5;
    }
};

}  // namespace

TEST(FrameStats, RecordsEveryFrameOnlyWhileEnabledAndSummarisesThem) {
    FrameStats& stats = FrameStats::global();
    stats.clear();
    World world;
    GameObject::create("Busy")->addComponent<Busy>();
    world.runFrames(3);
    EXPECT_TRUE(stats.frames().empty()) << "off by default";

    stats.setEnabled(true);
    world.runFrames(10);
    stats.setEnabled(false);
    world.runFrames(2);
    ASSERT_EQ(stats.frames().size(), 10u);
    for (const auto& f : stats.frames()) {
        EXPECT_GT(f.updateMs, 0.0) << "the busy update is counted";
        EXPECT_GE(f.totalMs + 1e-9, f.updateMs + f.layoutMs + f.meshMs + f.drawMs - 1e-6);
    }
    const auto total = stats.summarize(&FrameStats::Frame::totalMs);
    EXPECT_LE(total.p50, total.p99);
    EXPECT_LE(total.p99, total.max);

    stats.mark("firstFrameDrawn");
    const double first = stats.marks().at("firstFrameDrawn");
    stats.mark("firstFrameDrawn");
    EXPECT_EQ(stats.marks().at("firstFrameDrawn"), first) << "a mark keeps its first time";

    const auto j = nlohmann::json::parse(stats.toJson());
    EXPECT_EQ(j["frames"], 10);
    for (const char* phase : {"update", "layout", "mesh", "draw", "total"})
        EXPECT_TRUE(j[phase].contains("p99")) << phase;
    EXPECT_TRUE(j.contains("over16ms") && j.contains("over700ms") && j.contains("over16msAfterFirst"));
    EXPECT_DOUBLE_EQ(j["marks"]["firstFrameDrawn"].get<double>(), first);
    stats.clear();
}

namespace {

// One recorded frame that spends at least `ms` of this thread's CPU.
void spendFrame(FrameStats& stats, const std::string& scene, double ms) {
    stats.beginFrame();
    const double until = FrameStats::threadCpuMs() + ms;
    volatile double sink = 0;
    while (FrameStats::threadCpuMs() < until) sink = sink + 1;
    stats.endFrame(scene);
}

}  // namespace

TEST(FrameStats, ReportsEachSceneAndTheCostliestFramesAfterTheFirst) {
    FrameStats& stats = FrameStats::global();
    stats.clear();
    stats.setEnabled(true);
    spendFrame(stats, "Start", 30);  // the first frame: never counted as slow
    for (int i = 0; i < 12; ++i) spendFrame(stats, "Lobby", 0);
    spendFrame(stats, "Lobby", 20);
    spendFrame(stats, "InGame", 0);
    spendFrame(stats, "InGame", 25);
    spendFrame(stats, "", 0);
    stats.setEnabled(false);

    const auto j = nlohmann::json::parse(stats.toJson());
    EXPECT_EQ(j["scenes"]["Start"]["frames"], 1);
    EXPECT_EQ(j["scenes"]["Start"]["over16msAfterFirst"], 0);
    EXPECT_EQ(j["scenes"]["Lobby"]["frames"], 13);
    EXPECT_EQ(j["scenes"]["Lobby"]["over16msAfterFirst"], 1);
    EXPECT_GE(j["scenes"]["Lobby"]["max"].get<double>(), 20.0);
    EXPECT_EQ(j["scenes"]["InGame"]["over16msAfterFirst"], 1);
    EXPECT_EQ(j["scenes"]["(none)"]["frames"], 1) << "frames outside any scene are kept apart";

    // The costliest frames, most expensive first, without the first frame.
    ASSERT_EQ(j["worst"].size(), 10u);
    EXPECT_EQ(j["worst"][0]["scene"], "InGame");
    EXPECT_EQ(j["worst"][0]["frame"], 15);
    EXPECT_EQ(j["worst"][1]["scene"], "Lobby");
    EXPECT_EQ(j["worst"][1]["frame"], 13);
    for (const auto& w : j["worst"]) EXPECT_NE(w["frame"], 0);
    for (size_t k = 1; k < j["worst"].size(); ++k)
        EXPECT_GE(j["worst"][k - 1]["total"].get<double>(), j["worst"][k]["total"].get<double>());
    stats.clear();
}

// Time the main thread spent waiting for other threads' drawing does not run
// its CPU clock, yet the frame lasted that long: it counts in the drawing and
// the total, and outside a recorded frame it is dropped.
TEST(FrameStats, WaitsForOtherThreadsCountInTheDrawingAndTheTotal) {
    FrameStats& stats = FrameStats::global();
    stats.clear();
    stats.setEnabled(true);
    stats.addWaited(500);  // before any frame: belongs to none
    stats.beginFrame();
    stats.endUpdate();
    stats.endLayout();
    stats.addWaited(30);
    stats.addWaited(-5);  // a clock step back is no wait
    stats.addWaited(12.5);
    stats.endFrame("Lobby");
    stats.beginFrame();
    stats.endFrame("Lobby");
    stats.setEnabled(false);

    ASSERT_EQ(stats.frames().size(), 2u);
    const FrameStats::Frame& waited = stats.frames()[0];
    EXPECT_GE(waited.drawMs, 42.5);
    EXPECT_LT(waited.drawMs, 60.0);
    EXPECT_GE(waited.totalMs, 42.5);
    EXPECT_LT(waited.updateMs, 10.0);
    EXPECT_LT(stats.frames()[1].drawMs, 10.0) << "a wait belongs to its own frame";
    EXPECT_LT(stats.frames()[1].totalMs, 10.0);
    EXPECT_EQ(stats.framesOver(16), 1u);
    stats.clear();
}
