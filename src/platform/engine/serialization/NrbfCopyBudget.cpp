/*
 * Sets a copy allowance from the graph's own payload and draws it down with each charge.
 */
#include "engine/serialization/NrbfCopyBudget.h"

#include <algorithm>

#include "engine/serialization/NrbfError.h"

namespace engine {

NrbfCopyBudget::NrbfCopyBudget(const NrbfGraph& graph, size_t factor, size_t minimum) {
    size_t payload = 0;
    for (uint32_t i = 0; i < graph.size(); ++i) {
        const NrbfObject& o = graph.at(NrbfRef{i});
        // The extra 1 gives empty objects a cost too.
        if (auto* s = std::get_if<NrbfString>(&o)) payload += s->value.size() + 1;
        else if (auto* c = std::get_if<NrbfClass>(&o)) payload += c->members.size() + 1;
        else payload += std::get<NrbfArray>(o).elements.size() + 1;
    }
    remaining_ = std::max(minimum, payload * factor);
}

// Comparing before subtracting keeps the unsigned remainder from wrapping; a charge equal to the
// remainder passes and leaves 0.
void NrbfCopyBudget::charge(size_t units) {
    if (units > remaining_) throw NrbfError("object graph refers to shared objects too often to be copied");
    remaining_ -= units;
}

}  // namespace engine
