/*
 * Sends messages by name to an object and counts how often its components react. Components
 * register their handlers in the constructor, so they can receive as soon as they have been added.
 * sendMessage() returns the number of handlers called, and its optional flag decides whether a
 * message nobody handles is logged as an error.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Player : Component {
    int plays = 0;
    // Registers a member function, which is called on the component that receives the message.
    Player() { onMessage("Play", &Player::play); }
    Player(const Player&) = default;
    void play() { ++plays; }
};

struct Listener : Component {
    int plays = 0;
    Listener() {
        // The receiver comes in as a parameter instead of a captured this, so the handler is not
        // tied to one instance. The cast holds because only Listener registers this lambda.
        onMessage("Play", [](Component& self) { ++static_cast<Listener&>(self).plays; });
    }
};

class MessageTest : public ::testing::Test {
protected:
    void TearDown() override { Log::setConsoleEnabled(true); }
    World world;
};

TEST_F(MessageTest, EveryHandlerOfTheObjectIsCalledDisabledOnesToo) {
    GameObject* target = GameObject::create("Target");
    auto* p = target->addComponent<Player>();
    auto* l = target->addComponent<Listener>();
    l->setEnabled(false);
    // Two handlers ran, so disabling the listener does not stop its messages.
    EXPECT_EQ(target->sendMessage("Play"), 2);
    EXPECT_EQ(p->plays, 1);
    EXPECT_EQ(l->plays, 1);
    EXPECT_TRUE(p->handlesMessage("Play"));
    EXPECT_FALSE(p->handlesMessage("Stop"));
}

TEST_F(MessageTest, InactiveObjectsAndMissingReceivers) {
    LogCapture log;
    Log::setConsoleEnabled(false);
    GameObject* target = GameObject::create("Target");
    auto* p = target->addComponent<Player>();
    EXPECT_EQ(target->sendMessage("Stop"), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "SendMessage Stop has no receiver"));
    log.clear();
    // With false the missing receiver is accepted silently, and the result is still 0.
    EXPECT_EQ(target->sendMessage("Stop", false), 0);
    EXPECT_TRUE(log.texts().empty());
    target->setActive(false);
    target->sendMessage("Play", false);
    EXPECT_EQ(p->plays, 0);
}

TEST_F(MessageTest, CopiesReceiveTheirOwnMessages) {
    GameObject* original = GameObject::create("Original");
    auto* p = original->addComponent<Player>();
    GameObject* copy = instantiate(*original);
    copy->sendMessage("Play");
    // Had the copied handler stayed bound to the original component, this count would be 1.
    EXPECT_EQ(p->plays, 0);
    EXPECT_EQ(copy->getComponent<Player>()->plays, 1);
}

}  // namespace
