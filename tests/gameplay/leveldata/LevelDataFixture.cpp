/*
 * Lists a level's record kinds by looking up each record's dynamic type, with "?" for a type the
 * registry lacks.
 */
#include "LevelDataFixture.h"

#include "engine/binding/KindRegistry.h"

namespace leveltest {

std::vector<std::string> kindsOf(const InGameData& data) {
    std::vector<std::string> kinds;
    for (const auto& r : data.baseGamePlayDataArray) {
        auto name = engine::KindRegistry::global().kindName(typeid(*r));
        kinds.push_back(name ? *name : "?");
    }
    return kinds;
}

}  // namespace leveltest
