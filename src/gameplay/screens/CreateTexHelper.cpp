/*
 * Turns the outfit on screen into one flat picture and keeps it as a PNG file, a cached texture
 * and an MD5. GetPath hashes a text describing the outfit into the file name, and GetTexture uses
 * that name to load the picture from the album or else to compose, encode, write and cache it.
 * PrepareTexture can start the composing and encoding on a worker; ReadOutfit therefore takes
 * everything off the scene first, so that Compose works from its input alone. The path, texture
 * and MD5 stay as they are until Invalidate or Destroy, so a changed outfit goes unnoticed until
 * one of them runs.
 */
#include "gameplay/screens/CreateTexHelper.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "album/data/AllAlbumDataHelper.h"
#include "core/CustomLoadByteItem.h"
#include "core/TextureCustomLoadByteManager.h"
#include "core/UtilsPlugin.h"
#include "engine/base/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/savefile/SaveFile.h"
#include "gameplay/screens/CreateTexHelperMerge.h"
#include "ui/UIUtilsPlugin.h"

namespace {

// Atomic because a worker running Compose raises and lowers it while other threads may read it.
std::atomic<int32_t> liveCopies{0};
std::mutex lastComposeMutex;
std::thread::id lastComposeThread;

// Shortest text that reads back to the same float, written the way the
// round-trip format writes it: plain digits while the exponent lies in
// -4 .. max(digits, 9) - 1, else "d.dddE+XX" / "E-XX".
std::string roundTrip(float value) {
    char buf[64];
    // With no precision given, to_chars yields the fewest digits that read back exactly, whatever
    // the locale: 1234.5 becomes "1.2345e+03".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc()) throw std::runtime_error("float formatting failed");
    std::string sci(buf, end);
    // Non-finite values carry no exponent part, so they must leave before the search for 'e'
    // below.
    if (sci == "inf" || sci == "-inf" || sci == "nan" || sci == "-nan") {
        if (sci == "inf") return "Infinity";
        if (sci == "-inf") return "-Infinity";
        return "NaN";
    }
    // The sign is taken from the text, not by comparing with zero, so negative zero keeps its
    // minus and ends as "-0".
    const bool negative = sci.front() == '-';
    if (negative) sci.erase(0, 1);
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits.push_back(sci[i]);
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string out = negative ? "-" : "";
    if (digits == "0") return out + "0";
    // The shortest form of a float has at most nine digits, so the limit works out at 9: 123456789
    // (exponent 8) stays plain, while 1e9 becomes "1E+09".
    const int fixedUpTo = std::max(static_cast<int>(digits.size()), 9);
    if (exponent >= -4 && exponent < fixedUpTo) {
        // Three plain layouts: 0.00012 has digits "12" and exponent -4, giving three zeros after
        // the point; 1200 has exponent 3 and is padded with two zeros; 12.5 has digits "125" and
        // exponent 1, so the point goes after the second digit.
        if (exponent < 0) {
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
            out += digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                   digits.substr(static_cast<size_t>(exponent) + 1);
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int absExp = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits, as in "1E-05".
    if (absExp < 10) out += "0";
    return out + std::to_string(absExp);
}

// Dereferences the sprite unchecked, so checkLayer must have passed for this layer. The text ends
// up in the hash behind the file name: reordering fields or changing a separator gives every
// outfit with layers a new name.
std::string placedDescription(const engine::Image& image, const engine::RectTransform& slot) {
    const engine::Sprite& sprite = *image.sprite();
    const engine::Rect r = sprite.rect();
    const engine::Vector4 uv = sprite.outerUV();
    const engine::Vector2 pos = slot.anchoredPosition();
    const engine::Vector3 scale = slot.localScale();
    return "|rect:" + roundTrip(r.x) + "," + roundTrip(r.y) + "," + roundTrip(r.width) + "," + roundTrip(r.height) +
           "|uv:" + roundTrip(uv.x) + "," + roundTrip(uv.y) + "," + roundTrip(uv.z) + "," + roundTrip(uv.w) +
           "|pos:" + roundTrip(pos.x) + "," + roundTrip(pos.y) + "|scale:" + roundTrip(scale.x) + "," +
           roundTrip(scale.y) + "|rot:" + roundTrip(slot.localRotation());
}

// Throws when the chapter, its texture or the texture's content is lacking, so code after a
// successful call may use outfit.chapter without a null test.
std::shared_ptr<engine::Texture2D> chapterTexture(const CreateTexHelper::Outfit& outfit) {
    std::shared_ptr<engine::Texture2D> texture = outfit.chapter ? outfit.chapter->texture() : nullptr;
    if (!texture || texture->empty()) throw std::logic_error(CreateTexHelper::BaseTextureUnavailable);
    return texture;
}

// The index in the message counts from zero, in the order of outfit.layers.
void checkLayer(const CreateTexHelper::Outfit& outfit, size_t i) {
    const CreateTexHelper::Layer& layer = outfit.layers[i];
    if (!layer.placed || !layer.placed->sprite() || !layer.placed->sprite()->texture() || !layer.slot)
        throw std::logic_error(CreateTexHelper::IncompleteLayer + std::to_string(i) + ".");
}

// The world rectangle the chapter picture's pixels cover.
WorldRect worldRectOf(engine::RectTransform& frame) {
    const engine::Rect frameRect = frame.rect();
    const engine::Rect world = UIUtilsPlugin::GetUIWorldRect(frame, {frameRect.width, frameRect.height});
    return {world.x, world.y, world.width, world.height};
}

// A placed image as the composer draws it: its rectangle, matrix, UV and tint.
PlacedPicture placedPictureOf(engine::Image& markImage) {
    PlacedPicture item;
    engine::RectTransform* placed = markImage.rectTransform();
    const engine::Rect local = placed->rect();
    item.rect = {local.x, local.y, local.width, local.height};
    const engine::Matrix2D m = placed->localToWorldMatrix();
    // The two off-diagonal terms swap places: the engine's c multiplies y in the x result, and b
    // multiplies x in the y result. Mixing them up would turn rotated items the wrong way.
    item.m00 = m.a, item.m01 = m.c, item.m10 = m.b, item.m11 = m.d, item.tx = m.tx, item.ty = m.ty;
    // Without a sprite the whole source is used. ReadOutfit rules this case out through
    // checkLayer, but MergeTexture2D can reach it.
    const engine::Vector4 uv = markImage.sprite() ? markImage.sprite()->outerUV() : engine::Vector4{0, 0, 1, 1};
    item.uMin = uv.x, item.vMin = uv.y, item.uMax = uv.z, item.vMax = uv.w;
    item.color = markImage.color();
    return item;
}

int64_t mergeInto(RgbaPixels target, const WorldRect& frame, const PlacedPicture& item,
                  const engine::Texture2D& source) {
    // The cast below hands the colours on as raw bytes, four to a pixel, which holds only while
    // Color32 has no padding.
    static_assert(sizeof(engine::Color32) == 4);
    const std::vector<engine::Color32>& pixels = source.getPixels32();
    return MergePlacedPicture(target, frame, item,
                              {reinterpret_cast<const uint8_t*>(pixels.data()), source.width(), source.height()});
}

// A copy of the pixels that counts as a readable copy while it lives.
std::shared_ptr<engine::Texture2D> countedCopy(const engine::Texture2D& sourceTexture) {
    // The deleter lowers the count wherever the last pointer is released, also when filling the
    // copy throws after the count was raised.
    std::shared_ptr<engine::Texture2D> copy(new engine::Texture2D(sourceTexture.width(), sourceTexture.height()),
                                            [](engine::Texture2D* t) {
                                                --liveCopies;
                                                delete t;
                                            });
    ++liveCopies;
    copy->setPixels32(sourceTexture.getPixels32());
    copy->setName(sourceTexture.name());
    return copy;
}

void logReadback(const engine::Texture2D& sourceTexture) {
    engine::Log::info(std::string(CreateTexHelper::ReadbackLog) + sourceTexture.name() + " size=" +
                      std::to_string(sourceTexture.width()) + "x" + std::to_string(sourceTexture.height()));
}

struct EncodedPicture {
    std::vector<uint8_t> png;
    std::string md5;
};

// The MD5 covers the encoded PNG bytes, the same ones GetTexture writes to disk, and not the raw
// pixels.
EncodedPicture encodePicture(const engine::Texture2D& picture) {
    EncodedPicture out{engine::PngCodec::encode(picture), {}};
    out.md5 = UtilsPlugin::GetMD5Hash(std::span<const uint8_t>(out.png));
    return out;
}

}  // namespace

// Plain numbers and the pictures themselves: loaded pictures are never
// changed in place, so a worker may read them while the scene goes on (the
// shared pointers keep them alive should the scene let go of them).
struct CreateTexHelper::ComposeInput {
    struct Picture {
        std::shared_ptr<const engine::Texture2D> texture;
        bool readable = true;  // as marked when the outfit was read
    };
    struct Item {
        PlacedPicture placed;
        size_t picture = 0;  // index into pictures
    };
    std::vector<Picture> pictures;  // the chapter picture first, each picture once
    WorldRect frame;
    std::vector<Item> items;  // in category order
};

// The worker writes picture, encoded and error, then sets done; the main
// thread reads them only after joining. Its input is released with the job,
// on the main thread.
struct CreateTexHelper::PreparedPicture {
    // The file name this job was started for; GetTexture takes the result only when it equals the
    // current one.
    std::string path;
    ComposeInput input;
    std::shared_ptr<engine::Texture2D> picture;
    EncodedPicture encoded;
    // An exception leaving a thread's function would end the program, so the worker stores it here
    // and finish throws it again on the joining thread.
    std::exception_ptr error;
    std::atomic<bool> done{false};
    std::thread worker;

    // Destroying a thread that is still joinable terminates the program, and the worker uses this
    // object's members, so the destructor has to wait for it.
    ~PreparedPicture() {
        if (worker.joinable()) worker.join();
    }
    void start() {
        // The lambda holds a bare pointer to the job, so the job must stay at its address until
        // the worker ends.
        worker = std::thread([this] {
            try {
                picture = Compose(input);
                encoded = encodePicture(*picture);
            } catch (...) {
                error = std::current_exception();
            }
            // Set after a failure too, so that whoever polls the flag is not left waiting. The
            // release store pairs with the acquire loads in IsPreparedTextureReady and
            // DropPending.
            done.store(true, std::memory_order_release);
        });
    }
    void finish() {
        if (worker.joinable()) worker.join();
        if (error) std::rethrow_exception(error);
    }
};

std::string CreateTexHelper::FormatRoundTrip(float value) { return roundTrip(value); }

// The text is part of each outfit description. Builds without the define share "unversioned", so
// the same outfit gets the same file name in all of them.
const std::string& BuildIdentifier() {
#ifdef VELMORA_BUILD_ID
    static const std::string id = VELMORA_BUILD_ID;
#else
    static const std::string id = "unversioned";
#endif
    return id;
}

// Layers are added in list order, so the same items in another order give another text and thus
// another file. The version constant at the front allows all names to be changed at once when the
// way of drawing changes.
std::string CreateTexHelper::DescribeOutfit(const std::string& buildIdentifier, const Outfit& outfit) {
    const std::shared_ptr<engine::Texture2D> base = chapterTexture(outfit);
    std::string text = std::string(PictureCacheKeyVersion) + "|" + buildIdentifier + "|" + base->name() + "|" +
                       std::to_string(base->width()) + "x" + std::to_string(base->height());
    for (size_t i = 0; i < outfit.layers.size(); ++i) {
        checkLayer(outfit, i);
        const engine::Sprite& sprite = *outfit.layers[i].placed->sprite();
        text += "|" + sprite.name() + "|" + sprite.texture()->name() +
                placedDescription(*outfit.layers[i].placed, *outfit.layers[i].slot);
    }
    return text;
}

// Without a source the outfit is empty; its null chapter then makes GetPath throw rather than name
// a picture of nothing.
CreateTexHelper::Outfit CreateTexHelper::CurrentOutfit() const {
    return outfitSource_ ? outfitSource_() : Outfit{};
}

// The member is assigned last, so an incomplete outfit throws and leaves it empty, and the next
// call tries again. Album 3, for example, gives "CreatePicture/3_" followed by the digest and
// ".PNG".
const std::string& CreateTexHelper::GetPath() {
    if (!path.empty()) return path;
    const Outfit outfit = CurrentOutfit();
    const std::string description = DescribeOutfit(BuildIdentifier(), outfit);
    const std::string digest = UtilsPlugin::GetMD5Hash(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(description.data()), description.size()));
    path = "CreatePicture/" + std::to_string(outfit.albumIndex) + "_" + digest + ".PNG";
    return path;
}

std::shared_ptr<engine::Texture2D> CreateTexHelper::GetTexture() {
    if (createTex) return createTex;
    // This is a reference to the path member, so nothing below may clear the path while the name
    // is still needed; DropPending leaves it alone.
    const std::string& file = GetPath();
    const Outfit outfit = CurrentOutfit();
    int32_t slot = -1;
    if (AllAlbumDataHelper::CheckExist(outfit.albumIndex, file, slot)) {
        const AllAlbumData::AlbumData* album = AllAlbumDataHelper::FindAlbum(outfit.albumIndex);
        // The recorded MD5 is optional at each level, and a missing album, list or entry gives an
        // empty text. The slot is used as an index only after CheckExist has returned true.
        const std::string stored = album && album->pictureMd5 && (*album->pictureMd5)[static_cast<size_t>(slot)]
                                       ? *(*album->pictureMd5)[static_cast<size_t>(slot)]
                                       : std::string();
        TexturePtr loaded;
        if (TextureCustomLoadByteManager* cache = TextureCustomLoadByteManager::Instance();
            cache && cache->Load(file, loaded, stored) && loaded) {
            // The stored picture won, so a job still composing the same one is no longer wanted.
            DropPending();
            createTex = loaded;
            md5 = stored;
            return createTex;
        }
        // The file went bad between the check and the load (the cache deleted it): compose again.
    }
    std::shared_ptr<engine::Texture2D> made;
    EncodedPicture encoded;
    // A job prepared under another path belongs to another outfit and is dropped in the else
    // branch.
    if (pending_ && pending_->path == file) {
        // The job leaves pending_ before finish can throw. A failed job is thus reported once, and
        // the next call composes afresh instead of meeting the same stored error.
        const std::shared_ptr<PreparedPicture> job = std::move(pending_);
        job->finish();
        made = job->picture;
        encoded = std::move(job->encoded);
    } else {
        DropPending();
        made = ComposeOutfit(outfit);
        encoded = encodePicture(*made);
    }
    const std::vector<uint8_t>& png = encoded.png;
    const std::string& digest = encoded.md5;
    engine::SaveFileSettings settings;
    settings.path = CustomLoadByteFiles::FullPath(file);
    // The picture folder is made on the first save; when it cannot be, the write reports why.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(settings.path).parent_path(), ignored);
    // The write comes before the cache entry and the members are set. Should it throw, createTex
    // is still null and a later call starts over.
    engine::SaveFile::writeRaw(settings, engine::ByteView(png.data(), png.size()));
    if (TextureCustomLoadByteManager* cache = TextureCustomLoadByteManager::Instance()) cache->AddCache(file, made);
    md5 = digest;
    createTex = made;
    return createTex;
}

// Call it on the thread that owns the scene, since the outfit is read here before the worker
// starts. A second call for the same path leaves the running job alone.
void CreateTexHelper::PrepareTexture() {
    if (createTex) return;
    try {
        const std::string& file = GetPath();
        if (pending_ && pending_->path == file) return;
        DropPending();
        const Outfit outfit = CurrentOutfit();
        int32_t slot = -1;
        if (AllAlbumDataHelper::CheckExist(outfit.albumIndex, file, slot)) return;  // loaded, not made
        auto job = std::make_shared<PreparedPicture>();
        job->path = file;
        job->input = ReadOutfit(outfit);
        // Started before it is stored, so if no thread can be created pending_ does not hold a job
        // that would never become done.
        job->start();
        pending_ = std::move(job);
    } catch (const std::exception&) {
        // GetTexture meets the same error (or, when no worker could start,
        // composes on its own) and reports it.
        DropPending();
    }
}

bool CreateTexHelper::IsPreparedTextureReady() const {
    return !pending_ || pending_->done.load(std::memory_order_acquire);
}

void CreateTexHelper::DropPending() {
    // Jobs let go of while their worker runs wait here until it ends, so no
    // frame waits for a picture nobody wants; finished ones go at the next drop.
    static std::vector<std::shared_ptr<PreparedPicture>> dropped;
    // Erasing a job may run its destructor, whose join is brief because done is the worker's last
    // step.
    std::erase_if(dropped, [](const std::shared_ptr<PreparedPicture>& job) {
        return job->done.load(std::memory_order_acquire);
    });
    if (pending_ && !pending_->done.load(std::memory_order_acquire)) dropped.push_back(std::move(pending_));
    pending_.reset();
}

CreateTexHelper::ComposeInput CreateTexHelper::ReadOutfit(const Outfit& outfit) {
    ComposeInput input;
    std::map<const engine::Texture2D*, size_t> known;
    // A picture kept for drawing only is read through one copy, however many
    // items it holds (the copy is made where the picture is composed).
    auto pictureOf = [&](const std::shared_ptr<engine::Texture2D>& texture) {
        // The size is read before the push, so it equals the index the new picture will get. With
        // a chapter and three items sharing one texture, the chapter is 0 and the items all get 1.
        const auto [at, fresh] = known.emplace(texture.get(), input.pictures.size());
        if (fresh) {
            input.pictures.push_back({texture, texture->isReadable()});
            if (!texture->isReadable()) logReadback(*texture);
        }
        return at->second;
    };
    // The chapter must be entered first because Compose takes picture 0 as its background. The
    // call also proves outfit.chapter non-null for the next line.
    pictureOf(chapterTexture(outfit));
    input.frame = worldRectOf(*outfit.chapter->rectTransform());
    for (size_t i = 0; i < outfit.layers.size(); ++i) {
        checkLayer(outfit, i);
        engine::Image& placed = *outfit.layers[i].placed;
        input.items.push_back({placedPictureOf(placed), pictureOf(placed.sprite()->texture())});
    }
    return input;
}

// May run on a worker, so it must not touch the scene or the helper's members; it takes everything
// from input and returns a new texture.
std::shared_ptr<engine::Texture2D> CreateTexHelper::Compose(const ComposeInput& input) {
    {
        std::lock_guard lock(lastComposeMutex);
        lastComposeThread = std::this_thread::get_id();
    }
    // The readable copies go when this returns, also by an error.
    std::map<size_t, std::shared_ptr<engine::Texture2D>> copies;
    // The copies map owns each copy until Compose returns, so the references handed out, base
    // among them, stay valid while further copies are added.
    auto pixelsOf = [&](size_t i) -> const engine::Texture2D& {
        const ComposeInput::Picture& picture = input.pictures.at(i);
        if (picture.readable) return *picture.texture;
        std::shared_ptr<engine::Texture2D>& copy = copies[i];
        if (!copy) copy = countedCopy(*picture.texture);
        return *copy;
    };
    const engine::Texture2D& base = pixelsOf(0);
    // Drawing goes into this separate vector, which leaves the loaded chapter picture unchanged
    // for the screen and for other readers.
    std::vector<engine::Color32> pixels = base.getPixels32();
    const RgbaPixels target{reinterpret_cast<uint8_t*>(pixels.data()), base.width(), base.height()};
    // Later items cover earlier ones, so the order of items decides what ends up on top.
    for (const ComposeInput::Item& item : input.items) mergeInto(target, input.frame, item.placed, pixelsOf(item.picture));
    auto made = std::make_shared<engine::Texture2D>(base.width(), base.height());
    made->setPixels32(std::move(pixels));
    made->setName(input.pictures.front().texture->name());
    return made;
}

std::shared_ptr<engine::Texture2D> CreateTexHelper::ComposeOutfit(const Outfit& outfit) {
    return Compose(ReadOutfit(outfit));
}

std::thread::id CreateTexHelper::LastComposeThread() {
    std::lock_guard lock(lastComposeMutex);
    return lastComposeThread;
}

std::shared_ptr<engine::Texture2D> CreateTexHelper::CreateReadableTextureCopy(const engine::Texture2D& sourceTexture) {
    // The engine keeps every picture's pixels on the CPU side as well, so the
    // device copy and read-back come down to one copy of the pixels.
    logReadback(sourceTexture);
    return countedCopy(sourceTexture);
}

int32_t CreateTexHelper::LiveReadableCopies() { return liveCopies.load(); }

// Reads the whole target, draws into the copy and stores it back once, so the target changes only
// at the last step.
void CreateTexHelper::MergeTexture2D(engine::Texture2D& targetTexture, engine::RectTransform& targetRectTransform,
                                     engine::Image& markImage, const engine::Texture2D& readableSourceTexture) {
    std::vector<engine::Color32> pixels = targetTexture.getPixels32();
    mergeInto({reinterpret_cast<uint8_t*>(pixels.data()), targetTexture.width(), targetTexture.height()},
              worldRectOf(targetRectTransform), placedPictureOf(markImage), readableSourceTexture);
    targetTexture.setPixels32(std::move(pixels));
}

// Call this after the outfit changes: with the path cleared, the next GetPath reads the outfit
// again.
void CreateTexHelper::Invalidate() {
    DropPending();
    createTex.reset();
    path.clear();
    md5.clear();
}

// An empty path means there is nothing to forget, since a picture or a pending job exists only
// after GetPath has set it. The cache call comes first because Invalidate clears the path it
// needs.
void CreateTexHelper::Destroy() {
    if (path.empty()) return;
    if (TextureCustomLoadByteManager* cache = TextureCustomLoadByteManager::Instance()) cache->Destroy(path);
    Invalidate();
}
