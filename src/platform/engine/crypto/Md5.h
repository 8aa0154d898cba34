#pragma once
#include <array>
#include <string>

#include "engine/crypto/Bytes.h"

namespace engine {

std::array<uint8_t, 16> md5(ByteView data);
// 32 lowercase hexadecimal digits.
std::string md5Hex(ByteView data);

// Lowercase hexadecimal, two digits per byte, no separators.
std::string toHex(ByteView data);
// Accepts upper or lower case; throws CryptoError on odd length or a non-hex digit.
Bytes fromHex(std::string_view hex);

}  // namespace engine
