#pragma once
// CRC-32 (IEEE 802.3, the zlib/PNG polynomial), for bundle checksums.
#include <cstddef>
#include <cstdint>

namespace engine {

// Continues `crc` (0 to start) over `size` bytes.
uint32_t crc32Update(uint32_t crc, const void* data, std::size_t size);

}  // namespace engine
