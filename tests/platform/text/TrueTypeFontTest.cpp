/*
 * Runs the text path on real fonts: loading a face, comparing its metrics with its rasters,
 * packing glyphs into atlas pages, building quads from a layout and drawing them with a headless
 * renderer. The fonts come from fixed system paths, and tests that need an absent one are skipped.
 * TrueTypeFont::load caches by source, so tests in one process share a font object and the atlas
 * it owns. The packing tests therefore build a GlyphAtlas of their own, which starts empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/DocsPictures.h"
#include "engine/base/Log.h"
#include "engine/render/MeshEffects.h"
#include "engine/render/Renderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextMeshBuilder.h"
#include "engine/text/TrueTypeFont.h"

using namespace engine;

namespace {

// The number selects a face inside the collection file, and the last field names the file used for
// bold.
const FontSource kSerifCjk{"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 2,
                           "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"};

// Checks for the file first because load does not fail on a missing one but returns a fallback
// font, which would make the tests measure the wrong face.
std::shared_ptr<TrueTypeFont> cjkFont() {
    if (!std::filesystem::exists(kSerifCjk.path)) return nullptr;
    return TrueTypeFont::load(kSerifCjk);
}

// Has to be a macro: GTEST_SKIP returns from the function it is written in, so inside a helper it
// would leave only the helper. It also declares the font variable in the test's own scope.
#define REQUIRE_CJK(font)                                              \
    auto font = cjkFont();                                             \
    if (!font) GTEST_SKIP() << "fonts-noto-cjk is not installed"

}  // namespace

TEST(TextTrueTypeFont, OpensTheSimplifiedChineseFaceOfTheCollection) {
    REQUIRE_CJK(font);
    EXPECT_FALSE(font->isFallback());
    EXPECT_EQ(TrueTypeFont::load(kSerifCjk), font);  // cached
    const GlyphMetrics zhong = font->glyphMetrics(U'中', 32, {});
    EXPECT_TRUE(zhong.provided);
    EXPECT_FLOAT_EQ(zhong.advance, 32);  // ideographs are full width
    const FontLineMetrics lm = font->lineMetrics(32, {});
    EXPECT_GT(lm.lineHeight, 32);
    EXPECT_GT(lm.ascent, 0);
    EXPECT_LT(lm.descent, 0);
    // Bold comes from the bold file and is wider for Latin.
    EXPECT_GT(font->glyphMetrics(U'W', 32, {true, false}).advance, 0);
    // The two rasters must differ, so a bold request cannot be answered with the regular glyph.
    EXPECT_NE(font->rasterize(U'中', 32, {true, false}).pixels.rgba, font->rasterize(U'中', 32, {}).pixels.rgba);
}

TEST(TextTrueTypeFont, MissingFileFallsBackWithAWarning) {
    // Fonts are cached per source and warn once: a path of its own for every
    // run keeps the test independent of what ran before in the process.
    static int run = 0;
    const std::string path = "/nonexistent/Font-" + std::to_string(++run) + ".ttf";
    // The capture has to exist before the load, since the warning is logged while loading.
    LogCapture log;
    auto font = TrueTypeFont::load({path, 0, {}});
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->isFallback());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Font not usable: " + path + "; using "));
    EXPECT_GT(font->lineMetrics(20, {}).lineHeight, 0);
    EXPECT_GT(font->glyphMetrics(U'A', 20, {}).advance, 0);
}

TEST(TextTrueTypeFont, RasterisedGlyphsSitWhereTheMetricsSay) {
    REQUIRE_CJK(font);
    // The sample mixes descenders, overhanging letters, an ideograph and low punctuation. Edges
    // may be one pixel off through rounding, and sizes two, as both edges contribute. A space is
    // left out because its raster is empty.
    for (char32_t c : std::u32string(U"gjAfW中，")) {
        const GlyphMetrics m = font->glyphMetrics(c, 40, {});
        const RasterGlyph g = font->rasterize(c, 40, {});
        ASSERT_FALSE(g.pixels.empty());
        SCOPED_TRACE(static_cast<uint32_t>(c));
        EXPECT_NEAR(g.left, m.minX, 1);
        EXPECT_NEAR(g.top, m.maxY, 1);
        EXPECT_NEAR(g.pixels.width, m.maxX - m.minX, 2);
        EXPECT_NEAR(g.pixels.height, m.maxY - m.minY, 2);
        EXPECT_EQ(g.pixels.atRow(0, 0).r, 255);  // white, coverage in alpha
    }
    EXPECT_TRUE(font->rasterize(U' ', 40, {}).pixels.empty());
    // Italic is slanted: the same letter gets wider.
    EXPECT_GT(font->rasterize(U'l', 60, {false, true}).pixels.width, font->rasterize(U'l', 60, {}).pixels.width);
}

// Glyphs added after a page's texture was made reach the texture (only the
// rows they changed are sent).
TEST(TextGlyphAtlas, GlyphsAddedLaterReachThePagesTexture) {
    REQUIRE_CJK(font);
    auto r = Renderer::createHeadless(64, 64);
    GlyphAtlas atlas(*font);
    const int page = atlas.glyph(U'中', 40, {}).page;
    ASSERT_EQ(page, 0);
    std::shared_ptr<Texture> tex = atlas.texture(page, *r);
    EXPECT_EQ(tex->pixels().rgba, atlas.pagePixels(page).rgba);
    // Adding glyphs alone is not enough for the texture; the comparison comes after another
    // texture() call, which brings it up to date. All the glyphs must stay on this page, hence the
    // check on the page count.
    for (char32_t c = 0x4E00; c < 0x4E00 + 120; ++c) atlas.glyph(c, 40, {});  // several shelves down
    ASSERT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.texture(page, *r), tex) << "the same texture, refreshed";
    EXPECT_EQ(tex->pixels().rgba, atlas.pagePixels(page).rgba);
    // 国 lies outside the range added above, and each size is a separate entry, so both calls add
    // new pixels after the first refresh.
    atlas.glyph(U'国', 40, {});
    atlas.glyph(U'国', 52, {});
    atlas.texture(page, *r);
    EXPECT_EQ(tex->pixels().rgba, atlas.pagePixels(page).rgba);
}

TEST(TextGlyphAtlas, PacksGlyphsWithoutOverlapAndKeepsTheirPixels) {
    REQUIRE_CJK(font);
    GlyphAtlas atlas(*font);
    std::vector<AtlasGlyph> placed;
    std::vector<RasterGlyph> rasters;
    for (char32_t c = 0x4E00; c < 0x4E00 + 700; ++c) {
        // The entry is copied, so it keeps the position given at this moment for comparison after
        // hundreds of later additions.
        placed.push_back(atlas.glyph(c, 48, {}));
        rasters.push_back(font->rasterize(c, 48, {}));
    }
    EXPECT_GE(atlas.pageCount(), 2);  // 700 glyphs of ~48 px do not fit one page
    for (size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& a = placed[i];
        // A negative page means the glyph has no place in the atlas, so there is nothing to
        // compare.
        if (a.page < 0) continue;
        ASSERT_GE(a.uv.xMin(), 0);
        ASSERT_LE(a.uv.xMax(), 1.0001f);
        ASSERT_GE(a.uv.yMin(), 0);
        ASSERT_LE(a.uv.yMax(), 1.0001f);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& b = placed[j];
            if (b.page != a.page) continue;
            // Two rectangles are apart if one ends before the other begins on either axis. The
            // small slack lets direct neighbours pass despite float rounding. Only glyphs on the
            // same page are compared, since coordinates on different pages may coincide.
            const bool apart = a.uv.xMax() <= b.uv.xMin() + 1e-6f || b.uv.xMax() <= a.uv.xMin() + 1e-6f ||
                               a.uv.yMax() <= b.uv.yMin() + 1e-6f || b.uv.yMax() <= a.uv.yMin() + 1e-6f;
            ASSERT_TRUE(apart) << i << " overlaps " << j;
        }
        // The picture's top-left pixel in the page equals the raster's.
        const PixelBuffer& page = atlas.pagePixels(a.page);
        const int px = static_cast<int>(std::lround(a.uv.xMin() * page.width));
        // Texture coordinates grow upwards while rows count from the top, so the glyph's first row
        // comes from 1 - yMax; a yMax of 1 is row 0.
        const int row = static_cast<int>(std::lround((1 - a.uv.yMax()) * page.height));
        ASSERT_EQ(page.atRow(px + 3, row + 5), rasters[i].pixels.atRow(3, 5)) << i;
    }
    // Comparing addresses shows that a repeated request returns the stored entry instead of
    // packing the glyph again.
    EXPECT_EQ(&atlas.glyph(0x4E00, 48, {}), &atlas.glyph(0x4E00, 48, {}));
}

TEST(TextMesh, OneQuadPerInkedGlyphInImageVertexOrder) {
    REQUIRE_CJK(font);
    TextLayoutSettings s;
    s.font = font.get();
    s.fontSize = 30;
    s.rect = {0, 0, 500, 100};
    s.color = Color32{10, 20, 30, 255};
    const TextLayoutResult layout = layoutText("中<color=red>文</color> ab", s);
    ASSERT_EQ(layout.glyphs.size(), 5u);
    const auto parts = buildTextMesh(layout, *font);
    ASSERT_EQ(parts.size(), 1u);
    const Mesh& m = parts[0].mesh;
    // Four inked glyphs with four vertices each make 16, so vertex 4 belongs to the second glyph,
    // the red 文.
    ASSERT_EQ(m.vertices.size(), 16u);  // the space has no quad
    EXPECT_EQ(m.indices[0], 0u);
    // Each quad is six indices, two triangles that both touch its first vertex.
    EXPECT_EQ(m.indices[5], 0u);
    EXPECT_EQ(m.vertices[4].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(m.vertices[0].color, (Color32{10, 20, 30, 255}));
    const AtlasGlyph& a = font->atlas().glyph(U'中', 30, {});
    // The corners run bottom-left, top-left, top-right, bottom-right. The atlas entry's left and
    // top are offsets from the glyph's origin on the baseline.
    const UIVertex &bl = m.vertices[0], &tl = m.vertices[1], &tr = m.vertices[2], &br = m.vertices[3];
    EXPECT_FLOAT_EQ(bl.position.x, layout.glyphs[0].origin.x + a.left);
    EXPECT_FLOAT_EQ(tl.position.y, layout.glyphs[0].origin.y + a.top);
    EXPECT_FLOAT_EQ(tl.position.x, bl.position.x);
    EXPECT_FLOAT_EQ(tr.position.y, tl.position.y);
    EXPECT_FLOAT_EQ(br.position.x, tr.position.x);
    EXPECT_FLOAT_EQ(br.position.y, bl.position.y);
    EXPECT_FLOAT_EQ(tr.uv.x, a.uv.xMax());
    EXPECT_FLOAT_EQ(tr.uv.y, a.uv.yMax());
    // Rasterised at twice the size for a 2x canvas, drawn at about the same size.
    const auto sharp = buildTextMesh(layout, *font, 2);
    // The scale changes only the raster: the atlas holds the glyph at 60, about twice as wide,
    // while the quad stays in layout units. The tolerances absorb rounding to whole pixels.
    const Mesh& m2 = sharp[0].mesh;
    EXPECT_NEAR(m2.vertices[2].position.x - m2.vertices[0].position.x, tr.position.x - bl.position.x, 1.5);
    EXPECT_NEAR(font->atlas().glyph(U'中', 60, {}).width, 2 * a.width, 3);
}

TEST(TextMesh, ChineseSampleDrawsLegiblyWithOutlineAndShadow) {
    REQUIRE_CJK(font);
    auto r = Renderer::createHeadless(720, 360);
    TextLayoutSettings s;
    s.font = font.get();
    s.fontSize = 44;
    s.rect = {30, 30, 660, 300};
    s.color = Color32{255, 255, 255, 255};
    s.alignment = TextAnchor::MiddleCenter;
    s.lineSpacing = 1.1f;
    const char* text =
        "<b>字体示例</b>\n欢迎使用<color=#FFD04A>文字引擎</color>，"
        "支持自动换行、九种对齐、描边与阴影。<i>Italic</i> 2026";
    const TextLayoutResult layout = layoutText(text, s);
    ASSERT_GE(layout.lines.size(), 3u);
    // Equal counts prove that no line was truncated, so the picture contains the whole sample.
    ASSERT_EQ(layout.totalLines, static_cast<int>(layout.lines.size()));

    r->beginFrame(Color::fromBytes(60, 90, 140));
    for (TextMeshPart& part : buildTextMesh(layout, *font)) {
        MeshEffectSettings outline;
        outline.effectColor = Color(0.1f, 0.1f, 0.2f, 1);
        outline.effectDistance = {2, 2};
        // The effects change the part's mesh in place, and the order matters: the shadow is
        // applied to a mesh that already includes the outline.
        applyOutline(part.mesh, outline);
        MeshEffectSettings shadow;
        shadow.effectDistance = {3, -4};
        applyShadow(part.mesh, shadow);
        DrawState state;
        // Fetched after the mesh is built, because building places the glyphs in the atlas and the
        // texture must already contain them.
        state.texture = font->atlas().texture(part.page, *r);
        r->drawMesh(part.mesh, state);
    }
    r->endFrame();

    const std::string path = docs_pictures::save(*r, "text-sample.png");
    const PixelBuffer shot = readPng(path);
    // Every shown line has bright glyph pixels inside its box, the margins stay background.
    for (const LaidOutLine& line : layout.lines) {
        int bright = 0;
        // A line's box extends downwards from top, so the scan starts at top - height. The blue
        // threshold counts white glyph pixels only: the highlighted words have a blue of 74, and
        // the background fails on red with 60.
        for (int y = static_cast<int>(line.top - line.height); y < static_cast<int>(line.top); ++y)
            for (int x = static_cast<int>(line.x); x < static_cast<int>(line.x + line.width); ++x)
                if (shot.atScreen(x, y).r > 200 && shot.atScreen(x, y).b > 150) ++bright;
        EXPECT_GT(bright, 200) << "line at " << line.top;
    }
    // Both points lie outside the text rect, which spans 30 to 690 across and 30 to 330 up.
    EXPECT_EQ(shot.atScreen(5, 5), (Color32{60, 90, 140, 255}));
    EXPECT_EQ(shot.atScreen(714, 354), (Color32{60, 90, 140, 255}));
}

TEST(TextTrueTypeFont, CharactersMissingFromAFontComeFromTheFallback) {
    const FontSource latin{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, {}};
    if (!std::filesystem::exists(latin.path) || !std::filesystem::exists(kSerifCjk.path))
        GTEST_SKIP() << "needs DejaVu and Noto CJK";
    auto font = TrueTypeFont::load(latin);
    // If DejaVu itself had fallen back, the comparisons below would set the fallback against
    // itself.
    ASSERT_FALSE(font->isFallback());
    const GlyphMetrics m = font->glyphMetrics(U'中', 30, {});
    // A glyph borrowed from the fallback still counts as provided, so callers need not look
    // elsewhere for it.
    EXPECT_TRUE(m.provided);
    EXPECT_FLOAT_EQ(m.advance, 30);
    const RasterGlyph own = font->rasterize(U'中', 30, {});
    const RasterGlyph cjk = TrueTypeFont::fallback()->rasterize(U'中', 30, {});
    EXPECT_EQ(own.pixels.rgba, cjk.pixels.rgba);
    // Only missing characters are borrowed; "A" keeps the font's own width.
    EXPECT_NE(font->glyphMetrics(U'A', 30, {}).advance, TrueTypeFont::fallback()->glyphMetrics(U'A', 30, {}).advance);
}
