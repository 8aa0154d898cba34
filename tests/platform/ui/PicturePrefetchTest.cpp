// Pictures decoded ahead for a scene: the scene's own pictures and those of
// the templates it names, taken by the picture loader in place of decoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "engine/assets/AssetCatalogue.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/ui/GraphicComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/PicturePreload.h"
#include "engine/ui/PreparingSceneSource.h"
#include "engine/ui/Sprite.h"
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
    const auto sizeBefore = std::filesystem::file_size(bundles / "Pictures" / "card.png");
    // Rewritten since, in the same tick of the file clock as likely as not.
    writePng(bundles / "Pictures" / "card.png", {0, 0, 255, 255});
    ASSERT_EQ(std::filesystem::file_size(bundles / "Pictures" / "card.png"), sizeBefore) << "a rewrite of the same size";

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

TEST_F(PicturesAhead, TakeGivesTheDecodedPictureOnceAndOnlyForAPicture) {
    PicturePrefetch& ahead = PicturePrefetch::global();
    const auto bg = bundles / "Pictures" / "bg.png", card = bundles / "Pictures" / "card.png";
    EXPECT_EQ(ahead.take(bg), nullptr) << "not queued";
    ahead.prefetch({bg, card, bg});
    EXPECT_EQ(ahead.held(), 2u);
    ahead.finish();
    const auto picture = ahead.take(bg);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixel(2, 1), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(ahead.take(bg), nullptr) << "used once";
    EXPECT_NE(ahead.take(card), nullptr);
    EXPECT_EQ(ahead.held(), 0u);

    std::ofstream(bundles / "Pictures" / "broken.png") << "not a picture";
    ahead.prefetch({bundles / "Pictures" / "broken.png", bundles / "Pictures" / "none.png"});
    ahead.finish();
    EXPECT_EQ(ahead.take(bundles / "Pictures" / "broken.png"), nullptr);
    EXPECT_EQ(ahead.take(bundles / "Pictures" / "none.png"), nullptr) << "no such file";
    EXPECT_EQ(ahead.held(), 0u);
}

// What was decoded for nobody is dropped; unfinished() and waitFor() follow
// the files asked about only.
TEST_F(PicturesAhead, ForgetDropsWhatNobodyTookAndWaitForFollowsItsOwnFiles) {
    PicturePrefetch ahead(2);
    const auto bg = bundles / "Pictures" / "bg.png", card = bundles / "Pictures" / "card.png";
    const auto popup = bundles / "Pictures" / "popup.png";
    EXPECT_EQ(ahead.unfinished({bg}), 0u) << "not queued";
    ahead.prefetch({bg, card, popup});
    EXPECT_LE(ahead.unfinished({bg, card}), 2u);
    ahead.waitFor({bg, card});
    EXPECT_EQ(ahead.unfinished({bg, card}), 0u);
    ahead.finish();
    ahead.forget({bg, card, bundles / "Pictures" / "never.png"});
    EXPECT_EQ(ahead.held(), 1u) << "the popup stays";
    EXPECT_EQ(ahead.take(bg), nullptr) << "forgotten";
    ahead.prefetch({bg});
    ahead.waitFor({bg});
    EXPECT_NE(ahead.take(bg), nullptr) << "a later prefetch decodes it again";
    EXPECT_EQ(ahead.served(), 1u);
}

