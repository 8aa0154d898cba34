// Frames per second of a 300-widget screen drawn headless, and raycasts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;

namespace {

// 1080 x 1920, 300 widgets in 100 cells of a 10 x 10 grid: a sliced frame,
// a picture and a label (with outline) in each; the lower half clipped.
struct Screen {
    World world;
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(1080, 1920);
    GameObject* root = nullptr;

    // Without text each label becomes a plain Image, so the screen keeps its 300 widgets and the
    // two settings differ only in the cost of text and outline.
    explicit Screen(bool withText) {
        UIRenderer::of(world).attachRenderer(renderer.get());
        root = GameObject::createUI("Canvas");
        root->addComponent<Canvas>();
        auto* scaler = root->addComponent<CanvasScaler>();
        // The reference size equals the renderer's size, so one layout unit is one pixel.
        scaler->setReferenceResolution({1080, 1920});
        root->addComponent<GraphicRaycaster>();
        auto frameTex = std::make_shared<Texture2D>(48, 48, Color32{200, 180, 120, 255});
        // Borders of 12 on each side of the 48 x 48 texture leave a 24 x 24 middle; slicing
        // stretches that to fill the cell while the corners keep their shape.
        auto frame = Sprite::create(frameTex, {0, 0, 48, 48}, {24, 24}, 100, {12, 12, 12, 12});
        auto picTex = std::make_shared<Texture2D>(64, 64, Color32{90, 160, 230, 255});
        auto pic = Sprite::fromTexture(picTex);
        GameObject* clip = GameObject::createUI("Clip", root);
        // Anchors from (0, 0) to (1, 0.5) with no extra size make the clip area exactly the lower
        // half, 1080 x 960.
        clip->rectTransform()->setAnchorMin({0, 0});
        clip->rectTransform()->setAnchorMax({1, 0.5f});
        clip->rectTransform()->setSizeDelta({0, 0});
        clip->addComponent<RectMask2D>();
        for (int i = 0; i < 100; ++i) {
            // Cells 0 to 49 hang directly under the canvas and cells 50 to 99 under the mask, so
            // half of the widgets go through clipping.
            GameObject* parent = i < 50 ? root : clip;
            GameObject* cell = GameObject::createUI("Cell", parent);
            RectTransform* rt = cell->rectTransform();
            const int col = i % 10, row = i / 10;
            // Positions are taken from the parent's centre. Columns run from -486 to 486 in steps
            // of 108. row % 5 starts the second block again at its own top: cell 50 is at y 420 in
            // the clip area, and with half its height of 85 it reaches 505, past the edge at 480,
            // so the mask really cuts the top row.
            rt->setAnchoredPosition({-486.0f + col * 108, (i < 50 ? 900.0f : 420.0f) - (row % 5) * 180});
            rt->setSizeDelta({100, 170});
            auto* bg = cell->addComponent<Image>();
            bg->setSprite(frame);
            bg->setType(Image::Type::Sliced);
            GameObject* icon = GameObject::createUI("Icon", cell);
            icon->rectTransform()->setSizeDelta({80, 80});
            icon->rectTransform()->setAnchoredPosition({0, 20});
            icon->addComponent<Image>()->setSprite(pic);
            GameObject* label = GameObject::createUI("Label", cell);
            label->rectTransform()->setSizeDelta({96, 40});
            label->rectTransform()->setAnchoredPosition({0, -60});
            if (withText) {
                auto* t = label->addComponent<Text>();
                t->setFontSize(22);
                t->setAlignment(TextAnchor::MiddleCenter);
                t->setText("第" + std::to_string(i) + "关");
                label->addComponent<Outline>();
            } else {
                label->addComponent<Image>();
            }
        }
        // Runs the first frame here, so that the work of showing the screen for the first time
        // stays out of the timed loops.
        world.runFrame();
    }
};

void BM_DrawStaticScreen(benchmark::State& state) {
    Screen screen(state.range(0) != 0);
    for (auto _ : state) screen.world.runFrame();
    // kIsRate divides the number of passes by the measured time; with one frame per pass that
    // gives frames per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["graphics"] = UIRenderer::of(screen.world).graphicsDrawn();
}
BENCHMARK(BM_DrawStaticScreen)->Arg(0)->Arg(1)->ArgName("text")->Unit(benchmark::kMillisecond);

// Every frame one tenth of the widgets change colour (meshes rebuilt).
void BM_DrawChangingScreen(benchmark::State& state) {
    Screen screen(true);
    // Collected once, as no object is added or removed during the loop. With text on, each cell
    // has two images, its frame and its icon, so the list holds 200 and a step of 10 touches 20
    // per frame.
    auto images = screen.root->getComponentsInChildren<Image>();
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = frame % 10; i < images.size(); i += 10)
            images[i]->setColor({1, 1, 1, (frame % 2) ? 0.9f : 1.0f});
        ++frame;
        screen.world.runFrame();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawChangingScreen)->Unit(benchmark::kMillisecond);

void BM_RaycastAll(benchmark::State& state) {
    // With text off, all 300 widgets are images.
    Screen screen(false);
    int i = 0;
    size_t hits = 0;
    for (auto _ : state) {
        // The multipliers share no factor with the screen size, so the points wander over the
        // whole screen, yet are the same in every run: pass 30 tests (30, 810).
        const Vector2 p{float((i * 37) % 1080), float((i * 91) % 1920)};
        // The hits are summed and handed to DoNotOptimize after the loop, so the raycasts cannot
        // be dropped as unused.
        hits += raycastAll(p, &screen.world).size();
        ++i;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["raycasts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

}  // namespace
