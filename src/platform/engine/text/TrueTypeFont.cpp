/*
 * Opens font files through SDL_ttf and gives out line metrics, glyph metrics and glyph pictures,
 * caching file bytes by path, fonts by source, faces by style and metrics by glyph. Callers get a
 * font from load or fallback, and may call readAhead earlier to have its files read in the
 * background. Metrics and pictures go through handle, which opens or resizes the face for a style.
 * Characters a font lacks come from the fallback font. Only the file maps are locked, so calls
 * that use fonts or faces must not overlap.
 */
#include "engine/text/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <optional>

#include "engine/base/Log.h"
#include "engine/text/FontError.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {

// TTF_Init counts its calls, so it is made only when the library is not running.
void ensureTtf() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw FontError(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
}

// ---- font files held in memory
// SDL_ttf opens a face per size; from a file each opening reads and parses it
// again. Files up to this size are read once and every face is opened from
// the copy (which a file rewritten later cannot disturb); larger ones (system
// CJK collections) stay on disk, where only the tables in use are read.
constexpr std::uintmax_t kHeldFontBytes = 8u << 20;

struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const std::string& path) {
    std::error_code ec;
    FileStamp s{std::filesystem::file_size(path, ec), {}};
    if (ec) return std::nullopt;
    s.time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return s;
}

std::shared_ptr<const FontFileBytes> readFontFile(const std::string& path) {
    // The stamp is taken before reading, so a rewrite during a read ahead leaves an older time in
    // the record, which fontBytes notices when it compares again.
    auto stamp = stampOf(path);
    if (!stamp || stamp->size > kHeldFontBytes) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<FontFileBytes>();
    bytes->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    bytes->size = stamp->size;
    bytes->time = stamp->time;
    if (bytes->data.size() != stamp->size) return nullptr;  // changing while read: open the file instead
    return bytes;
}

// ahead has reads that nobody has asked for yet; fontBytes takes them out and puts the result in
// held, where it stays. A null entry in held is kept as well and means that the path is opened
// from disk.
struct FontFiles {
    std::mutex mutex;
    std::map<std::string, std::shared_future<std::shared_ptr<const FontFileBytes>>> ahead;
    std::map<std::string, std::shared_ptr<const FontFileBytes>> held;
};

FontFiles& fontFiles() {
    static FontFiles files;
    return files;
}

// The bytes of a font file, read ahead or now; nullptr for a file opened from disk.
std::shared_ptr<const FontFileBytes> fontBytes(const std::string& path) {
    FontFiles& files = fontFiles();
    std::shared_future<std::shared_ptr<const FontFileBytes>> pending;
    {
        std::lock_guard lock(files.mutex);
        if (auto it = files.held.find(path); it != files.held.end()) return it->second;
        if (auto it = files.ahead.find(path); it != files.ahead.end()) {
            pending = it->second;
            files.ahead.erase(it);
        }
    }
    // Waits outside the lock, so a slow read does not block requests for other files. A thread
    // asking for the same path meanwhile finds it in neither map and reads it itself; try_emplace
    // below then keeps the first result for both.
    std::shared_ptr<const FontFileBytes> bytes = pending.valid() ? pending.get() : nullptr;
    // A file rewritten since it was read ahead is read again.
    if (bytes && stampOf(path) != FileStamp{bytes->size, bytes->time}) bytes = nullptr;
    if (!bytes) bytes = readFontFile(path);
    std::lock_guard lock(files.mutex);
    return files.held.try_emplace(path, bytes).first->second;
}

TTF_Font* openFace(const std::string& path, int size, long faceIndex) {
    if (auto bytes = fontBytes(path)) {
        // SDL_RWFromConstMem does not copy, so the bytes must live as long as the face; keep holds
        // on to them for that. The size is at most 8 MiB, so it fits an int.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data.data(), static_cast<int>(bytes->data.size()));
        // The 1 hands rw over to SDL_ttf, which closes it with the face, or at once if opening
        // fails.
        return rw ? TTF_OpenFontIndexRW(rw, 1, size, faceIndex) : nullptr;
    }
    return TTF_OpenFontIndex(path.c_str(), size, faceIndex);
}

// The regular face at size 16, to see that the file is usable; the font
// keeps it as its first face.
TTF_Font* openFirstFace(const FontSource& s) {
    if (s.path.empty() || !std::filesystem::is_regular_file(s.path)) return nullptr;
    return openFace(s.path, 16, s.faceIndex);
}

bool opens(const FontSource& s) {
    TTF_Font* f = openFirstFace(s);
    if (!f) return false;
    TTF_CloseFont(f);
    return true;
}