// Files written well before the decode are told apart by their stamps alone:
// the load takes the decoded picture without reading the file, and any
// rewrite or replacement since the decode is read fresh.
TEST_F(PicturesAhead, AFileChangedAfterItsDecodeIsReadFreshEvenWithTheSameSizeAndTimes) {
    using Clock = std::filesystem::file_time_type::clock;
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> change;  // after the decode; null: left alone
        bool servedAhead;
    };
    const Case cases[] = {
        {"left alone", nullptr, true},
        {"rewritten in place, same size", [](const std::filesystem::path& f) { writePng(f, {0, 0, 255, 255}); }, false},
        {"rewritten in place, same size, modification time put back",
         [](const std::filesystem::path& f) {
             const auto before = std::filesystem::last_write_time(f);
             writePng(f, {0, 0, 255, 255});
             std::filesystem::last_write_time(f, before);
         },
         false},
        {"replaced by a rename",
         [&](const std::filesystem::path& f) {
             writePng(dir.path() / "new.png", {0, 0, 255, 255});
             std::filesystem::rename(dir.path() / "new.png", f);
         },
         false},
    };
    const auto fileOf = [&](size_t i) { return bundles / "Pictures" / ("case" + std::to_string(i) + ".png"); };
    for (size_t i = 0; i < std::size(cases); ++i) {
        writePng(fileOf(i), {200, 0, 0, 255});
        // Times clearly older than the decode's read, as the program's content is.
        std::filesystem::last_write_time(fileOf(i), Clock::now() - std::chrono::hours(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(80));  // the entries' change times age too
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto file = fileOf(i);
        const auto sizeBefore = std::filesystem::file_size(file);
        const std::string address = "Assets/AutoBundles/Pictures/case" + std::to_string(i) + ".png";
        AssetCatalogue catalogue(dir.path());
        registerSpriteLoaders(catalogue);
        PicturePrefetch::global().prefetch({file});
        PicturePrefetch::global().finish();
        if (c.change) c.change(file);
        ASSERT_EQ(std::filesystem::file_size(file), sizeBefore);
        auto handle = catalogue.loadAsset<Texture2D>(address);
        ASSERT_TRUE(handle.waitForCompletion());
        const Color32 expected = c.servedAhead ? Color32{200, 0, 0, 255} : Color32{0, 0, 255, 255};
        EXPECT_EQ(handle.result()->getPixel(1, 1), expected);
        EXPECT_EQ(handle.result()->name(), "case" + std::to_string(i));
        EXPECT_EQ(catalogue.madeAheadCount(address), c.servedAhead ? 1 : 0);
        EXPECT_EQ(catalogue.fileReadCount(address), c.servedAhead ? 0 : 1);
        handle.release();
        PicturePrefetch::global().clear();
    }
}

// Each prefetch of a file is a claim: one owner forgetting it leaves the
// picture for another that still wants it, and a claim whose decode was
// taken leaves a later decode of the same file alone.
TEST_F(PicturesAhead, ClaimsHoldTheirOwnDecodesOnly) {
    PicturePrefetch ahead(1);
    const auto bg = bundles / "Pictures" / "bg.png", card = bundles / "Pictures" / "card.png";
    const PicturePrefetch::Claim next = ahead.prefetch({bg, card});  // e.g. the next level's pictures
    const PicturePrefetch::Claim scene = ahead.prefetch({bg});       // and the scene being loaded
    ahead.forget(next);                                               // the first owner goes away
    ahead.finish();
    EXPECT_EQ(ahead.held(), 1u);
    EXPECT_NE(ahead.take(bg), nullptr);
    EXPECT_EQ(ahead.take(card), nullptr);

    // The scene's claim outlives its picture; a new scene claims the file anew.
    const PicturePrefetch::Claim later = ahead.prefetch({bg});
    ahead.forget(scene);
    ahead.finish();
    EXPECT_NE(ahead.take(bg), nullptr) << "the old claim's forget left the new decode alone";
    ahead.forget(later);
    EXPECT_EQ(ahead.held(), 0u);

    // Queued without a claim: kept until the first claim lets go.
    ahead.queue({bg});
    ahead.finish();
    EXPECT_EQ(ahead.held(), 1u);
    const PicturePrefetch::Claim takeover = ahead.prefetch({bg});
    ahead.forget(takeover);
    EXPECT_EQ(ahead.held(), 0u);
}

