/*
 * Checks the handles returned by asset loads and by custom operations: progress, results,
 * callbacks and reference counts. A load does nothing until the catalogue's update() moves it on
 * step by step, or waitForCompletion() runs it to the end at once. Loads of the same address share
 * one operation while it is alive and has not failed, and each load adds a reference. Copies of a
 * handle share one reference, so releasing one makes the others invalid. A failed operation has to
 * be released like a successful one.
 */
#include <gtest/gtest.h>

#include "TempAssets.h"
#include "engine/assets/AssetCatalogue.h"

using assettest::TempAssets;
using engine::AssetCatalogue;
using engine::AsyncStatus;
using engine::TextAsset;

namespace {

// Addresses begin with "Assets/", while files.write() below takes the path without it.
constexpr const char* kA = "Assets/AutoBundles/a.txt";

class AsyncHandles : public ::testing::Test {
protected:
    AsyncHandles() : catalogue(files.root()) {
        // The tests cause errors on purpose, so the console is kept quiet while LogCapture still
        // records them. The switch is global, so the destructor turns it back on.
        engine::Log::setConsoleEnabled(false);
        files.write("AutoBundles/a.txt", "alpha");
        files.write("AutoBundles/b.txt", "beta");
    }
    ~AsyncHandles() override { engine::Log::setConsoleEnabled(true); }

    // Must stand before catalogue: members are initialised in this order, and the catalogue takes
    // its root from files. It is also destroyed after the catalogue.
    TempAssets files;
    AssetCatalogue catalogue;
    engine::LogCapture log;
};

}  // namespace

TEST_F(AsyncHandles, LoadProgressesOverFramesAndSucceeds) {
    auto h = catalogue.loadAsset<TextAsset>(kA);
    ASSERT_TRUE(h.valid());
    EXPECT_FALSE(h.isDone()) << "nothing happens inside the load call";
    EXPECT_EQ(h.status(), AsyncStatus::None);
    EXPECT_FLOAT_EQ(h.percentComplete(), 0.0f);
    EXPECT_FALSE(h.result());

    // locate, read, decode: one step per frame.
    const float expected[] = {1.0f / 3, 2.0f / 3, 1.0f};
    for (float e : expected) {
        catalogue.update();
        EXPECT_FLOAT_EQ(h.percentComplete(), e);
    }
    EXPECT_TRUE(h.isDone());
    EXPECT_EQ(h.status(), AsyncStatus::Succeeded);
    EXPECT_EQ(h.operationException(), "");
    ASSERT_TRUE(h.result());
    EXPECT_EQ(h.result()->text, "alpha");
    h.release();
}

