#pragma once
// The object model that the writer emits and the reader produces: class
// instances with named, typed members, strings and single-dimension arrays,
// held by one graph and linked by NrbfRef. Objects have identity: two values
// with the same NrbfRef are one object and are written once.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/serialization/NrbfTypeInfo.h"
#include "engine/serialization/NrbfValue.h"

namespace engine {

struct NrbfMember {
    std::string name;
    NrbfTypeInfo type;
    NrbfValue value;
};

struct NrbfClass {
    std::string name;
    // Empty for a system class (one of the core library).
    std::string libraryName;
    // A value type (struct): written inline where it is used, never referenced.
    bool valueType = false;
    std::vector<NrbfMember> members;

    bool isSystem() const { return libraryName.empty(); }
    const NrbfMember* find(const std::string& memberName) const;
};

struct NrbfString {
    std::string value;
};

// A single-dimension array with a lower bound of 0.
struct NrbfArray {
    NrbfTypeInfo elementType;
    std::vector<NrbfValue> elements;
};

using NrbfObject = std::variant<NrbfClass, NrbfString, NrbfArray>;

class NrbfGraph {
public:
    NrbfRef add(NrbfObject object);
    NrbfRef addString(std::string value);
    // Returns the same string object for equal texts added through this call.
    NrbfRef internString(const std::string& value);

    size_t size() const { return objects_.size(); }
    bool contains(NrbfRef r) const { return r.index < objects_.size(); }
    const NrbfObject& at(NrbfRef r) const;
    NrbfObject& at(NrbfRef r);

    // Typed access; throws NrbfError naming what was found instead.
    const NrbfClass& classAt(NrbfRef r) const;
    const NrbfString& stringAt(NrbfRef r) const;
    const NrbfArray& arrayAt(NrbfRef r) const;

    void setRoot(NrbfRef r) { root_ = r; hasRoot_ = true; }
    bool hasRoot() const { return hasRoot_; }
    // Throws NrbfError when no root was set.
    NrbfRef root() const;

private:
    std::vector<NrbfObject> objects_;
    std::map<std::string, NrbfRef> interned_;
    NrbfRef root_;
    bool hasRoot_ = false;
};

// "class X", "string", "array" for messages.
std::string nrbfDescribe(const NrbfObject& object);

}  // namespace engine
