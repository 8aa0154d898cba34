/*
 * Holds a text widget's properties and turns them into glyph meshes. Setters mark the vertices
 * dirty only when a value really changes; populateParts() then lays the text out from a settings()
 * snapshot and emits mesh parts, and textureFor() finds the atlas page for each. Drawing and the
 * preferred-size queries build their settings in the same place, so measured and drawn text follow
 * the same properties. font() resolves the default font late, on first use.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextMeshBuilder.h"

namespace engine {

Text::Text() { setColor(Color::fromBytes(50, 50, 50, 255)); }

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    setVerticesDirty();
}

namespace {
// A function-local static is built on the first call, so a provider can be installed even while
// other globals are still being initialised.
Text::DefaultFontProvider& defaultFontProvider() {
    static Text::DefaultFontProvider provider;
    return provider;
}
}  // namespace

void Text::setDefaultFontProvider(DefaultFontProvider provider) { defaultFontProvider() = std::move(provider); }

std::shared_ptr<TrueTypeFont> Text::defaultFont() {
    // An unset provider and one that returns null both end at the fallback font.
    if (const auto& provider = defaultFontProvider())
        if (std::shared_ptr<TrueTypeFont> font = provider()) return font;
    return TrueTypeFont::fallback();
}

std::shared_ptr<TrueTypeFont> Text::font() const {
    // The default is kept once found, so a provider installed later does not reach this text until
    // setFont(nullptr) clears font_.
    if (!font_) font_ = defaultFont();
    return font_;
}

void Text::setFont(std::shared_ptr<TrueTypeFont> font) {
    if (font == font_) return;
    font_ = std::move(font);
    setVerticesDirty();
}

void Text::setFont(const FontSource& source) { setFont(TrueTypeFont::load(source)); }

#define ENGINE_TEXT_SETTER(Name, field, Type) \
    void Text::Name(Type v) {                 \
        if (field == v) return;               \
        field = v;                            \
        setVerticesDirty();                   \
    }
ENGINE_TEXT_SETTER(setFontStyle, style_, FontStyle)
ENGINE_TEXT_SETTER(setAlignment, alignment_, TextAnchor)
ENGINE_TEXT_SETTER(setHorizontalOverflow, horizontal_, HorizontalWrapMode)
ENGINE_TEXT_SETTER(setVerticalOverflow, vertical_, VerticalWrapMode)
ENGINE_TEXT_SETTER(setResizeTextForBestFit, bestFit_, bool)
ENGINE_TEXT_SETTER(setLineSpacing, lineSpacing_, float)
ENGINE_TEXT_SETTER(setSupportRichText, richText_, bool)
#undef ENGINE_TEXT_SETTER

void Text::setFontSize(int size) {
    // Clamp before comparing, so -5 on a size already 0 changes nothing.
    size = std::max(0, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    setVerticesDirty();
}

void Text::setResizeTextMinSize(int size) {
    size = std::max(0, size);
    if (size == minSize_) return;
    minSize_ = size;
    setVerticesDirty();
}

void Text::setResizeTextMaxSize(int size) {
    size = std::max(0, size);
    if (size == maxSize_) return;
    maxSize_ = size;
    setVerticesDirty();
}

TextLayoutSettings Text::settings() const {
    TextLayoutSettings s;
    // A raw pointer: font_ keeps the font alive after the returned shared_ptr is gone.
    s.font = font().get();
    s.fontSize = fontSize_;
    s.style = style_;
    s.color = vertexColor();
    if (RectTransform* rt = rectTransform()) s.rect = rt->rect();
    s.alignment = alignment_;
    s.horizontalOverflow = horizontal_;
    s.verticalOverflow = vertical_;
    s.lineSpacing = lineSpacing_;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    s.richText = richText_;
    return s;
}

TextLayoutResult Text::layout() const { return layoutText(text_, settings()); }

// The engine:: prefix is needed, since the member of the same name hides the free function.
float Text::preferredWidth() const { return engine::preferredWidth(text_, settings()); }

float Text::preferredHeight() const { return engine::preferredHeight(text_, settings()); }

void Text::populateParts(std::vector<MeshPart>& parts) {
    if (text_.empty() || fontSize_ <= 0) return;
    const TextLayoutResult laid = layout();
    for (TextMeshPart& p : buildTextMesh(laid, *font(), screenScale(), screenOrigin())) {
        MeshPart part;
        part.mesh = std::move(p.mesh);
        // The atlas page travels in textureSlot, which textureFor() uses to fetch the matching
        // texture.
        part.textureSlot = p.page;
        parts.push_back(std::move(part));
    }
}

std::shared_ptr<Texture> Text::textureFor(const MeshPart& part, Renderer& renderer, UITextureCache&) {
    // The atlas is white with alpha coverage: its silhouette is itself.
    return font()->atlas().texture(part.textureSlot, renderer);
}

}  // namespace engine
