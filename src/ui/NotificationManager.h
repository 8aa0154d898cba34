#pragma once
// Every popup: one instance per template address under the popup layer
// ("Notification" under "MasterCanvas"). Scene popups are destroyed at
// "BeforeSceneLoad"; global popups live for the whole run and their templates
// are pinned by the permanent asset loader. Closing hides, never destroys.
// All entry points are static and run on the main thread.
#include <map>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "core/EventListener.h"
#include "ui/INotification.h"

class NotificationManager : public engine::Component {
public:
    static constexpr const char* CanvasName = "MasterCanvas";
    static constexpr const char* ChildTraName = "Notification";

    // Ordinal, case-insensitive (ASCII) ordering of addresses.
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    // Instances are kept as their root component (the INotification), so a
    // destroyed one reads as absent.
    using Dic = std::map<std::string, engine::Ref<engine::Component>>;

    Dic sceneDic;
    Dic globalDic;
    std::map<std::string, bool> isDontDestroyDic;
    std::set<std::string, CaseInsensitiveLess> permanentPrefabPaths;
    engine::Ref<engine::GameObject> canvasChildTra;

    // The persistent manager, created on first use; nullptr once the
    // application is ending.
    static NotificationManager* instance();

    // Shows the popup of template `path` (created on first use, else brought
    // to the front) and returns it. Throws InvalidOperationError for a
    // template without INotification, or a global one that cannot be pinned;
    // std::runtime_error when the template does not load or there is no
    // popup layer.
    static INotification* ShowNotification(const std::string& path);
    template <class T>
    static T* ShowNotification(const std::string& path) {
        return dynamic_cast<T*>(ShowNotification(path));
    }
    // Hides the popup of `path` when it exists.
    static void CloseNotification(const std::string& path);

    Dic& GetDic(bool isDontDestroy) { return isDontDestroy ? globalDic : sceneDic; }
    // The live instance of `path`, nullptr when none.
    INotification* Find(const std::string& path);

    NotificationManager() = default;
    // Copies are fresh managers.
    NotificationManager(const NotificationManager& other) : engine::Component(other) {}

    void awake() override;
    void onDestroy() override;

    // Destroys every scene popup.
    void BeforeSceneLoad();

private:
    INotification* Show(const std::string& path);
    INotification* InstantiateNotification(const std::string& path);
    void PinPermanentPrefab(const std::string& path, INotification* notification, engine::GameObject* instanceObject);
    engine::GameObject* Layer();

    EventListener beforeSceneLoadListener_;
    bool listening_ = false;
};
