#pragma once
// A component field that needs its asset at once (a sprite, a font): bound
// from an address like an AssetReference ("Assets/.../atlas.png" or
// {"address": "...", "subAsset": "frame_1"}), but loaded synchronously while
// the template or scene is built, through the builder's catalogue. A load
// failure is a BindError at the field. The template and all its copies share
// one load; it is released when the last of them is gone.
//
//   engine::LoadedAsset<Sprite> sprite;
//   t.field("sprite", &Image::sprite);      // then sprite.get() in awake
// Fields that only need the address use engine::AssetReference and load
// when they like.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetReference.h"
#include "engine/binding/ValueCodec.h"
#include "engine/prefab/PrefabBindScope.h"

namespace engine {

template <class T>
class LoadedAsset {
public:
    LoadedAsset() = default;

    // Loads `ref` through `catalogue` and waits for it; throws
    // std::runtime_error with the catalogue's message when the load fails.
    static LoadedAsset load(const AssetReference& ref, AssetCatalogue& catalogue) {
        LoadedAsset out;
        if (ref.empty()) return out;
        auto held = std::make_shared<Held>();
        held->reference = AssetReference(ref.address, ref.subAsset);
        held->handle = catalogue.loadAsset<T>(ref.address, ref.subAsset);
        held->asset = held->handle.waitForCompletion();
        if (held->handle.status() != AsyncStatus::Succeeded || !held->asset)
            throw std::runtime_error(held->handle.operationException());
        out.held_ = std::move(held);
        return out;
    }

    const AssetReference& reference() const {
        static const AssetReference none;
        return held_ ? held_->reference : none;
    }
    const std::string& address() const { return reference().address; }
    std::shared_ptr<T> get() const { return held_ ? held_->asset : nullptr; }
    T* operator->() const { return held_ ? held_->asset.get() : nullptr; }
    explicit operator bool() const { return held_ && held_->asset; }

private:
    struct Held {
        AssetReference reference;
        AsyncHandle<T> handle;
        std::shared_ptr<T> asset;
        ~Held() {
            asset.reset();
            if (handle.valid()) handle.release();
        }
    };
    std::shared_ptr<Held> held_;
};

template <class T>
struct ValueCodec<LoadedAsset<T>> {
    static void read(const Json& j, LoadedAsset<T>& out, BindContext& ctx) {
        AssetReference ref;
        ValueCodec<AssetReference>::read(j, ref, ctx);
        const PrefabBindScope* scope = PrefabBindScope::of(ctx);
        AssetCatalogue& catalogue =
            scope && scope->catalogue() ? *scope->catalogue() : AssetCatalogue::global();
        try {
            out = LoadedAsset<T>::load(ref, catalogue);
        } catch (const std::exception& e) {
            ctx.fail("cannot load asset \"" + ref.address + "\": " + e.what());
        }
    }
    static Json write(const LoadedAsset<T>& v, BindContext& ctx) {
        return ValueCodec<AssetReference>::write(v.reference(), ctx);
    }
};

}  // namespace engine
