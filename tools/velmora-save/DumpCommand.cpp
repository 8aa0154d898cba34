/*
 * Decrypts one save file and prints it to stdout as indented JSON; failures to read, decrypt or
 * parse it each return their own exit code, with the message on stderr so that stdout carries only
 * content.
 */
#include <iostream>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "engine/crypto/CryptoError.h"
#include "engine/savefile/FileError.h"
#include "engine/savefile/SaveFile.h"

int RunDump(const std::string& file, const std::string& password) {
    engine::SaveFileSettings settings{file, engine::SaveEncryption::Aes, password};
    engine::Bytes content;
    try {
        content = engine::SaveFile::readRaw(settings);
    } catch (const engine::FileError& e) {
        std::cerr << "velmora-save: " << e.what() << "\n";
        return ExitDumpUnreadable;
    } catch (const engine::CryptoError& e) {
        std::cerr << "velmora-save: cannot decrypt " << file << ": " << e.what() << "\n";
        return ExitDumpUndecryptable;
    }
    try {
        // The ordered variant keeps the keys in the order they have in the file; plain json would
        // sort them by name.
        auto json = nlohmann::ordered_json::parse(content.begin(), content.end());
        std::cout << json.dump(2) << "\n";
        return ExitOk;
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "velmora-save: " << file << " decrypts, but the content is not JSON: " << e.what() << "\n";
        // The decrypted bytes still go to stdout, unchanged and with no newline added. Passing the
        // length lets zero bytes through.
        std::cout.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return ExitDumpNotJson;
    }
}
