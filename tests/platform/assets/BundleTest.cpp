/*
 * Checks how an asset catalogue groups files into bundles, checksums them and refuses content that
 * does not match. Each fixture test writes a small asset tree and a catalogue.json to a temporary
 * folder, then builds a catalogue on that root, so the JSON has to be on disk before the catalogue
 * reads it. Loads and initialisation are asynchronous and move on only when update() or
 * waitForCompletion() is called. The request options hanging off a location are shared with the
 * loads, which lets a test switch a check off after initialisation.
 */
#include <gtest/gtest.h>

#include "TempAssets.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Crc32.h"

using assettest::TempAssets;
using engine::AssetCatalogue;
using engine::AsyncStatus;
using engine::TextAsset;

namespace {

// Falls under the "config" bundle through its folder prefix, while kLoose sits directly in
// AutoBundles and matches no bundle entry.
constexpr const char* kConfig = "Assets/AutoBundles/Config/setting.txt";
constexpr const char* kLoose = "Assets/AutoBundles/loose.txt";

// The checksum as an outside tool would compute it.
uint32_t expectedCrc(const std::vector<std::pair<std::string, std::string>>& files) {
    // The running value is passed back in on every step, so the result equals one CRC over all the
    // pieces joined together, and the order of the files matters.
    uint32_t crc = 0;
    for (const auto& [address, content] : files) {
        // The extra byte is the string's terminating NUL. It separates address from content, so
        // address "ab" with content "c" cannot give the same bytes as address "a" with content
        // "bc".
        crc = engine::crc32Update(crc, address.c_str(), address.size() + 1);
        crc = engine::crc32Update(crc, content.data(), content.size());
    }
    return crc;
}

// Supplies four files and a catalogue writer. Each test builds its own AssetCatalogue after
// writing the JSON, and that local catalogue is destroyed before the temporary folder.
class Bundles : public ::testing::Test {
protected:
    Bundles() {
        // The console switch is global to the process, so the destructor turns it back on for the
        // tests that follow.
        engine::Log::setConsoleEnabled(false);
        files.write("AutoBundles/Config/setting.txt", "value=1");
        files.write("AutoBundles/Config/Sub/more.txt", "more");
        files.write("AutoBundles/loose.txt", "loose");
        files.write("AutoBundles/Pictures/p.txt", "pic");
    }
    ~Bundles() override { engine::Log::setConsoleEnabled(true); }

    // Writes one bundle chosen by folder prefix, with a checksum, and one chosen by a file list,
    // with none. The number goes in as a decimal JSON number, since a string is rejected.
    void writeCatalogue(uint32_t configCrc) {
        files.write("catalogue.json", R"({"bundles": [
            {"name": "config", "prefixes": ["Assets/AutoBundles/Config/"], "checksum": )" +
                                          std::to_string(configCrc) + R"(},
            {"name": "pictures", "files": ["Assets/AutoBundles/Pictures/p.txt"]}]})");
    }

    // Lists the files in byte order of their addresses: "Sub/more.txt" comes before "setting.txt"
    // because an upper-case S (0x53) sorts below a lower-case s (0x73). Changing the fixture's
    // file contents means changing them here too.
    uint32_t configCrc() const {
        return expectedCrc({{"Assets/AutoBundles/Config/Sub/more.txt", "more"},
                            {"Assets/AutoBundles/Config/setting.txt", "value=1"}});
    }

    TempAssets files;
    engine::LogCapture log;
};

}  // namespace

// 0xCBF43926 is the published check value of the common CRC-32 for the digits 1 to 9.
TEST(Crc32, KnownCheckValue) {
    EXPECT_EQ(engine::crc32Update(0, "123456789", 9), 0xCBF43926u);
    // Feeding the first result in as the seed of the second call must equal a single pass;
    // expectedCrc depends on that.
    uint32_t split = engine::crc32Update(engine::crc32Update(0, "1234", 4), "56789", 5);
    EXPECT_EQ(split, 0xCBF43926u);
}

