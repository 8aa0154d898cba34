#pragma once
// A cache of objects made from files on the device, kept by file path. A file
// is read and turned into an object once; a file that cannot be read, does
// not match its expected MD5 or cannot be turned into an object is deleted so
// that its owner can write it again.
//
// T is a handle type (typically std::shared_ptr<X>): copying it shares the
// object. How a cached object is destroyed and whether it is still alive are
// the overridable DestroyObj / IsAlive; the defaults treat an empty handle as
// dead and destroy by dropping the handle.
#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/UtilsPlugin.h"
#include "engine/base/Log.h"
#include "engine/crypto/Bytes.h"

// File access shared by every item (not templated).
struct CustomLoadByteFiles {
    // `path` itself when absolute, else the persistent data folder joined with it.
    static std::string FullPath(const std::string& path);
    // The persistent data folder, ending in '/': the setting "data.dir", else
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
    static std::string PersistentDataFolder();
    // The plain bytes of the file when the save-file library reports it as
    // existing; nullopt otherwise.
    static std::optional<engine::Bytes> ReadIfExists(const std::string& path);
    // Deletes the file through the save-file library when it exists.
    static void DeleteIfExists(const std::string& path);
    // "<type>: <message>" of an exception, for the error log.
    static std::string DescribeException(const std::exception& e);
};

template <class T>
class CustomLoadByteItem {
public:
    using GetObjFunc = std::function<T(const engine::Bytes&)>;

    CustomLoadByteItem() = default;
    virtual ~CustomLoadByteItem() = default;
    CustomLoadByteItem(const CustomLoadByteItem&) = delete;
    CustomLoadByteItem& operator=(const CustomLoadByteItem&) = delete;

    // Loaded objects by the path they were loaded or added under.
    std::unordered_map<std::string, T> dic;

    // The object of the file at `path`: the cached one, else one made from the
    // file's bytes (with GetObjCustom when given, else GetObj) and cached.
    // With a non-empty md5 the bytes must have that digest (32 lowercase hex
    // digits). On any failure the file is deleted, outValue is set empty and
    // the result is false; failures while making the object are logged (an
    // empty file is not one: it has no bytes, like a missing file).
    bool Load(const std::string& path, T& outValue, const std::string& md5 = {},
              const GetObjFunc& GetObjCustom = nullptr) {
        if (auto it = dic.find(path); it != dic.end()) {
            if (IsAlive(it->second)) {
                outValue = it->second;
                return true;
            }
            // Destroyed behind the cache's back: forget it and read the file again.
            dic.erase(it);
        }
        try {
            std::optional<engine::Bytes> bytes = LoadByteArray(path);
            // An empty file has no bytes either: deleted like a missing one, not logged as undecodable.
            if (!bytes || bytes->empty() || (!md5.empty() && UtilsPlugin::GetMD5Hash(*bytes) != md5)) {
                DeleteFile(path);
                outValue = T{};
                return false;
            }
            T obj = GetObjCustom ? GetObjCustom(*bytes) : GetObj(*bytes);
            dic.emplace(path, obj);
            outValue = std::move(obj);
            return true;
        } catch (const std::exception& e) {
            engine::Log::error(CustomLoadByteFiles::DescribeException(e));
        } catch (...) {
            engine::Log::error("unknown exception while loading " + path);
        }
        try {
            DeleteFile(path);
        } catch (const std::exception& e) {
            engine::Log::error(CustomLoadByteFiles::DescribeException(e));
        }
        outValue = T{};
        return false;
    }

    // Adds an already loaded object under `path` unless the path is taken.
    template <class U>
        requires std::convertible_to<U, T>
    bool AddCache(const std::string& path, U&& u) {
        return dic.try_emplace(path, std::forward<U>(u)).second;
    }

    // Destroys the object cached under `path` (if still alive) and forgets it.
    void Destroy(const std::string& path) {
        auto it = dic.find(path);
        if (it == dic.end()) return;
        T obj = std::move(it->second);
        dic.erase(it);
        if (IsAlive(obj)) DestroyObj(obj);
    }

    // Destroys every cached object that is still alive, then empties the cache.
    void DestroyAll() {
        auto all = std::move(dic);
        dic.clear();
        for (auto& [path, obj] : all)
            if (IsAlive(obj)) DestroyObj(obj);
    }

protected:
    // Makes an object from a file's bytes; may throw.
    virtual T GetObj(const engine::Bytes& byteArray) = 0;
    // The file's plain bytes, nullopt when it does not exist.
    virtual std::optional<engine::Bytes> LoadByteArray(const std::string& path) {
        return CustomLoadByteFiles::ReadIfExists(path);
    }
    virtual void DeleteFile(const std::string& path) { CustomLoadByteFiles::DeleteIfExists(path); }

    virtual bool IsAlive(const T& obj) const {
        if constexpr (std::constructible_from<bool, const T&>)
            return static_cast<bool>(obj);
        else
            return true;
    }
    virtual void DestroyObj(T& obj) { obj = T{}; }
};
