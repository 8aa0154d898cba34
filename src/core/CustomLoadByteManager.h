#pragma once
// A component owning one byte-cache item; every call goes to the item. When
// the component is destroyed (with its object or its scene) it destroys every
// object it still caches.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/CustomLoadByteItem.h"
#include "engine/core/Component.h"

template <class TItem, class T>
    requires std::is_base_of_v<CustomLoadByteItem<T>, TItem>
class CustomLoadByteManager : public engine::Component {
public:
    using GetObjFunc = typename CustomLoadByteItem<T>::GetObjFunc;

    CustomLoadByteManager() : customLoadByteItem(std::make_unique<TItem>()) {}
    // A copy starts with its own empty cache: cached objects have one owner.
    CustomLoadByteManager(const CustomLoadByteManager& other)
        : engine::Component(other), customLoadByteItem(std::make_unique<TItem>()) {}
    ~CustomLoadByteManager() override {
        if (customLoadByteItem) customLoadByteItem->DestroyAll();
    }

    std::unique_ptr<TItem> customLoadByteItem;

    bool Load(const std::string& path, T& outValue, const std::string& md5 = {},
              const GetObjFunc& GetObjCustom = nullptr) {
        return customLoadByteItem->Load(path, outValue, md5, GetObjCustom);
    }
    template <class U>
    bool AddCache(const std::string& path, U&& u) {
        return customLoadByteItem->AddCache(path, std::forward<U>(u));
    }
    void Destroy(const std::string& path) { customLoadByteItem->Destroy(path); }
    void DestroyAll() { customLoadByteItem->DestroyAll(); }

    void onDestroy() override { customLoadByteItem->DestroyAll(); }
};
