#pragma once
// Builds expected MS-NRBF byte sequences field by field in tests.
#include <cstdint>
#include <string>
#include <vector>

class ByteBuilder {
public:
    ByteBuilder& u8(uint8_t v) { bytes.push_back(v); return *this; }
    ByteBuilder& i32(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    // Length prefix (7 bits per byte, high bit = more) then UTF-8 bytes.
    ByteBuilder& lps(const std::string& s) {
        size_t n = s.size();
        while (n >= 0x80) { bytes.push_back(static_cast<uint8_t>(n | 0x80)); n >>= 7; }
        bytes.push_back(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    std::vector<uint8_t> bytes;
};
