// Frame-loop overhead and hierarchy copying.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Spinner : Component {
    float angle = 0;
    void update() override { angle += 1.0f; }
};

struct Linked : Component {
    Ref<GameObject> target;
    int value = 0;
    void visitRefs(RefVisitor& v) override { v(target); }
};

// One frame with `range(0)` objects, each with a trivially updating component.
void BM_FrameLoop(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::create("Obj")->addComponent<Spinner>();
    world.runFrame();
    for (auto _ : state) world.runFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame where half the objects are inactive (they must cost nothing).
void BM_FrameLoopHalfInactive(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) {
        GameObject* go = GameObject::create("Obj");
        go->addComponent<Spinner>();
        if (i % 2) go->setActive(false);
    }
    world.runFrame();
    for (auto _ : state) world.runFrame(1.0 / 60.0);
}
BENCHMARK(BM_FrameLoopHalfInactive)->Unit(benchmark::kMicrosecond);

// Template of about 200 objects: 10 groups x (1 + 19 children), each with a
// component holding a Ref into the template.
GameObject* buildTemplate(World& world) {
    GameObject* root = world.createStaged("Template", true);
    for (int g = 0; g < 10; ++g) {
        GameObject* group = GameObject::createUI("Group", root);
        GameObject* first = nullptr;
        for (int c = 0; c < 19; ++c) {
            GameObject* child = GameObject::createUI("Item", group);
            if (!first) first = child;
            auto* l = child->addComponent<Linked>();
            l->target = first;
            l->value = c;
        }
        group->addComponent<Spinner>();
    }
    return root;
}

void BM_Instantiate200(benchmark::State& state) {
    World world;
    GameObject* tpl = buildTemplate(world);
    GameObject* host = GameObject::createUI("Host");
    for (auto _ : state) {
        GameObject* copy = world.instantiate(*tpl, host);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        world.destroyImmediate(copy);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 201);
}
BENCHMARK(BM_Instantiate200)->Unit(benchmark::kMicrosecond);

// Weak-handle checks (the game's "if still alive").
void BM_RefCheck(benchmark::State& state) {
    World world;
    Ref<GameObject> ref(GameObject::create("A"));
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<bool>(ref));
}
BENCHMARK(BM_RefCheck);

}  // namespace
