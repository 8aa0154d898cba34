// The shipped font: loaded through the catalogue as every text's default,
// renamed and licensed as the font licence asks, and holding a glyph for
// every character of the game's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/GameFont.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = VELMORA_SOURCE_DIR;
constexpr const char* kRegenerate = "bash tools/make-font/make-font.sh";

// The text files whose characters are the game's texts, by the same rule as
// tools/make-font/make_font.py: under assets/ and src/, these extensions,
// not the font's own folder.
bool isTextFile(const fs::path& p) {
    static const char* const extensions[] = {".prefab", ".unity", ".asset", ".json", ".cpp", ".h", ".txt"};
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(std::begin(extensions), std::end(extensions), ext) != std::end(extensions);
}

// Every character above ASCII (spaces aside) with the first file it is in.
std::map<char32_t, std::string> textCharacters() {
    std::map<char32_t, std::string> found;
    const fs::path fontFolder = kSource / "assets" / "AutoBundles" / "Font";
    for (const char* root : {"assets", "src"}) {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(kSource / root))
            if (e.is_regular_file() && isTextFile(e.path()) && e.path().parent_path() != fontFolder)
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            for (char32_t c : engine::decodeUtf8(text.str()))
                if (c > 0x7E && c != 0xA0 && c != 0x3000 && c != 0xFEFF && c != 0xFFFD)
                    found.emplace(c, fs::relative(file, kSource).string());
        }
    }
    return found;
}

class GameFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AssetCatalogue::global().reset();
        GameFont::Install();
    }
    void TearDown() override { engine::Text::setDefaultFontProvider(nullptr); }
};

TEST_F(GameFontTest, TextsWithoutAFontUseTheShippedOneFromTheCatalogue) {
    const std::shared_ptr<engine::TrueTypeFont> font = GameFont::Get();
    ASSERT_TRUE(font) << GameFont::Address << " did not load";
    EXPECT_FALSE(font->isFallback());
    EXPECT_EQ(fs::path(font->source().path), *engine::AssetCatalogue::global().fileForAddress(GameFont::Address));
    engine::Text text;
    EXPECT_EQ(text.font(), font);
    // Renamed as the licence asks of a modified font, with the licence beside it.
    EXPECT_EQ(font->familyName(), "Velmora Serif");
    std::ifstream licence(kSource / "assets" / "AutoBundles" / "Font" / "OFL.txt");
    std::stringstream body;
    body << licence.rdbuf();
    EXPECT_NE(body.str().find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(body.str().find("Adobe"), std::string::npos);  // the source face's copyright notice
}

TEST_F(GameFontTest, EveryCharacterOfTheGamesTextsHasAGlyph) {
    const std::shared_ptr<engine::TrueTypeFont> font = GameFont::Get();
    ASSERT_TRUE(font) << GameFont::Address << " did not load";
    std::map<std::string, std::string> missingByFile;
    int missing = 0;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        if (!font->hasGlyph(c)) missingByFile["(printable ASCII)"] += engine::encodeUtf8(std::u32string(1, c)), ++missing;
    const auto texts = textCharacters();
    for (const auto& [c, file] : texts)
        if (!font->hasGlyph(c)) missingByFile[file] += engine::encodeUtf8(std::u32string(1, c)), ++missing;
    EXPECT_GT(texts.size(), 300u) << "the scan found too few texts";
    std::string report;
    for (const auto& [file, chars] : missingByFile) report += "\n  " + file + ": " + chars;
    EXPECT_EQ(missing, 0) << missing << " characters of the game's texts are not in " << GameFont::Address << ":"
                          << report << "\nRegenerate the font: " << kRegenerate;
}

}  // namespace
