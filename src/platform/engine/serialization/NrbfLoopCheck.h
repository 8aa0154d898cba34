#pragma once
// Refuses object graphs in which an object reachable from the root refers,
// directly or through others, back to itself. Shared objects (one object
// referred to from several places) are fine.
#include "engine/serialization/NrbfGraph.h"

namespace engine {

// Throws NrbfError "object graph contains a reference loop".
void nrbfCheckNoLoops(const NrbfGraph& graph, NrbfRef root);

}  // namespace engine
