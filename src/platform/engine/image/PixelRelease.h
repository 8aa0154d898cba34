#pragma once
// Large pixel buffers are freed on a worker thread: handing tens of megabytes
// back to the system (unmapping, trimming a heap) costs the freeing thread
// milliseconds, which a scene change would otherwise spend inside its frame.
// Small buffers are freed at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine::PixelRelease {

// Buffers of at least this many bytes go to the worker.
inline constexpr size_t kOffThreadBytes = size_t{1} << 20;

// Takes the buffer (left empty) and frees it, here or on the worker.
void release(std::vector<Color32>&& pixels) noexcept;
// The same for pixels as RGBA bytes.
void release(std::vector<uint8_t>&& bytes) noexcept;
// Waits until the worker has freed every buffer handed to it so far.
void drain();
// Buffers the worker has freed so far.
size_t releasedOffThread();

}  // namespace engine::PixelRelease