TEST_F(AsyncHandles, DelayedLoadAveragesProgressOverItsSteps) {
    // Two waiting frames join the three loading steps, so each of the five updates adds a fifth.
    catalogue.setDelayFrames(kA, 2);
    auto h = catalogue.loadAsset<TextAsset>(kA);
    std::vector<float> seen;
    while (!h.isDone()) {
        catalogue.update();
        seen.push_back(h.percentComplete());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
    h.release();
}

TEST_F(AsyncHandles, SlowBySecondsWaitsForTheTimeSource) {
    // The clock starts at 10, not 0, so the delay has to be measured from when the wait begins.
    double now = 10;
    catalogue.setTimeSource([&] { return now; });
    catalogue.setDelaySeconds(kA, 2);
    auto h = catalogue.loadAsset<TextAsset>(kA);
    // Ten updates without the clock moving change nothing: this wait depends on time, not on
    // frames.
    for (int i = 0; i < 10; ++i) catalogue.update();
    EXPECT_FALSE(h.isDone());
    now = 11;
    catalogue.update();
    EXPECT_FALSE(h.isDone());
    // One of two seconds has passed, which is 0.5 of the first step; divided by four steps this is
    // 0.125.
    EXPECT_FLOAT_EQ(h.percentComplete(), 0.5f / 4) << "half of the wait step, of four steps";
    now = 12;
    // Three updates are enough for the end of the wait and three loading steps, so the update that
    // ends the wait also does the first of them.
    for (int i = 0; i < 3; ++i) catalogue.update();
    EXPECT_TRUE(h.isDone());
    EXPECT_EQ(h.status(), AsyncStatus::Succeeded);
    h.release();
}

TEST_F(AsyncHandles, FailureIsDoneWithErrorAndEmptyResultAndStillNeedsRelease) {
    struct Case {
        std::string address;
        std::string injected;
        std::string error;
    };
    // The first address is well formed but has no file. The next three are refused for their form:
    // a step to the parent folder, no "Assets/" in front, and nothing at all. The last file
    // exists, and the injected failure overrides it.
    const Case cases[] = {
        {"Assets/AutoBundles/missing.txt", "", "No asset at address \"Assets/AutoBundles/missing.txt\""},
        {"Assets/AutoBundles/../secret.txt", "", "Invalid asset address \"Assets/AutoBundles/../secret.txt\""},
        {"AutoBundles/a.txt", "", "Invalid asset address \"AutoBundles/a.txt\""},
        {"", "", "Invalid asset address \"\""},
        {kA, "disk on fire", "disk on fire"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Removes a failure injected for an earlier row before this row sets its own.
        catalogue.clearTestControls();
        if (!c.injected.empty()) catalogue.setFailure(c.address, c.injected);
        auto h = catalogue.loadAsset<TextAsset>(c.address);
        while (!h.isDone()) catalogue.update();
        EXPECT_EQ(h.status(), AsyncStatus::Failed);
        // Failing also counts as complete, so code that polls for 1.0 does not wait forever.
        EXPECT_FLOAT_EQ(h.percentComplete(), 1.0f);
        EXPECT_EQ(h.operationException(), c.error);
        EXPECT_FALSE(h.result());
        ASSERT_TRUE(h.exception());
        // The stored exception can be rethrown, for callers that prefer exceptions to checking the
        // status.
        EXPECT_THROW(std::rethrow_exception(h.exception()), std::runtime_error);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Asset load failed: " + c.error));
        EXPECT_EQ(catalogue.referenceCount(c.address), 1) << "a failed operation is still referenced";
        EXPECT_FALSE(catalogue.isLoaded(c.address));
        h.release();
        EXPECT_EQ(catalogue.referenceCount(c.address), 0);
    }
    EXPECT_EQ(catalogue.operationCount(), 0u);
}

TEST_F(AsyncHandles, LoadAfterAFailureStartsAFreshOperation) {
    catalogue.setFailure(kA, "flaky");
    auto failed = catalogue.loadAsset<TextAsset>(kA);
    failed.waitForCompletion();
    ASSERT_EQ(failed.status(), AsyncStatus::Failed);
    catalogue.clearTestControls();
    // The failed operation is still referenced, yet the new load does not join it; otherwise one
    // failure would stick for as long as someone held its handle.
    auto retry = catalogue.loadAsset<TextAsset>(kA);
    EXPECT_FALSE(retry.sameOperation(failed));
    ASSERT_TRUE(retry.waitForCompletion());
    EXPECT_EQ(retry.result()->text, "alpha");
    // The count goes by address and adds up both operations, one reference each.
    EXPECT_EQ(catalogue.referenceCount(kA), 2);
    // Releasing the failed handle must not unload what the retry has loaded.
    failed.release();
    EXPECT_TRUE(catalogue.isLoaded(kA));
    retry.release();
    EXPECT_FALSE(catalogue.isLoaded(kA));
}

TEST_F(AsyncHandles, WaitForCompletionFinishesAtOnceAndRunsCallbacksFirst) {
    // With 50 waiting frames an update-driven load would take 53 updates; the wait does not need
    // them.
    catalogue.setDelayFrames(kA, 50);
    auto h = catalogue.loadAsset<TextAsset>(kA);
    std::vector<std::string> order;
    h.onCompleted([&](engine::AsyncHandle<TextAsset> done) {
        order.push_back("callback:" + done.result()->text);
    });
    auto text = h.waitForCompletion();
    order.push_back("returned");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "alpha");
    EXPECT_TRUE(h.isDone());
    // Callbacks run before the wait returns, so the code after it can rely on their effects.
    EXPECT_EQ(order, (std::vector<std::string>{"callback:alpha", "returned"}));
    catalogue.update();
    EXPECT_EQ(order.size(), 2u) << "the callback runs once";
    // Waiting on a finished operation returns the same result again.
    EXPECT_EQ(h.waitForCompletion(), text);
    h.release();
}

TEST_F(AsyncHandles, CallbackAddedAfterDoneRunsInTheNextUpdateNotInsideTheAdd) {
    auto h = catalogue.loadAsset<TextAsset>(kA);
    h.waitForCompletion();
    int calls = 0;
    // Not called inside the add, even though the result is there, so the caller can finish its own
    // work first.
    h.onCompleted([&](engine::AsyncHandle<TextAsset>) { ++calls; });
    EXPECT_EQ(calls, 0);
    catalogue.update();
    EXPECT_EQ(calls, 1);
    catalogue.update();
    EXPECT_EQ(calls, 1);

    // A second handle to the same, finished operation: the same rule.
    auto again = catalogue.loadAsset<TextAsset>(kA);
    // The second load joins the finished operation that h keeps alive, so it is done without an
    // update.
    EXPECT_TRUE(again.isDone());
    // Adds 10 if both handles give the same object and 100 if not: 1 + 10 = 11.
    again.onCompleted([&](engine::AsyncHandle<TextAsset> d) { calls += d.result() == h.result() ? 10 : 100; });
    EXPECT_EQ(calls, 1);
    catalogue.update();
    EXPECT_EQ(calls, 11);
    again.release();
    h.release();
}

TEST_F(AsyncHandles, CallbacksRunInsideTheUpdateThatFinishesAndMayReleaseTheirHandle) {
    auto h = catalogue.loadAsset<TextAsset>(kA);
    int frame = 0, calledInFrame = -1;
    h.onCompleted([&](engine::AsyncHandle<TextAsset> done) {
        calledInFrame = frame;
        // done is a copy of h and shares its reference, so this drops the last one while the
        // operation is still running its callbacks.
        done.release();
    });
    // Goes on past the third frame, where the load ends. A second call would overwrite
    // calledInFrame with 4 or 5.
    while (frame < 5) {
        ++frame;
        catalogue.update();
    }
    EXPECT_EQ(calledInFrame, 3);
    EXPECT_FALSE(h.valid()) << "released through its copy inside the callback";
    EXPECT_EQ(catalogue.referenceCount(kA), 0);
}

TEST_F(AsyncHandles, CallbacksOfAReleasedHandleAreDropped) {
    auto keep = catalogue.loadAsset<TextAsset>(kA);
    auto dropped = catalogue.loadAsset<TextAsset>(kA);
    int keepCalls = 0, droppedCalls = 0;
    keep.onCompleted([&](engine::AsyncHandle<TextAsset>) { ++keepCalls; });
    dropped.onCompleted([&](engine::AsyncHandle<TextAsset>) { ++droppedCalls; });
    // Both handles belong to the same operation, but a callback belongs to the handle it was added
    // through and goes with it.
    dropped.release();
    for (int i = 0; i < 3; ++i) catalogue.update();
    EXPECT_EQ(keepCalls, 1);
    EXPECT_EQ(droppedCalls, 0);
    keep.release();
}

TEST_F(AsyncHandles, ThrowingCallbackIsLoggedAndOthersStillRun) {
    auto h = catalogue.loadAsset<TextAsset>(kA);
    int calls = 0;
    // Added before the counting callback; its exception must stop neither that one nor
    // waitForCompletion().
    h.onCompleted([](engine::AsyncHandle<TextAsset>) { throw std::runtime_error("boom"); });
    h.onCompleted([&](engine::AsyncHandle<TextAsset>) { ++calls; });
    h.waitForCompletion();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "boom"));
    h.release();
}