std::map<FontSource, std::shared_ptr<TrueTypeFont>>& cache() {
    static std::map<FontSource, std::shared_ptr<TrueTypeFont>> fonts;
    return fonts;
}

}  // namespace

const std::vector<FontSource>& TrueTypeFont::fallbackSources() {
    static const std::vector<FontSource> sources = {
        {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 2,
         "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2,
         "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"},
    };
    return sources;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::fallback() {
    ensureTtf();
    // Set only on success: a failed search throws and is run again at the next call.
    static std::shared_ptr<TrueTypeFont> chosen;
    if (chosen) return chosen;
    std::string tried;
    for (const FontSource& s : fallbackSources()) {
        if (TTF_Font* first = openFirstFace(s)) {
            // The true flag marks this font as the end of the chain, so it does not look for
            // missing glyphs in itself.
            chosen = std::shared_ptr<TrueTypeFont>(new TrueTypeFont(s, true));
            chosen->adoptFirstFace(first);
            return chosen;
        }
        tried += (tried.empty() ? "" : ", ") + s.path;
    }
    throw FontError("No usable font found; tried " + tried);
}

void TrueTypeFont::readAhead(const FontSource& source) {
    FontFiles& files = fontFiles();
    std::lock_guard lock(files.mutex);
    for (const std::string& path : {source.path, source.boldPath}) {
        if (path.empty() || files.held.count(path) || files.ahead.count(path)) continue;
        // With launch::async the read starts on its own thread; the default policy could put it
        // off until get.
        files.ahead.emplace(path, std::async(std::launch::async, [path] { return readFontFile(path); }).share());
    }
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::load(const FontSource& source) {
    ensureTtf();
    auto& fonts = cache();
    if (auto it = fonts.find(source); it != fonts.end()) return it->second;
    std::shared_ptr<TrueTypeFont> font;
    if (TTF_Font* first = openFirstFace(source)) {
        FontSource s = source;
        // Tests the bold file now, with the same face index, so that an unusable one leads to
        // synthesised bold instead of making handle throw during layout.
        if (!s.boldPath.empty() && !opens(FontSource{s.boldPath, s.faceIndex, {}})) {
            Log::warning("Bold font not usable: " + s.boldPath + "; bold is synthesised");
            s.boldPath.clear();
        }
        font = std::shared_ptr<TrueTypeFont>(new TrueTypeFont(s, false));
        font->adoptFirstFace(first);
    } else {
        font = fallback();
        Log::warning("Font not usable: " + source.path + "; using " + font->source().path);
    }
    // Stored under the source as asked for, even if its bold path was cleared or the fallback took
    // its place, so an unusable font is probed and warned about once.
    fonts[source] = font;
    return font;
}

TrueTypeFont::TrueTypeFont(FontSource source, bool isFallback)
    : source_(std::move(source)), isFallback_(isFallback), atlas_(std::make_unique<GlyphAtlas>(*this)) {}

TrueTypeFont::~TrueTypeFont() {
    // Fonts are kept in static storage and may be destroyed after SDL_ttf was shut down, when
    // faces must no longer be closed.
    if (TTF_WasInit())
        for (auto& [key, face] : handles_) TTF_CloseFont(face.font);
}

GlyphAtlas& TrueTypeFont::atlas() { return *atlas_; }

// The returned face is shared by all sizes of its style. It has the requested size only until the
// next call for that style, so use it at once, and do not close it.
TTF_Font* TrueTypeFont::handle(int size, FontStyle style) {
    size = std::clamp(size, 1, 1000);
    // One face per style, resized on demand: opening a face parses the font
    // again, resizing only scales it (metrics and glyphs are cached above).
    const auto key = std::make_pair(style.bold, style.italic);
    if (auto it = handles_.find(key); it != handles_.end()) {
        if (it->second.size != size) {
            if (TTF_SetFontSize(it->second.font, size) != 0)
                throw FontError("Cannot size font " + source_.path + ": " + TTF_GetError());
            it->second.size = size;
        }
        return it->second.font;
    }
    const bool boldFile = style.bold && !source_.boldPath.empty();
    const std::string& path = boldFile ? source_.boldPath : source_.path;
    TTF_Font* f = openFace(path, size, source_.faceIndex);
    if (!f) throw FontError("Cannot open font " + path + ": " + TTF_GetError());
    keep(f, size, style, boldFile);
    return f;
}

void TrueTypeFont::keep(TTF_Font* f, int size, FontStyle style, bool boldFile) {
    const std::string& path = boldFile ? source_.boldPath : source_.path;
    if (auto bytes = fontBytes(path)) fileBytes_.try_emplace(path, std::move(bytes));  // outlives the faces
    int flags = TTF_STYLE_NORMAL;
    // Bold is synthesised only without a bold file, or strokes would be thickened twice; italic
    // has no file of its own and is synthesised in both cases. The flags stay with the face when
    // it is resized, so setting them once is enough.
    if (style.bold && !boldFile) flags |= TTF_STYLE_BOLD;
    if (style.italic) flags |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, flags);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    handles_[std::make_pair(style.bold, style.italic)] = SizedFace{f, size};
}

// 16 must equal the size used in openFirstFace, since handle skips resizing when the recorded size
// matches. Call this before any use of handle: it would replace an open regular face without
// closing it.
void TrueTypeFont::adoptFirstFace(TTF_Font* f) { keep(f, 16, {}, false); }

// Asks this font alone, without the fallback.
bool TrueTypeFont::hasGlyph(char32_t cp) { return TTF_GlyphIsProvided32(handle(16, {}), cp) != 0; }

std::string TrueTypeFont::familyName() {
    const char* name = TTF_FontFaceFamilyName(handle(16, {}));
    return name ? name : "";
}

FontLineMetrics TrueTypeFont::lineMetrics(int size, FontStyle style) {
    TTF_Font* f = handle(size, style);
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

GlyphMetrics TrueTypeFont::glyphMetrics(char32_t cp, int size, FontStyle style) {
    // Packs all inputs into one number. Size is at most 1000, so shifted by 2 it stays below bit
    // 12 and cannot touch the code point at bit 20: bold U+0041 at size 16 gives 0x4100000 + 0x40
    // + 2 = 0x4100042. The clamp matches the one in handle.
    const uint64_t key = (static_cast<uint64_t>(cp) << 20) | (static_cast<uint64_t>(std::clamp(size, 1, 1000)) << 2) |
                         (style.bold ? 2u : 0u) | (style.italic ? 1u : 0u);
    if (auto it = metricsCache_.find(key); it != metricsCache_.end()) return it->second;
    TTF_Font* f = handle(size, style);
    GlyphMetrics m;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        m = {static_cast<float>(advance), static_cast<float>(minx), static_cast<float>(maxx),
             static_cast<float>(miny), static_cast<float>(maxy), TTF_GlyphIsProvided32(f, cp) != 0};
    }
    if (!m.provided && !isFallback_) {
        // Characters this font lacks come from the system fallback font.
        if (auto fb = fallbackFor(cp)) m = fb->glyphMetrics(cp, size, style);
    }
    // Stored whichever font supplied it, so the fallback is searched once per key. If that lacks
    // the character too, m keeps this font's values with provided false.
    metricsCache_[key] = m;
    return m;
}

// Null means either that no fallback font opens or that it lacks the character; the caller then
// goes on with its own font instead of failing.
std::shared_ptr<TrueTypeFont> TrueTypeFont::fallbackFor(char32_t cp) {
    try {
        auto fb = fallback();
        if (fb.get() == this || !TTF_GlyphIsProvided32(fb->handle(16, {}), cp)) return nullptr;
        return fb;
    } catch (const FontError&) {
        return nullptr;
    }
}

RasterGlyph TrueTypeFont::rasterize(char32_t cp, int size, FontStyle style) {
    TTF_Font* f = handle(size, style);
    // Same choice as in glyphMetrics, so picture and advance come from the same font.
    if (!isFallback_ && !TTF_GlyphIsProvided32(f, cp))
        if (auto fb = fallbackFor(cp)) return fb->rasterize(cp, size, style);
    RasterGlyph out;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!rendered) return out;  // nothing to draw (e.g. a zero-width glyph)
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) throw FontError(std::string("Cannot convert a glyph: ") + SDL_GetError());
    SDL_LockSurface(s);
    // RGBA32 has the byte order R, G, B, A on every platform, so alpha is byte 3. Rows are stepped
    // by pitch, which may exceed 4 bytes times the width.
    auto alphaAt = [s](int x, int y) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    // Starts as an inverted box; x1 stays -1 when no pixel has ink, as for a space, and an empty
    // glyph is returned.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        // SDL_ttf puts the surface's left edge at pen + min(0, minX) and its
        // top row at the font's ascent above the baseline.
        int minx = 0;
        TTF_GlyphMetrics32(f, cp, &minx, nullptr, nullptr, nullptr, nullptr);
        // Cropping to the ink moves the corner, so x0 and y0 go into the offsets. With minx -1,
        // ascent 16 and ink from column 0 and row 5, left is -1 and top is 11.
        out.left = std::min(0, minx) + x0;
        out.top = TTF_FontAscent(f) - y0;
        out.pixels = PixelBuffer(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) out.pixels.setAtRow(x - x0, y - y0, Color32{255, 255, 255, alphaAt(x, y)});
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace engine
