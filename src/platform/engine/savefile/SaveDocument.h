#pragma once
// A save file's content in memory: typed values under string keys. The
// serialised form is one JSON object whose members are the keys, each an
// object {"__type": <type name>, "value": <value>} (see SaveValueType.h).
#include <string>
#include <vector>

#include "engine/crypto/Bytes.h"
#include "engine/savefile/SaveValueType.h"

namespace engine {

class SaveDocument {
public:
    // An empty file.
    SaveDocument();
    // Parses content bytes (decrypted); throws SaveFileFormatError when they
    // are not such a JSON object.
    static SaveDocument fromBytes(ByteView content);
    Bytes toBytes() const;

    bool hasKey(const std::string& key) const;
    // In stored order.
    std::vector<std::string> keys() const;
    // The "__type" of a stored key; throws SaveFileKeyError when absent.
    std::string typeOf(const std::string& key) const;
    bool remove(const std::string& key);

    // Throws SaveFileKeyError when the key is missing and SaveFileTypeError
    // when another type is stored (or the value does not fit its type).
    template <class T>
    T load(const std::string& key) const {
        const SaveJson& member = memberOf(key);
        const std::string& stored = member["__type"].get_ref<const std::string&>();
        if (stored != SaveValueType<T>::name)
            throw SaveFileTypeError("key \"" + key + "\" holds " + stored + ", not " + SaveValueType<T>::name);
        try {
            return SaveValueType<T>::decode(member["value"]);
        } catch (const SaveFileTypeError& e) {
            throw SaveFileTypeError("key \"" + key + "\": " + e.what());
        }
    }

    template <class T>
    void save(const std::string& key, const T& value) {
        root_[key] = SaveJson{{"__type", SaveValueType<T>::name}, {"value", SaveValueType<T>::encode(value)}};
    }

    const SaveJson& json() const { return root_; }

private:
    const SaveJson& memberOf(const std::string& key) const;
    SaveJson root_;
};

}  // namespace engine
