#pragma once
// Standard base64 (RFC 4648, with padding, no line breaks) over OpenSSL.
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine {

std::string base64Encode(ByteView data);
// Throws CryptoError on text that is not valid padded base64.
Bytes base64Decode(std::string_view text);

}  // namespace engine
