#pragma once
// The dress picture: the chapter picture with every placed item drawn over it
// at its on-screen place, scale and rotation, written once as a PNG beside
// the save under a name derived from a description of the outfit (so the
// same outfit of the same build is the same file) and kept in the picture
// byte cache. A picture the album already holds intact is loaded instead of
// composed again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

class InGameDressPanel;

class CreateTexHelper {
public:
    static constexpr const char* PictureCacheKeyVersion = "dress-picture-v2";
    static constexpr const char* PathFormat = "CreatePicture/{0}_{1}.PNG";
    static constexpr const char* ReadbackLog = "ALBUM_COMPOSE_GPU_READBACK texture=";
    static constexpr const char* BaseTextureUnavailable = "Album base texture is unavailable.";
    static constexpr const char* IncompleteLayer = "Album picture configuration is incomplete at layer ";

    // What the picture is made of: the chapter picture on screen and, per
    // category in index order, the placed picture and its slot.
    struct Layer {
        engine::Image* placed = nullptr;
        engine::RectTransform* slot = nullptr;
    };
    struct Outfit {
        engine::RawImage* chapter = nullptr;
        std::vector<Layer> layers;
        int32_t albumIndex = 0;
    };
    using OutfitSource = std::function<Outfit()>;

    InGameDressPanel* inGameDressPanel = nullptr;
    std::shared_ptr<engine::Texture2D> createTex;
    std::string path;
    std::string md5;

    CreateTexHelper() = default;
    // The panel hands over how to read its current outfit.
    CreateTexHelper(InGameDressPanel* owner, OutfitSource source)
        : inGameDressPanel(owner), outfitSource_(std::move(source)) {}

    // "CreatePicture/<album>_<MD5 of the description>.PNG", computed once.
    // Throws std::logic_error (invalid operation) for a chapter picture that
    // is not a texture or a category without placed picture or slot.
    const std::string& GetPath();
    // The picture, made or loaded once. Errors reach the caller; readable
    // copies made on the way are gone either way.
    std::shared_ptr<engine::Texture2D> GetTexture();
    // Starts making the picture ahead of GetTexture (when the flash starts):
    // reads the outfit off the scene now and composes the picture and its
    // PNG on a worker thread, so the frame that keeps the picture finds it
    // made. Nothing when the picture is made already or the album holds it
    // intact; an error leaves it to GetTexture, which reports it.
    void PrepareTexture();
    // Whether a picture composed ahead waits for GetTexture, for tests.
    bool HasPreparedTexture() const { return pending_ != nullptr; }
    // Whether GetTexture can keep the picture without waiting for a worker
    // (true too when nothing is under way).
    bool IsPreparedTextureReady() const;
    const std::string& GetMD5() const { return md5; }
    // Forgets the picture, its path and MD5 (file and cached picture stay).
    void Invalidate();
    // Destroys the picture cached under the path and forgets all three.
    void Destroy();

    // The outfit description's text (UTF-8), field by field.
    static std::string DescribeOutfit(const std::string& buildIdentifier, const Outfit& outfit);
    // The shortest decimal text that reads back to the same float, in the
    // round-trip format ("1", "0.5", "1E-05", "-0").
    static std::string FormatRoundTrip(float value);
    // The picture of an outfit, composed on the calling thread: what
    // GetTexture keeps, made ahead or not. Throws as GetPath does.
    static std::shared_ptr<engine::Texture2D> ComposeOutfit(const Outfit& outfit);
    // The thread that composed the last picture, for tests.
    static std::thread::id LastComposeThread();
    // A readable copy of a picture kept for drawing only.
    static std::shared_ptr<engine::Texture2D> CreateReadableTextureCopy(const engine::Texture2D& sourceTexture);
    // Draws markImage's picture (from readableSourceTexture) into targetTexture,
    // whose pixels cover targetRectTransform's world rectangle.
    static void MergeTexture2D(engine::Texture2D& targetTexture, engine::RectTransform& targetRectTransform,
                               engine::Image& markImage, const engine::Texture2D& readableSourceTexture);
    // Each readable copy made by GetTexture, for tests: how many are alive.
    static int32_t LiveReadableCopies();

private:
    // What composing reads, taken off the scene on the main thread.
    struct ComposeInput;
    // A picture composed ahead for one path, with its PNG and MD5, made on a worker.
    struct PreparedPicture;

    Outfit CurrentOutfit() const;
    static ComposeInput ReadOutfit(const Outfit& outfit);
    static std::shared_ptr<engine::Texture2D> Compose(const ComposeInput& input);
    // Lets go of the picture under way without waiting for its worker.
    void DropPending();

    OutfitSource outfitSource_;
    std::shared_ptr<PreparedPicture> pending_;
};

// The text that differs for every build of the game (its source revision).
const std::string& BuildIdentifier();