TEST_F(AsyncHandles, InvalidHandlesSayInvalidAndRefuseUse) {
    engine::AsyncHandle<TextAsset> none;
    EXPECT_FALSE(none.valid());
    // valid() may be asked of an empty handle; the other queries throw instead of returning a
    // default.
    EXPECT_THROW(none.isDone(), std::logic_error);
    auto h = catalogue.loadAsset<TextAsset>(kA);
    auto copy = h;
    h.release();
    EXPECT_FALSE(h.valid());
    EXPECT_FALSE(copy.valid()) << "copies share the released reference";
    EXPECT_THROW(copy.result(), std::logic_error);
    log.clear();
    // A second release is logged as an error and does not throw. The log was cleared just before,
    // so exactly this one message is expected.
    copy.release();
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{"AssetCatalogue: release of an invalid operation handle"});
}

TEST_F(AsyncHandles, TypedViewChecksTheResultType) {
    auto h = catalogue.loadAsset<TextAsset>(kA);
    engine::AsyncOperationHandle untyped = h;
    EXPECT_TRUE(untyped.as<TextAsset>() == h);
    // No update has run yet, so the check goes by the type asked for at the load and not by a
    // result.
    EXPECT_THROW(untyped.as<engine::ByteAsset>(), std::logic_error);
    h.release();
}

