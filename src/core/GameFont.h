#pragma once
// The font the game's texts are set in: a shipped asset (a subset of the
// Noto Serif CJK SemiBold face, made by tools/make-font), loaded through the
// asset catalogue. Install() makes it the default font of every text that
// names none, as the program and the screen tests do at start-up.
#include <memory>

#include "engine/text/TrueTypeFont.h"

class GameFont {
public:
    GameFont() = delete;

    static constexpr const char* Address = "Assets/AutoBundles/Font/SourceHanSerifCN-SemiBold-7.otf";

    // Registers the font loader and the default-font provider (again is harmless).
    static void Install();
    // The shipped font, loaded on first use and kept for the run; on failure
    // an error is logged once and the system font stands in.
    static std::shared_ptr<engine::TrueTypeFont> Get();
    // Starts reading the font's file on a worker thread (the boot does so
    // while it waits), unless the font is open already.
    static void ReadAhead();
};
