#pragma once
// Bounded little-endian reading over a byte span. Every read checks the
// remaining length first and throws NrbfError (with the offset) when the
// input ends early or a field is malformed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class NrbfInput {
public:
    explicit NrbfInput(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t byte();
    int32_t int32();
    uint64_t fixed(int size);
    // Throws when the length is malformed or runs past the end of the input.
    std::string lengthPrefixedString();
    uint32_t utf8CodePoint();

    size_t offset() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    size_t size() const { return bytes_.size(); }
    bool atEnd() const { return pos_ == bytes_.size(); }

    // Throws NrbfError with the text and the current offset.
    [[noreturn]] void fail(const std::string& what) const;

private:
    void need(size_t n, const char* what) const;

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace engine
