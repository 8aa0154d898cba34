/*
 * Computes a CRC-32 one byte at a time, using a 256-entry table built on first use.
 */
#include "engine/assets/Crc32.h"

#include <array>

namespace engine {

static const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc32Update(uint32_t crc, const void* data, std::size_t size) {
    const auto& table = crcTable();
    const auto* p = static_cast<const unsigned char*>(data);
    // Undoes the final inversion of the previous call, so data may be fed in pieces with the same
    // result as one call over the whole.
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace engine
