/*
 * Computes MD5 digests of a byte span or of a file's content through OpenSSL's EVP interface. Both
 * overloads drive the same helper in a fixed order: construct it, feed it any number of blocks,
 * then take the hex text once. The file overload reads in blocks, so memory use does not grow with
 * the file. Failures differ: the span overload adds a prefix to the message, the file overload
 * lets exceptions through as they are.
 */
#include "core/UtilsPlugin.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

class Md5 {
public:
    Md5() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1)
            throw std::runtime_error("MD5 is not available");
    }
    void update(const void* data, size_t size) {
        if (size > 0 && EVP_DigestUpdate(ctx_.get(), data, size) != 1) throw std::runtime_error("MD5 update failed");
    }
    // Finalises the context, so call it once, after the last update. Each byte gives its high
    // digit first: 0x3A becomes "3a", and the 16 bytes of an MD5 digest become 32 digits.
    std::string hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), digest.data(), &length) != 1) throw std::runtime_error("MD5 final failed");
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string out;
        for (unsigned int i = 0; i < length; ++i) {
            out += kDigits[digest[i] >> 4];
            out += kDigits[digest[i] & 0x0F];
        }
        return out;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_;
};

}  // namespace

std::string UtilsPlugin::GetMD5Hash(std::span<const uint8_t> bytedata) {
    try {
        Md5 md5;
        md5.update(bytedata.data(), bytedata.size());
        return md5.hex();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("GetMD5Hash() fail,error:") + e.what());
    }
}

std::string UtilsPlugin::GetMD5Hash(const std::string& filePath) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) throw std::runtime_error("Could not find file '" + filePath + "'.");
    Md5 md5;
    std::array<char, 64 * 1024> buffer;
    while (file) {
        file.read(buffer.data(), buffer.size());
        // The last read usually comes up short and ends the loop, but its bytes still count: a
        // file of 100000 bytes arrives as 65536 and then 34464.
        md5.update(buffer.data(), static_cast<size_t>(file.gcount()));
    }
    // Reaching the end sets the eof and fail bits in the normal course, so the bad bit alone marks
    // a real read error.
    if (file.bad()) throw std::runtime_error("Could not read file '" + filePath + "'.");
    return md5.hex();
}
