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
