#pragma once
// Font files in the asset catalogue: loads ".otf", ".ttf" and ".ttc" files
// (face 0) as TrueTypeFonts, and hands out the platform's built-in font.
#include <memory>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/text/TrueTypeFont.h"

class FontAssetLoader {
public:
    FontAssetLoader() = delete;

    // Registers the font loader with `catalogue` (again is harmless). A file
    // that does not open as a font fails the load instead of quietly giving
    // another font.
    static void Register(engine::AssetCatalogue& catalogue);

    // The built-in font asked for by name ("Arial.ttf"): the system's text
    // face, the only built-in one there is. nullptr when no font is installed.
    static std::shared_ptr<engine::TrueTypeFont> BuiltinFont(const std::string& name);
};
