#pragma once
#include <string>

namespace engine {

enum class SaveEncryption { None, Aes };

// Names one save file: its full path, how it is encrypted and the password.
struct SaveFileSettings {
    std::string path;
    SaveEncryption encryption = SaveEncryption::None;
    std::string password;
};

}  // namespace engine
