#pragma once
// The asset catalogue over the assets/ folder.
//
// Addresses: "Assets/<path>" names the file <root>/<path> (root: the setting
// "assets.root", default <source>/assets). Built-in resources live under
// <root>/Resources and are named without extension ("LoadingUI/Panel").
// Addresses with "..", backslashes or absolute parts are rejected.
//
// Bundles: <root>/catalogue.json may list bundles
//   {"bundles": [{"name": "config", "prefixes": ["Assets/AutoBundles/Config/"],
//                 "files": ["Assets/AutoBundles/x.asset"], "checksum": 123}]}
// An address belongs to the first bundle whose files or prefixes hold it.
// With a non-zero expected checksum (BundleRequestOptions::crc, initially
// the listed "checksum") every load from the bundle first checks it against
// the CRC-32 of the bundle's content (bundleContentChecksum) and fails on a
// mismatch. Setting crc to 0 turns the check off.
//
// Loading: every load returns a handle at once; the work is done over the
// following update() calls (one step per frame: locate, read, decode) or at
// once by waitForCompletion(). Loads of the same address, type and sub-asset
// share one operation; every load adds a reference; at zero references the
// content is unloaded. A new load of a key whose shared operation failed
// starts a fresh operation (the failed one still needs its releases).
// update() is called once per frame by the frame loop. Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AsyncHandle.h"
#include "engine/assets/AsyncOperationSource.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Log.h"
#include "engine/binding/Binding.h"

namespace engine {

class AssetCatalogue {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const AssetSource&)>;
    template <class T>
    using SubAssetLoader = std::function<std::vector<NamedAsset<T>>(const AssetSource&)>;
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;
    // The object made ahead (on a worker) from the file as it is now, or null.
    template <class T>
    using MadeAhead = std::function<std::shared_ptr<T>(const std::filesystem::path&)>;

    // Empty root: the setting "assets.root", else the compiled-in default.
    explicit AssetCatalogue(std::filesystem::path root = {});
    ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    // The process-wide catalogue the game uses.
    static AssetCatalogue& global();
    static std::filesystem::path defaultRoot();

    std::filesystem::path root() const;
    std::filesystem::path resourcesRoot() const { return root() / "Resources"; }

    // --- start-up ---
    // Reads catalogue.json and indexes the content; one shared operation
    // (calling it again returns a handle to it). Its handle need not be
    // released. Loads before initialisation initialise first.
    AsyncHandle<ResourceLocator> initialize();
    bool isInitialized() const;
    // Empty until initialised.
    std::vector<std::shared_ptr<ResourceLocator>> resourceLocators() const;

    // --- addresses ---
    // The address is well formed and its file exists.
    bool isKnownAddress(const std::string& address) const;
    // The file of a well-formed address (whether or not it exists).
    std::optional<std::filesystem::path> fileForAddress(const std::string& address) const;

    // --- loading ---
    template <class T>
    AsyncHandle<T> loadAsset(const std::string& address) {
        return loadAsset<T>(address, std::string());
    }
    // One named sub-asset under the address (through a sub-asset loader of T).
    template <class T>
    AsyncHandle<T> loadAsset(const std::string& address, const std::string& subAsset) {
        prepare<T>();
        return load(LoadRequest{address, subAsset, typeid(T), typeid(T), false, nullptr}).template as<T>();
    }
    template <class T>
    AsyncHandle<T> loadAsset(const AssetReference& ref) {
        return loadAsset<T>(ref.address, ref.subAsset);
    }
    // Every sub-asset under the address, in the loader's order, as one list
    // with one handle (a type without a sub-asset loader gives a list of one).
    template <class T>
    AsyncHandle<List<T>> loadAssets(const std::string& address) {
        prepare<T>();
        auto makeList = [](std::vector<std::shared_ptr<void>> items) -> std::shared_ptr<void> {
            auto list = std::make_shared<List<T>>();
            for (auto& i : items) list->push_back(std::static_pointer_cast<T>(i));
            return list;
        };
        return load(LoadRequest{address, std::string(), typeid(T), typeid(List<T>), true, makeList})
            .template as<List<T>>();
    }
    template <class T>
    AsyncHandle<List<T>> loadAssets(const AssetReference& ref) {
        return loadAssets<T>(ref.address);
    }

