// Font files read into memory (ahead on a worker, or at first use): faces
// opened from the copy match faces opened from the file, a file rewritten
// before its first use is read again, and one rewritten after it cannot
// disturb the faces opened later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <SDL_ttf.h>

#include "engine/text/TrueTypeFont.h"

using namespace engine;

namespace {

const std::filesystem::path kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::filesystem::path kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontReadAhead : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("velmora_font_ahead_" +
                                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                                 std::to_string(::getpid()));
    void SetUp() override {
        if (!std::filesystem::exists(kSans) || !std::filesystem::exists(kSansBold))
            GTEST_SKIP() << "needs the DejaVu fonts";
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string copy(const std::filesystem::path& from, const std::string& name) {
        const auto to = dir / name;
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        return to.string();
    }
};

}  // namespace

TEST_F(FontReadAhead, FacesFromTheReadCopyMatchTheFile) {
    const FontSource ahead{copy(kSans, "ahead.ttf"), 0, {}};
    TrueTypeFont::readAhead(ahead);
    auto fromCopy = TrueTypeFont::load(ahead);
    // The system font list opens DejaVu from its own file.
    auto reference = TrueTypeFont::load(FontSource{kSans.string(), 0, {}});
    ASSERT_FALSE(fromCopy->isFallback());
    EXPECT_EQ(fromCopy->familyName(), reference->familyName());
    for (int size : {12, 30, 57}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(fromCopy->glyphMetrics(U'g', size, {}).advance, reference->glyphMetrics(U'g', size, {}).advance);
        EXPECT_EQ(fromCopy->lineMetrics(size, {}).lineHeight, reference->lineMetrics(size, {}).lineHeight);
        EXPECT_EQ(fromCopy->rasterize(U'W', size, {}).pixels.rgba, reference->rasterize(U'W', size, {}).pixels.rgba);
    }
}

TEST_F(FontReadAhead, AFileRewrittenBeforeItsFirstUseIsReadAgain) {
    const FontSource source{copy(kSans, "changing.ttf"), 0, {}};
    TrueTypeFont::readAhead(source);
    // Rewritten in place with another face (and another size) before use.
    copy(kSansBold, "changing.ttf");
    auto font = TrueTypeFont::load(source);
    auto bold = TrueTypeFont::load(FontSource{kSansBold.string(), 0, {}});
    EXPECT_EQ(font->glyphMetrics(U'W', 40, {}).advance, bold->glyphMetrics(U'W', 40, {}).advance);
    EXPECT_EQ(font->rasterize(U'W', 40, {}).pixels.rgba, bold->rasterize(U'W', 40, {}).pixels.rgba);
}

TEST_F(FontReadAhead, AFileRewrittenAfterItsFirstUseDoesNotDisturbNewSizes) {
    const FontSource source{copy(kSans, "opened.ttf"), 0, {}};
    auto font = TrueTypeFont::load(source);
    const float before = font->glyphMetrics(U'W', 16, {}).advance;
    std::ofstream(source.path, std::ios::trunc) << "no longer a font";
    const GlyphMetrics later = font->glyphMetrics(U'W', 64, {});  // a size not opened yet
    EXPECT_TRUE(later.provided);
    EXPECT_NEAR(later.advance, before * 4, 4);
}

// One face per style is resized between sizes: going back and forth gives the
// metrics of a face SDL_ttf opens at that size, and the glyphs of a font that
// only ever went to that size.
TEST_F(FontReadAhead, AFaceResizedBackAndForthMatchesOneOpenedAtEachSize) {
    const std::string path = copy(kSans, "shared.ttf");
    auto shared = TrueTypeFont::load(FontSource{path, 0, {}});
    for (int size : {18, 44, 18, 31, 44}) {
        SCOPED_TRACE(size);
        auto single = TrueTypeFont::load(FontSource{copy(kSans, "single" + std::to_string(size) + ".ttf"), 0, {}});
        TTF_Font* direct = TTF_OpenFont(path.c_str(), size);
        ASSERT_NE(direct, nullptr);
        TTF_SetFontHinting(direct, TTF_HINTING_LIGHT);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(direct, U'Q', &minX, &maxX, &minY, &maxY, &advance);
        const GlyphMetrics q = shared->glyphMetrics(U'Q', size, {});
        EXPECT_EQ(q.advance, advance);
        EXPECT_EQ(q.maxX, maxX);
        EXPECT_EQ(shared->lineMetrics(size, {}).ascent, TTF_FontAscent(direct));
        EXPECT_EQ(shared->lineMetrics(size, {}).lineHeight, TTF_FontLineSkip(direct));
        TTF_CloseFont(direct);
        for (FontStyle style : {FontStyle{}, FontStyle{true, false}})
            EXPECT_EQ(shared->rasterize(U'&', size, style).pixels.rgba, single->rasterize(U'&', size, style).pixels.rgba);
    }
}
