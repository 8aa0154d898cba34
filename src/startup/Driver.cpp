#include "startup/Driver.h"

#include <filesystem>

#include "core/GameFont.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/crypto/CryptoWarmUp.h"
#include "engine/ui/PicturePreload.h"
#include "engine/ui/TextWarmUp.h"
#include "engine/ui/UIRenderer.h"
#include "sceneflow/SceneManager.h"
#include "startup/LocalSaveGateSeam.h"
#include "startup/QuentaStartup.h"
#include "startup/UpdateNotification.h"

std::function<engine::Routine()> Driver::saveGate = [] { return LocalSaveGateSeam::WaitUntilReady(); };
std::function<void()> Driver::whilePausing;

void Driver::start() {
    gameObject()->world()->setTargetFrameRate(TargetFrameRate);
    startRoutine(Boot());
}

engine::Routine Driver::Boot() {
    co_await QuentaStartup::WaitForConsentAndUpdate();
    if (!QuentaStartup::IsAllowed) co_return;

    // The result is not inspected: later loads report their own failures.
    engine::AsyncHandle<engine::ResourceLocator> init = engine::AssetCatalogue::global().initialize();
    co_await init;
    DisableBundleCrcValidation();

    // While the pause runs, the lobby's pictures decode on worker threads, the
    // game's font is read, the fonts of the lobby's texts are opened (then
    // their glyphs drawn, a text a frame), the crypto library sets itself up
    // for the save, and the program does what it has asked to.
    engine::AssetCatalogue& catalogue = engine::AssetCatalogue::global();
    engine::prefetchPicturesOf(catalogue, SceneManager::LobbyScene);
    GameFont::ReadAhead();
    engine::warmUpCryptoAhead();
    startRoutine(OpenFontsAhead(engine::fontsReferencedBy(catalogue, SceneManager::LobbyScene)));
    if (whilePausing) whilePausing();
    engine::FrameStats::global().mark("bootPauseBegan");
    co_await engine::waitSeconds(PromptPauseSeconds);
    engine::FrameStats::global().mark("bootPauseEnded");
    UpdateNotification::Close();

    if (saveGate) co_await saveGate();
    LoadGameStart();
}

engine::Routine Driver::OpenFontsAhead(std::vector<engine::FontSource> fonts) {
    for (const engine::FontSource& font : fonts) {
        co_await engine::nextFrame();
        // Only fonts whose files are there: a missing one is reported (and
        // replaced) by the text that names it, in its own time.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(font.path, ec) ||
            (!font.boldPath.empty() && !std::filesystem::is_regular_file(font.boldPath, ec)))
            continue;
        try {
            engine::TrueTypeFont::load(font);
        } catch (const std::exception&) {
            // likewise
        }
    }
    co_await engine::warmTextsAhead(engine::textsReferencedBy(engine::AssetCatalogue::global(), SceneManager::LobbyScene),
                                    engine::UIRenderer::of(*gameObject()->world()).renderer());
}

void Driver::DisableBundleCrcValidation() {
    for (const auto& locator : engine::AssetCatalogue::global().resourceLocators()) {
        if (!locator) continue;
        for (const std::string& key : locator->keys()) {
            std::vector<std::shared_ptr<engine::ResourceLocation>> locations;
            if (!locator->locate(key, locations)) continue;
            for (const auto& location : locations) {
                ClearBundleCrc(location);
                if (location && location->hasDependencies())
                    for (const auto& dependency : location->dependencies) ClearBundleCrc(dependency);
            }
        }
    }
}

void Driver::ClearBundleCrc(const std::shared_ptr<engine::ResourceLocation>& location) {
    if (!location || !location->data) return;
    auto* options = dynamic_cast<engine::BundleRequestOptions*>(location->data.get());
    if (!options) return;
    options->crc = 0;
}

void Driver::LoadGameStart() {
    gameObject()->world()->dontDestroyOnLoad(gameObject());
    engine::GameObject* host = engine::GameObject::create("GameStart");
    // Registrations of the name come in module load order: the first wins.
    host->addComponent("GameStart");
}
