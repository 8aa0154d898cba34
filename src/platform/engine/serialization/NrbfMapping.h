#pragma once
// Binds a C++ type to its object graph. Specialise for each stored type:
//
//   template <> struct engine::NrbfMapping<MyType> {
//       static NrbfRef write(NrbfGraph& graph, const MyType& value);
//       static MyType read(const NrbfGraph& graph, NrbfRef root);  // throws NrbfError
//   };
#include <cstdint>
#include <span>
#include <vector>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace engine {

template <class T>
struct NrbfMapping;

template <class T>
std::vector<uint8_t> nrbfSerialize(const T& value) {
    NrbfGraph graph;
    graph.setRoot(NrbfMapping<T>::write(graph, value));
    return NrbfWriter::write(graph);
}

template <class T>
T nrbfDeserialize(std::span<const uint8_t> bytes) {
    NrbfGraph graph = NrbfReader::read(bytes);
    return NrbfMapping<T>::read(graph, graph.root());
}

}  // namespace engine
