// A text warmed ahead leaves its glyphs in the font's atlas, so that laying
// it out and meshing it later rasterises nothing more; a font whose file is
// missing is left alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/TextWarmUp.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
const std::filesystem::path kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
struct Host : Component {};
}  // namespace

TEST(TextWarmUp, LeavesTheTextsGlyphsInTheAtlasOnce) {
    if (!std::filesystem::exists(kSans)) GTEST_SKIP() << "needs the DejaVu fonts";
    TempFolder dir("velmora_text_warm");
    // A copy of its own: fonts are cached by source, and this one is fresh.
    std::filesystem::copy_file(kSans, dir.path() / "sans.ttf");
    const FontSource source{(dir.path() / "sans.ttf").string(), 0, {}};
    GlyphAtlas& atlas = TrueTypeFont::load(source)->atlas();
    ASSERT_EQ(atlas.glyphCount(), 0u);

    warmText({source, 40, {true, false}, "Wa W"});
    EXPECT_EQ(atlas.glyphCount(), 3u) << "W, a and the space, each once";
    EXPECT_EQ(atlas.pageCount(), 1);
    atlas.glyph(U'a', 40, {true, false});
    EXPECT_EQ(atlas.glyphCount(), 3u) << "already there";
    atlas.glyph(U'a', 40, {});
    EXPECT_EQ(atlas.glyphCount(), 4u) << "another style is another glyph";

    warmText({source, 40, {}, ""});  // a text set by code: only its face is opened
    EXPECT_EQ(atlas.glyphCount(), 4u);
    EXPECT_NO_THROW(warmText({{(dir.path() / "missing.ttf").string(), 0, {}}, 40, {}, "x"}));
}

// Warmed ahead with a renderer, the pages the texts filled are its textures
// before any frame draws them; glyphs added later make a page due again.
TEST(TextWarmUp, MakesTheFilledPagesIntoTheRenderersTextures) {
    if (!std::filesystem::exists(kSans)) GTEST_SKIP() << "needs the DejaVu fonts";
    TempFolder dir("velmora_text_warm_pages");
    std::filesystem::copy_file(kSans, dir.path() / "sans.ttf");
    const FontSource source{(dir.path() / "sans.ttf").string(), 0, {}};
    World world;
    Host* owner = GameObject::create("Host")->addComponent<Host>();
    auto renderer = Renderer::createHeadless(64, 64);
    owner->startRoutine(warmTextsAhead({{source, 40, {}, "Warm"}, {source, 24, {true, false}, "up"}}, renderer.get()));
    for (int i = 0; i < 10; ++i) world.runFrame(1.0 / 60.0);
    GlyphAtlas& atlas = TrueTypeFont::load(source)->atlas();
    ASSERT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.glyphCount(), 6u);
    EXPECT_TRUE(atlas.textureReady(0, *renderer));
    atlas.glyph(U'Q', 40, {});
    EXPECT_FALSE(atlas.textureReady(0, *renderer)) << "a glyph placed since";
    atlas.texture(0, *renderer);
    EXPECT_TRUE(atlas.textureReady(0, *renderer));
    EXPECT_FALSE(atlas.textureReady(0, *Renderer::createHeadless(8, 8))) << "another renderer's";
}
