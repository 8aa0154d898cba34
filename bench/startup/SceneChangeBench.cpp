// One scene change through SceneManager and the loading screen for scenes of
// 500 objects (a canvas of 100 rows, each a row object with an image, a
// label and a button with its own label): the old scene is destroyed, the new
// one read from JSON, built and woken, then its first frame runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/SystemStateManager.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "sceneflow/LoadingNotification.h"
#include "sceneflow/SceneManager.h"
#include "startup/StartupComponents.h"
#include "core/UIElementBuilder.h"

namespace {

namespace fs = std::filesystem;

// 1 canvas + 99 rows x 5 objects + 4 = 500 objects (transforms not counted).
engine::Json sceneOf500(const std::string& tag) {
    engine::Json rows = engine::Json::array();
    for (int i = 0; i < 99; ++i) {
        // This text differs by row and by scene ("A 0" up to "B 98"), while the button label
        // further down is the same in each row.
        engine::Json label = {{"name", "Label"}, {"ui", true},
                              {"components", {{{"type", "Text"}, {"text", tag + " " + std::to_string(i)}, {"fontSize", 28}}}}};
        engine::Json buttonLabel = {{"name", "Label"}, {"ui", true},
                                    {"components", {{{"type", "Text"}, {"text", "开始"}, {"fontSize", 24}}}}};
        // Rows are 18 high at a step of 20, which leaves a gap of 2: row 0 sits at y 0, row 1 at
        // -20 and row 98 at -1960.
        rows.push_back({{"name", "Row" + std::to_string(i)},
                        {"ui", true},
                        {"rectTransform", {{"anchoredPosition", {0, -20 * i}}, {"sizeDelta", {1000, 18}}}},
                        {"children",
                         {{{"name", "Icon"}, {"ui", true}, {"components", {{{"type", "Image"}, {"color", "#F29A5AFF"}}}}},
                          label,
                          {{"name", "Button"},
                           {"ui", true},
                           {"components", {{{"type", "Image"}}, {{"type", "Button"}}}},
                           {"children", {buttonLabel}}}}}});
    }
    // The canvas and the rows make 1 + 99 * 5 = 496 objects; these four, which list no components,
    // fill up the rest.
    for (int i = 0; i < 4; ++i) rows.push_back({{"name", "Spacer" + std::to_string(i)}, {"ui", true}});
    return {{"roots",
             {{{"name", tag + "Canvas"},
               {"ui", true},
               {"components", {{{"type", "Canvas"}}, {{"type", "CanvasScaler"}}, {{"type", "GraphicRaycaster"}}}},
               {"children", rows}}}}};
}

// Owns the temporary folder with the two scene files: the constructor writes A and B, the
// destructor deletes the folder. It must outlive whatever still reads scenes from it.
struct Content {
    fs::path root;
    Content() {
        // The process id in the name keeps two runs at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("velmora_scene_bench_" + std::to_string(::getpid()));
        fs::create_directories(root / "AutoBundles/Scenes");
        for (const char* tag : {"A", "B"}) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before a scene can be loaded from it.
            std::ofstream(root / "AutoBundles/Scenes" / (std::string(tag) + ".unity")) << sceneOf500(tag).dump();
        }
    }
    ~Content() { fs::remove_all(root); }
};

void BM_SceneChange500Objects(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    auto& catalogue = engine::AssetCatalogue::global();
    engine::registerEngineTypes(catalogue);
    registerStartupComponents();
    // Declared before the catalogue that is rooted in its folder, and so destroyed after it.
    Content content;
    engine::AssetCatalogue scenes(content.root);
    {
        // The world lives in its own block so that it is gone before the global catalogue is reset
        // at the end.
        engine::World world;
        // Two catalogues are in use, the global one with the registered types and the one over the
        // temporary folder; this hook updates both in the Routines pass of each frame.
        world.addPassHook(engine::FramePass::Routines, [&] {
            catalogue.update();
            scenes.update();
        });
        world.setSceneSource(std::make_shared<engine::JsonSceneSource>(scenes));

        // The persistent parts: host with the scene manager, the loading screen.
        engine::GameObject* host = engine::GameObject::create("DontDestroyManager");
        host->addComponent<SystemStateManager>();
        world.dontDestroyOnLoad(host);
        engine::GameObject* canvas = engine::GameObject::createUI("LoadingCanvas");
        canvas->addComponent<engine::Canvas>();
        world.dontDestroyOnLoad(canvas);
        engine::GameObject* screen = engine::GameObject::createUI("LoadingNotification", canvas);
        // The screen stays inactive while it is put together, and is switched on only when the
        // moon is in the builder's list and both components are added.
        screen->setActive(false);
        engine::GameObject* moon = engine::GameObject::createUI("Moon", screen);
        moon->addComponent<engine::Image>();
        screen->addComponent<UIElementBuilder>()->gameobjectList.push_back(moon);
        screen->addComponent<LoadingNotification>();
        screen->setActive(true);
        SceneManager* manager = host->addComponent<SceneManager>();
        // Ten untimed frames let the persistent objects start up before the first measured change.
        world.runFrames(10);

        const char* addresses[] = {"Assets/AutoBundles/Scenes/A.unity", "Assets/AutoBundles/Scenes/B.unity"};
        int next = 0;
        size_t objects = 0;
        for (auto _ : state) {
            // The wait below tests IsSceneChangeInProgress straight away, so the flag must already
            // be set when this call returns; otherwise the pass would time a single frame and no
            // change.
            manager->ChangeScene(addresses[next]);
            // Flips between 0 and 1, so the passes load A, B, A and so on, and each one after the
            // first replaces the other scene.
            next ^= 1;
            while (manager->IsSceneChangeInProgress) world.runFrame();
            world.runFrame();  // the new scene's first frame
            objects = world.objectCount();
        }
        state.counters["objects"] = static_cast<double>(objects);
    }
    catalogue.reset();
}
BENCHMARK(BM_SceneChange500Objects)->Unit(benchmark::kMillisecond);

}  // namespace
