/*
 * Teaches the asset catalogue to load TrueType fonts from font files and supplies the engine's
 * fallback font as the built-in one.
 */
#include "core/FontAssetLoader.h"

#include "engine/base/Log.h"
#include "engine/text/FontError.h"

void FontAssetLoader::Register(engine::AssetCatalogue& catalogue) {
    catalogue.registerLoader<engine::TrueTypeFont>(
        [](const engine::AssetSource& source) {
            auto font = engine::TrueTypeFont::load(engine::FontSource{source.file.string(), 0, {}});
            // A fallback result counts as failure, so a substitute is not passed off as the
            // requested asset.
            if (!font || font->isFallback()) throw engine::FontError("Not a usable font: " + source.address);
            return font;
        },
        {".otf", ".ttf", ".ttc"});
}

std::shared_ptr<engine::TrueTypeFont> FontAssetLoader::BuiltinFont(const std::string& name) {
    try {
        // The name does not select a font; it only appears in the error log.
        return engine::TrueTypeFont::fallback();
    } catch (const engine::FontError& e) {
        engine::Log::error("Built-in font " + name + " not available: " + e.what());
        return nullptr;
    }
}
