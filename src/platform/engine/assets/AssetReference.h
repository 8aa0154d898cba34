#pragma once
// A reference to an asset by address, as authored in records: JSON
// "Assets/AutoBundles/x.png" or {"address": "...", "subAsset": "frame_1"}
// ("" or null: no reference). It can load its asset and keep the handle.
// Copies carry the address and sub-asset only, never the handle (a move
// takes the handle along; assigning another asset's reference drops the
// held one), and
// destroying a reference does not release what it loaded (call
// releaseAsset()).
#include <memory>
#include <string>

#include "engine/assets/AsyncHandle.h"
#include "engine/binding/ValueCodec.h"

namespace engine {

class AssetCatalogue;

class AssetReference {
public:
    std::string address;
    // Name of one sub-asset under the address (a sprite of an atlas); may be empty.
    std::string subAsset;

    AssetReference() = default;
    AssetReference(std::string address_, std::string subAsset_ = {})
        : address(std::move(address_)), subAsset(std::move(subAsset_)) {}
    AssetReference(const AssetReference& o) : address(o.address), subAsset(o.subAsset) {}
    // A handle held for another asset is dropped (as when destroyed; it is
    // not released), so the reference never reports that asset under the new
    // address. Assigning the same address and sub-asset keeps the handle.
    AssetReference& operator=(const AssetReference& o) {
        if (!(o == *this)) handle_ = AsyncOperationHandle();
        address = o.address;
        subAsset = o.subAsset;
        return *this;
    }
    AssetReference(AssetReference&&) = default;
    AssetReference& operator=(AssetReference&&) = default;

    bool operator==(const AssetReference& o) const { return address == o.address && subAsset == o.subAsset; }

    // No address at all.
    bool empty() const { return address.empty(); }
    // The address is non-empty and names content of the catalogue.
    bool runtimeKeyIsValid() const;
    bool runtimeKeyIsValid(const AssetCatalogue& catalogue) const;

    // Loads through the global catalogue (or the given one) and keeps the
    // handle. Loading again while a handle is held logs an error and returns
    // the held handle (no new reference).
    template <class T>
    AsyncHandle<T> loadAssetAsync();
    template <class T>
    AsyncHandle<T> loadAssetAsync(AssetCatalogue& catalogue);
    // Holds a valid handle (loading or loaded).
    bool isValid() const { return handle_.valid(); }
    bool isDone() const { return handle_.valid() && handle_.isDone(); }
    // The loaded asset; empty when not loaded (or of another type).
    template <class T>
    std::shared_ptr<T> asset() const {
        if (!handle_.valid() || handle_.resultType() != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(handle_.resultObject());
    }
    const AsyncOperationHandle& operationHandle() const { return handle_; }
    // Releases the held handle; logs an error when none is held.
    void releaseAsset();

private:
    AsyncOperationHandle handle_;
};

template <>
struct ValueCodec<AssetReference> {
    static void read(const Json& j, AssetReference& out, BindContext& ctx);
    static Json write(const AssetReference& v, BindContext& ctx);
};

}  // namespace engine

#include "engine/assets/AssetCatalogue.h"
