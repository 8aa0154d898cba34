#pragma once
// Little-endian byte output with the length-prefixed strings of MS-NRBF.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class NrbfOutput {
public:
    void byte(uint8_t v) { bytes_.push_back(v); }
    void int32(int32_t v) { fixed(static_cast<uint32_t>(v), 4); }
    // The low `size` bytes of v, least significant first.
    void fixed(uint64_t v, int size);
    // 7-bit variable length (1 to 5 bytes), then the UTF-8 bytes.
    void lengthPrefixedString(std::string_view s);
    // A UTF-8 encoded code point (the Char primitive).
    void utf8CodePoint(uint32_t cp);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
