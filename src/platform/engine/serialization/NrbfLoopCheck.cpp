#include "engine/serialization/NrbfLoopCheck.h"

#include <cstdint>
#include <vector>

#include "engine/serialization/NrbfError.h"

namespace engine {

namespace {

std::vector<uint32_t> childrenOf(const NrbfGraph& graph, uint32_t index) {
    std::vector<uint32_t> out;
    auto add = [&](const NrbfValue& v) {
        if (v.isObject()) out.push_back(v.object().index);
    };
    const NrbfObject& o = graph.at(NrbfRef{index});
    if (auto* c = std::get_if<NrbfClass>(&o))
        for (const auto& m : c->members) add(m.value);
    else if (auto* a = std::get_if<NrbfArray>(&o))
        for (const auto& e : a->elements) add(e);
    return out;
}

}  // namespace

// Depth-first walk with an explicit stack (no recursion on hostile depths);
// meeting an object that is still on the stack is a loop.
void nrbfCheckNoLoops(const NrbfGraph& graph, NrbfRef root) {
    enum : uint8_t { Unseen, OnStack, Done };
    std::vector<uint8_t> state(graph.size(), Unseen);
    struct Frame {
        uint32_t index;
        std::vector<uint32_t> children;
        size_t next = 0;
    };
    graph.at(root);  // throws for a root outside the graph
    std::vector<Frame> stack;
    state[root.index] = OnStack;
    stack.push_back({root.index, childrenOf(graph, root.index)});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.children.size()) {
            state[top.index] = Done;
            stack.pop_back();
            continue;
        }
        const uint32_t child = top.children[top.next++];
        graph.at(NrbfRef{child});
        if (state[child] == OnStack) throw NrbfError("object graph contains a reference loop");
        if (state[child] == Unseen) {
            state[child] = OnStack;
            stack.push_back({child, childrenOf(graph, child)});
        }
    }
}

}  // namespace engine
