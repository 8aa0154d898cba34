#pragma once
// A text widget over engine/text: UTF-8 string, font (file and face index;
// when none is set the default font, see setDefaultFontProvider), size, style,
// alignment, wrap/overflow, best fit, line spacing and rich-text tags.
// Glyphs are rasterised at the on-screen scale so they stay sharp; the mesh
// has one part per glyph atlas page. Defaults: size 14, colour (50, 50, 50),
// upper-left, wrap, truncate, best fit off (10..40), rich text on.
#include <functional>
#include <memory>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text();
    Text(const Text& other) = default;

    std::string typeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);

    // The font in use: the one set, else the default font (loaded on first need).
    std::shared_ptr<TrueTypeFont> font() const;
    // What texts without a font of their own use: the provider's font (the
    // program installs its shipped font), else the system's CJK serif.
    // nullptr restores the system font.
    using DefaultFontProvider = std::function<std::shared_ptr<TrueTypeFont>()>;
    static void setDefaultFontProvider(DefaultFontProvider provider);
    static std::shared_ptr<TrueTypeFont> defaultFont();
    void setFont(std::shared_ptr<TrueTypeFont> font);
    // Loads through TrueTypeFont::load (cached; system fallback on failure).
    void setFont(const FontSource& source);

    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void setVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return bestFit_; }
    void setResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return minSize_; }
    void setResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return maxSize_; }
    void setResizeTextMaxSize(int size);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool on);

    // The layout of the current text in the current rectangle.
    TextLayoutResult layout() const;
    // Without wrapping (explicit breaks kept), at the font size.
    float preferredWidth() const override;
    // Wrapped at the rectangle's width, at the font size.
    float preferredHeight() const override;

    std::shared_ptr<Texture> textureFor(const MeshPart& part, Renderer& renderer, UITextureCache& cache) override;

    // ILayoutElement
    void calculateLayoutInputHorizontal() override {}
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void populateParts(std::vector<MeshPart>& parts) override;
    bool meshDependsOnScreenScale() const override { return true; }

private:
    TextLayoutSettings settings() const;

    std::string text_;
    mutable std::shared_ptr<TrueTypeFont> font_;
    int fontSize_ = 14;
    FontStyle style_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    float lineSpacing_ = 1;
    bool richText_ = true;
};

}  // namespace engine
