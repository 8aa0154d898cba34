/*
 * Drives the picture cache over files the fixture writes: decoding and resizing, dropping
 * unreadable files, explicit destruction, and release when the owning manager or its scene goes.
 * Textures are shared pointers, so a test keeps its own holder and sees destruction as that
 * texture turning empty while the pointer stays set. The target size is one static shared by every
 * item, so each test sets it before it loads or adds a picture.
 */
#include <gtest/gtest.h>

#include "ByteCacheFixture.h"
#include "core/SingletonManager.h"
#include "core/TextureCustomLoadByteManager.h"
#include "core/UtilsPlugin.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSource.h"
#include "engine/core/World.h"
#include "engine/image/PngCodec.h"

namespace {

// A picture whose left half is red and right half blue.
engine::Bytes twoColourPng(int w, int h) {
    // The split is at w / 2 in whole numbers: for w = 8 columns 0 to 3 are red and 4 to 7 blue. An
    // odd width gives blue the extra column.
    engine::Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.setPixel(x, y, x < w / 2 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 255, 255});
    return engine::PngCodec::encode(t);
}

// Restores the process-wide picture size after each test.
class TextureCacheTest : public ByteCacheTest {
protected:
    void SetUp() override {
        ByteCacheTest::SetUp();
        saved_ = TextureCustomLoadByteItem::size;
    }
    void TearDown() override {
        TextureCustomLoadByteItem::size = saved_;
        ByteCacheTest::TearDown();
    }
    engine::Vector2Int saved_;
};

}  // namespace

TEST_F(TextureCacheTest, PicturesAreDecodedAtTheConfiguredSize) {
    TextureCustomLoadByteItem::Init({8, 4});
    TextureCustomLoadByteItem item;
    // Both sides shrink by 4, so the colour border moves from column 16 to column 4. The corners
    // checked below lie away from it, where mixing neighbouring pixels would still give pure red
    // or pure blue.
    const std::string path = writeFile("CreatePicture/0_a.PNG", twoColourPng(32, 16));
    TexturePtr tex;
    // The hash of the full path is handed in here; the other loads leave that argument out.
    ASSERT_TRUE(item.Load(path, tex, UtilsPlugin::GetMD5Hash(full(path))));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->height(), 4);
    EXPECT_EQ(tex->getPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex->getPixel(7, 3), (engine::Color32{0, 0, 255, 255}));

    // A picture of the configured size is taken as it is.
    const engine::Bytes exact = twoColourPng(8, 4);
    writeFile("CreatePicture/1_b.PNG", exact);
    TexturePtr same;
    ASSERT_TRUE(item.Load("CreatePicture/1_b.PNG", same));
    // Compared with a plain decode of the same bytes, so a needless resampling that changed even
    // one pixel would show.
    EXPECT_EQ(*same, engine::PngCodec::decode(exact));
}

TEST_F(TextureCacheTest, BeforeInitPicturesKeepTheirOwnSize) {
    // Assigned directly, because Init refuses a side of zero. With no size set, the 6 by 3 picture
    // below must come out unscaled.
    TextureCustomLoadByteItem::size = {0, 0};
    TextureCustomLoadByteItem item;
    writeFile("p.PNG", twoColourPng(6, 3));
    TexturePtr tex;
    ASSERT_TRUE(item.Load("p.PNG", tex));
    EXPECT_EQ(tex->width(), 6);
    EXPECT_EQ(tex->height(), 3);
}

TEST_F(TextureCacheTest, InitRejectsSizesNoTextureCanHave) {
    // A valid size goes in first, so the last check can show that a refused Init leaves the old
    // value in place.
    TextureCustomLoadByteItem::Init({1064, 1064});
    // One case for each bound: a zero width, a negative height, and a width one past the largest
    // allowed.
    for (engine::Vector2Int bad : {engine::Vector2Int{0, 10}, engine::Vector2Int{10, -1},
                                   engine::Vector2Int{engine::Texture2D::kMaxSize + 1, 10}}) {
        EXPECT_THROW(TextureCustomLoadByteItem::Init(bad), std::invalid_argument);
    }
    EXPECT_EQ(TextureCustomLoadByteItem::size, (engine::Vector2Int{1064, 1064}));
}

TEST_F(TextureCacheTest, CorruptPictureIsLoggedAndDeleted) {
    TextureCustomLoadByteItem::Init({4, 4});
    TextureCustomLoadByteItem item;
    engine::Bytes png = twoColourPng(4, 4);
    // Half a PNG still has bytes, so this takes the decoding failure path and not the silent one
    // for empty files.
    png.resize(png.size() / 2);
    const std::string path = writeFile("CreatePicture/cut.PNG", png);
    engine::LogCapture log;
    // The output starts as a real texture, so a null afterwards proves that the failed Load
    // cleared it.
    TexturePtr tex = std::make_shared<engine::Texture2D>(1, 1);
    EXPECT_FALSE(item.Load(path, tex));
    EXPECT_FALSE(tex);
    EXPECT_FALSE(fileExists(path));
    const auto errors = log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test
    // on the logged text.
    EXPECT_EQ(errors[0].rfind("engine::ImageError: ", 0), 0u) << errors[0];
}

// A zero-byte picture (a write cut off at its start) has no bytes: deleted so
// its owner writes it again, without an error line.
TEST_F(TextureCacheTest, EmptyPictureFileIsDeletedWithoutAnError) {
    TextureCustomLoadByteItem::Init({4, 4});
    TextureCustomLoadByteItem item;
    const std::string path = writeFile("CreatePicture/empty.PNG", {});
    engine::LogCapture log;
    TexturePtr tex = std::make_shared<engine::Texture2D>(1, 1);
    EXPECT_FALSE(item.Load(path, tex));
    EXPECT_FALSE(tex);
    EXPECT_FALSE(fileExists(path));
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
    // The failed load must not leave an entry behind under this path.
    EXPECT_TRUE(item.dic.empty());
}

