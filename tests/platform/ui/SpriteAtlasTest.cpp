/*
 * Checks the way from a picture and its JSON side file to sprites. The first tests give
 * parseAtlasFrames, makeAtlasSprites and Sprite::create plain values, the middle one gives
 * loadSprites encoded PNG bytes, and the last two load through an AssetCatalogue prepared by
 * registerSpriteLoaders. Frame y in the JSON counts down from the picture's top, while rects,
 * pixels and UVs count up from the bottom. Side files must be written before the load that reads
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/SpriteAtlas.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

TEST(UiSpriteAtlas, FramesAreConvertedToTheBottomLeftOrigin) {
    const std::string json = R"({"pixelsPerUnit": 50, "frames": [
        {"name": "p_1", "x": 0, "y": 0, "w": 64, "h": 32},
        {"name": "p_2", "x": 64, "y": 32, "w": 32, "h": 96, "pivot": [0, 1], "border": [1, 2, 3, 4], "pixelsPerUnit": 100}
    ]})";
    // The flip is y = height - y - h, so p_1 gets 128 - 0 - 32 = 96 and p_2 gets 128 - 32 - 96 =
    // 0. The picture's size has to be passed in because the JSON does not hold it.
    auto frames = parseAtlasFrames(json, 128, 128);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].rect, (Rect{0, 96, 64, 32}));  // the top row band
    // p_1 has no value of its own and takes the file's 50; p_2 overrides it with 100, checked on
    // the sprite below.
    EXPECT_EQ(frames[0].pixelsPerUnit, 50);
    EXPECT_EQ(frames[1].rect, (Rect{64, 0, 32, 96}));
    EXPECT_EQ(frames[1].border, (Vector4{1, 2, 3, 4}));
    auto tex = std::make_shared<Texture2D>(128, 128);
    auto sprites = makeAtlasSprites(tex, frames);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1]->name(), "p_2");
    // The JSON pivot is a fraction of the frame, the sprite's is in pixels from the frame's
    // bottom-left: (0 * 32, 1 * 96).
    EXPECT_EQ(sprites[1]->pivot(), (Vector2{0, 96}));
    EXPECT_EQ(sprites[1]->pixelsPerUnit(), 100);
    // UVs are pixels over the texture's size: the bottom edge is 96 / 128 and the right edge 64 /
    // 128.
    const Vector4 outer = sprites[0]->outerUV();
    EXPECT_FLOAT_EQ(outer.y, 0.75f);
    EXPECT_FLOAT_EQ(outer.z, 0.5f);
    // The inner UVs step in by the border, ordered left, bottom, right, top: 64 + 1 = 65, 0 + 2 =
    // 2, 96 - 3 = 93 and 96 - 4 = 92, each over 128.
    const Vector4 inner = sprites[1]->innerUV();
    EXPECT_FLOAT_EQ(inner.x, 65 / 128.0f);
    EXPECT_FLOAT_EQ(inner.y, 2 / 128.0f);
    EXPECT_FLOAT_EQ(inner.z, 93 / 128.0f);
    EXPECT_FLOAT_EQ(inner.w, 92 / 128.0f);
}

TEST(UiSpriteAtlas, BadSideFilesAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is a fragment the error message must contain, so rewording a message can fail
    // this test. In the "outside" case 100 + 29 = 129, one pixel past the width of 128.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"sprites": []})", "\"frames\""},
        {R"({"frames": [{"x": 0, "y": 0, "w": 1, "h": 1}]})", "without a name"},
        {R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 1}]})", "'h'"},
        {R"({"frames": [{"name": "a", "x": 100, "y": 0, "w": 29, "h": 1}]})", "outside"},
        {R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1}, {"name": "a", "x": 1, "y": 0, "w": 1, "h": 1}]})",
         "repeated"},
        {R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1, "border": [1]}]})", "border"},
    };
    for (const auto& c : cases) {
        try {
            parseAtlasFrames(c.json, 128, 64);
            // Reports without throwing, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // Borders that do not fit are refused by the sprite.
    auto tex = std::make_shared<Texture2D>(16, 16);
    // Left and right borders add up to 20 pixels, more than the rect's width of 16.
    EXPECT_THROW(Sprite::create(tex, {0, 0, 16, 16}, {}, 100, {10, 0, 10, 0}), std::invalid_argument);
    // Here the rect itself leaves the texture: 8 + 16 = 24 on both axes, against a size of 16.
    EXPECT_THROW(Sprite::create(tex, {8, 8, 16, 16}, {}), std::invalid_argument);
}

TEST(UiSpriteAtlas, PngWithAndWithoutSideFile) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("velmora_ui_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Texture2D tex(4, 2, {255, 0, 0, 255});
    tex.setPixel(0, 1, {0, 255, 0, 255});  // top-left pixel
    const auto png = PngCodec::encode(tex);
    // The picture is not written to disk: its bytes are passed in, and the path gives the single
    // sprite's name and the place of the side file.
    const auto path = dir / "pics.png";
    // The first load must find no side file, or it would not fall back to one sprite over the
    // whole picture.
    std::filesystem::remove(dir / "pics.png.atlas");
    auto single = loadSprites(png, path);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->name(), "pics");
    EXPECT_EQ(single[0]->rect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(single[0]->texture()->getPixel(0, 1), (Color32{0, 255, 0, 255}));

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load reads it.
    std::ofstream(dir / "pics.png.atlas") << R"({"frames": [{"name": "top", "x": 0, "y": 0, "w": 2, "h": 1},
                                                     {"name": "bottom", "x": 0, "y": 1, "w": 4, "h": 1}]})";
    auto frames = loadSprites(png, path);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->name(), "top");
    // Flipped in a picture two pixels high: 2 - 0 - 1 = 1 for the top frame, 2 - 1 - 1 = 0 for the
    // bottom one.
    EXPECT_EQ(frames[0]->rect(), (Rect{0, 1, 2, 1}));
    EXPECT_EQ(frames[1]->rect(), (Rect{0, 0, 4, 1}));
    EXPECT_EQ(frames[0]->texture(), frames[1]->texture());  // one texture for all frames

    std::ofstream(dir / "pics.png.atlas") << "{broken";
    try {
        loadSprites(png, path);
        ADD_FAILURE() << "broken side file accepted";
    } catch (const std::runtime_error& e) {
        // The picture's bytes are still good, so the message has to name the side file as the
        // culprit.
        EXPECT_NE(std::string(e.what()).find("pics.png.atlas"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// Sprite loads of a picture stand on its texture load: one read and one
// decoded texture for a pinned picture and every sprite list or frame of it,
// held until the last of them is released.
TEST(UiSpriteAtlas, SpriteLoadsShareTheTextureOfTheirFile) {
    TempFolder dir("velmora_atlas_share");
    std::filesystem::create_directories(dir.path() / "AutoBundles");
    Texture2D tex(4, 2, {255, 0, 0, 255});
    const auto png = PngCodec::encode(tex);
    std::ofstream(dir.path() / "AutoBundles" / "atlas.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(dir.path() / "AutoBundles" / "atlas.png.atlas")
        << R"({"frames": [{"name": "left", "x": 0, "y": 0, "w": 2, "h": 2}, {"name": "right", "x": 2, "y": 0, "w": 2, "h": 2}]})";
    const std::string address = "Assets/AutoBundles/atlas.png";

    for (bool pinned : {true, false}) {
        SCOPED_TRACE(pinned ? "pinned first" : "sprites alone");
        // A new catalogue per pass, so the read and reference counts start again from nothing.
        AssetCatalogue catalogue(dir.path());
        registerSpriteLoaders(catalogue);
        AsyncHandle<Texture2D> pin;
        if (pinned) {
            pin = catalogue.loadAsset<Texture2D>(address);
            ASSERT_TRUE(pin.waitForCompletion());
            EXPECT_EQ(catalogue.fileReadCount(address), 1);
        }
        // All three loads are requested before any is waited for, so sharing must also hold for
        // loads still under way.
        auto list = catalogue.loadAssets<Sprite>(address);
        auto right = catalogue.loadAsset<Sprite>(address, "right");
        auto again = catalogue.loadAsset<Sprite>(address, "right");
        ASSERT_TRUE(list.waitForCompletion() && right.waitForCompletion() && again.waitForCompletion());
        EXPECT_EQ(catalogue.fileReadCount(address), 1);
        ASSERT_EQ(list.result()->size(), 2u);
        const std::shared_ptr<Texture2D> shared = list.result()->front()->texture();
        EXPECT_EQ(right.result()->texture(), shared);
        if (pinned) {
            EXPECT_EQ(pin.result(), shared);
        }
        // Gives 4 with the pin and 3 without; the hold that sprite loads have on the texture's
        // load is not counted here.
        EXPECT_EQ(catalogue.referenceCount(address), (pinned ? 1 : 0) + 3);  // the callers' loads only

        list.release();
        right.release();
        // The second "right" handle alone must keep the file loaded.
        EXPECT_TRUE(catalogue.isLoaded(address));
        again.release();
        // With the last sprite handle gone, only the pin can still hold the picture.
        EXPECT_EQ(catalogue.isLoaded(address), pinned);
        if (pinned) pin.release();
        EXPECT_EQ(catalogue.operationCount(), 0u);
        // The local `shared` still points at the texture here, so this follows the released
        // handles and not the texture's lifetime.
        EXPECT_FALSE(catalogue.isLoaded(address));
    }
}

// A sprite load over a picture that does not decode fails with the
// picture's error, logged once.
TEST(UiSpriteAtlas, SpriteLoadOfABrokenPictureFailsWithItsError) {
    TempFolder dir("velmora_atlas_broken");
    std::filesystem::create_directories(dir.path() / "AutoBundles");
    std::ofstream(dir.path() / "AutoBundles" / "bad.png") << "not a picture";
    AssetCatalogue catalogue(dir.path());
    registerSpriteLoaders(catalogue);
    // Set up before the load so that its error is captured.
    LogCapture log;
    auto sprite = catalogue.loadAsset<Sprite>("Assets/AutoBundles/bad.png", "x");
    EXPECT_FALSE(sprite.waitForCompletion());
    EXPECT_EQ(sprite.status(), AsyncStatus::Failed);
    EXPECT_NE(sprite.operationException().find("bad.png"), std::string::npos) << sprite.operationException();
    // The texture load and the sprite load on top of it both fail, yet only one error may be
    // logged.
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
    // A failed load is released like any other; only then is the operation count expected to be
    // zero.
    sprite.release();
    EXPECT_EQ(catalogue.operationCount(), 0u);
}

}  // namespace
