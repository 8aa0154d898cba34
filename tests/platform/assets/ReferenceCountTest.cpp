/*
 * Pins down when loaded content is kept and when it is unloaded. Loads of one address as one type
 * share an operation, each load adds a reference, and the operation goes away when the last
 * reference is released, whether through a handle or through the loaded object. Releasing
 * something the catalogue does not hold only logs an error, so several tests compare the complete
 * error log. The remaining tests cover a release during loading, two types of one address, and a
 * full reset.
 */
#include <gtest/gtest.h>

#include "TempAssets.h"
#include "engine/assets/AssetCatalogue.h"

using assettest::TempAssets;
using engine::AssetCatalogue;
using engine::TextAsset;

namespace {

constexpr const char* kA = "Assets/AutoBundles/a.txt";
constexpr const char* kB = "Assets/AutoBundles/b.txt";
// Compared as the whole log entry, so it has to match the catalogue's message exactly.
constexpr const char* kUnknownObject = "AssetCatalogue: release of an object the catalogue does not know";

// The catalogue is created on the still empty folder and the files follow, which works because no
// test has asked it for anything by then.
class ReferenceCounts : public ::testing::Test {
protected:
    ReferenceCounts() : catalogue(files.root()) {
        engine::Log::setConsoleEnabled(false);
        files.write("AutoBundles/a.txt", "alpha");
        files.write("AutoBundles/b.txt", "beta");
    }
    ~ReferenceCounts() override { engine::Log::setConsoleEnabled(true); }

    TempAssets files;
    AssetCatalogue catalogue;
    engine::LogCapture log;
};

}  // namespace

TEST_F(ReferenceCounts, ThreeLoadsAreThreeReferencesReleasedOneByOne) {
    auto h1 = catalogue.loadAsset<TextAsset>(kA);
    auto h2 = catalogue.loadAsset<TextAsset>(kA);
    auto h3 = catalogue.loadAsset<TextAsset>(kA);
    // sameOperation looks at the shared work behind the handles, while == compares the handles
    // themselves.
    EXPECT_TRUE(h1.sameOperation(h2));
    EXPECT_TRUE(h2.sameOperation(h3));
    EXPECT_FALSE(h1 == h2) << "each load is its own handle";
    EXPECT_EQ(catalogue.referenceCount(kA), 3);
    // Only h1 is waited on, yet h3 is done as well and the file has been read once for all three.
    h1.waitForCompletion();
    EXPECT_TRUE(h3.isDone()) << "one underlying operation";
    EXPECT_EQ(h1.result(), h3.result());
    EXPECT_EQ(catalogue.fileReadCount(kA), 1);

    h2.release();
    EXPECT_EQ(catalogue.referenceCount(kA), 2);
    // Releasing empties just that handle; the others go on working until they are released
    // themselves.
    EXPECT_FALSE(h2.valid());
    EXPECT_TRUE(h1.valid());
    EXPECT_TRUE(catalogue.isLoaded(kA));
    h1.release();
    EXPECT_EQ(catalogue.referenceCount(kA), 1);
    EXPECT_TRUE(catalogue.isLoaded(kA));
    // Passing a handle to the catalogue does the same as calling release() on it.
    catalogue.release(h3);
    EXPECT_EQ(catalogue.referenceCount(kA), 0);
    EXPECT_FALSE(catalogue.isLoaded(kA)) << "unloaded at zero";
    EXPECT_EQ(catalogue.operationCount(), 0u);

    // Loading again after the unload reads the file afresh.
    auto h4 = catalogue.loadAsset<TextAsset>(kA);
    h4.waitForCompletion();
    // The read counter is kept across unloading, so a fresh load takes it from 1 to 2.
    EXPECT_EQ(catalogue.fileReadCount(kA), 2);
    h4.release();
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(ReferenceCounts, ReleaseByObjectDropsOneReferenceOfItsOperation) {
    auto h1 = catalogue.loadAsset<TextAsset>(kA);
    auto h2 = catalogue.loadAsset<TextAsset>(kA);
    auto other = catalogue.loadAsset<TextAsset>(kB);
    // The test's own pointer keeps the object alive after the unload, so the same object can be
    // offered for release a third time.
    std::shared_ptr<TextAsset> text = h1.waitForCompletion();
    other.waitForCompletion();

    catalogue.release(text);
    EXPECT_EQ(catalogue.referenceCount(kA), 1);
    EXPECT_TRUE(catalogue.isLoaded(kA));
    catalogue.release(text);
    EXPECT_EQ(catalogue.referenceCount(kA), 0);
    EXPECT_FALSE(catalogue.isLoaded(kA));
    // Neither handle was released directly. Releasing the object twice used up both references,
    // and their handles became invalid with them.
    EXPECT_FALSE(h1.valid());
    EXPECT_FALSE(h2.valid());
    EXPECT_EQ(catalogue.referenceCount(kB), 1) << "other content untouched";
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());

    // A third release of the same object: the catalogue no longer knows it.
    catalogue.release(text);
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{kUnknownObject});
    other.release();
}

