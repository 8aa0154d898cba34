/*
 * Exercises the way a catalogue turns files into typed objects: records bound from JSON, raw bytes
 * and text, lists of named sub-assets, built-in resources, and references that hold their own load
 * handle. The requested type and the file extension together pick the loader, and a load that
 * cannot be served ends as a failed operation with a message, not as an exception at the call. The
 * fixture creates the catalogue on an empty temporary root, then writes the files and registers a
 * frame loader before a test asks for anything. The last tests cover where the root folder comes
 * from.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TempAssets.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Settings.h"

using assettest::TempAssets;
using engine::AssetCatalogue;
using engine::AsyncStatus;
using engine::Json;

namespace {

// Covers a required scalar, an optional string, a single reference and a list of references, so
// one load goes through each kind of binding.
struct StageRecord {
    int32_t chapterIndex = 0;
    std::string title;
    engine::AssetReference picture;
    std::vector<engine::AssetReference> voices;

    // The field table pairs JSON names with members. Only chapterIndex must be present:
    // broken.asset leaves out title and picture, and its error is still about voices[1].
    static void describeFields(engine::RecordType<StageRecord>& t) {
        t.required("chapterIndex", &StageRecord::chapterIndex);
        t.field("title", &StageRecord::title);
        t.field("picture", &StageRecord::picture);
        t.field("voices", &StageRecord::voices);
    }
};

// A picture-like asset with named frames listed in a side file "<file>.frames"
// (one name per line).
struct Frame {
    std::string name;
    // Holds the full text of the image file, the same for every frame cut from it.
    std::string sheet;
};

// Members are built in declaration order, so the folder exists before the catalogue takes its
// root, and the catalogue is destroyed before the folder.
class Loaders : public ::testing::Test {
protected:
    Loaders() : catalogue(files.root()) {
        engine::Log::setConsoleEnabled(false);
        // The voices list mixes both spellings of a reference, a plain address and an object with
        // a sub-asset. v1.ogg is never written, which gives the tests a reference that binds but
        // points at nothing.
        files.write("AutoBundles/Config/stage.asset",
                    R"({"chapterIndex": 3, "title": "序章", "picture": "Assets/AutoBundles/Pictures/bg.png",
                        "voices": ["Assets/AutoBundles/Audio/v1.ogg",
                                   {"address": "Assets/AutoBundles/Pictures/sheet.png", "subAsset": "f_2"}]})");
        // The number 5 at index 1 can be neither form of a reference, while index 0 is well
        // formed, so the error must name voices[1].
        files.write("AutoBundles/Config/broken.asset", R"({"chapterIndex": 3, "voices": ["Assets/x", 5]})");
        files.write("AutoBundles/Config/doc.json", R"({"a": [1, 2]})");
        files.write("AutoBundles/Pictures/sheet.png", "PIXELS");
        files.write("AutoBundles/Pictures/sheet.png.frames", "f_1\nf_2\nf_3\n");
        files.write("AutoBundles/Pictures/bg.png", "BG");
        // The extension is registered as "PNG", without a dot and in upper case, and still has to
        // serve files ending in ".png".
        catalogue.registerSubAssetLoader<Frame>(
            [](const engine::AssetSource& src) {
                // The suffix is added to the whole file name, giving "sheet.png.frames". Where no
                // such file exists the stream fails to open, the loop never runs and the list is
                // empty.
                std::ifstream in(src.sibling(".frames"));
                std::vector<engine::NamedAsset<Frame>> frames;
                // getline treats the newline as the end of a line, so the trailing one in
                // "f_1\nf_2\nf_3\n" adds no fourth, empty frame.
                for (std::string line; std::getline(in, line);)
                    frames.push_back({line, std::make_shared<Frame>(Frame{line, src.text()})});
                return frames;
            },
            {"PNG"});
    }
    ~Loaders() override { engine::Log::setConsoleEnabled(true); }

    TempAssets files;
    AssetCatalogue catalogue;
    engine::LogCapture log;
};

}  // namespace

TEST_F(Loaders, RecordsLoadBoundThroughTheirFieldTable) {
    auto h = catalogue.loadAsset<StageRecord>("Assets/AutoBundles/Config/stage.asset");
    // Waiting drives the load to its end and returns the object, or null on failure, in which case
    // the handle keeps the reason.
    auto stage = h.waitForCompletion();
    ASSERT_TRUE(stage) << h.operationException();
    EXPECT_EQ(stage->chapterIndex, 3);
    EXPECT_EQ(stage->title, "序章");
    EXPECT_EQ(stage->picture, engine::AssetReference("Assets/AutoBundles/Pictures/bg.png"));
    ASSERT_EQ(stage->voices.size(), 2u);
    EXPECT_EQ(stage->voices[1].subAsset, "f_2");
    // Binding checks only the form of an address. Whether the catalogue has such a file is a
    // separate question, asked here.
    EXPECT_TRUE(stage->picture.runtimeKeyIsValid(catalogue));
    EXPECT_FALSE(stage->voices[0].runtimeKeyIsValid(catalogue)) << "no such file";
    h.release();
}

TEST_F(Loaders, MalformedRecordFailsNamingAddressAndField) {
    auto h = catalogue.loadAsset<StageRecord>("Assets/AutoBundles/Config/broken.asset");
    h.waitForCompletion();
    EXPECT_EQ(h.status(), AsyncStatus::Failed);
    EXPECT_EQ(h.operationException(),
              "Assets/AutoBundles/Config/broken.asset: voices[1]: expected an asset address \"Assets/...\" or "
              "{\"address\", \"subAsset\"}, found a number 5");
    // The original exception is kept with its type, so callers can tell a binding error from other
    // failures.
    EXPECT_THROW(std::rethrow_exception(h.exception()), engine::BindError);
    EXPECT_FALSE(h.result());
    h.release();
}

TEST_F(Loaders, JsonBytesAndText) {
    auto doc = catalogue.loadAsset<Json>("Assets/AutoBundles/Config/doc.json");
    EXPECT_EQ((*doc.waitForCompletion())["a"][1], 2);
    // The type asked for decides the result: the same .png can be read as bytes, and is tried as
    // JSON further down, where "BG" does not parse.
    auto bytes = catalogue.loadAsset<engine::ByteAsset>("Assets/AutoBundles/Pictures/bg.png");
    EXPECT_EQ(*bytes.waitForCompletion(), (engine::ByteAsset{'B', 'G'}));
    auto bad = catalogue.loadAsset<Json>("Assets/AutoBundles/Pictures/bg.png");
    bad.waitForCompletion();
    EXPECT_EQ(bad.status(), AsyncStatus::Failed);
    // Only the start of the message is compared, because the rest is the JSON parser's own
    // wording.
    EXPECT_NE(bad.operationException().find("Assets/AutoBundles/Pictures/bg.png: invalid JSON: parse error"),
              std::string::npos)
        << bad.operationException();
    doc.release();
    bytes.release();
    bad.release();
}

TEST_F(Loaders, AllSubAssetsUnderOneKeyAsOneListWithOneHandle) {
    const char* sheet = "Assets/AutoBundles/Pictures/sheet.png";
    // The list counts as a single reference, not three, so one release is enough to unload the
    // sheet.
    auto h = catalogue.loadAssets<Frame>(sheet);
    auto list = h.waitForCompletion();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->name, "f_1");
    EXPECT_EQ((*list)[2]->name, "f_3");
    EXPECT_EQ((*list)[2]->sheet, "PIXELS");
    EXPECT_EQ(catalogue.referenceCount(sheet), 1);
    catalogue.release(list);  // releasing the list releases them all
    EXPECT_FALSE(catalogue.isLoaded(sheet));
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(Loaders, OneNamedSubAsset) {
    const char* sheet = "Assets/AutoBundles/Pictures/sheet.png";
    // The reference carries both the address and the frame name, which picks one entry out of the
    // loader's list.
    auto two = catalogue.loadAsset<Frame>(engine::AssetReference(sheet, "f_2"));
    ASSERT_TRUE(two.waitForCompletion());
    EXPECT_EQ(two.result()->name, "f_2");
    auto first = catalogue.loadAsset<Frame>(sheet);
    EXPECT_EQ(first.waitForCompletion()->name, "f_1") << "a plain load through a list loader gives the first";
    // The sheet loads but has no frame of that name, so the operation fails and the message names
    // the missing sub-asset.
    auto missing = catalogue.loadAsset<Frame>(sheet, "f_9");
    missing.waitForCompletion();
    EXPECT_EQ(missing.operationException(), std::string("Failed to load \"") + sheet + "\": no sub-asset \"f_9\"");
    // A sub-asset name needs a list loader for the requested type. TextAsset has none, so this
    // fails even though "f_1" exists as a Frame.
    auto noSubs = catalogue.loadAsset<engine::TextAsset>(sheet, "f_1");
    noSubs.waitForCompletion();
    EXPECT_NE(noSubs.operationException().find("No sub-asset loader for engine::TextAsset"), std::string::npos)
        << noSubs.operationException();
    // A type without a list loader gives a list of one.
    auto single = catalogue.loadAssets<engine::TextAsset>(sheet);
    ASSERT_TRUE(single.waitForCompletion());
    ASSERT_EQ(single.result()->size(), 1u);
    EXPECT_EQ(single.result()->at(0)->text, "PIXELS");
    // The handles have different asset types, so they are gathered as pointers to their common
    // base. The failed ones are released as well, and only then does the operation count reach
    // zero.
    for (auto* h : std::initializer_list<engine::AsyncOperationHandle*>{&two, &first, &missing, &noSubs, &single})
        h->release();
    EXPECT_EQ(catalogue.operationCount(), 0u);
}

TEST_F(Loaders, NoLoaderForTypeAndExtension) {
    // Frame has a loader for PNG files only, so a .json address fails. The type's full name is
    // part of the expected text, so renaming or moving Frame changes it.
    auto h = catalogue.loadAsset<Frame>("Assets/AutoBundles/Config/doc.json");
    h.waitForCompletion();
    EXPECT_EQ(h.operationException(),
              "No loader for (anonymous namespace)::Frame from \".json\" files (\"Assets/AutoBundles/Config/doc.json\")");
    h.release();
}

TEST_F(Loaders, LaterRegistrationForTheSameExtensionWins) {
    // TextAsset can already be loaded from any file. The new loader takes over .png alone and
    // marks its text, so "BG" becomes "png:BG".
    catalogue.registerLoader<engine::TextAsset>(
        [](const engine::AssetSource& s) { return std::make_shared<engine::TextAsset>(engine::TextAsset{"png:" + s.text()}); },
        {".png"});
    auto png = catalogue.loadAsset<engine::TextAsset>("Assets/AutoBundles/Pictures/bg.png");
    auto json = catalogue.loadAsset<engine::TextAsset>("Assets/AutoBundles/Config/doc.json");
    EXPECT_EQ(png.waitForCompletion()->text, "png:BG");
    EXPECT_EQ(json.waitForCompletion()->text, R"({"a": [1, 2]})") << "other files keep the catch-all loader";
    png.release();
    json.release();
}

TEST_F(Loaders, AssetReferenceLoadsKeepsAndReleasesItsHandle) {
    engine::AssetReference ref("Assets/AutoBundles/Pictures/bg.png");
    EXPECT_FALSE(ref.isValid());
    // Asking an unloaded reference for its asset gives null, not an error.
    EXPECT_FALSE(ref.asset<engine::ByteAsset>());
    auto h = ref.loadAssetAsync<engine::ByteAsset>(catalogue);
    EXPECT_TRUE(ref.isValid());
    // The reference follows its handle's progress, and nothing has driven the load yet.
    EXPECT_FALSE(ref.isDone());
    h.waitForCompletion();
    EXPECT_TRUE(ref.isDone());
    ASSERT_TRUE(ref.asset<engine::ByteAsset>());
    EXPECT_EQ(ref.asset<engine::ByteAsset>()->size(), 2u);
    EXPECT_FALSE(ref.asset<engine::TextAsset>()) << "asked for another type";

    engine::AssetReference copy = ref;
    EXPECT_EQ(copy, ref);
    EXPECT_FALSE(copy.isValid()) << "copies carry the address, not the handle";

    // Assigning another asset's reference: the held handle is not reported
    // under the new address (and is not released either).
    {
        engine::AssetReference other("Assets/AutoBundles/Pictures/sheet.png");
        // A second reference to bg.png takes a count of its own beside the one held by ref, which
        // is where the 2 further down comes from.
        engine::AssetReference loaded("Assets/AutoBundles/Pictures/bg.png");
        auto held = loaded.loadAssetAsync<engine::ByteAsset>(catalogue);
        held.waitForCompletion();
        loaded = copy;  // the same asset: the handle stays
        EXPECT_TRUE(loaded.isDone());
        // The address changes, so the reference lets go of its handle without releasing it. The
        // count stays at 2, and only the separate variable held can still give that reference
        // back.
        loaded = other;
        EXPECT_EQ(loaded.address, "Assets/AutoBundles/Pictures/sheet.png");
        EXPECT_FALSE(loaded.isValid());
        EXPECT_FALSE(loaded.isDone());
        EXPECT_FALSE(loaded.asset<engine::ByteAsset>());
        EXPECT_EQ(catalogue.referenceCount("Assets/AutoBundles/Pictures/bg.png"), 2);
        held.release();
    }

    // Loading again through a reference that already holds a handle logs an error and returns that
    // handle. No new count is taken, so with held released it stays at 1.
    auto again = ref.loadAssetAsync<engine::ByteAsset>(catalogue);
    EXPECT_TRUE(again == h);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "is already loaded"));
    EXPECT_EQ(catalogue.referenceCount(ref.address), 1);

    ref.releaseAsset();
    EXPECT_FALSE(ref.isValid());
    EXPECT_FALSE(catalogue.isLoaded(ref.address));
    // Removes the earlier "already loaded" error, because the next check compares the whole list
    // of errors.
    log.clear();
    ref.releaseAsset();
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{"AssetReference Assets/AutoBundles/Pictures/bg.png holds no loaded asset to release"});
}

TEST_F(Loaders, AssetReferenceKeyValidity) {
    struct Case {
        engine::AssetReference ref;
        bool valid;
    };
    // A key is valid only when it is spelled exactly as the catalogue lists it. The path with ".."
    // would lead to an existing file and is still refused, as is a folder.
    const Case cases[] = {
        {engine::AssetReference(), false},
        {engine::AssetReference("Assets/AutoBundles/Pictures/bg.png"), true},
        {engine::AssetReference("Assets/AutoBundles/Pictures/none.png"), false},
        {engine::AssetReference("Assets/AutoBundles/../AutoBundles/Pictures/bg.png"), false},
        {engine::AssetReference("Assets/AutoBundles/Pictures"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.ref.runtimeKeyIsValid(catalogue), c.valid) << c.ref.address;
}

TEST_F(Loaders, AssetReferenceJsonForms) {
    using engine::AssetReference;
    EXPECT_EQ(engine::fromJson<AssetReference>(Json("Assets/a.png")), AssetReference("Assets/a.png"));
    EXPECT_EQ(engine::fromJson<AssetReference>(Json::parse(R"({"address": "Assets/a.png", "subAsset": "s"})")),
              AssetReference("Assets/a.png", "s"));
    EXPECT_TRUE(engine::fromJson<AssetReference>(Json("")).empty());
    // A JSON null binds to an empty reference and is not an error.
    EXPECT_TRUE(engine::fromJson<AssetReference>(Json(nullptr)).empty());
    // Writing uses the shortest form: a plain string without a sub-asset, an object with one.
    EXPECT_EQ(engine::toJson(AssetReference("Assets/a.png")), Json("Assets/a.png"));
    EXPECT_EQ(engine::toJson(AssetReference("Assets/a.png", "s")),
              Json::parse(R"({"address": "Assets/a.png", "subAsset": "s"})"));
    try {
        // The second argument becomes the prefix of the error. If nothing is thrown, FAIL() ends
        // the test.
        engine::fromJson<AssetReference>(Json::parse(R"({"subAsset": "s"})"), "r.json");
        FAIL();
    } catch (const engine::BindError& e) {
        EXPECT_STREQ(e.what(), "r.json: address: missing required field");
    }
    // An address has to start with "Assets/", so a drive path is refused while binding.
    EXPECT_THROW(engine::fromJson<AssetReference>(Json("C:/x.png")), engine::BindError);
}

TEST_F(Loaders, BuiltInResourcesByPathWithoutExtension) {
    files.write("Resources/LoadingUI/LoadingProgressPanel.prefab", R"({"name": "LoadingProgressPanel"})");
    // Starts with the same name, but without its last extension it is "LoadingProgressPanel.png",
    // so the lookup must pass over it.
    files.write("Resources/LoadingUI/LoadingProgressPanel.png.frames", "not the prefab");
    // Resources load at once and come back as a shared pointer, with no handle to release.
    auto panel = catalogue.loadResource<Json>("LoadingUI/LoadingProgressPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["name"], "LoadingProgressPanel");
    // Compares pointers, so the second call must return the very same object while panel keeps it
    // alive.
    EXPECT_EQ(catalogue.loadResource<Json>("LoadingUI/LoadingProgressPanel"), panel) << "shared while alive";
    EXPECT_FALSE(catalogue.isKnownAddress("LoadingUI/LoadingProgressPanel")) << "not a catalogue address";

    EXPECT_FALSE(catalogue.loadResource<Json>("LoadingUI/Missing"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Resource not found: LoadingUI/Missing"));
    // This would lead to doc.json, which exists, so the null result shows that a path may not
    // climb out of the resources folder. The absolute path below is refused too.
    EXPECT_FALSE(catalogue.loadResource<Json>("../AutoBundles/Config/doc"));
    EXPECT_FALSE(catalogue.resourceFile("/etc/passwd"));
}

TEST(AssetRoot, SettingOverridesTheDefaultRoot) {
    TempAssets files;
    files.write("AutoBundles/x.txt", "from setting");
    // Built and asked for its root before the setting is in place, so it must report the default
    // folder; the one built the same way afterwards reports the temporary folder.
    AssetCatalogue byDefault;
    EXPECT_EQ(byDefault.root(), AssetCatalogue::defaultRoot());
    EXPECT_EQ(AssetCatalogue::defaultRoot(), std::filesystem::path(VELMORA_SOURCE_DIR) / "assets");
    engine::ScopedSetting setting("assets.root", files.root().string());
    AssetCatalogue catalogue;
    EXPECT_EQ(catalogue.root(), files.root());
    auto h = catalogue.loadAsset<engine::TextAsset>("Assets/AutoBundles/x.txt");
    EXPECT_EQ(h.waitForCompletion()->text, "from setting");
    h.release();
}

TEST(AssetRoot, MissingRootFailsInitialisation) {
    engine::Log::setConsoleEnabled(false);
    // Constructing on a missing folder is allowed; the problem shows up as the result of
    // initialisation.
    AssetCatalogue catalogue("/nonexistent/velmora-assets");
    auto init = catalogue.initialize();
    init.waitForCompletion();
    EXPECT_EQ(init.status(), AsyncStatus::Failed);
    EXPECT_EQ(init.operationException(), "asset root /nonexistent/velmora-assets is not a folder");
    // There is no fixture here to restore the console, so the test does it by hand.
    engine::Log::setConsoleEnabled(true);
}
