/*
 * Gives each resource a fixed number and pairs it with the text name the binding layer uses for
 * it.
 */
#pragma once
#include <cstdint>

#include "engine/binding/EnumBinding.h"

// The two resources.
enum class ItemType : int32_t {
    Strength = 0,  // "体力"
    IQ = 1,        // "提示点"
};

template <>
struct engine::EnumBinding<ItemType> {
    static constexpr engine::EnumEntry<ItemType> entries[] = {{"Strength", ItemType::Strength},
                                                              {"IQ", ItemType::IQ}};
};
