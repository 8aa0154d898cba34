/*
 * Prepares fonts ahead of use, spread over frames. Each text is handled in a frame of its own,
 * loading its font and requesting its line metrics, glyph metrics and glyphs. The distinct fonts
 * are collected on the way, and with a renderer a second pass requests their atlas pages as
 * textures.
 */
#include "engine/ui/TextWarmUp.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

namespace engine {

std::shared_ptr<TrueTypeFont> warmText(const TextFace& face) {
    // With an error_code, is_regular_file returns false on failure instead of throwing, which
    // matters because these checks sit outside the try block.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(face.font.path, ec) ||
        (!face.font.boldPath.empty() && !std::filesystem::is_regular_file(face.font.boldPath, ec)))
        return nullptr;
    try {
        std::shared_ptr<TrueTypeFont> font = TrueTypeFont::load(face.font);
        font->lineMetrics(face.size, face.style);
        for (char32_t cp : decodeUtf8(face.text)) {
            font->glyphMetrics(cp, face.size, face.style);
            font->atlas().glyph(cp, face.size, face.style);
        }
        return font;
    } catch (const std::exception&) {
        return nullptr;  // likewise: the text meets the fault itself
    }
}

Routine warmTextsAhead(std::vector<TextFace> texts, Renderer* renderer) {
    std::vector<std::shared_ptr<TrueTypeFont>> fonts;
    for (const TextFace& face : texts) {
        co_await nextFrame();
        // Texts sharing a font return the same pointer, so its pages are visited once below.
        if (std::shared_ptr<TrueTypeFont> font = warmText(face);
            font && std::find(fonts.begin(), fonts.end(), font) == fonts.end())
            fonts.push_back(std::move(font));
    }
    if (!renderer) co_return;
    for (const std::shared_ptr<TrueTypeFont>& font : fonts)
        for (int page = 0; page < font->atlas().pageCount(); ++page) {
            co_await nextFrame();
            if (!renderer->deviceReady()) co_return;  // made when the scene first draws them
            font->atlas().texture(page, *renderer);
        }
}

}  // namespace engine
