#pragma once
// Pictures that tests make of what they check. A picture goes into this test
// program's own temporary folder (the test may read it back) and, when the
// environment has VELMORA_WRITE_DOCS=1, also into docs/ of the source tree:
// scripts/make-docs-pictures.sh regenerates every picture under docs/ so.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"
#include "support/TempFolder.h"

namespace docs_pictures {

// The program's picture folder, removed when the program ends.
inline const std::filesystem::path& folder() {
    static TempFolder pictures("velmora_pictures");
    return pictures.path();
}

// Where the picture `name` ("popup-toasts.png") goes in that folder.
inline std::string pathFor(const std::string& name) { return (folder() / name).string(); }

inline bool writingDocs() {
    const char* write = std::getenv("VELMORA_WRITE_DOCS");
    return write && std::string(write) == "1";
}

// Copies the picture written at `path` to docs/`name` when writing docs.
inline void publish(const std::string& path, const std::string& name) {
    if (!writingDocs()) return;
    std::filesystem::copy_file(path, std::filesystem::path(VELMORA_SOURCE_DIR) / "docs" / name,
                               std::filesystem::copy_options::overwrite_existing);
}

// Writes the renderer's last frame as `name`, publishes it, returns its path.
inline std::string save(const engine::Renderer& renderer, const std::string& name) {
    const std::string path = pathFor(name);
    renderer.saveScreenshotPng(path);
    publish(path, name);
    return path;
}

}  // namespace docs_pictures
