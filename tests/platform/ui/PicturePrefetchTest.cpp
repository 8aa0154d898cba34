// Pictures decoded ahead for a scene: the scene's own pictures and those of
// the templates it names, taken by the picture loader in place of decoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/PicturePreload.h"
#include "engine/ui/SpriteAtlas.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

void writePng(const std::filesystem::path& file, Color32 colour) {
    const auto png = PngCodec::encode(Texture2D(3, 2, colour));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
}

class PicturesAhead : public ::testing::Test {
protected:
    TempFolder dir{"velmora_prefetch"};
    std::filesystem::path bundles = dir.path() / "AutoBundles";
    void SetUp() override {
        PicturePrefetch::global().clear();
        writePng(bundles / "Pictures" / "bg.png", {10, 20, 30, 255});
        writePng(bundles / "Pictures" / "card.png", {200, 0, 0, 255});
        writePng(bundles / "Pictures" / "popup.png", {0, 200, 0, 255});
        std::filesystem::create_directories(bundles / "Scenes");
        std::ofstream(bundles / "Scenes" / "Main.unity") << R"({"objects": [
            {"name": "Bg", "sprite": "Assets/AutoBundles/Pictures/bg.png"},
            {"name": "Cards", "children": [{"sprite": "Assets/AutoBundles/Pictures/card.png"},
                                           {"sprite": "Assets/AutoBundles/Pictures/card.png"}]},
            {"name": "Missing", "sprite": "Assets/AutoBundles/Pictures/none.png"},
            {"name": "Popup", "template": "Assets/AutoBundles/Prefab/Popup.prefab"},
            {"name": "Text", "text": "bg.png"}]})";
        std::filesystem::create_directories(bundles / "Prefab");
        std::ofstream(bundles / "Prefab" / "Popup.prefab")
            << R"({"name": "Popup", "sprite": "Assets/AutoBundles/Pictures/popup.png",
                  "back": "Assets/AutoBundles/Scenes/Main.unity"})";
    }
    void TearDown() override { PicturePrefetch::global().clear(); }
};

}  // namespace

TEST_F(PicturesAhead, ASceneNamesItsPicturesAndThoseOfItsTemplatesOnce) {
    AssetCatalogue catalogue(dir.path());
    const auto files = picturesReferencedBy(catalogue, "Assets/AutoBundles/Scenes/Main.unity");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], bundles / "Pictures" / "bg.png");
    EXPECT_EQ(files[1], bundles / "Pictures" / "card.png");
    EXPECT_EQ(files[2], bundles / "Pictures" / "popup.png");
    EXPECT_TRUE(picturesReferencedBy(catalogue, "Assets/AutoBundles/Scenes/None.unity").empty());
    EXPECT_TRUE(picturesReferencedBy(catalogue, "Assets/AutoBundles/Pictures/bg.png").empty()) << "not JSON";
}

// The loader takes the picture decoded ahead (the same pixels as its own
// decode), once; a file changed since then is decoded from its new bytes.
TEST_F(PicturesAhead, TheLoaderTakesWhatWasDecodedAheadUnlessTheFileChanged) {
    AssetCatalogue catalogue(dir.path());
    registerSpriteLoaders(catalogue);
    prefetchPicturesOf(catalogue, "Assets/AutoBundles/Scenes/Main.unity");
    EXPECT_EQ(PicturePrefetch::global().held(), 3u);
    PicturePrefetch::global().finish();
    writePng(bundles / "Pictures" / "card.png", {0, 0, 255, 255});  // rewritten since

    struct Case {
        const char* address;
        Color32 colour;
    } cases[] = {
        {"Assets/AutoBundles/Pictures/bg.png", {10, 20, 30, 255}},
        {"Assets/AutoBundles/Pictures/card.png", {0, 0, 255, 255}},
        {"Assets/AutoBundles/Pictures/popup.png", {0, 200, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        auto handle = catalogue.loadAsset<Texture2D>(c.address);
        ASSERT_TRUE(handle.waitForCompletion());
        EXPECT_EQ(handle.result()->width(), 3);
        EXPECT_EQ(handle.result()->getPixel(1, 1), c.colour);
        handle.release();
    }
    EXPECT_EQ(PicturePrefetch::global().held(), 0u) << "each result is used once";
}

TEST_F(PicturesAhead, TakeGivesTheDecodedPictureOnlyForTheSameBytes) {
    PicturePrefetch& ahead = PicturePrefetch::global();
    const std::vector<uint8_t> none;
    EXPECT_EQ(ahead.take(bundles / "Pictures" / "bg.png", none), nullptr) << "not queued";
    const auto bg = bundles / "Pictures" / "bg.png", card = bundles / "Pictures" / "card.png";
    ahead.prefetch({bg, card, bg});
    EXPECT_EQ(ahead.held(), 2u);
    ahead.finish();
    std::ifstream in(bg, std::ios::binary);
    const std::vector<uint8_t> bgBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto picture = ahead.take(bg, bgBytes);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixel(2, 1), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(ahead.take(bg, bgBytes), nullptr) << "used once";
    EXPECT_EQ(ahead.take(card, bgBytes), nullptr) << "other bytes";
    EXPECT_EQ(ahead.held(), 0u);

    std::ofstream(bundles / "Pictures" / "broken.png") << "not a picture";
    ahead.prefetch({bundles / "Pictures" / "broken.png"});
    const std::vector<uint8_t> bytes = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    EXPECT_EQ(ahead.take(bundles / "Pictures" / "broken.png", bytes), nullptr);
    EXPECT_EQ(ahead.held(), 0u);
}
