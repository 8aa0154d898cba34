#pragma once
// A fresh folder under the system temp folder, removed with its content.
#include <unistd.h>

#include <filesystem>
#include <string>

class TempFolder {
public:
    // Under `base` when given, else under the system temp folder.
    explicit TempFolder(const std::string& prefix = "velmora_test", const std::filesystem::path& base = {}) {
        static int counter = 0;
        path_ = (base.empty() ? std::filesystem::temp_directory_path() : base) /
                (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    // A folder in memory (/dev/shm) where there is one, else the temp folder:
    // for tests that kill processes, whose writes the page cache keeps alike
    // on any file system, and that need not wait for a disk's syncs.
    static std::filesystem::path inMemoryBase() {
        std::error_code ec;
        return std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                   ? std::filesystem::path("/dev/shm")
                   : std::filesystem::path();
    }

private:
    std::filesystem::path path_;
};