// Records (.asset) a document names are followed, and so are the files a
// component type declares that its code loads.
TEST_F(PicturesAhead, RecordsAndDeclaredLoadsOfComponentTypesAreFollowed) {
    std::filesystem::create_directories(bundles / "Config");
    std::ofstream(bundles / "Config" / "Cards.asset") << R"({"cards": ["Assets/AutoBundles/Pictures/card.png"]})";
    std::ofstream(bundles / "Config" / "Chapters.asset") << R"({"chapters": ["Assets/AutoBundles/Pictures/popup.png"]})";
    std::ofstream(bundles / "Scenes" / "Home.unity") << R"({"roots": [
        {"name": "Home", "components": [{"type": "HomeScreen"}]},
        {"name": "Deck", "components": [{"type": "Deck", "cards": "Assets/AutoBundles/Config/Cards.asset"}]}]})";
    AssetCatalogue catalogue(dir.path());
    EXPECT_EQ(picturesReferencedBy(catalogue, "Assets/AutoBundles/Scenes/Home.unity"),
              std::vector<std::filesystem::path>{bundles / "Pictures" / "card.png"})
        << "before HomeScreen declares anything";
    declareComponentLoads("HomeScreen", {"Assets/AutoBundles/Config/Chapters.asset"});
    EXPECT_EQ(picturesReferencedBy(catalogue, "Assets/AutoBundles/Scenes/Home.unity"),
              (std::vector<std::filesystem::path>{bundles / "Pictures" / "popup.png", bundles / "Pictures" / "card.png"}));
    declareComponentLoads("HomeScreen", {});
}

namespace {

// Scenes read through the preparing source, against the same scenes read
// directly, on a manual clock.
class PreparedScene : public PicturesAhead {
protected:
    void SetUp() override {
        PicturesAhead::SetUp();
        catalogue = std::make_unique<AssetCatalogue>(dir.path());
        registerGraphicComponents(catalogue.get());
        std::ofstream(bundles / "Scenes" / "Cards.unity") << R"({"roots": [{"name": "Canvas", "ui": true, "children": [
            {"name": "Bg", "ui": true, "components": [{"type": "Image", "sprite": "Assets/AutoBundles/Pictures/bg.png"}]},
            {"name": "Card", "ui": true, "components": [{"type": "Image", "sprite": "Assets/AutoBundles/Pictures/card.png"}]},
            {"name": "Note", "ui": true, "components": [{"type": "Text", "text": "Assets/AutoBundles/Pictures/popup.png"}]}]}]})";
        direct = std::make_shared<JsonSceneSource>(*catalogue);
    }
    void TearDown() override {
        world.reset();
        catalogue.reset();
        PicturesAhead::TearDown();
    }
    std::shared_ptr<SceneLoadOperation> load(const std::string& scene, bool prepared) {
        if (!world) world = std::make_unique<World>();
        world->setSceneSource(prepared ? std::make_shared<PreparingSceneSource>(direct, *catalogue, PicturePrefetch::global())
                                       : std::shared_ptr<SceneSource>(direct));
        return world->loadScene(scene);
    }
    Color32 shown(const char* object) {
        GameObject* o = GameObject::find(object);
        if (!o || !o->getComponent<Image>() || !o->getComponent<Image>()->sprite()) return {};
        return o->getComponent<Image>()->sprite()->texture()->getPixel(1, 1);
    }
    std::unique_ptr<AssetCatalogue> catalogue;
    std::shared_ptr<JsonSceneSource> direct;
    std::unique_ptr<World> world;
};

}  // namespace