TEST_F(ReferenceCounts, ReleaseByObjectPrefersReferencesWhoseHandlesAreGone) {
    std::shared_ptr<TextAsset> text;
    {
        auto dropped = catalogue.loadAsset<TextAsset>(kA);  // handle thrown away, never released
        text = dropped.waitForCompletion();
    }
    // The second reference to the same operation, so the count is 2 before the release by object.
    auto kept = catalogue.loadAsset<TextAsset>(kA);
    catalogue.release(text);
    EXPECT_TRUE(kept.valid()) << "the reference of the dropped handle went first";
    EXPECT_EQ(catalogue.referenceCount(kA), 1);
    kept.release();
    EXPECT_FALSE(catalogue.isLoaded(kA));
}

TEST_F(ReferenceCounts, ReleasingAnUnknownObjectLogsAnErrorAndChangesNothing) {
    auto h = catalogue.loadAsset<TextAsset>(kA);
    h.waitForCompletion();
    // Has the same text as the loaded asset but is another object; the lookup goes by identity,
    // not by content.
    auto stranger = std::make_shared<TextAsset>(TextAsset{"alpha"});
    catalogue.release(stranger);
    catalogue.release(std::shared_ptr<TextAsset>());
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{kUnknownObject, "AssetCatalogue: release of a null object"}));
    // Neither bad release may take away the one real reference.
    EXPECT_EQ(catalogue.referenceCount(kA), 1);
    EXPECT_TRUE(h.valid());
    EXPECT_TRUE(catalogue.isLoaded(kA));
    h.release();
}

TEST_F(ReferenceCounts, ReleasingTheLastReferenceWhileLoadingCancelsTheLoad) {
    auto h = catalogue.loadAsset<TextAsset>(kA);
    int calls = 0;
    h.onCompleted([&](engine::AsyncHandle<TextAsset>) { ++calls; });
    // One update starts things moving but does not finish the load, as the read count of 0 at the
    // end confirms.
    catalogue.update();
    h.release();
    // Further updates give a load that had survived the release time to read the file and run its
    // callback.
    for (int i = 0; i < 5; ++i) catalogue.update();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(catalogue.fileReadCount(kA), 0);
    EXPECT_EQ(catalogue.operationCount(), 0u);
}

TEST_F(ReferenceCounts, DifferentTypesOfOneAddressAreSeparateOperations) {
    auto text = catalogue.loadAsset<TextAsset>(kA);
    auto bytes = catalogue.loadAsset<engine::ByteAsset>(kA);
    EXPECT_FALSE(text.sameOperation(bytes));
    // The count for an address adds up all types: one reference as text and one as bytes.
    EXPECT_EQ(catalogue.referenceCount(kA), 2);
    EXPECT_EQ(bytes.waitForCompletion()->size(), 5u);
    text.release();
    // The address counts as loaded as long as either operation is alive, here the one for bytes.
    EXPECT_TRUE(catalogue.isLoaded(kA));
    bytes.release();
    EXPECT_FALSE(catalogue.isLoaded(kA));
}

TEST_F(ReferenceCounts, ResetDropsEverythingAndReindexes) {
    auto h = catalogue.loadAsset<TextAsset>(kA);
    h.waitForCompletion();
    // Left unfinished on purpose, so that reset() meets both a completed load and a pending one.
    auto pending = catalogue.loadAsset<TextAsset>(kB);
    int calls = 0;
    pending.onCompleted([&](engine::AsyncHandle<TextAsset>) { ++calls; });
    // Would make loads of kB fail if it outlived the reset; the successful load of kB further down
    // shows that it does not.
    catalogue.setFailure(kB, "x");
    // Written after the first indexing, so it can become a key only if reset() makes the catalogue
    // scan the folder again.
    files.write("AutoBundles/new.txt", "new");
    catalogue.reset();
    EXPECT_FALSE(h.valid());
    EXPECT_FALSE(pending.valid());
    EXPECT_EQ(catalogue.referenceCount(kA), 0);
    EXPECT_EQ(catalogue.operationCount(), 0u);
    // Enough updates to run the pending callback, had the reset not dropped it.
    for (int i = 0; i < 4; ++i) catalogue.update();
    EXPECT_EQ(calls, 0);
    auto again = catalogue.loadAsset<TextAsset>(kB);
    ASSERT_TRUE(again.waitForCompletion()) << "test controls cleared";
    // Read only after a load has finished, because there are no locators until the catalogue is
    // initialised again.
    auto keys = catalogue.resourceLocators().at(0)->keys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Assets/AutoBundles/new.txt"), keys.end());
    again.release();
    log.clear();
    // A handle from before the reset can still be released without harm to the counts; it just
    // logs an error.
    h.release();
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{"AssetCatalogue: release of an invalid operation handle"});
}
