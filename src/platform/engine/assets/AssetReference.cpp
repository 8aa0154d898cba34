/*
 * Checks, releases and converts asset references between JSON and memory. Reading validates the
 * address form but starts no load; a handle appears only through loadAssetAsync, and the key check
 * and release then work on that handle. Writing stores the address and sub-asset, never the
 * handle.
 */
#include "engine/assets/AssetReference.h"

#include "engine/assets/AssetAddress.h"
#include "engine/base/Log.h"

namespace engine {

bool AssetReference::runtimeKeyIsValid() const { return runtimeKeyIsValid(AssetCatalogue::global()); }

bool AssetReference::runtimeKeyIsValid(const AssetCatalogue& catalogue) const {
    if (address.empty()) return false;
    // A reference whose asset loaded has a known key: no need to look at the files again.
    if (handle_.valid() && handle_.isDone() && handle_.status() == AsyncStatus::Succeeded) return true;
    return catalogue.isKnownAddress(address);
}

void AssetReference::releaseAsset() {
    if (!handle_.valid()) {
        Log::error("AssetReference " + address + " holds no loaded asset to release");
        return;
    }
    handle_.release();
    // Clearing the handle lets loadAssetAsync load again and sends a second releaseAsset to the
    // error branch.
    handle_ = AsyncOperationHandle();
}

static const char* kReferenceExpected = "an asset address \"Assets/...\" or {\"address\", \"subAsset\"}";

static void checkAddress(const Json& j, const std::string& address, BindContext& ctx) {
    // An empty address passes because it means no reference.
    if (!address.empty() && !addressToRelativePath(address)) ctx.failExpected(kReferenceExpected, j);
}

void ValueCodec<AssetReference>::read(const Json& j, AssetReference& out, BindContext& ctx) {
    if (j.is_null()) {
        out = AssetReference();
        return;
    }
    if (j.is_string()) {
        const auto& address = j.get_ref<const std::string&>();
        checkAddress(j, address, ctx);
        out = AssetReference(address);
        return;
    }
    if (!j.is_object()) ctx.failExpected(kReferenceExpected, j);
    AssetReference ref;
    auto a = j.find("address");
    if (a == j.end()) {
        BindPathScope scope(ctx, "address");
        // This call must not return: the next block dereferences a.
        ctx.fail("missing required field");
    }
    {
        BindPathScope scope(ctx, "address");
        ValueCodec<std::string>::read(*a, ref.address, ctx);
        checkAddress(*a, ref.address, ctx);
    }
    if (auto s = j.find("subAsset"); s != j.end() && !s->is_null()) {
        BindPathScope scope(ctx, "subAsset");
        ValueCodec<std::string>::read(*s, ref.subAsset, ctx);
    }
    // Assigned only after every check. The move brings an empty handle, so one held by out is
    // dropped without release.
    out = std::move(ref);
}

Json ValueCodec<AssetReference>::write(const AssetReference& v, BindContext&) {
    // {"address": "Assets/x.png", "subAsset": ""} is written back as plain "Assets/x.png".
    if (v.subAsset.empty()) return Json(v.address);
    return Json{{"address", v.address}, {"subAsset", v.subAsset}};
}

}  // namespace engine
