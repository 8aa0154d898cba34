/*
 * Moves a single position forward through a span it does not own, so the bytes must outlive the
 * reader. Integers are assembled by shifting, which makes the result independent of the host's
 * byte order.
 */
#include "engine/serialization/NrbfInput.h"

#include "engine/serialization/NrbfError.h"

namespace engine {

void NrbfInput::fail(const std::string& what) const {
    throw NrbfError(what + " at offset " + std::to_string(pos_));
}

void NrbfInput::need(size_t n, const char* what) const {
    // Comparing against what is left, instead of adding n to the position, cannot overflow.
    if (n > remaining())
        fail(std::string("input ends inside ") + what + " (" + std::to_string(n) + " bytes needed, " +
             std::to_string(remaining()) + " left)");
}

uint8_t NrbfInput::byte() {
    need(1, "a byte field");
    return bytes_[pos_++];
}

int32_t NrbfInput::int32() {
    // fixed() checks again; this earlier check lets the message name an Int32.
    need(4, "an Int32 field");
    return static_cast<int32_t>(static_cast<uint32_t>(fixed(4)));
}

uint64_t NrbfInput::fixed(int size) {
    need(static_cast<size_t>(size), "a fixed-size field");
    uint64_t v = 0;
    // The bytes 02 01 give 0x0102. A size above 8 would shift past the 64-bit result.
    for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(bytes_[pos_++]) << (8 * i);
    return v;
}

std::string NrbfInput::lengthPrefixedString() {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        uint8_t b = byte();
        if (i == 4) {
            // The fifth byte carries only the top bits of a 31-bit length.
            if (b > 0x07) fail("malformed string length");
            length |= static_cast<uint32_t>(b) << 28;
            break;
        }
        // Each byte adds seven bits, lowest first: AC 02 gives 0x2C + (2 << 7) = 300.
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    // Checked before the string is built, so an oversized length causes no allocation.
    if (length > remaining())
        fail("string length " + std::to_string(length) + " runs past the end of the input");
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
}

uint32_t NrbfInput::utf8CodePoint() {
    uint8_t b0 = byte();
    int extra;
    uint32_t cp;
    if (b0 < 0x80) return b0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else fail("malformed UTF-8 Char");
    for (int i = 0; i < extra; ++i) {
        uint8_t b = byte();
        if ((b & 0xC0) != 0x80) fail("malformed UTF-8 Char");
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by the number of continuation bytes, this refuses overlong forms: C0 80 decodes to
    // 0, below the two-byte minimum of 0x80.
    static constexpr uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        fail("malformed UTF-8 Char");
    return cp;
}

}  // namespace engine
