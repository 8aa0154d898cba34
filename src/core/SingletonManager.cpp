#include "core/SingletonManager.h"

#include "engine/core/World.h"

engine::Ref<engine::GameObject> SingletonManager::sceneSingletonManager;
engine::Ref<engine::GameObject> SingletonManager::dontDestroySingletonManager;
SingletonManager::ComponentMap SingletonManager::sceneSingletonManagerDic;
SingletonManager::ComponentMap SingletonManager::dontDestroySingletonManagerDic;
bool SingletonManager::isInit = false;

namespace {
// Expires when the World that holds the containers is destroyed: a later World
// (tests, tools) is a fresh run and gets fresh containers, while GetInstance
// during the World's own teardown still answers nullptr.
std::weak_ptr<int> g_containerWorldAlive;

void forgetEndedWorld() {
    if (!SingletonManager::isInit || !g_containerWorldAlive.expired()) return;
    SingletonManager::isInit = false;
    SingletonManager::sceneSingletonManager = nullptr;
    SingletonManager::dontDestroySingletonManager = nullptr;
    SingletonManager::sceneSingletonManagerDic.clear();
    SingletonManager::dontDestroySingletonManagerDic.clear();
}
}  // namespace

void SingletonManager::SceneDestroyBehaviour::onDestroy() {
    // A newer container made while this one was dying keeps its entries.
    engine::GameObject* current = sceneSingletonManager.get();
    if (!current || current == gameObject()) sceneSingletonManagerDic.clear();
}

engine::GameObject* SingletonManager::PrepareContainer(bool isDontDestroy) {
    forgetEndedWorld();
    if (!dontDestroySingletonManager || dontDestroySingletonManager->isDestroying()) {
        if (isInit) return nullptr;
        engine::World& world = engine::World::require();
        isInit = true;
        auto alive = std::make_shared<int>(0);
        g_containerWorldAlive = alive;
        world.addQuitListener([alive] {});
        engine::GameObject* host = engine::GameObject::create("DontDestroySingletonManager");
        world.dontDestroyOnLoad(host);
        dontDestroySingletonManager = host;
    }
    if (isDontDestroy) return dontDestroySingletonManager.get();
    // A container that is being torn down with its scene counts as gone.
    if (!sceneSingletonManager || sceneSingletonManager->isDestroying()) {
        sceneSingletonManagerDic.clear();
        engine::GameObject* sceneHost = engine::GameObject::create("SceneSingletonManager");
        sceneHost->addComponent<SceneDestroyBehaviour>();
        sceneSingletonManager = sceneHost;
    }
    return sceneSingletonManager.get();
}