TEST_F(PreparedScene, ShowsWhatTheDirectReadShowsWithPicturesDecodedAheadAndKeepsNothing) {
    PicturePrefetch& ahead = PicturePrefetch::global();
    const size_t servedBefore = ahead.served();
    auto op = load("Assets/AutoBundles/Scenes/Cards.unity", true);
    EXPECT_EQ(ahead.held(), 3u) << "bg, card and the popup named by a text";
    world->runFrame();
    ASSERT_EQ(op->status(), OperationStatus::Succeeded) << op->error();
    EXPECT_EQ(shown("Bg"), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(shown("Card"), (Color32{200, 0, 0, 255}));
    EXPECT_EQ(ahead.served() - servedBefore, 2u) << "both decoded on a worker";
    EXPECT_EQ(ahead.held(), 1u) << "kept for the frame's scene-loaded handlers";
    world->runFrame();
    EXPECT_EQ(ahead.held(), 0u) << "then the popup nobody loaded is dropped";

    // Loaded again: the old scene's pictures are let go of only when the new
    // scene replaces it, so they are prepared again; what the build shared
    // with the old scene is dropped unused.
    auto again = load("Assets/AutoBundles/Scenes/Cards.unity", true);
    EXPECT_EQ(ahead.held(), 3u);
    world->runFrame();
    EXPECT_EQ(again->status(), OperationStatus::Succeeded);
    EXPECT_EQ(shown("Card"), (Color32{200, 0, 0, 255}));
    world->runFrame();
    EXPECT_EQ(ahead.held(), 0u);
}

TEST_F(PreparedScene, APictureRewrittenAfterItsDecodeIsReadAfresh) {
    auto op = load("Assets/AutoBundles/Scenes/Cards.unity", true);
    PicturePrefetch::global().finish();
    writePng(bundles / "Pictures" / "card.png", {0, 0, 255, 255});
    world->runFrame();
    ASSERT_EQ(op->status(), OperationStatus::Succeeded) << op->error();
    EXPECT_EQ(shown("Card"), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(shown("Bg"), (Color32{10, 20, 30, 255}));
}

// A picture the worker cannot decode fails the load just as the direct read
// does, with the same error, and the old scene stays.
TEST_F(PreparedScene, APictureThatDoesNotDecodeFailsTheLoadWithTheOrdinaryError) {
    std::ofstream(bundles / "Pictures" / "card.png", std::ios::trunc) << "not a picture";
    LogCapture log;
    std::string errors[2];
    for (bool prepared : {false, true}) {
        auto op = load("Assets/AutoBundles/Scenes/Cards.unity", prepared);
        world->runFrame();
        EXPECT_EQ(op->status(), OperationStatus::Failed);
        errors[prepared] = op->error();
        world->runFrame();
    }
    EXPECT_FALSE(errors[0].empty());
    EXPECT_EQ(errors[1], errors[0]);
    EXPECT_EQ(PicturePrefetch::global().held(), 0u);
}

// A picture source adds what the scene's code shows first (no file names it):
// decoded with the scene and still there for the load's completion handlers
// in the frame it is built; unknown addresses are skipped.
TEST_F(PreparedScene, PicturesAddedBySourcesAreThereForTheLoadedHandlers) {
    PicturePrefetch& ahead = PicturePrefetch::global();
    if (!world) world = std::make_unique<World>();
    auto source = std::make_shared<PreparingSceneSource>(direct, *catalogue, ahead);
    source->addPictureSource([](const std::string& scene) {
        if (scene != "Assets/AutoBundles/Scenes/Cards.unity") return std::vector<std::string>{};
        return std::vector<std::string>{"Assets/AutoBundles/Pictures/extra.png", "Assets/AutoBundles/Pictures/none.png"};
    });
    writePng(bundles / "Pictures" / "extra.png", {1, 2, 3, 255});
    world->setSceneSource(source);
    auto op = world->loadScene("Assets/AutoBundles/Scenes/Cards.unity");
    EXPECT_EQ(ahead.held(), 4u) << "bg, card, popup and extra";
    std::shared_ptr<Texture2D> shownFirst;
    op->onCompleted([&](SceneLoadOperation&) {
        auto handle = catalogue->loadAsset<Texture2D>("Assets/AutoBundles/Pictures/extra.png");
        shownFirst = handle.waitForCompletion();
    });
    const size_t servedBefore = ahead.served();
    world->runFrame();
    ASSERT_NE(shownFirst, nullptr);
    EXPECT_EQ(shownFirst->getPixel(1, 1), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(ahead.served() - servedBefore, 3u) << "bg, card and extra";
    world->runFrame();
    EXPECT_EQ(ahead.held(), 0u);
}

// The fonts a scene's texts (and its templates' texts) are set in, each once,
// in the three forms a text names them: a path, an address, an object.
TEST_F(PicturesAhead, FontsOfTheTextsAreNamedOnceInEachForm) {
    std::ofstream(bundles / "Scenes" / "Fonts.unity") << R"({"roots": [
        {"name": "A", "components": [{"type": "Text", "font": "/fonts/a.ttf"}]},
        {"name": "B", "components": [{"type": "Text", "font": "Assets/AutoBundles/Font/b.otf"}]},
        {"name": "C", "components": [{"type": "Text", "font": {"path": "/fonts/c.ttc", "faceIndex": 2, "boldPath": "/fonts/cb.ttc"}}]},
        {"name": "D", "components": [{"type": "Text", "font": "/fonts/a.ttf"}]},
        {"name": "E", "template": "Assets/AutoBundles/Prefab/Label.prefab"}]})";
    std::ofstream(bundles / "Prefab" / "Label.prefab")
        << R"({"name": "Label", "components": [{"type": "Text", "font": {"path": "/fonts/c.ttc"}}]})";
    AssetCatalogue catalogue(dir.path());
    const std::vector<FontSource> expected = {
        {"/fonts/a.ttf", 0, {}},
        {(bundles / "Font" / "b.otf").string(), 0, {}},
        {"/fonts/c.ttc", 2, "/fonts/cb.ttc"},
        {"/fonts/c.ttc", 0, {}},
    };
    EXPECT_EQ(fontsReferencedBy(catalogue, "Assets/AutoBundles/Scenes/Fonts.unity"), expected);
}

