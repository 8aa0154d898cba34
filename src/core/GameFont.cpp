/*
 * Loads one font through the asset catalogue and keeps the outcome, good or bad, in a
 * function-local record. Install hands the engine a provider that calls Get; Get loads on its
 * first call and answers from the record after that, and ReadAhead does nothing once an outcome is
 * recorded.
 */
#include "core/GameFont.h"

#include "core/FontAssetLoader.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace {

// Neither member set means not tried yet; failed means a try ended without a font and is not
// repeated.
struct Loaded {
    std::shared_ptr<engine::TrueTypeFont> font;
    bool failed = false;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

}  // namespace

void GameFont::Install() {
    FontAssetLoader::Register(engine::AssetCatalogue::global());
    engine::Text::setDefaultFontProvider([] { return Get(); });
}

std::shared_ptr<engine::TrueTypeFont> GameFont::Get() {
    Loaded& state = loaded();
    if (state.font || state.failed) return state.font;
    engine::AssetCatalogue& catalogue = engine::AssetCatalogue::global();
    // Registered here as well, so Get works even when Install has not run.
    FontAssetLoader::Register(catalogue);
    // The handle is never released: the font serves every text for the whole run.
    engine::AsyncHandle<engine::TrueTypeFont> handle = catalogue.loadAsset<engine::TrueTypeFont>(Address);
    std::shared_ptr<engine::TrueTypeFont> font = handle.waitForCompletion();
    if (!font) {
        state.failed = true;
        engine::Log::error(std::string("The game's font did not load (") + Address +
                           "): " + handle.operationException() + "; texts use the system font");
        return nullptr;
    }
    state.font = font;
    return font;
}

void GameFont::ReadAhead() {
    if (loaded().font || loaded().failed) return;
    if (auto file = engine::AssetCatalogue::global().fileForAddress(Address))
        engine::TrueTypeFont::readAhead(engine::FontSource{file->string(), 0, {}});
}
