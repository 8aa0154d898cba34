#include "GameSetup.h"

#include <chrono>

#include "ads/AdsComponents.h"
#include "album/screens/AlbumLobbyEntry.h"
#include "album/screens/AlbumScreensComponents.h"
#include "core/GameFont.h"
#include "economy/screens/EconomyScreensComponents.h"
#include "engine/android/DesktopMediaStore.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/FrameStats.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/render/RenderError.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/ui/PreparingSceneSource.h"
#include "gameplay/screens/GameplayPanelComponents.h"
#include "gameplay/screens/DressPanelComponents.h"
#include "gameplay/screens/GameplayScreenComponents.h"
#include "gameplay/screens/InGameCanvas.h"
#include "gameplay/screens/PuzzlePanelComponents.h"
#include "lobby/LobbyComponents.h"
#include "prompts/PromptsComponents.h"
#ifdef __ANDROID__
#include "persistence/AndroidDeviceIdentity.h"
#endif
#include "startup/DesktopQuentaBridge.h"
#include "startup/Driver.h"
#include "startup/StartupComponents.h"
#include "ui/UiComponents.h"

namespace velmora {

void registerGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    // The engine's UI types by name (scenes and templates name them) and its loaders.
    engine::registerEngineTypes();
    // Every text without a font of its own is set in the shipped font.
    GameFont::Install();
    registerStartupComponents();
    // Layout components and popups of the UI kit.
    registerUiComponents();
    registerAdsComponents();
    registerAlbumScreensComponents();
    registerEconomyScreensComponents();
    AlbumLobbyEntry::InstallIfRequested();
    registerPromptsComponents();
    // The level screens: in-game canvas, pre-game and end-game, hit areas.
    registerGameplayScreenComponents();
    // The puzzle panel and the drag behaviour it shares with the dress panel.
    registerPuzzlePanelComponents();
    // The home screen.
    registerLobbyComponents();
    // The question and story panels and the spot layouts' QuestionItem.
    registerGameplayPanelComponents();
    // The dress panel (its drag behaviour comes with the puzzle's).
    registerDressPanelComponents();
    // Off the phone the store platform's gate class is the desktop stand-in
    // (setting platform.storeGate).
    DesktopQuentaBridge::InstallIfSimulated();
    // ... and the media store a gallery export writes into is a folder (setting platform.galleryDir).
    engine::android::DesktopMediaStore::InstallIfSimulated();
#ifdef __ANDROID__
    // The phone's identifier, through the bridge JNI_OnLoad installed.
    static AndroidDeviceIdentity phoneIdentity;
    DeviceIdentity::SetCurrent(&phoneIdentity);
#endif
}

void installSceneSource(engine::World& world) {
    // A scene's pictures decode on worker threads before it is read, and so
    // does the first picture of the level the in-game screen opens with.
    auto source = std::make_shared<engine::PreparingSceneSource>(std::make_shared<engine::JsonSceneSource>(),
                                                                 engine::AssetCatalogue::global(),
                                                                 engine::PicturePrefetch::global());
    source->addPictureSource(&InGameCanvas::FirstPicturesFor);
    world.setSceneSource(std::move(source));
}

void makeDrawingDeviceDuringBootPause(engine::Application& app) {
    engine::Renderer& renderer = app.renderer();
    if (renderer.deviceReady()) return;
    auto pauseBegun = std::make_shared<bool>(false);
    Driver::whilePausing = [pauseBegun] { *pauseBegun = true; };
    const auto latest = std::chrono::steady_clock::now() + std::chrono::duration<double>(SecondsBeforeDrawingDevice);
    // The frame after the pause began: its wait counts this frame's time already.
    app.world().addPassHook(engine::FramePass::BeginFrame, [&app, &renderer, pauseBegun, latest] {
        if (renderer.deviceReady() || app.world().quitRequested()) return;
        if (!*pauseBegun && std::chrono::steady_clock::now() < latest) return;
        Driver::whilePausing = nullptr;
        try {
            renderer.makeDevice();
        } catch (const engine::RenderError& e) {
            app.quitWithError(std::string("velmora: ") + e.what());  // no display: the game cannot go on
            return;
        }
        engine::FrameStats::global().mark("drawingDeviceMade");
    });
}

std::string startSceneAddress() {
    return engine::Settings::global().getString("game.startScene", "Assets/AutoBundles/Scenes/Start.unity");
}

std::shared_ptr<engine::SceneLoadOperation> loadStartScene(engine::World& world) {
    std::string address = startSceneAddress();
    auto op = world.loadScene(address);
    op->onCompleted([address](engine::SceneLoadOperation& done) {
        if (done.status() == engine::OperationStatus::Failed)
            engine::Log::error("Start scene " + address + " failed to load: " + done.error());
    });
    return op;
}

}  // namespace velmora