TEST_F(Bundles, ContentChecksumIsCrcOfFilesInAddressOrder) {
    // The recorded value plays no part here: the content checksum is worked out from the files
    // even when the catalogue holds 0.
    writeCatalogue(0);
    AssetCatalogue catalogue(files.root());
    EXPECT_EQ(catalogue.bundleNames(), (std::vector<std::string>{"config", "pictures"}));
    EXPECT_EQ(catalogue.bundleContentChecksum("config"), configCrc());
    EXPECT_EQ(catalogue.bundleOf(kConfig), "config");
    EXPECT_EQ(catalogue.bundleOf("Assets/AutoBundles/Pictures/p.txt"), "pictures");
    EXPECT_EQ(catalogue.bundleOf(kLoose), "");
    // Only file contents count towards the size: "value=1" is 7 bytes and "more" is 4, giving 11.
    // The addresses that enter the checksum are left out.
    EXPECT_EQ(catalogue.bundleOptions("config")->bundleSize, 11u);
    EXPECT_THROW(catalogue.bundleContentChecksum("nope"), std::invalid_argument);
}

TEST_F(Bundles, MismatchFailsAndClearingTheChecksumLoads) {
    // Flipping the lowest bit gives a value that is certain to differ from the real checksum.
    writeCatalogue(configCrc() ^ 1);
    AssetCatalogue catalogue(files.root());
    auto init = catalogue.initialize();
    // One update is enough to finish initialisation, and it succeeds despite the wrong checksum,
    // because content is checked when an asset of the bundle is loaded.
    catalogue.update();
    ASSERT_TRUE(init.isDone());
    ASSERT_EQ(init.status(), AsyncStatus::Succeeded);

    auto bad = catalogue.loadAsset<TextAsset>(kConfig);
    bad.waitForCompletion();
    EXPECT_EQ(bad.status(), AsyncStatus::Failed);
    // Eight hexadecimal digits and the terminating NUL.
    char expectedHex[9], actualHex[9];
    std::snprintf(expectedHex, sizeof expectedHex, "%08X", configCrc() ^ 1);
    std::snprintf(actualHex, sizeof actualHex, "%08X", configCrc());
    EXPECT_EQ(bad.operationException(), std::string("Bundle \"config\" failed its checksum check (expected ") +
                                            expectedHex + ", content has " + actualHex + ") loading \"" +
                                            kConfig + "\"");
    // A failed load still holds a reference. Dropping it means the later load of the same address
    // does not have to share this failed operation.
    bad.release();

    // Loose content and unchecked bundles are not affected.
    auto loose = catalogue.loadAsset<TextAsset>(kLoose);
    EXPECT_EQ(loose.waitForCompletion()->text, "loose");
    loose.release();

    // The start-up walk: every locator, every key, every location and its
    // dependencies; bundle request options get checksum 0.
    int cleared = 0;
    for (const auto& locator : catalogue.resourceLocators()) {
        for (const auto& key : locator->keys()) {
            std::vector<std::shared_ptr<engine::ResourceLocation>> locations;
            if (!locator->locate(key, locations)) continue;
            for (const auto& loc : locations) {
                // The location itself is searched along with its dependencies, since options may
                // hang on either.
                std::vector<std::shared_ptr<engine::ResourceLocation>> all{loc};
                all.insert(all.end(), loc->dependencies.begin(), loc->dependencies.end());
                for (const auto& l : all) {
                    // The cast gives null for a location without data or with data of another
                    // type, and those are skipped.
                    if (auto opts = std::dynamic_pointer_cast<engine::BundleRequestOptions>(l->data)) {
                        // Writes through the shared pointer into the object the catalogue uses, so
                        // the next load sees 0 and skips the comparison.
                        opts->crc = 0;
                        ++cleared;
                    }
                }
            }
        }
    }
    EXPECT_GT(cleared, 0);
    EXPECT_EQ(catalogue.bundleOptions("config")->crc, 0u);
    auto good = catalogue.loadAsset<TextAsset>(kConfig);
    ASSERT_TRUE(good.waitForCompletion());
    EXPECT_EQ(good.result()->text, "value=1");
    good.release();
}

TEST_F(Bundles, MatchingChecksumLoads) {
    // No initialize() call is needed: waiting on the load also brings the catalogue up.
    writeCatalogue(configCrc());
    AssetCatalogue catalogue(files.root());
    auto h = catalogue.loadAsset<TextAsset>(kConfig);
    ASSERT_TRUE(h.waitForCompletion());
    EXPECT_EQ(h.result()->text, "value=1");
    h.release();
}