// The texts a scene's Text components set, with their templates': the face
// (the component's defaults where a field is absent) and the characters.
// Components of other types and texts without a font are not named.
TEST_F(PicturesAhead, TextsNameTheirFaceSizeStyleAndCharacters) {
    std::ofstream(bundles / "Scenes" / "Texts.unity") << R"({"roots": [
        {"name": "A", "components": [{"type": "Text", "font": "/fonts/a.ttf", "fontSize": 30,
                                      "fontStyle": "BoldAndItalic", "text": "你好"}]},
        {"name": "B", "components": [{"type": "Text", "font": {"path": "/fonts/c.ttc", "faceIndex": 2}, "text": "签到"}]},
        {"name": "C", "components": [{"type": "Text", "fontSize": 20, "text": "no font"}]},
        {"name": "D", "components": [{"type": "Field", "font": "/fonts/a.ttf", "fontSize": 20, "text": "not a text"}]},
        {"name": "E", "components": [{"type": "Text", "font": "/fonts/a.ttf", "fontSize": 0, "text": "no size"}]},
        {"name": "F", "template": "Assets/AutoBundles/Prefab/Count.prefab"}]})";
    std::ofstream(bundles / "Prefab" / "Count.prefab")
        << R"({"name": "Count", "components": [{"type": "Text", "font": "/fonts/a.ttf", "fontSize": 36, "fontStyle": "Italic"}]})";
    AssetCatalogue catalogue(dir.path());
    const std::vector<TextFace> expected = {
        {{"/fonts/a.ttf", 0, {}}, 30, {true, true}, "你好"},
        {{"/fonts/c.ttc", 2, {}}, 14, {}, "签到"},
        {{"/fonts/a.ttf", 0, {}}, 36, {false, true}, ""},
    };
    EXPECT_EQ(textsReferencedBy(catalogue, "Assets/AutoBundles/Scenes/Texts.unity"), expected);
}

// One part of a file (a record of a list) names only its own pictures, with
// the templates it names; a part the file lacks names none.
TEST_F(PicturesAhead, OnePartOfAFileNamesItsOwnPictures) {
    std::filesystem::create_directories(bundles / "Config");
    std::ofstream(bundles / "Config" / "Level.asset") << R"({"records": [
        {"picture": "Assets/AutoBundles/Pictures/bg.png"},
        {"picture": "Assets/AutoBundles/Pictures/card.png", "template": "Assets/AutoBundles/Prefab/Popup.prefab"}]})";
    AssetCatalogue catalogue(dir.path());
    struct Case {
        const char* pointer;
        std::vector<std::string> pictures;
    } cases[] = {
        {"/records/0", {"Assets/AutoBundles/Pictures/bg.png"}},
        {"/records/1", {"Assets/AutoBundles/Pictures/card.png", "Assets/AutoBundles/Pictures/popup.png"}},
        {"/records/2", {}},
        {"not a pointer", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureAddressesReferencedBy(catalogue, "Assets/AutoBundles/Config/Level.asset", c.pointer), c.pictures)
            << c.pointer;
}