    // --- release ---
    // Drops the handle's reference; logs an error for an invalid handle.
    void release(const AsyncOperationHandle& handle);
    // Finds the operation that produced `object` (a result or a list) and
    // drops one reference; an object the catalogue does not know logs an
    // error and nothing else happens.
    template <class T>
    void release(const std::shared_ptr<T>& object) {
        releaseObject(std::shared_ptr<const void>(object));
    }
    void releaseObject(const std::shared_ptr<const void>& object);

    // --- built-in resources ---
    // Loads <root>/Resources/<path>.<ext> synchronously; nullptr (and a
    // warning) when there is no such resource. While someone holds the result
    // the same object is returned again.
    template <class T>
    std::shared_ptr<T> loadResource(const std::string& path) {
        prepare<T>();
        return std::static_pointer_cast<T>(loadResourceErased(path, typeid(T)));
    }
    std::optional<std::filesystem::path> resourceFile(const std::string& path) const;

    // --- loaders ---
    // A loader for type T, for files with one of `extensions` (".png"; empty:
    // any file). A later registration for the same type and extension wins.
    template <class T>
    void registerLoader(Loader<T> loader, std::vector<std::string> extensions = {}) {
        ErasedLoader e;
        e.extensions = std::move(extensions);
        e.single = [loader = std::move(loader)](const AssetSource& s) -> std::shared_ptr<void> { return loader(s); };
        registerErased(typeid(T), std::move(e));
    }
    // The same, with a source of objects made ahead: a plain load of T asks
    // it before reading the file, and an object it gives is the load's
    // result (the file is then neither read nor decoded by the load).
    template <class T>
    void registerLoader(Loader<T> loader, std::vector<std::string> extensions, MadeAhead<T> ahead) {
        ErasedLoader e;
        e.extensions = std::move(extensions);
        e.single = [loader = std::move(loader)](const AssetSource& s) -> std::shared_ptr<void> { return loader(s); };
        e.ahead = [ahead = std::move(ahead)](const std::filesystem::path& file) -> std::shared_ptr<void> {
            return ahead(file);
        };
        registerErased(typeid(T), std::move(e));
    }
    // A loader of named sub-assets of type T (frames of an atlas, ...). It
    // serves loadAssets<T> and sub-asset loads; a plain load of T through it
    // yields the first sub-asset.
    template <class T>
    void registerSubAssetLoader(SubAssetLoader<T> loader, std::vector<std::string> extensions = {}) {
        ErasedLoader e;
        e.extensions = std::move(extensions);
        e.multi = [loader = std::move(loader)](const AssetSource& s) {
            std::vector<NamedAsset<void>> out;
            for (auto& n : loader(s)) out.push_back({std::move(n.name), std::move(n.asset)});
            return out;
        };
        registerErased(typeid(T), std::move(e));
    }

    // A sub-asset loader of T made over the Base object of the same file (an
    // atlas's sprites over its texture): a load of T loads Base of the
    // address through the catalogue, shared with every other load of it
    // (one read, one decoded object), and holds it until T is unloaded.
    // `standalone` serves built-in resources, which have no such sharing.
    template <class T, class Base>
    void registerSubAssetLoaderOver(SubAssetLoader<T> standalone,
                                    std::function<std::vector<NamedAsset<T>>(const AssetSource&,
                                                                             const std::shared_ptr<Base>&)> fromBase,
                                    std::vector<std::string> extensions = {}) {
        prepare<Base>();
        ErasedLoader e;
        e.extensions = std::move(extensions);
        e.multi = [standalone = std::move(standalone)](const AssetSource& s) {
            std::vector<NamedAsset<void>> out;
            for (auto& n : standalone(s)) out.push_back({std::move(n.name), std::move(n.asset)});
            return out;
        };
        e.base = std::type_index(typeid(Base));
        e.multiOverBase = [fromBase = std::move(fromBase)](const AssetSource& s, const std::shared_ptr<void>& base) {
            std::vector<NamedAsset<void>> out;
            for (auto& n : fromBase(s, std::static_pointer_cast<Base>(base)))
                out.push_back({std::move(n.name), std::move(n.asset)});
            return out;
        };
        registerErased(typeid(T), std::move(e));
    }