TEST_F(Bundles, LocatorListsAddressesAndBundlesWithTheirLocations) {
    // 7 is not the real checksum, which does no harm because nothing from the bundle is loaded
    // here; it only has to reappear in the options.
    writeCatalogue(7);
    files.write("Resources/LoadingUI/Panel.prefab", "{}");
    AssetCatalogue catalogue(files.root());
    EXPECT_TRUE(catalogue.resourceLocators().empty()) << "nothing before initialisation";
    auto init = catalogue.initialize();
    // initialize() only starts the work, so the handle is still pending until something drives it.
    EXPECT_FALSE(init.isDone());
    init.waitForCompletion();
    ASSERT_EQ(catalogue.resourceLocators().size(), 1u);
    auto locator = catalogue.resourceLocators()[0];
    EXPECT_EQ(init.result(), locator);
    // Addresses come first in byte order, so "Config" and "Pictures" precede the lower-case
    // "loose.txt", and the bundle names follow as keys of their own.
    EXPECT_EQ(locator->keys(), (std::vector<std::string>{"Assets/AutoBundles/Config/Sub/more.txt",
                                                        "Assets/AutoBundles/Config/setting.txt",
                                                        "Assets/AutoBundles/Pictures/p.txt",
                                                        "Assets/AutoBundles/loose.txt", "config", "pictures"}))
        << "built-in resources and catalogue.json are not catalogue keys";

    std::vector<std::shared_ptr<engine::ResourceLocation>> locs;
    ASSERT_TRUE(locator->locate(kConfig, locs));
    ASSERT_EQ(locs.size(), 1u);
    EXPECT_EQ(locs[0]->providerId, engine::kAssetProvider);
    // An asset's own location carries no options; they sit on the bundle location it depends on.
    EXPECT_FALSE(locs[0]->data);
    ASSERT_EQ(locs[0]->dependencies.size(), 1u);
    auto opts = std::dynamic_pointer_cast<engine::BundleRequestOptions>(locs[0]->dependencies[0]->data);
    ASSERT_TRUE(opts);
    EXPECT_EQ(opts->bundleName, "config");
    EXPECT_EQ(opts->crc, 7u);
    EXPECT_EQ(opts, catalogue.bundleOptions("config")) << "the same options object the loads consult";

    // The vector is emptied before each lookup so that index 0 can only come from the call just
    // made.
    locs.clear();
    ASSERT_TRUE(locator->locate(kLoose, locs));
    EXPECT_FALSE(locs[0]->hasDependencies());
    locs.clear();
    EXPECT_FALSE(locator->locate("Assets/none", locs));
    // A second initialise shares the operation.
    auto again = catalogue.initialize();
    EXPECT_TRUE(again.sameOperation(init));
    EXPECT_TRUE(again.isDone());
}

TEST_F(Bundles, MalformedCatalogueFailsInitialisationAndLoads) {
    // The checksum is a string where a number is needed, and the error has to give the path down
    // to the array index.
    files.write("catalogue.json", R"({"bundles": [{"name": "x", "checksum": "abc"}]})");
    AssetCatalogue catalogue(files.root());
    auto init = catalogue.initialize();
    catalogue.update();
    ASSERT_TRUE(init.isDone());
    EXPECT_EQ(init.status(), AsyncStatus::Failed);
    EXPECT_EQ(init.operationException(), "catalogue.json: bundles[0].checksum: expected a number, found a string \"abc\"");
    EXPECT_FALSE(catalogue.isInitialized());
    // kLoose belongs to no bundle, yet its load fails too and carries the initialisation error
    // behind its own prefix.
    auto h = catalogue.loadAsset<TextAsset>(kLoose);
    h.waitForCompletion();
    EXPECT_EQ(h.operationException(), "Asset catalogue is not initialised: " + init.operationException());
    h.release();
}

TEST_F(Bundles, DuplicateBundleNamesAreRejected) {
    // The entries claim no files at all, so the repeated name alone is what gets rejected.
    files.write("catalogue.json", R"({"bundles": [{"name": "x"}, {"name": "x"}]})");
    AssetCatalogue catalogue(files.root());
    auto init = catalogue.initialize();
    init.waitForCompletion();
    EXPECT_EQ(init.operationException(), "catalogue.json: bundles: bundle \"x\" is listed twice");
}
