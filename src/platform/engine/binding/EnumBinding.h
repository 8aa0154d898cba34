#pragma once
// Names of an enum's values for JSON. Specialise EnumBinding for an enum to
// let documents name its values; without it, values are read and written as
// numbers only.
//
//   template <> struct engine::EnumBinding<ItemType> {
//       static constexpr engine::EnumEntry<ItemType> entries[] = {
//           {"Strength", ItemType::Strength}, {"IQ", ItemType::IQ}};
//   };
#include <string_view>

namespace engine {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E>
struct EnumBinding {};

template <class E>
concept NamedEnum = requires { EnumBinding<E>::entries[0]; };

}  // namespace engine
