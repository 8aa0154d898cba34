/*
 * Compares one object of a graph with an expected class and throws at the first difference. Kind,
 * name and library come first, then the member count, then the members by position, so a caller
 * may afterwards read members by index.
 */
#include "engine/serialization/NrbfClassCheck.h"

#include "engine/serialization/NrbfError.h"

namespace engine {

const NrbfClass& nrbfExpectClass(const NrbfGraph& graph, NrbfRef ref, const std::string& name,
                                 const std::string& library, const std::vector<NrbfMemberSpec>& members) {
    const NrbfObject& object = graph.at(ref);
    const auto* c = std::get_if<NrbfClass>(&object);
    // get_if gives null for a string or an array, so c is tested before its fields are read.
    if (!c || c->name != name || c->libraryName != library)
        throw NrbfError("found " + nrbfDescribe(object) + (c && c->name == name ? " of library " + c->libraryName : "") +
                        ", expected class " + name);
    // Equal counts let the loop below index both lists with the same i.
    if (c->members.size() != members.size())
        throw NrbfError(name + " has " + std::to_string(c->members.size()) + " members, expected " +
                        std::to_string(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        const NrbfMember& m = c->members[i];
        if (m.name != members[i].name || !(m.type == members[i].type))
            throw NrbfError(name + ": member " + std::to_string(i) + " is " + m.name + " of " + m.type.describe() +
                            ", expected " + members[i].name + " of " + members[i].type.describe());
    }
    return *c;
}

}  // namespace engine
