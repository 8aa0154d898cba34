#pragma once
// A TTF/OTF/TTC face through SDL2_ttf, opened at any pixel size and style.
// Loaded fonts are cached by source; a missing or unreadable file falls back
// to a font installed on the system, and so do single characters the font
// lacks (Chinese in a Latin-only font).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/text/TextFont.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphAtlas;

// A font file's bytes as read, with the size and time it had then.
struct FontFileBytes {
    std::vector<char> data;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
};

struct FontSource {
    std::string path;
    long faceIndex = 0;    // face inside a collection (.ttc)
    std::string boldPath;  // optional bold file; without it bold is synthesised
    bool operator<(const FontSource& o) const {
        return std::tie(path, faceIndex, boldPath) < std::tie(o.path, o.faceIndex, o.boldPath);
    }
    bool operator==(const FontSource&) const = default;
};

// A glyph rasterised white with alpha coverage, cropped to its ink.
struct RasterGlyph {
    PixelBuffer pixels;  // empty for glyphs without ink (spaces)
    int left = 0;        // pen to the left edge of the pixels
    int top = 0;         // baseline up to the top row
};

class TrueTypeFont : public TextFont {
public:
    // Starts reading the source's files on a worker thread, so that opening
    // it later finds them in memory (a file changed meanwhile is read again).
    static void readAhead(const FontSource& source);
    // Cached; throws FontError when neither the file nor any fallback opens.
    static std::shared_ptr<TrueTypeFont> load(const FontSource& source);
    // The first installed font of a built-in list (CJK serif first).
    static std::shared_ptr<TrueTypeFont> fallback();
    // Paths searched by fallback(), in order.
    static const std::vector<FontSource>& fallbackSources();

    ~TrueTypeFont() override;
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // The source actually opened (the fallback's when the requested one failed).
    const FontSource& source() const { return source_; }
    bool isFallback() const { return isFallback_; }

    // Whether this font's own face has a glyph for the character (the system
    // fallback, which stands in for missing ones, does not count).
    bool hasGlyph(char32_t codePoint);
    // The face's family name as the font names it.
    std::string familyName();

    FontLineMetrics lineMetrics(int size, FontStyle style) override;
    GlyphMetrics glyphMetrics(char32_t codePoint, int size, FontStyle style) override;
    RasterGlyph rasterize(char32_t codePoint, int size, FontStyle style);

    // Glyph pictures of this font, packed for drawing.
    GlyphAtlas& atlas();

private:
    TrueTypeFont(FontSource source, bool isFallback);
    TTF_Font* handle(int size, FontStyle style);
    // Styles and keeps an opened face as the face of `style`.
    void keep(TTF_Font* f, int size, FontStyle style, bool boldFile);
    // The regular face load() opened at size 16 to check the file.
    void adoptFirstFace(TTF_Font* f);
    // The fallback font when it has `codePoint` and is not this font.
    std::shared_ptr<TrueTypeFont> fallbackFor(char32_t codePoint);

    FontSource source_;
    bool isFallback_;
    struct SizedFace {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    std::map<std::pair<bool, bool>, SizedFace> handles_;  // by (bold, italic)
    std::unordered_map<uint64_t, GlyphMetrics> metricsCache_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::map<std::string, std::shared_ptr<const FontFileBytes>> fileBytes_;
};

}  // namespace engine
