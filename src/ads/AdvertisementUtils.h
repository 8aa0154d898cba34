#pragma once
// Holds the one ad manager of the run, chosen at start-up: phones get
// GroMoreAdvertisementManager, every other platform FakeAdvertisementManager. The
// setting "ads.manager" (fake | mediation) overrides the platform's choice.
#include <string>

#include "ads/IAdvertisementManager.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class AdvertisementUtils {
public:
    static constexpr const char* HostObjectName = "DontDestroyManager";
    static constexpr const char* ManagerSetting = "ads.manager";

    // The manager component together with its contract; reads as absent once
    // the component is destroyed.
    class ManagerRef {
    public:
        ManagerRef() = default;
        template <class T>
        explicit ManagerRef(T* manager) : component_(manager), manager_(manager) {}
        IAdvertisementManager* get() const { return component_ ? manager_ : nullptr; }
        explicit operator bool() const { return get() != nullptr; }
        IAdvertisementManager* operator->() const { return get(); }

    private:
        engine::Ref<engine::Component> component_;
        IAdvertisementManager* manager_ = nullptr;
    };

    // Called once by the start-up sequence, after MainThreadExecuteManager::Init().
    // Creates the manager on "DontDestroyManager"; a manager that is alive is kept.
    static void Init();
    // nullptr until Init has run, or when creation failed.
    static IAdvertisementManager* Get() { return advertisementManager.get(); }

    // "fake" or "mediation": the setting if given, else what the platform gets.
    static std::string ChosenManagerKind();

    static ManagerRef advertisementManager;

private:
    // T names itself with a static constexpr TypeName.
    template <class T>
    static T* AddManager();
    static engine::GameObject* FindHost();
};

template <class T>
T* AdvertisementUtils::AddManager() {
    engine::GameObject* host = FindHost();
    if (!host) {
        engine::Log::error("AdvertisementUtils AddManager obj is null");
        return nullptr;
    }
    T* component = host->getComponent<T>();
    if (!component) component = host->addComponent<T>();
    if (!component) {
        engine::Log::error(std::string("AdvertisementUtils AddManager component creation failed: ") + T::TypeName);
        return nullptr;
    }
    engine::Log::info(std::string("AdvertisementUtils AddManager ") + T::TypeName);
    return component;
}
