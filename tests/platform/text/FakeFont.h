#pragma once
// Metrics with round numbers so layouts can be checked by hand: Latin and
// spaces advance size / 2 (bold + 1), ideographs advance size; line height
// 1.2 x size, ascent 0.9 x size.
#include "engine/text/LineBreaking.h"
#include "engine/text/TextFont.h"

class FakeFont : public engine::TextFont {
public:
    engine::FontLineMetrics lineMetrics(int size, engine::FontStyle) override {
        return {0.9f * size, -0.3f * size, 1.2f * size};
    }
    engine::GlyphMetrics glyphMetrics(char32_t c, int size, engine::FontStyle style) override {
        engine::GlyphMetrics m;
        m.provided = true;
        m.advance = engine::isIdeographic(c) ? static_cast<float>(size) : size * 0.5f + (style.bold ? 1 : 0);
        return m;
    }
};
