// Effects shown and closed every frame through the effect manager: the cost
// of taking a pooled copy, starting its animation, and closing it when its
// time is up, on a headless application without drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/EngineTypes.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/UIEffectManager.h"
#include "prompts/PromptsComponents.h"
#include "ui/UiComponents.h"

namespace {

const std::string kRight = "Assets/AutoBundles/Prefab/Effect/RightEffect.prefab";
const std::string kWrong = "Assets/AutoBundles/Prefab/Effect/WrongEffect.prefab";

struct EffectWorld {
    std::unique_ptr<engine::Application> app;

    EffectWorld() {
        engine::Log::setConsoleEnabled(false);
        registerUiComponents();
        registerPromptsComponents();
        // Templates loaded for an earlier world belong to it: start afresh.
        engine::AssetCatalogue::global().reset();
        engine::registerEngineTypes();
        engine::ApplicationOptions options;
        options.headless = true;
        app = std::make_unique<engine::Application>(options);
        engine::GameObject* canvas = engine::GameObject::createUI(UIEffectManager::ParentName);
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::CanvasScaler>()->setReferenceResolution({1080, 1920});
        app->world().dontDestroyOnLoad(canvas);
        engine::GameObject* host = engine::GameObject::create("DontDestroyManager");
        app->world().dontDestroyOnLoad(host);
        host->addComponent<UIEffectManager>();
        app->world().runFrame();
    }
    ~EffectWorld() {
        engine::Tweens::clear();
        app.reset();
        engine::AssetCatalogue::global().reset();
    }
};

// `state.range(0)` effects of each of two templates shown per frame; each
// lives its template's lifetime, so the pools reach a steady state.
void BM_ShowAndCloseEffectsPerFrame(benchmark::State& state) {
    EffectWorld w;
    const int perFrame = static_cast<int>(state.range(0));
    for (int i = 0; i < 120; ++i) {  // warm the pools up
        for (int k = 0; k < perFrame; ++k) {
            UIEffectManager::ShowEffect(kRight);
            UIEffectManager::ShowEffect(kWrong);
        }
        w.app->world().runFrame();
    }
    for (auto _ : state) {
        for (int k = 0; k < perFrame; ++k) {
            benchmark::DoNotOptimize(UIEffectManager::ShowEffect(kRight));
            benchmark::DoNotOptimize(UIEffectManager::ShowEffect(kWrong));
        }
        w.app->world().runFrame();
    }
    state.SetItemsProcessed(state.iterations() * perFrame * 2);
}
BENCHMARK(BM_ShowAndCloseEffectsPerFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
