/*
 * Turns a decoded picture and its optional side file into sprites and teaches the catalogue to
 * load both. loadSprites() decodes PNG bytes and passes the texture to spritesOf(), which reads
 * the side file, parses it with parseAtlasFrames() and builds sprites with makeAtlasSprites(). The
 * registered sprite loader can start from bytes or from a texture it is given; either way the
 * sprites of one call share one texture. A bad frame fails the whole picture rather than being
 * skipped.
 */
#include "engine/ui/SpriteAtlas.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"

namespace engine {

namespace {
// A missing key and a value of another type fail alike, with the frame's name in the message so
// the entry can be found.
float number(const nlohmann::json& j, const char* key, const std::string& frame) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number())
        throw std::runtime_error("Atlas frame '" + frame + "': missing number '" + key + "'");
    return it->get<float>();
}
}  // namespace

std::vector<AtlasFrame> parseAtlasFrames(const std::string& json, int textureWidth, int textureHeight) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("Atlas side file is not valid JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_array())
        throw std::runtime_error("Atlas side file needs a \"frames\" list");
    const float filePpu = doc.value("pixelsPerUnit", 100.0f);
    std::vector<AtlasFrame> frames;
    std::set<std::string> names;
    for (const auto& f : doc["frames"]) {
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string())
            throw std::runtime_error("Atlas frame without a name");
        AtlasFrame frame;
        frame.name = f["name"].get<std::string>();
        // registerSpriteLoaders() later publishes each sprite under its frame's name, so two
        // frames may not share one.
        if (!names.insert(frame.name).second) throw std::runtime_error("Atlas frame '" + frame.name + "' repeated");
        const float x = number(f, "x", frame.name), y = number(f, "y", frame.name);
        const float w = number(f, "w", frame.name), h = number(f, "h", frame.name);
        // Tested in the file's top-down coordinates, before the flip; a frame may touch the edges
        // exactly.
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > textureWidth || y + h > textureHeight)
            throw std::runtime_error("Atlas frame '" + frame.name + "' lies outside the picture");
        // In a 256-high picture, a 64-high frame at y 32 from the top ends up at 256 - 32 - 64 =
        // 160 from the bottom.
        frame.rect = {x, static_cast<float>(textureHeight) - y - h, w, h};  // top-down to bottom-up
        if (auto p = f.find("pivot"); p != f.end()) {
            if (!p->is_array() || p->size() != 2)
                throw std::runtime_error("Atlas frame '" + frame.name + "': pivot must be [x, y]");
            frame.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        }
        if (auto b = f.find("border"); b != f.end()) {
            if (!b->is_array() || b->size() != 4)
                throw std::runtime_error("Atlas frame '" + frame.name + "': border must be [left, bottom, right, top]");
            frame.border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
        }
        frame.pixelsPerUnit = f.value("pixelsPerUnit", filePpu);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<std::shared_ptr<Sprite>> makeAtlasSprites(const std::shared_ptr<Texture2D>& texture,
                                                      const std::vector<AtlasFrame>& frames) {
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(frames.size());
    // Sprite::create() takes the pivot in pixels, so the fraction is scaled by the frame: 0.5 of a
    // 128-wide frame becomes 64.
    for (const AtlasFrame& f : frames)
        out.push_back(Sprite::create(texture, f.rect, {f.pivot.x * f.rect.width, f.pivot.y * f.rect.height},
                                     f.pixelsPerUnit, f.border, f.name));
    return out;
}

std::vector<std::shared_ptr<Sprite>> loadSprites(const std::vector<uint8_t>& pngBytes,
                                                 const std::filesystem::path& pngPath) {
    auto texture = std::make_shared<Texture2D>(PngCodec::decode(pngBytes));
    texture->setName(pngPath.stem().string());
    return spritesOf(texture, pngPath);
}

std::vector<std::shared_ptr<Sprite>> spritesOf(const std::shared_ptr<Texture2D>& texture,
                                               const std::filesystem::path& pngPath) {
    std::filesystem::path side = pngPath;
    // += appends to the file name itself, so hero.png becomes hero.png.atlas; /= would look inside
    // a folder.
    side += ".atlas";
    std::ifstream in(side, std::ios::binary);
    // A side file that can't be opened counts as absent, and the whole texture becomes a single
    // sprite.
    if (!in) return {Sprite::fromTexture(texture, pngPath.stem().string())};
    std::stringstream text;
    text << in.rdbuf();
    try {
        return makeAtlasSprites(texture, parseAtlasFrames(text.str(), texture->width(), texture->height()));
    } catch (const std::exception& e) {
        // Sprite::create() reports borders that do not fit as std::invalid_argument, so catching
        // std::exception brings those and the parser's errors to one type, with the side file's
        // path in front.
        throw std::runtime_error(side.string() + ": " + e.what());
    }
}

void registerSpriteLoaders(AssetCatalogue& catalogue) {
    // A picture decoded ahead on a worker is taken without reading the file.
    catalogue.registerLoader<Texture2D>(
        [](const AssetSource& source) {
            auto texture = std::make_shared<Texture2D>(PngCodec::decode(source.bytes));
            texture->setName(source.file.stem().string());
            return texture;
        },
        {".png"},
        [](const std::filesystem::path& file) {
            // A null from take() is passed on as it is; a real texture gets the same name the
            // decoding loader above would give it.
            std::shared_ptr<Texture2D> texture = PicturePrefetch::global().take(file);
            if (texture) texture->setName(file.stem().string());
            return texture;
        });
    // Pairs each sprite with its own name, keeping the frame order.
    auto named = [](const std::vector<std::shared_ptr<Sprite>>& sprites) {
        std::vector<NamedAsset<Sprite>> out;
        for (const auto& s : sprites) out.push_back({s->name(), s});
        return out;
    };
    // Sprites stand on the picture's texture, loaded (and shared) through the
    // catalogue: a pinned picture serves every sprite load of its file.
    catalogue.registerSubAssetLoaderOver<Sprite, Texture2D>(
        [named](const AssetSource& source) { return named(loadSprites(source.bytes, source.file)); },
        [named](const AssetSource& source, const std::shared_ptr<Texture2D>& texture) {
            return named(spritesOf(texture, source.file));
        },
        {".png"});
}

}  // namespace engine
