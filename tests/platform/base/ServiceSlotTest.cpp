/*
 * Checks who owns a service held in a ServiceSlot and when a ScopeGuard runs its action. A slot
 * takes either a borrowed pointer or a shared one, and falls back to a default when empty.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/ScopeGuard.h"
#include "engine/base/ServiceSlot.h"

using namespace engine;

namespace {

struct Service {
    explicit Service(int id) : id(id) {}
    int id;
};

}  // namespace

TEST(ServiceSlot, InstalledServiceWinsAndResetRestoresTheDefault) {
    ServiceSlot<Service> slot;
    Service fallback{0};
    // The fallback is passed as a callable that returns a reference, so the slot hands out the
    // test's own object.
    auto current = [&]() -> Service& { return slot.currentOr([&]() -> Service& { return fallback; }); };
    EXPECT_EQ(current().id, 0);

    Service borrowed{1};
    slot.install(&borrowed);
    EXPECT_EQ(current().id, 1);
    EXPECT_EQ(slot.installed(), &borrowed);

    auto owned = std::make_shared<Service>(2);
    std::weak_ptr<Service> watch = owned;
    // Moving the pointer leaves the slot as sole owner, so the weak pointer expires exactly when
    // the slot lets go.
    slot.install(std::move(owned));
    EXPECT_EQ(current().id, 2);
    EXPECT_FALSE(watch.expired()) << "the slot keeps a shared service alive";

    slot.install(nullptr);
    EXPECT_TRUE(watch.expired()) << "resetting drops the slot's share";
    EXPECT_EQ(current().id, 0);
    EXPECT_EQ(slot.installed(), nullptr);
}

TEST(ServiceSlot, CurrentOrInstallMakesOneInstanceUntilReset) {
    ServiceSlot<Service> slot;
    int made = 0;
    // Ids count the calls, so id 2 after the reset proves that the factory ran a second time.
    auto make = [&] { return std::make_shared<Service>(++made); };
    Service& first = slot.currentOrInstall(make);
    EXPECT_EQ(&slot.currentOrInstall(make), &first);
    EXPECT_EQ(made, 1);

    slot.install(std::shared_ptr<Service>());
    EXPECT_EQ(slot.currentOrInstall(make).id, 2) << "a reset slot gets a fresh default";
}

TEST(ScopeGuard, RunsOnEveryExitButADismissedOne) {
    int runs = 0;
    { ScopeGuard g([&] { ++runs; }); }
    EXPECT_EQ(runs, 1);
    // Unwinding destroys the guard before the handler is entered, taking the count from 1 to 2.
    try {
        ScopeGuard g([&] { ++runs; });
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(runs, 2);
    {
        ScopeGuard g([&] { ++runs; });
        g.dismiss();
    }
    EXPECT_EQ(runs, 2);
}
