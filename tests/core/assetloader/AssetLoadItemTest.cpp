/*
 * Checks the bookkeeping of an item that loads assets through a catalogue and gives them back
 * together. Every load call adds an entry to the item's list and takes one reference in the
 * catalogue, even when the address repeats or the load fails. CleanAll empties the list and
 * returns those references, leaving ones taken directly from the catalogue alone. The tests
 * therefore compare two numbers, the size of objList and the catalogue's referenceCount, before
 * and after a clean.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/AssetLoadItem.h"
#include "engine/base/Log.h"
#include "platform/assets/TempAssets.h"

namespace {

// A sub-asset type for list loads: one frame per line of a ".frames" file.
struct Frame {
    std::string name;
};

class AssetLoadItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.write("AutoBundles/Config/a.txt", "alpha");
        files.write("AutoBundles/Config/b.txt", "beta");
        files.write("AutoBundles/Pictures/set.frames", "one\ntwo\nthree\n");
        // Splits the text at line ends, so set.frames yields three assets named "one", "two" and
        // "three". The name in each pair is what a reference with a sub-asset name is matched
        // against.
        catalogue.registerSubAssetLoader<Frame>(
            [](const engine::AssetSource& s) {
                std::vector<engine::NamedAsset<Frame>> out;
                std::istringstream lines(s.text());
                for (std::string line; std::getline(lines, line);)
                    out.push_back({line, std::make_shared<Frame>(Frame{line})});
                return out;
            },
            {".frames"});
    }

    // Order matters here: the catalogue takes its root from files, and the item is built on the
    // catalogue. Destruction runs in reverse, so the item goes before the catalogue and the folder
    // last.
    assettest::TempAssets files;
    engine::AssetCatalogue catalogue{files.root()};
    AssetLoadItem item{catalogue};
};

const std::string kA = "Assets/AutoBundles/Config/a.txt";
const std::string kB = "Assets/AutoBundles/Config/b.txt";
const std::string kFrames = "Assets/AutoBundles/Pictures/set.frames";

}  // namespace

TEST_F(AssetLoadItemTest, TwoLoadsOfOneAddressAreTwoEntriesEachReleasedOnce) {
    auto first = item.LoadAsset<engine::TextAsset>(kA);
    auto second = item.LoadAsset<engine::TextAsset>(kA);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "alpha");
    EXPECT_EQ(first, second);  // the catalogue shares the operation
    ASSERT_EQ(item.objList.size(), 2u);
    EXPECT_EQ(catalogue.referenceCount(kA), 2);

    // Starts after the loads, so the log holds only what the two cleans write.
    engine::LogCapture log;
    item.CleanAll();
    EXPECT_TRUE(item.objList.empty());
    EXPECT_EQ(catalogue.referenceCount(kA), 0);
    EXPECT_FALSE(catalogue.isLoaded(kA));
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());

    // A second clean has nothing left to release (no double release).
    item.CleanAll();
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(AssetLoadItemTest, CleanAllOnAnEmptyItemDoesNothing) {
    auto other = catalogue.loadAsset<engine::TextAsset>(kB);
    other.waitForCompletion();
    engine::LogCapture log;
    item.CleanAll();
    EXPECT_TRUE(item.objList.empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(catalogue.referenceCount(kB), 1);  // someone else's load is untouched
    other.release();
}

TEST_F(AssetLoadItemTest, CleanAllReleasesOnlyWhatTheItemLoaded) {
    auto kept = catalogue.loadAsset<engine::TextAsset>(kA);
    kept.waitForCompletion();
    item.LoadAsset<engine::TextAsset>(kA);
    item.LoadAsset<engine::TextAsset>(engine::AssetReference(kB));
    // One reference belongs to kept and one to the item.
    EXPECT_EQ(catalogue.referenceCount(kA), 2);
    engine::LogCapture log;
    item.CleanAll();
    EXPECT_EQ(catalogue.referenceCount(kA), 1);
    EXPECT_TRUE(catalogue.isLoaded(kA));
    EXPECT_EQ(catalogue.referenceCount(kB), 0);
    // The other holder's handle still holds its reference.
    ASSERT_TRUE(kept.valid());
    kept.release();
    EXPECT_EQ(catalogue.referenceCount(kA), 0);
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(AssetLoadItemTest, ListLoadsByAddressAndReferenceAreOneEntryEach) {
    auto byAddress = item.LoadAssets<Frame>(kFrames);
    auto byReference = item.LoadAssets<Frame>(engine::AssetReference(kFrames));
    ASSERT_TRUE(byAddress);
    ASSERT_EQ(byAddress->size(), 3u);
    EXPECT_EQ((*byAddress)[2]->name, "three");
    EXPECT_EQ(byReference, byAddress);
    // The second argument picks a single frame out of the file; the call still takes its own
    // reference to the whole address.
    auto one = item.LoadAsset<Frame>(engine::AssetReference(kFrames, "two"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name, "two");
    EXPECT_EQ(item.objList.size(), 3u);
    // Two list loads and one single load of the same file make three references, matching the
    // three entries.
    EXPECT_EQ(catalogue.referenceCount(kFrames), 3);
    item.CleanAll();
    EXPECT_EQ(catalogue.referenceCount(kFrames), 0);
    EXPECT_EQ(catalogue.operationCount(), 0u);
}

TEST_F(AssetLoadItemTest, FailedLoadReturnsNothingAndStillReleasesItsReference) {
    const std::string missing = "Assets/AutoBundles/Config/missing.txt";
    engine::LogCapture log;
    EXPECT_EQ(item.LoadAsset<engine::TextAsset>(missing), nullptr);
    catalogue.setFailure(kB, "simulated failure");
    // The file for kB exists, so this load fails only through the simulated failure, unlike the
    // missing address above.
    EXPECT_EQ(item.LoadAssets<engine::TextAsset>(kB), nullptr);
    EXPECT_EQ(item.objList.size(), 2u);
    EXPECT_EQ(catalogue.referenceCount(missing), 1);
    // Drops the messages of the failed loads, so the last check sees only what releasing them
    // logs.
    log.clear();
    item.CleanAll();
    EXPECT_EQ(catalogue.referenceCount(missing), 0);
    EXPECT_EQ(catalogue.referenceCount(kB), 0);
    EXPECT_EQ(catalogue.operationCount(), 0u);
    EXPECT_FALSE(log.contains("does not know"));
}

TEST_F(AssetLoadItemTest, LoadFinishesAtOnceEvenWhenTheCatalogueWouldDelayIt) {
    // No frame is run in this test, so the load has to complete inside the call rather than wait
    // out the five frames.
    catalogue.setDelayFrames(kA, 5);
    auto text = item.LoadAsset<engine::TextAsset>(kA);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "alpha");
    item.CleanAll();
}