    // --- custom operations ---
    // An operation driven by the caller (see AsyncOperationSource) with one
    // reference held by the returned handle.
    template <class T>
    std::pair<AsyncHandle<T>, AsyncOperationSource<T>> createOperation(const std::string& name) {
        auto h = createErased(name, typeid(T));
        return {h.template as<T>(), AsyncOperationSource<T>(h.state())};
    }

    // --- frame step ---
    // Advances running loads by one step and runs due completion callbacks.
    void update();

    // --- queries (tests, tools) ---
    // References held on every operation of the address.
    int referenceCount(const std::string& address) const;
    // Some operation of the address has succeeded and is still referenced.
    bool isLoaded(const std::string& address) const;
    // How many loads of the address read its file so far.
    int fileReadCount(const std::string& address) const;
    // How many took an object made ahead instead (registerLoader's `ahead`).
    int madeAheadCount(const std::string& address) const;
    // Operations currently referenced.
    std::size_t operationCount() const;

    // --- bundles ---
    std::vector<std::string> bundleNames() const;
    // The request options of a bundle (the same object its location carries).
    std::shared_ptr<BundleRequestOptions> bundleOptions(const std::string& bundle) const;
    // CRC-32 of the bundle's content: its files in address order, each as
    // address, a zero byte, the file's bytes. Throws for an unknown bundle.
    uint32_t bundleContentChecksum(const std::string& bundle) const;
    // The bundle an address belongs to; empty when loose.
    std::string bundleOf(const std::string& address) const;

    // --- test controls ---
    // Loads of `address` fail with `message` (after any delay).
    void setFailure(const std::string& address, const std::string& message);
    // Loads of `address` take `frames` more update() calls before finishing.
    void setDelayFrames(const std::string& address, int frames);
    // Loads of `address` finish no earlier than `seconds` after they start
    // (measured by the time source). waitForCompletion skips both delays.
    void setDelaySeconds(const std::string& address, double seconds);
    void clearTestControls();
    // Back to the state of a fresh catalogue (loaders stay registered): every
    // operation is dropped and its handles read invalid, the content is
    // indexed again on the next use, test controls are cleared. For tests
    // that share the global catalogue.
    void reset();
    // Seconds for setDelaySeconds; default (and nullptr) a steady clock. The
    // frame loop may plug in its real-time clock.
    void setTimeSource(std::function<double()> now);

private:
    struct ErasedLoader {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const AssetSource&)> single;
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> ahead;
        std::function<std::vector<NamedAsset<void>>(const AssetSource&)> multi;
        // Loaders over another type's object of the same file (see registerSubAssetLoaderOver).
        std::optional<std::type_index> base;
        std::function<std::vector<NamedAsset<void>>(const AssetSource&, const std::shared_ptr<void>&)> multiOverBase;
    };
    struct LoadRequest {
        std::string address;
        std::string subAsset;
        std::type_index elementType;
        std::type_index resultType;
        bool all;
        std::function<std::shared_ptr<void>(std::vector<std::shared_ptr<void>>)> makeList;
    };

    // Records with a field table load bound, without registration.
    template <class T>
    void prepare() {
        if constexpr (IsRecord<T>) {
            if (!hasLoader(typeid(T))) {
                registerLoader<T>([](const AssetSource& s) {
                    return readRecord<T>(parseJson(s.text(), s.address), s.address);
                });
            }
        }
    }

    AsyncOperationHandle load(LoadRequest request);
    AsyncOperationHandle createErased(const std::string& name, std::type_index type);
    void registerErased(std::type_index type, ErasedLoader loader);
    bool hasLoader(std::type_index type) const;
    std::shared_ptr<void> loadResourceErased(const std::string& path, std::type_index type);

    friend class AsyncOperationState;
    void noteSucceeded(AsyncOperationState& op);
    void deferCallback(std::function<void()> fn);
    void unloadOperation(AsyncOperationState& op);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// --- AssetReference members that need the catalogue ---
template <class T>
AsyncHandle<T> AssetReference::loadAssetAsync() {
    return loadAssetAsync<T>(AssetCatalogue::global());
}

template <class T>
AsyncHandle<T> AssetReference::loadAssetAsync(AssetCatalogue& catalogue) {
    if (handle_.valid()) {
        Log::error("AssetReference " + address + " is already loaded; release it before loading again");
        return handle_.as<T>();
    }
    auto h = catalogue.loadAsset<T>(address, subAsset);
    handle_ = h;
    return h;
}

}  // namespace engine
