// Costs of the layout pass, of immediate rebuilds and of pointer dispatch.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Measures three UI costs, each over objects built before its timed loop so that set-up stays out
// of the figure. The grid made here serves the forced rebuild and the pointer dispatch, while the
// idle pass builds its own vertical lists. Ten cells of 90 with nine gaps of 10 take 990 of the
// grid's 1000 width, so ten fit in a row. The benchmarks with a canvas run one frame first, so the
// loop starts from a scene that has already been through a frame.
GameObject* makeGrid(GameObject* parent, int children) {
    GameObject* grid = GameObject::createUI("Grid", parent);
    grid->rectTransform()->setSizeDelta({1000, 2000});
    auto* g = grid->addComponent<GridLayoutGroup>();
    g->setCellSize({90, 90});
    g->setSpacing({10, 10});
    for (int i = 0; i < children; ++i) {
        GameObject* c = GameObject::createUI("c" + std::to_string(i), grid);
        c->addComponent<Image>();
    }
    return grid;
}

// A frame with nothing changed: the layout pass only compares watched groups.
void BM_IdleLayoutPass(benchmark::State& state) {
    // Declared before the world, so it is destroyed after it and the size holds for the world's
    // whole life.
    ScopedScreenSize screen({1080, 1920});
    World world;
    GameObject* canvas = GameObject::createUI("Canvas");
    canvas->addComponent<Canvas>();
    for (int g = 0; g < state.range(0); ++g) {
        GameObject* list = GameObject::createUI("List", canvas);
        list->addComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 10; ++i) {
            GameObject* row = GameObject::createUI("Row", list);
            row->addComponent<LayoutElement>()->setPreferredHeight(40);
        }
    }
    // Takes the first layout of the new lists out of the timed loop.
    world.runFrame();
    // Read after that frame, so the counter reports only rebuilds made inside the loop; anything
    // above zero means the pass was not idle.
    uint64_t before = LayoutRebuilder::rebuildCount();
    for (auto _ : state) LayoutRebuilder::rebuildDirtyLayouts();
    state.counters["rebuilds"] = static_cast<double>(LayoutRebuilder::rebuildCount() - before);
    state.SetLabel(std::to_string(state.range(0)) + " groups x 10 children");
}
BENCHMARK(BM_IdleLayoutPass)->Arg(10)->Arg(50);

void BM_ForceRebuildGrid(benchmark::State& state) {
    World world;
    GameObject* grid = makeGrid(nullptr, static_cast<int>(state.range(0)));
    // Nothing changes between iterations, so each one pays for laying out the same children again.
    for (auto _ : state) LayoutRebuilder::forceRebuildLayoutImmediate(*grid->rectTransform());
}
BENCHMARK(BM_ForceRebuildGrid)->Arg(100)->Arg(300);

// Press, move past the threshold and release over a grid of 300 buttons.
void BM_TapAndDragDispatch(benchmark::State& state) {
    ScopedScreenSize screen({1080, 1920});
    World world;
    GameObject* canvas = GameObject::createUI("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<GraphicRaycaster>();
    auto* events = GameObject::create("EventSystem")->addComponent<EventSystem>();
    GameObject* grid = makeGrid(canvas, 300);
    // Each cell already has the Image from makeGrid; the button is added to the same object.
    for (GameObject* c : grid->children()) c->addComponent<Button>();
    world.runFrame();
    for (auto _ : state) {
        events->post(InputEvent::down(0, {500, 1000}));
        // Input is processed after every post, so press, move and release are each handled in a
        // pass of their own.
        events->processInput();
        // Pointer 0 again, 20 units to the right of the press.
        events->post(InputEvent::move(0, {520, 1000}));
        events->processInput();
        events->post(InputEvent::up(0, {520, 1000}));
        events->processInput();
    }
}
BENCHMARK(BM_TapAndDragDispatch);

}  // namespace
