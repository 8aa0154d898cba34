#pragma once
// The real file layer with a disk that fills up: once `freeBytes` are used
// up, a write fails as a full disk does ("No space left on device"); removed
// files give their room back (the last name of a file, not one of several
// links to it). Unlimited until told otherwise.
#include <sys/stat.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/savefile/FileError.h"
#include "engine/savefile/PosixFileLayer.h"

class FullDiskFileLayer : public engine::PosixFileLayer {
public:
    void setFreeBytes(int64_t bytes) { free_ = bytes; }
    void setUnlimited() { free_ = std::numeric_limits<int64_t>::max(); }
    int64_t freeBytes() const { return free_; }

    std::unique_ptr<engine::WritableFile> openForWrite(const std::string& path) override {
        giveBack(path);
        return std::make_unique<File>(*this, path, PosixFileLayer::openForWrite(path));
    }
    void remove(const std::string& path) override {
        const int64_t size = sizeOnDisk(path);
        PosixFileLayer::remove(path);
        if (free_ != std::numeric_limits<int64_t>::max()) free_ += size;
    }

private:
    class File : public engine::WritableFile {
    public:
        File(FullDiskFileLayer& fs, std::string path, std::unique_ptr<engine::WritableFile> real)
            : fs_(fs), path_(std::move(path)), real_(std::move(real)) {}
        void write(engine::ByteView data) override {
            if (static_cast<int64_t>(data.size()) > fs_.free_)
                throw engine::FileError("cannot write " + path_ + ": No space left on device");
            if (fs_.free_ != std::numeric_limits<int64_t>::max()) fs_.free_ -= static_cast<int64_t>(data.size());
            real_->write(data);
        }
        void sync() override { real_->sync(); }
        void close() override { real_->close(); }

    private:
        FullDiskFileLayer& fs_;
        std::string path_;
        std::unique_ptr<engine::WritableFile> real_;
    };

    // The room the name gives back when it goes.
    static int64_t sizeOnDisk(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1
                   ? static_cast<int64_t>(st.st_size)
                   : 0;
    }
    void giveBack(const std::string& path) {
        if (free_ != std::numeric_limits<int64_t>::max()) free_ += sizeOnDisk(path);
    }

    int64_t free_ = std::numeric_limits<int64_t>::max();
};
