// Checks how components are created from a type name and which module wins when several register
// the same name. The module name defined here is the one that the first test reads back from the
// macro's registration. The registry is global and outlives each test's World, so the fixture
// takes out the modules that the tests add.
#define ENGINE_COMPONENT_MODULE "RegistryTestModule"
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

// Registered at static initialisation through the macro.
struct MacroRegistered : Component {
    bool woke = false;
    void awake() override { woke = true; }
};
ENGINE_REGISTER_COMPONENT(MacroRegistered);
// What a program does to keep a registering file of a static library linked.
ENGINE_LINK_COMPONENT(MacroRegistered);

namespace {

// Both types report the same name, so only a dynamic_cast can tell which registration built a
// component.
struct FromBase : Component {
    std::string typeName() const override { return "Clash"; }
};
struct FromMod : Component {
    std::string typeName() const override { return "Clash"; }
};

class RegistryTest : public ::testing::Test {
protected:
    // Runs after each test, so a module may be removed that was never added. The macro's own
    // module stays registered.
    void TearDown() override {
        auto& r = ComponentRegistry::global();
        r.removeModule("ModA");
        r.removeModule("ModB");
        r.removeModule("Late");
        Log::setConsoleEnabled(true);
    }
    World world;
};

TEST_F(RegistryTest, CreatesComponentsByTypeName) {
    GameObject* go = GameObject::create("Start");
    Component* c = go->addComponent("MacroRegistered");
    ASSERT_NE(c, nullptr);
    auto* typed = dynamic_cast<MacroRegistered*>(c);
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->woke) << "awake runs inside addComponent";
    EXPECT_EQ(c->typeName(), "MacroRegistered");
    EXPECT_EQ(go->getComponent("MacroRegistered"), c);
    EXPECT_EQ(ComponentRegistry::global().find("MacroRegistered")->module, "RegistryTestModule");
}

TEST_F(RegistryTest, UnknownNamesAndTransformsAreRefused) {
    LogCapture log;
    Log::setConsoleEnabled(false);
    GameObject* go = GameObject::create("A");
    EXPECT_EQ(go->addComponent("NoSuchType"), nullptr);
    EXPECT_EQ(go->addComponent("Transform"), nullptr);
    // The one component left is the transform that the object was created with.
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "unknown component type 'NoSuchType'"));
}

TEST_F(RegistryTest, FirstModuleInLoadOrderWins) {
    auto& r = ComponentRegistry::global();
    struct Row {
        int orderA, orderB;
        const char* winner;
    };
    // ModB registers first in both rows, so registration order cannot explain ModA's win in the
    // first. The second row registers the same pairs again, and findAll still gives two: a repeat
    // within a module does not pile up.
    for (Row row : {Row{1, 2, "ModA"}, Row{5, 3, "ModB"}}) {
        r.setModuleOrder("ModA", row.orderA);
        r.setModuleOrder("ModB", row.orderB);
        r.add<FromMod>("ModB", "Clash");
        r.add<FromBase>("ModA", "Clash");
        EXPECT_EQ(r.find("Clash")->module, row.winner);
        Component* c = GameObject::create("X")->addComponent("Clash");
        bool isA = dynamic_cast<FromBase*>(c) != nullptr;
        EXPECT_EQ(isA, std::string(row.winner) == "ModA");
        EXPECT_EQ(r.findAll("Clash").size(), 2u);
    }
    // A module without an order comes after every ordered one.
    r.add<FromBase>("Late", "Clash2");
    // Late registered this name first, yet ModB wins through the order 3 it kept from the last
    // row.
    r.add<FromMod>("ModB", "Clash2");
    EXPECT_EQ(r.find("Clash2")->module, "ModB");
}

TEST_F(RegistryTest, UnregisteredTypesNameThemselvesByClass) {
    // The name comes from the class alone, without the enclosing function.
    struct LocalThing : Component {};
    auto* c = GameObject::create("A")->addComponent<LocalThing>();
    EXPECT_EQ(c->typeName(), "LocalThing");
}

}  // namespace
