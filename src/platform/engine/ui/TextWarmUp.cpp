#include "engine/ui/TextWarmUp.h"

#include <filesystem>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

namespace engine {

void warmText(const TextFace& face) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(face.font.path, ec) ||
        (!face.font.boldPath.empty() && !std::filesystem::is_regular_file(face.font.boldPath, ec)))
        return;
    try {
        std::shared_ptr<TrueTypeFont> font = TrueTypeFont::load(face.font);
        font->lineMetrics(face.size, face.style);
        for (char32_t cp : decodeUtf8(face.text)) {
            font->glyphMetrics(cp, face.size, face.style);
            font->atlas().glyph(cp, face.size, face.style);
        }
    } catch (const std::exception&) {
        // likewise: the text meets the fault itself
    }
}

Routine warmTextsAhead(std::vector<TextFace> texts) {
    for (const TextFace& face : texts) {
        co_await nextFrame();
        warmText(face);
    }
}

}  // namespace engine
