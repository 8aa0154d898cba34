/*
 * Finds the pictures, fonts and texts that a JSON document leads to by following the addresses in
 * it. collect opens a file and hands its content to walk, which gathers results and calls collect
 * again for each template or record named, or declared for a component type. One set of visited
 * addresses runs through the whole search, and each public query starts with a fresh set and
 * returns one of the three result lists. Declarations live in a process-wide table behind a mutex
 * and affect only searches that reach the type afterwards.
 */
#include "engine/ui/PicturePreload.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/image/PicturePrefetch.h"

namespace engine {

namespace {

struct DeclaredLoads {
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> byType;
};

DeclaredLoads& declaredLoads() {
    // Built on first use, so a declaration made while other static objects are being initialised
    // already finds the table.
    static DeclaredLoads loads;
    return loads;
}

std::vector<std::string> loadsOf(const std::string& typeName) {
    DeclaredLoads& loads = declaredLoads();
    std::lock_guard lock(loads.mutex);
    auto it = loads.byType.find(typeName);
    // Returns a copy, so the lock is released before the caller follows the addresses. That search
    // can come back here for another type, and locking the same mutex again on one thread is not
    // allowed.
    return it == loads.byType.end() ? std::vector<std::string>{} : it->second;
}

bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    // Only s is lowered, so the suffix has to be given in lower case.
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

struct Found {
    std::vector<std::string> pictures;
    std::vector<FontSource> fonts;
    std::vector<TextFace> texts;
};

// A text's "font" field: a path, an address, or {"path", "faceIndex", "boldPath"}.
std::string fontFile(const AssetCatalogue& catalogue, const std::string& text) {
    // A search limited to position 0 tests for the prefix. An address that resolves to no file
    // gives an empty string, which noteFont and noteText take as no font; text with neither prefix
    // is returned unchanged as a path.
    if (text.rfind("Assets/", 0) == 0) {
        auto file = catalogue.fileForAddress(text);
        return file ? file->string() : std::string();
    }
    if (text.rfind("Resources/", 0) == 0) {
        auto file = catalogue.resourceFile(text.substr(std::string("Resources/").size()));
        return file ? file->string() : std::string();
    }
    return text;
}

FontSource fontSourceOf(const AssetCatalogue& catalogue, const nlohmann::json& j) {
    FontSource source;
    if (j.is_string()) {
        source.path = fontFile(catalogue, j.get_ref<const std::string&>());
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        source.path = fontFile(catalogue, j["path"].get_ref<const std::string&>());
        if (auto f = j.find("faceIndex"); f != j.end() && f->is_number_integer()) source.faceIndex = f->get<long>();
        if (auto b = j.find("boldPath"); b != j.end() && b->is_string())
            source.boldPath = fontFile(catalogue, b->get_ref<const std::string&>());
    }
    return source;
}

void noteFont(const AssetCatalogue& catalogue, const nlohmann::json& j, std::vector<FontSource>& out) {
    FontSource source = fontSourceOf(catalogue, j);
    // Compares whole sources, so the same file with another face index or bold file is a separate
    // entry.
    if (source.path.empty() || std::find(out.begin(), out.end(), source) != out.end()) return;
    out.push_back(std::move(source));
}

// A Text component's face and characters, as its fields give them (the
// component's defaults where a field is absent).
void noteText(const AssetCatalogue& catalogue, const nlohmann::json& component, std::vector<TextFace>& out) {
    TextFace face;
    // The key has to exist, because operator[] on a const JSON object does not add a missing one.
    // walk calls this only after finding the field.
    face.font = fontSourceOf(catalogue, component["font"]);
    if (face.font.path.empty()) return;
    if (auto size = component.find("fontSize"); size != component.end() && size->is_number_integer())
        face.size = size->get<int>();
    if (auto style = component.find("fontStyle"); style != component.end() && style->is_string()) {
        const std::string& s = style->get_ref<const std::string&>();
        // BoldAndItalic sets both flags, and a string other than these three sets neither.
        face.style = {s == "Bold" || s == "BoldAndItalic", s == "Italic" || s == "BoldAndItalic"};
    }
    if (auto text = component.find("text"); text != component.end() && text->is_string())
        face.text = text->get<std::string>();
    if (face.size <= 0) return;
    out.push_back(std::move(face));
}

void walk(const AssetCatalogue& catalogue, const nlohmann::json& doc, std::set<std::string>& seen, Found& found);

void collect(const AssetCatalogue& catalogue, const std::string& address, std::set<std::string>& seen,
             Found& found, const std::string& pointer = {}) {
    // Marked before the file is opened, so two templates that name each other end the search
    // instead of recursing without end.
    if (!seen.insert(address).second) return;
    const auto file = catalogue.fileForAddress(address);
    if (!file) return;
    std::ifstream in(*file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, malformed text gives a discarded value. A file that cannot be
    // read ends the same way, since empty text is not valid JSON.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return;
    if (pointer.empty()) return walk(catalogue, doc, seen, found);
    // Throws when the pointer is malformed, which the public overload with a pointer catches.
    // Files named inside the part are collected without a pointer and so are searched whole.
    const nlohmann::json::json_pointer part(pointer);
    if (doc.contains(part)) walk(catalogue, doc.at(part), seen, found);
}

void walk(const AssetCatalogue& catalogue, const nlohmann::json& doc, std::set<std::string>& seen, Found& found) {
    std::vector<std::string>& out = found.pictures;
    // An explicit stack handles nesting within one document, so the call depth grows only with the
    // chain of files. The pointers stay valid because doc is not changed during the walk.
    std::vector<const nlohmann::json*> stack{&doc};
    while (!stack.empty()) {
        const nlohmann::json* node = stack.back();
        stack.pop_back();
        if (node->is_string()) {
            const std::string& s = node->get_ref<const std::string&>();
            if (!catalogue.isKnownAddress(s)) continue;
            if (endsWithNoCase(s, ".png")) {
                // Pictures share the set with the documents, so one named by several templates is
                // listed once, at its first mention.
                if (seen.insert(s).second) out.push_back(s);
            } else if (endsWithNoCase(s, ".prefab") || endsWithNoCase(s, ".asset")) {
                collect(catalogue, s, seen, found);
            }
        } else if (node->is_structured()) {
            if (node->is_object()) {
                if (auto type = node->find("type"); type != node->end() && type->is_string()) {
                    // Declared files are followed before the component's own children are visited,
                    // so their pictures come first in the result.
                    for (const std::string& declared : loadsOf(type->get_ref<const std::string&>()))
                        collect(catalogue, declared, seen, found);
                    if (auto font = node->find("font"); font != node->end()) {
                        noteFont(catalogue, *font, found.fonts);
                        if (*type == "Text") noteText(catalogue, *node, found.texts);
                    }
                }
            }
            // Children in reverse, so that pictures come out in file order.
            std::vector<const nlohmann::json*> children;
            for (const auto& child : *node) children.push_back(&child);
            // The last one pushed is popped first: for children a and b, b is pushed, then a, and
            // everything below a is handled before b.
            for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
        }
    }
}

}  // namespace

std::vector<std::string> pictureAddressesReferencedBy(const AssetCatalogue& catalogue, const std::string& address) {
    std::set<std::string> seen;
    Found found;
    collect(catalogue, address, seen, found);
    // A member of a local is not moved implicitly on return, so without std::move the list would
    // be copied.
    return std::move(found.pictures);
}

std::vector<std::string> pictureAddressesReferencedBy(const AssetCatalogue& catalogue, const std::string& address,
                                                     const std::string& pointer) {
    std::set<std::string> seen;
    Found found;
    try {
        collect(catalogue, address, seen, found, pointer);
    } catch (const nlohmann::json::exception&) {
        // Covers a malformed pointer; a well-formed one that matches nothing leaves the list empty
        // without throwing.
        return {};  // not a pointer into the file
    }
    return std::move(found.pictures);
}

std::vector<FontSource> fontsReferencedBy(const AssetCatalogue& catalogue, const std::string& address) {
    std::set<std::string> seen;
    Found found;
    collect(catalogue, address, seen, found);
    return std::move(found.fonts);
}

std::vector<TextFace> textsReferencedBy(const AssetCatalogue& catalogue, const std::string& address) {
    std::set<std::string> seen;
    Found found;
    collect(catalogue, address, seen, found);
    return std::move(found.texts);
}

std::vector<std::filesystem::path> picturesReferencedBy(const AssetCatalogue& catalogue, const std::string& address) {
    std::vector<std::filesystem::path> out;
    // Each address is resolved to its file here, and one without a file is left out, so this list
    // can be shorter than the list of addresses.
    for (const std::string& picture : pictureAddressesReferencedBy(catalogue, address))
        if (auto file = catalogue.fileForAddress(picture)) out.push_back(*file);
    return out;
}

std::vector<std::filesystem::path> prefetchPicturesOf(const AssetCatalogue& catalogue, const std::string& address) {
    auto files = picturesReferencedBy(catalogue, address);
    PicturePrefetch::global().queue(files);
    return files;
}

void declareComponentLoads(const std::string& typeName, std::vector<std::string> addresses) {
    DeclaredLoads& loads = declaredLoads();
    std::lock_guard lock(loads.mutex);
    // A second declaration for the same type replaces the first list instead of adding to it, so a
    // type has to pass all its addresses in one call.
    loads.byType[typeName] = std::move(addresses);
}

}  // namespace engine
