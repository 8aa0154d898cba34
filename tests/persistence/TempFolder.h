/*
 * Gives each object its own folder, named from the process id and a per-process counter, so test
 * processes running side by side do not meet.
 */
#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder under the system temp folder, removed with its content.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("velmora_persistence_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
