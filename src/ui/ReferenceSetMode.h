/*
 * Lists the choices of width, height or both, and binds each to a text name through EnumBinding.
 */
#pragma once
// How a frame that follows a text box takes its size.
#include <cstdint>

#include "engine/binding/EnumBinding.h"

enum class ReferenceSetMode : uint8_t {
    WidthHeight = 0,
    OnlyWidth = 1,
    OnlyHeight = 2,
};

template <>
struct engine::EnumBinding<ReferenceSetMode> {
    // A new enum value needs its own row here to be known by name.
    static constexpr engine::EnumEntry<ReferenceSetMode> entries[] = {{"WidthHeight", ReferenceSetMode::WidthHeight},
                                                                      {"OnlyWidth", ReferenceSetMode::OnlyWidth},
                                                                      {"OnlyHeight", ReferenceSetMode::OnlyHeight}};
};
