/*
 * Keeps objects in one vector that only grows and hands out positions in it as NrbfRef, so a ref
 * stays valid as more objects are added. The typed accessors go through at(), which checks the
 * bounds, and then check which kind of object is stored.
 */
#include "engine/serialization/NrbfGraph.h"

#include "engine/serialization/NrbfError.h"

namespace engine {

const NrbfMember* NrbfClass::find(const std::string& memberName) const {
    // The first match wins if a name occurs twice. The returned pointer goes stale when the member
    // vector reallocates.
    for (const auto& m : members)
        if (m.name == memberName) return &m;
    return nullptr;
}

NrbfRef NrbfGraph::add(NrbfObject object) {
    // Growth may move the stored objects, so a C++ reference obtained from at() must not be used
    // after an add; look it up again by its NrbfRef.
    objects_.push_back(std::move(object));
    return NrbfRef{static_cast<uint32_t>(objects_.size() - 1)};
}

NrbfRef NrbfGraph::addString(std::string value) { return add(NrbfString{std::move(value)}); }

NrbfRef NrbfGraph::internString(const std::string& value) {
    auto it = interned_.find(value);
    if (it != interned_.end()) return it->second;
    NrbfRef r = addString(value);
    interned_.emplace(value, r);
    return r;
}

const NrbfObject& NrbfGraph::at(NrbfRef r) const {
    if (!contains(r)) throw NrbfError("object reference " + std::to_string(r.index) + " is outside the graph");
    return objects_[r.index];
}

NrbfObject& NrbfGraph::at(NrbfRef r) {
    if (!contains(r)) throw NrbfError("object reference " + std::to_string(r.index) + " is outside the graph");
    return objects_[r.index];
}

const NrbfClass& NrbfGraph::classAt(NrbfRef r) const {
    const auto& o = at(r);
    if (auto* c = std::get_if<NrbfClass>(&o)) return *c;
    throw NrbfError("expected a class instance, found " + nrbfDescribe(o));
}

const NrbfString& NrbfGraph::stringAt(NrbfRef r) const {
    const auto& o = at(r);
    if (auto* s = std::get_if<NrbfString>(&o)) return *s;
    throw NrbfError("expected a string, found " + nrbfDescribe(o));
}

const NrbfArray& NrbfGraph::arrayAt(NrbfRef r) const {
    const auto& o = at(r);
    if (auto* a = std::get_if<NrbfArray>(&o)) return *a;
    throw NrbfError("expected an array, found " + nrbfDescribe(o));
}

NrbfRef NrbfGraph::root() const {
    // setRoot does not check its argument, so a root returned here can still be refused by at().
    if (!hasRoot_) throw NrbfError("the graph has no root object");
    return root_;
}

std::string nrbfDescribe(const NrbfObject& object) {
    if (auto* c = std::get_if<NrbfClass>(&object)) return "class " + c->name;
    if (std::holds_alternative<NrbfString>(object)) return "string";
    return "array of " + std::get<NrbfArray>(object).elementType.describe();
}

}  // namespace engine