TEST_F(AsyncHandles, CustomOperationSharesHandleRules) {
    // The caller keeps two ends: h is what a user of the operation sees, and source is what drives
    // it. The name doubles as the key for referenceCount().
    auto [h, source] = catalogue.createOperation<TextAsset>("scene:Lobby");
    int calls = 0;
    h.onCompleted([&](engine::AsyncHandle<TextAsset>) { ++calls; });
    source.setProgress(0.5f);
    EXPECT_FLOAT_EQ(h.percentComplete(), 0.5f);
    EXPECT_FALSE(h.isDone());
    auto result = std::make_shared<TextAsset>(TextAsset{"lobby"});
    source.succeed(result);
    // succeed() runs the callbacks itself; no update() is needed.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.result(), result);
    EXPECT_EQ(catalogue.referenceCount("scene:Lobby"), 1);
    bool unloaded = false;
    source.setOnUnload([&] { unloaded = true; });
    // The catalogue finds the operation by its result. This was the last reference, so the unload
    // hook runs, the handle becomes invalid, and source learns that nobody wants the result.
    catalogue.release(result);
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(h.valid());
    EXPECT_FALSE(source.wanted());
}

TEST_F(AsyncHandles, WaitOnCustomOperationUsesItsCompleteNow) {
    auto [h, source] = catalogue.createOperation<TextAsset>("custom");
    // A named copy, because not every C++ standard lets a lambda capture a structured binding.
    auto src = source;
    src.setCompleteNow([src]() mutable { src.succeed(std::make_shared<TextAsset>(TextAsset{"now"})); });
    EXPECT_EQ(h.waitForCompletion()->text, "now");
    h.release();

    // Without a complete-now function there is no way to finish on demand, so the wait returns an
    // empty result and logs an error instead of blocking.
    auto [stuck, stuckSource] = catalogue.createOperation<TextAsset>("stuck");
    EXPECT_FALSE(stuck.waitForCompletion());
    EXPECT_FALSE(stuck.isDone());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Operation stuck cannot be completed synchronously"));
    stuck.release();
}

TEST(AsyncHandleLifetime, HandlesOutliveTheirCatalogue) {
    engine::Log::setConsoleEnabled(false);
    TempAssets files;
    files.write("AutoBundles/a.txt", "alpha");
    engine::AsyncHandle<TextAsset> pending, done;
    int calls = 0;
    {
        AssetCatalogue catalogue(files.root());
        done = catalogue.loadAsset<TextAsset>(kA);
        done.waitForCompletion();
        // This file was not written here, which does not matter: no step of the load runs before
        // the catalogue is gone.
        pending = catalogue.loadAsset<TextAsset>("Assets/AutoBundles/b.txt");
        pending.onCompleted([&](engine::AsyncHandle<TextAsset>) { ++calls; });
    }
    // Nothing drives the operations any more; the handles stay safe to use.
    EXPECT_TRUE(done.valid());
    EXPECT_EQ(done.result()->text, "alpha");
    EXPECT_FALSE(pending.isDone());
    engine::LogCapture log;
    // With the catalogue gone the wait gives up and returns nothing, and the callback is not run.
    EXPECT_FALSE(pending.waitForCompletion());
    EXPECT_EQ(calls, 0);
    pending.release();
    done.release();
    EXPECT_FALSE(pending.valid());
    EXPECT_FALSE(done.valid());
    engine::Log::setConsoleEnabled(true);
}
