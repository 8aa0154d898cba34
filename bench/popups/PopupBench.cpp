// Showing and closing a popup that already exists: the cost of the manager's
// lookup, the activation (with its window sound) and the deactivation, and
// the heap allocations per showing (counted by replacing operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/app/EngineTypes.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"
#include "startup/StartupComponents.h"
#include "ui/AudioSource.h"
#include "ui/AudioSourceManager.h"
#include "ui/ConfirmNotification.h"
#include "ui/NotificationManager.h"
#include "ui/UiComponents.h"

namespace {

// Measures what showing and closing an already created popup costs, in time and in heap
// allocations. The replaced operator new adds to one counter, and the benchmark reads it before
// and after a stretch of work, so the difference is that stretch's allocations. It first builds a
// headless application with the managers, sounds and canvas the popup needs, and shows the popup
// once. Then it probes the parts of a showing separately, and finally times rounds of 1000 show
// and close pairs, running frames between rounds off the clock.
std::atomic<long long> g_allocations{0};

}  // namespace

// GCC pairs the inlined new-expressions with these free() calls and warns,
// although every allocation here comes from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough, since only the total matters and no other data is published through
    // the counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory here, so a request for
    // zero bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_ShowAndCloseExistingPopup(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // folders.
    const fs::path data = fs::temp_directory_path() / ("velmora_bench_popups_" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::ScopedSetting dataDir(LocalSaveStore::DataDirSetting, data.string());
    engine::LogCapture quiet;
    registerStartupComponents();
    registerUiComponents();
    engine::AssetCatalogue::global().reset();
    engine::registerEngineTypes();
    LocalSaveStore::ResetState();
    LocalSaveStore::Prepare();
    {
        // The inner block destroys the application before the catalogue and the store are reset
        // and the folder is removed below.
        engine::ApplicationOptions options;
        options.headless = true;
        engine::Application app(options);
        engine::GameObject* host = engine::GameObject::create("DontDestroyManager");
        host->addComponent<SceneManager>();
        host->addComponent<UserDataManger>();
        engine::GameObject* sounds = engine::GameObject::create(AudioSourceManager::SoundManagerName);
        for (const char* name : {"UISound", "GameSound", "BGM", "BGM2"})
            engine::GameObject::create(name, sounds)->addComponent<AudioSource>();
        AudioSourceManager::Init();
        engine::GameObject* canvas = engine::GameObject::createUI(NotificationManager::CanvasName);
        canvas->addComponent<engine::Canvas>();
        engine::GameObject::createUI(NotificationManager::ChildTraName, canvas);
        const std::string path = ConfirmNotification::PrefabPath;
        NotificationManager::ShowNotification(path);  // the first showing creates it
        NotificationManager::CloseNotification(path);
        app.world().runFrame();

        // Where the allocations of a showing come from (each part alone, 100 times).
        auto perCall = [](auto fn) {
            // Averages over 100 calls, so a part that allocates only now and then shows as a
            // fraction: 250 allocations give 2.5.
            const long long before = g_allocations.load(std::memory_order_relaxed);
            for (int i = 0; i < 100; ++i) fn();
            return static_cast<double>(g_allocations.load(std::memory_order_relaxed) - before) / 100.0;
        };
        NotificationManager* manager = NotificationManager::instance();
        // Needs the showing above to have created the popup, as the result of the lookup is used
        // at once.
        engine::GameObject* popup = dynamic_cast<engine::Component*>(manager->Find(path))->gameObject();
        engine::AssetReference* window = &SceneManager::Instance->soundGlobalSetting->windowSound;
        const double lookup = perCall([&] { benchmark::DoNotOptimize(manager->Find(path)); });
        const double toFront = perCall([&] { popup->setAsLastSibling(); });
        const double sound = perCall([&] { AudioSourceManager::PlayUISound(window, 1.0f); });
        // Activating also plays the window sound, so the figure measured just before is taken off.
        // If the pair allocates 12 times and the sound alone 5, 7 remain.
        const double activation = perCall([&] {
            popup->setActive(true);
            popup->setActive(false);
        }) - sound;
        // Lets the sounds started by the probes run on before the timed rounds begin.
        app.world().runFrames(300);

        long long allocations = 0;
        long long showings = 0;
        for (auto _ : state) {
            const long long before = g_allocations.load(std::memory_order_relaxed);
            for (int i = 0; i < 1000; ++i) {
                benchmark::DoNotOptimize(NotificationManager::ShowNotification(path));
                NotificationManager::CloseNotification(path);
            }
            // Added up before the frames below run, so their allocations stay out of the figure,
            // as their time does.
            allocations += g_allocations.load(std::memory_order_relaxed) - before;
            showings += 1000;
            state.PauseTiming();
            app.world().runFrame();  // the window sounds play out between rounds
            app.world().runFrames(120);
            state.ResumeTiming();
        }
        // Two rounds with 6000 allocations give 6000 / 2000 = 3. With no rounds run, the divisor 1
        // avoids dividing by zero.
        state.counters["allocations_per_showing"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(showings ? showings : 1));
        state.counters["of_which_manager_lookup"] = lookup;
        state.counters["of_which_activation"] = activation;
        state.counters["of_which_window_sound"] = sound;
        state.counters["of_which_to_front"] = toFront;
        AudioSourceManager::Shutdown();
    }
    engine::AssetCatalogue::global().reset();
    LocalSaveStore::ResetState();
    fs::remove_all(data);
}
BENCHMARK(BM_ShowAndCloseExistingPopup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
