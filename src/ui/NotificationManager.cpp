/*
 * Creates popups from prefabs under one canvas layer and keeps one per path. Show consults
 * isDontDestroyDic, which remembers a path's lifetime kind, to choose the dictionary through
 * GetDic; a live popup there is shown again, otherwise InstantiateNotification builds a new one.
 * CloseNotification only deactivates a popup, leaving it ready for reuse, while BeforeSceneLoad
 * destroys those in sceneDic.
 */
#include "ui/NotificationManager.h"

#include <cctype>
#include <stdexcept>

#include "core/AssetLoadManager.h"
#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "core/SingletonManager.h"
#include "engine/core/World.h"
#include "engine/prefab/PrefabAsset.h"
#include "persistence/SaveErrors.h"

namespace {

// A cross cast between two bases of the same object; it gives null for a component that is not a
// popup.
INotification* asNotification(engine::Component* component) { return dynamic_cast<INotification*>(component); }

engine::Component* asComponent(INotification* notification) { return dynamic_cast<engine::Component*>(notification); }

}  // namespace

// Orders strings byte by byte with case folded, a prefix before the longer string. "UI/a" and
// "ui/A" compare as neither less, so they are one key to a container using this order. The
// unsigned char casts matter because tolower is undefined for negative values other than EOF.
bool NotificationManager::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

NotificationManager* NotificationManager::instance() { return SingletonManager::GetInstance<NotificationManager>(true); }

void NotificationManager::awake() {
    // Kept as a member because onDestroy has to hand the same listener back for removal.
    beforeSceneLoadListener_ = EventListener::Bind(this, &NotificationManager::BeforeSceneLoad);
    EventDispatcher::Instance().AddListener(PluginsEventName::BeforeSceneLoad, beforeSceneLoadListener_);
    listening_ = true;
    // Fills the cache early; a missing layer is no error yet, as the lookup is repeated when a
    // popup is built.
    Layer();
}

void NotificationManager::onDestroy() {
    if (listening_ && EventDispatcher::Exists())
        EventDispatcher::Instance().RemoveListener(PluginsEventName::BeforeSceneLoad, beforeSceneLoadListener_);
    listening_ = false;
}

engine::GameObject* NotificationManager::Layer() {
    // An empty reference triggers a new search, so a layer that appears later is still found.
    if (!canvasChildTra) {
        if (engine::GameObject* canvas = engine::GameObject::find(CanvasName))
            canvasChildTra = canvas->findChild(ChildTraName);
    }
    return canvasChildTra.get();
}

INotification* NotificationManager::ShowNotification(const std::string& path) {
    NotificationManager* manager = instance();
    if (!manager) throw std::runtime_error("NotificationManager is gone (the application is ending)");
    return manager->Show(path);
}

INotification* NotificationManager::Show(const std::string& path) {
    auto known = isDontDestroyDic.find(path);
    if (known != isDontDestroyDic.end()) {
        Dic& dic = GetDic(known->second);
        auto it = dic.find(path);
        // No entry, a destroyed popup and one being destroyed all fall through to building a new
        // copy, which replaces the entry.
        if (it != dic.end() && it->second && !it->second->gameObject()->isDestroying()) {
            engine::GameObject* object = it->second->gameObject();
            object->setActive(true);
            object->setAsLastSibling();
            return asNotification(it->second.get());
        }
        INotification* created = InstantiateNotification(path);
        dic[path] = asComponent(created);
        return created;
    }
    // The kind can be asked only of an instance, so the first showing builds the popup before a
    // dictionary is chosen. If building throws, nothing is recorded and the next call starts
    // afresh.
    INotification* created = InstantiateNotification(path);
    const bool isDontDestroy = created->isDontDestroy();
    GetDic(isDontDestroy)[path] = asComponent(created);
    isDontDestroyDic[path] = isDontDestroy;
    return created;
}

INotification* NotificationManager::InstantiateNotification(const std::string& path) {
    engine::GameObject* layer = Layer();
    if (!layer)
        throw std::runtime_error(std::string("No popup layer ") + CanvasName + "/" + ChildTraName + " for " + path);
    AssetLoadManager* loader = AssetLoadManager::Instance();
    std::shared_ptr<engine::PrefabAsset> prefab = loader ? loader->LoadAsset<engine::PrefabAsset>(path) : nullptr;
    if (!prefab) throw std::runtime_error("Notification prefab failed to load: " + path);
    engine::GameObject* copy = prefab->instantiate(layer);
    copy->setAsLastSibling();
    INotification* notification = nullptr;
    // The first component that implements INotification represents the popup.
    for (engine::Component* component : copy->components())
        if ((notification = asNotification(component)) != nullptr) break;
    if (!notification) {
        // Removes the unusable copy before throwing, so it does not stay visible on the layer.
        engine::destroyImmediate(copy);
        throw InvalidOperationError("Notification prefab does not implement INotification: " + path);
    }
    // Done before the caller records the popup, so a failed pin leaves no entry for the destroyed
    // copy.
    PinPermanentPrefab(path, notification, copy);
    return notification;
}

// Global popups outlive scene changes, so their prefab is also loaded through the permanent
// loader, once per path. On failure the copy is destroyed and the call throws.
void NotificationManager::PinPermanentPrefab(const std::string& path, INotification* notification,
                                             engine::GameObject* instanceObject) {
    if (!notification->isDontDestroy()) return;
    // The insert doubles as the "already pinned" test. It happens before the load, which is why a
    // failure has to erase the path again for a later attempt to retry.
    if (!permanentPrefabPaths.insert(path).second) return;
    AssetLoadManager* permanent = AssetLoadManager::PermanentInstance();
    if (permanent && permanent->LoadAsset<engine::PrefabAsset>(path)) return;
    permanentPrefabPaths.erase(path);
    engine::destroyImmediate(instanceObject);
    throw InvalidOperationError("Failed to pin global notification prefab: " + path);
}

// Finds hidden popups as well as visible ones, and gives nullptr for a path never shown or a popup
// since destroyed.
INotification* NotificationManager::Find(const std::string& path) {
    auto known = isDontDestroyDic.find(path);
    if (known == isDontDestroyDic.end()) return nullptr;
    Dic& dic = GetDic(known->second);
    auto it = dic.find(path);
    if (it == dic.end() || !it->second) return nullptr;
    return asNotification(it->second.get());
}

void NotificationManager::CloseNotification(const std::string& path) {
    NotificationManager* manager = instance();
    // Closing without a manager is a quiet no-op, whereas showing throws.
    if (!manager) return;
    if (INotification* notification = manager->Find(path)) asComponent(notification)->gameObject()->setActive(false);
}

// Popups destroyed elsewhere are skipped. isDontDestroyDic is left alone, so a later Show of the
// same path already knows its kind and just builds a new copy.
void NotificationManager::BeforeSceneLoad() {
    for (auto& [path, instance] : sceneDic)
        if (instance) engine::destroy(instance->gameObject());
    sceneDic.clear();
}
