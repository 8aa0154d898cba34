/*
 * Tests ResourcePool, which hands out returned objects again, last in first out, and builds a new
 * one when empty. GetPool(true) gives a separate pool, while GetPool(false) gives one shared pool
 * per type, kept in a static table until CleanUpAll.
 */
#include <gtest/gtest.h>

#include "core/ResourcePool.h"
#include "engine/base/Log.h"

namespace {

struct Item : ResourcePoolItem {
    int value = 0;
    int cleanUps = 0;
    void CleanUp() override {
        value = 0;
        ++cleanUps;
    }
};
struct Plain {
    int value = 0;
};

TEST(ResourcePool, GetNewIsLastInFirstOutAndCleansItemsUp) {
    auto pool = ResourcePool<Item>::GetPool(true);
    auto a = pool->GetNew();
    auto b = pool->GetNew();
    EXPECT_NE(a, b);
    // Even a newly built item is cleaned up on its way out, so the count starts at 1.
    EXPECT_EQ(a->cleanUps, 1);
    a->value = 1;
    b->value = 2;
    pool->GiveBack(a);
    pool->GiveBack(b);
    EXPECT_EQ(pool->Count(), 2);
    auto first = pool->GetNew();
    EXPECT_EQ(first, b);
    EXPECT_EQ(first->value, 0);
    // One more clean-up since the first GetNew: giving back does not clean, so a pooled item keeps
    // its old values until it is taken out.
    EXPECT_EQ(first->cleanUps, 2);
    EXPECT_EQ(pool->GetNew(), a);
    EXPECT_EQ(pool->Count(), 0);

    auto plain = ResourcePool<Plain>::GetPool(true);
    auto p = plain->GetNew();
    p->value = 5;
    plain->GiveBack(p);
    EXPECT_EQ(plain->GetNew()->value, 5);  // not an item: handed back as it was
}

TEST(ResourcePool, GiveBackDebugRefusesAnObjectAlreadyPooled) {
    engine::LogCapture log;
    auto pool = ResourcePool<Item>::GetPool(true);
    auto a = pool->GetNew();
    pool->GiveBackDebug(a);
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
    // The duplicate is logged and dropped, so the count stays at 1.
    pool->GiveBackDebug(a);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>({"ResourcePool中已存在在"}));
    pool->GiveBack(a);  // unchecked
    EXPECT_EQ(pool->Count(), 2);
}

TEST(ResourcePool, SharedPoolsArePerTypeAndCleanUpAllForgetsThem) {
    auto shared = ResourcePool<Item>::GetPool(false);
    EXPECT_EQ(ResourcePool<Item>::GetPool(false), shared);
    EXPECT_NE(ResourcePool<Item>::GetPool(true), shared);
    // The two pools have different types, so they are compared through their common base.
    EXPECT_NE(static_cast<ResourcePool<>*>(ResourcePool<Plain>::GetPool(false).get()),
              static_cast<ResourcePool<>*>(shared.get()));
    shared->GiveBack(std::make_shared<Item>());
    EXPECT_EQ(ResourcePool<>::resourcePoolReferences.count(typeid(Item)), 1u);

    ResourcePool<>::CleanUpAll();
    // The pool is emptied as well as forgotten, which matters to holders like this test that keep
    // their pointer.
    EXPECT_EQ(shared->Count(), 0);
    EXPECT_TRUE(ResourcePool<>::resourcePoolReferences.empty());
    EXPECT_NE(ResourcePool<Item>::GetPool(false), shared);
}

}  // namespace
