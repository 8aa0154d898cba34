#pragma once
// Bounds what a mapping copies out of a graph. A graph may refer to one
// object from many places (legitimately: shared strings); without a bound a
// small hostile stream could refer to one large string or list thousands of
// times and multiply into unbounded memory when mapped to values.
#include <cstddef>

#include "engine/serialization/NrbfGraph.h"

namespace engine {

class NrbfCopyBudget {
public:
    // The budget is `factor` times the graph's own payload (string bytes,
    // members and elements), and at least `minimum` units.
    explicit NrbfCopyBudget(const NrbfGraph& graph, size_t factor = 16, size_t minimum = size_t{1} << 16);

    // Throws NrbfError once more than the budget has been copied.
    void charge(size_t units);
    size_t remaining() const { return remaining_; }

private:
    size_t remaining_;
};

}  // namespace engine
