/*
 * Turns content bytes into a JSON tree of keyed members and back. Parsing checks the shape of
 * every member before a document is handed out, and the typed lookups that go through memberOf
 * rely on that shape. Whether a value fits its declared type is only tested when it is loaded.
 */
#include "engine/savefile/SaveDocument.h"

namespace engine {

// Starts as an object rather than JSON null, so an empty document is written as {} and fromBytes
// accepts it again.
SaveDocument::SaveDocument() : root_(SaveJson::object()) {}

SaveDocument SaveDocument::fromBytes(ByteView content) {
    SaveJson parsed;
    try {
        parsed = SaveJson::parse(content.begin(), content.end());
    } catch (const SaveJson::parse_error& e) {
        throw SaveFileFormatError(std::string("save content is not valid JSON: ") + e.what());
    }
    if (!parsed.is_object()) throw SaveFileFormatError("save content is not a JSON object");
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const auto& m = it.value();
        // The order of the tests matters: operator[] on a const JSON object must not be given a
        // missing key, so contains() comes first.
        if (!m.is_object() || !m.contains("__type") || !m["__type"].is_string() || !m.contains("value"))
            throw SaveFileFormatError("save member \"" + it.key() + "\" is not a {\"__type\", \"value\"} object");
    }
    SaveDocument doc;
    doc.root_ = std::move(parsed);
    return doc;
}

Bytes SaveDocument::toBytes() const {
    std::string text;
    // dump() throws type_error when a string is not valid UTF-8.
    try {
        text = root_.dump();
    } catch (const SaveJson::type_error& e) {
        throw SaveFileFormatError(std::string("save content cannot be written: ") + e.what());
    }
    return Bytes(text.begin(), text.end());
}

bool SaveDocument::hasKey(const std::string& key) const { return root_.contains(key); }

std::vector<std::string> SaveDocument::keys() const {
    std::vector<std::string> out;
    for (auto it = root_.begin(); it != root_.end(); ++it) out.push_back(it.key());
    return out;
}

std::string SaveDocument::typeOf(const std::string& key) const {
    return memberOf(key)["__type"].get<std::string>();
}

bool SaveDocument::remove(const std::string& key) { return root_.erase(key) > 0; }

// The reference points into root_, so it must not be kept across a save or remove.
const SaveJson& SaveDocument::memberOf(const std::string& key) const {
    auto it = root_.find(key);
    if (it == root_.end()) throw SaveFileKeyError("key \"" + key + "\" is not in the save file");
    return *it;
}

}  // namespace engine