TEST_F(TextureCacheTest, DestroyFreesThePictureForEveryHolder) {
    TextureCustomLoadByteItem::Init({4, 4});
    TextureCustomLoadByteItem item;
    writeFile("a.PNG", twoColourPng(4, 4));
    TexturePtr shown;
    ASSERT_TRUE(item.Load("a.PNG", shown));
    // This picture comes from memory and has no file, so the cache holds one loaded and one added
    // entry.
    auto added = std::make_shared<engine::Texture2D>(2, 2, engine::Color32{1, 2, 3, 4});
    ASSERT_TRUE(item.AddCache("b.PNG", added));

    item.Destroy("a.PNG");
    // The test's pointer is still set; it is the shared texture that has lost its contents. The
    // other entry must be untouched.
    EXPECT_TRUE(shown->empty());
    EXPECT_FALSE(added->empty());
    item.DestroyAll();
    EXPECT_TRUE(added->empty());
    EXPECT_TRUE(item.dic.empty());
    // Destroying cached pictures frees memory only; the file stays and can be loaded again.
    EXPECT_TRUE(fileExists("a.PNG"));
}

TEST_F(TextureCacheTest, SceneChangeDestroysTheScenesPictures) {
    TextureCustomLoadByteItem::Init({4, 4});
    engine::World world;
    auto scenes = std::make_shared<engine::CodeSceneSource>();
    scenes->add("Lobby", [] { engine::GameObject::create("LobbyRoot"); });
    scenes->add("Album", [] { engine::GameObject::create("AlbumRoot"); });
    world.setSceneSource(scenes);
    world.loadScene("Lobby");
    world.runFrame();

    writeFile("CreatePicture/0_x.PNG", twoColourPng(4, 4));
    TextureCustomLoadByteManager* lobbyCache = TextureCustomLoadByteManager::Instance();
    ASSERT_NE(lobbyCache, nullptr);
    EXPECT_EQ(lobbyCache, TextureCustomLoadByteManager::Instance());
    // The manager sits in the active scene, which is why the change of scene below takes it down.
    EXPECT_EQ(lobbyCache->gameObject()->scene(), world.activeScene());
    TexturePtr loaded;
    ASSERT_TRUE(lobbyCache->Load("CreatePicture/0_x.PNG", loaded));
    auto composed = std::make_shared<engine::Texture2D>(4, 4, engine::Color32{9, 9, 9, 255});
    ASSERT_TRUE(lobbyCache->AddCache("CreatePicture/0_y.PNG", composed));
    // A Ref turns false once its object is destroyed, while the raw lobbyCache pointer would
    // dangle after the scene change.
    engine::Ref<TextureCustomLoadByteManager> lobbyRef(lobbyCache);

    world.loadScene("Album");
    world.runFrame();
    EXPECT_FALSE(lobbyRef);
    EXPECT_TRUE(loaded->empty());
    EXPECT_TRUE(composed->empty());

    // The new scene gets a fresh, empty cache that reads the file again.
    TextureCustomLoadByteManager* albumCache = TextureCustomLoadByteManager::Instance();
    ASSERT_NE(albumCache, nullptr);
    EXPECT_TRUE(albumCache->customLoadByteItem->dic.empty());
    TexturePtr again;
    ASSERT_TRUE(albumCache->Load("CreatePicture/0_x.PNG", again));
    EXPECT_FALSE(again->empty());
    // One read for each scene's cache. Had the first entry survived the change, the count would
    // still be 1.
    EXPECT_EQ(files_.readsOf(full("CreatePicture/0_x.PNG")), 2);
}

TEST_F(TextureCacheTest, DestroyingTheManagerAloneReleasesItsPictures) {
    TextureCustomLoadByteItem::Init({4, 4});
    engine::World world;
    engine::GameObject* host = engine::GameObject::create("Host");
    auto* manager = host->addComponent<TextureCustomLoadByteManager>();
    // AddCache takes this 3 by 3 picture although the configured size is 4 by 4.
    auto tex = std::make_shared<engine::Texture2D>(3, 3, engine::Color32{5, 5, 5, 255});
    ASSERT_TRUE(manager->AddCache("p", tex));
    // Only the component is destroyed; its host object stays, so the release cannot depend on the
    // host going too.
    world.destroy(manager);
    EXPECT_FALSE(tex->empty());  // deferred to the end of the frame
    world.runFrame();
    EXPECT_TRUE(tex->empty());
}

TEST_F(TextureCacheTest, CopiedManagerStartsEmpty) {
    TextureCustomLoadByteItem::Init({4, 4});
    engine::World world;
    engine::GameObject* host = engine::GameObject::create("Host");
    auto* manager = host->addComponent<TextureCustomLoadByteManager>();
    auto tex = std::make_shared<engine::Texture2D>(3, 3, engine::Color32{5, 5, 5, 255});
    ASSERT_TRUE(manager->AddCache("p", tex));
    engine::GameObject* copy = world.instantiate(*host);
    auto* copied = copy->getComponent<TextureCustomLoadByteManager>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->customLoadByteItem->dic.empty());
    // If the copy shared the original's entries, destroying it would empty the original's picture
    // as well.
    world.destroyImmediate(copy);
    EXPECT_FALSE(tex->empty());
}
