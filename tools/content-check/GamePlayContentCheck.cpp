/*
 * Walks the level content and collects every fault it meets as a record address, a field path and
 * a message instead of stopping at the first. Each public check builds one Run, which loads assets
 * through the catalogue, keeps their handles until it ends and gathers the problems and the
 * addresses asked for. The catalogue check goes from the level list to the stage records and from
 * there to pictures, sounds and layouts, and tries the typed load of the whole game only when
 * nothing was found. The lobby check compares the lobby's entries with the number of levels and
 * the economy's prices. Loaders are registered in the constructor, so they are in place before
 * either check runs.
 */
#include "content-check/GamePlayContentCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Texture2D.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "economy/LobbyData.h"
#include "economy/ResourceEconomyPolicy.h"
#include "gameplay/DressGamePlayData.h"
#include "gameplay/GamePlayDataLoaders.h"
#include "gameplay/PuzzleGamePlayData.h"
#include "gameplay/QuestionGamePlayData.h"
#include "gameplay/StroyGamePlayData.h"
#include "gameplay/TotalGameData.h"

namespace {

// The stage keys one level may hold; other keys in a level are reported as unknown. CheckCatalogue
// also asks for each stage by a literal name, so a new stage has to be added in both places.
const char* const kStageFields[] = {"preGameData", "inGameData", "endGameData"};
// The behaviour a spot layout's root carries once the question panel exists.
const char* const kSpotRootComponent = "QuestionItem";
// What makes a shown direct child of a spot layout a tappable spot.
const char* const kSpotComponent = "Button";

// The in-game scene shows the chapter picture in this object; spot layouts
// are laid over the same canvas, so their spots must lie inside its rectangle.
const char* const kInGameScene = "Assets/AutoBundles/Scenes/InGame.unity";
const char* const kChapterPictureObject = "ChapterRawImage";
// How far a puzzle tile may sit from its ninth of the picture (pictures whose
// side is not a multiple of three are cut into tiles a pixel apart in size).
constexpr float kTileTolerance = 1.0f;

// Builders for the field paths in reports. at("oneGameDataArray", 2) gives "oneGameDataArray[2]",
// and dot of that with "preGameData" gives "oneGameDataArray[2].preGameData". An empty path adds
// no leading dot.
std::string at(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }
std::string dot(const std::string& path, const std::string& field) { return path.empty() ? field : path + "." + field; }

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the suffix. With the underscore in the suffix, "_1" matches "tile_1" but not
// "tile_11".
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string rectText(const engine::Rect& r) {
    return "(" + number(r.xMin()) + ", " + number(r.yMin()) + ")-(" + number(r.xMax()) + ", " + number(r.yMax()) + ")";
}

// Falls back as a whole: a missing key, a list that is not exactly two long or a non-numeric part
// gives the fallback for both axes, and nothing is reported here.
engine::Vector2 vec2(const engine::Json& j, const char* key, engine::Vector2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// The rectangle of a UI object inside its parent's rectangle, from the
// object's anchors, pivot, anchored position and size.
engine::Rect placeIn(const engine::Rect& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                     engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    // Each edge starts at its anchor, moves by the position and then by the pivot's share of the
    // size. In a parent (-540, -960)-(540, 960), with anchors and pivot at 0.5, position (100, 0)
    // and size (200, 100), the result is (0, -50)-(200, 50). With anchors at 0 and 1 the size is
    // added to the parent's, so size 0 at position 0 fills it.
    const engine::Vector2 lo{parent.xMin() + anchorMin.x * parent.width + position.x - size.x * pivot.x,
                             parent.yMin() + anchorMin.y * parent.height + position.y - size.y * pivot.y};
    const engine::Vector2 hi{parent.xMin() + anchorMax.x * parent.width + position.x + size.x * (1 - pivot.x),
                             parent.yMin() + anchorMax.y * parent.height + position.y + size.y * (1 - pivot.y)};
    return engine::Rect::fromMinMax(lo, hi);
}

// Takes anchors, pivot, position and size only; rotation and scale of the object do not enter the
// rectangle.
engine::Rect placeIn(const engine::Rect& parent, const engine::RectTransform& t) {
    return placeIn(parent, t.anchorMin(), t.anchorMax(), t.pivot(), t.anchoredPosition(), t.sizeDelta());
}

// The number a text gives before "颗心" in Chinese numerals (一 to 十), or -1.
int statedHearts(const std::string& text) {
    // Index i stands for the value i + 1, so the order of this table matters.
    static const char* const kDigits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    const std::string marker = "颗心";
    const auto at = text.find(marker);
    // The numeral takes three bytes in UTF-8, so a marker nearer to the start has no room for one,
    // and at - 3 would wrap around.
    if (at == std::string::npos || at < 3) return -1;
    const std::string digit = text.substr(at - 3, 3);  // one CJK character in UTF-8
    // Chinese says 两 rather than 二 before a measure word, so both forms give 2.
    if (digit == "两") return 2;
    for (int i = 0; i < 10; ++i)
        if (digit == kDigits[i]) return i + 1;
    // Another character before the marker, such as the end of an ordinary word, means that no
    // count is stated; question() then compares nothing.
    return -1;
}

const char* itemName(ItemType type) { return type == ItemType::IQ ? "IQ" : "Strength"; }

// Depth-first search that tests a node before its children and descends through all members and
// array elements, so the first match in document order wins. The pointer refers into the given
// document and is valid only as long as that document lives unchanged.
const engine::Json* findObject(const engine::Json& node, const std::string& name) {
    if (node.is_object()) {
        auto n = node.find("name");
        if (n != node.end() && n->is_string() && *n == name) return &node;
    }
    if (node.is_object() || node.is_array())
        for (const auto& child : node)
            if (const engine::Json* found = findObject(child, name)) return found;
    return nullptr;
}

// SDL's mixer on its dummy output, so that clips really decode (the silent
// audio backend only reads their headers).
struct DecodingMixer {
    // True only if this object opened the mixer, so that the destructor does not close one it
    // failed to open.
    bool open = false;
    DecodingMixer() {
        std::string error;
        open = engine::MixerDevice::open(true, error);
    }
    ~DecodingMixer() {
        if (open) engine::MixerDevice::close();
    }
};

}  // namespace

// State of a single check. Its methods report faults themselves and return null, false or -1 where
// a caller must skip what depends on the result, so callers do not report the same fault again.
struct GamePlayContentCheck::Run {
    engine::AssetCatalogue& cat;
    std::vector<ContentProblem> problems;
    // Handles of failed loads are kept too, which is why the destructor asks valid() before it
    // releases one.
    std::vector<engine::AsyncOperationHandle> handles;
    // Addresses asked for, whether or not the load succeeded. The set removes duplicates and sorts
    // them, and it becomes the checked_ list at the end.
    std::set<std::string> loaded;
    std::unique_ptr<DecodingMixer> audio;
    bool audioTried = false;
    // Set by CheckCatalogue after construction and read in story(); when false, lines without a
    // voice clip are accepted.
    bool everyLineVoiced = false;
    // Where the in-game scene shows the chapter picture, in canvas units
    // around the canvas centre; read from the scene on first use.
    std::optional<engine::Rect> canvas, picture;
    bool pictureTried = false;

    explicit Run(engine::AssetCatalogue& c) : cat(c) {}
    // Releases what the run loaded. The body runs before the members are destroyed, so a mixer
    // held in audio is still open while the handles are released.
    ~Run() {
        for (auto& h : handles)
            if (h.valid()) cat.release(h);
    }

    // Only records the fault; the caller decides whether to go on. Problems stay in the order in
    // which they were found.
    void report(const std::string& record, const std::string& field, const std::string& message) {
        problems.push_back({record, field, message});
    }

    // Loads one asset; a failure is reported with the catalogue's message
    // (which names the address).
    template <class T>
    std::shared_ptr<T> load(const engine::AssetReference& ref, const std::string& record, const std::string& field) {
        // Waits for the load to finish, so the checks run strictly one after another. The handle
        // is stored before the result is looked at, so that it is released with the run on either
        // outcome.
        auto h = cat.loadAsset<T>(ref);
        handles.push_back(h);
        auto result = h.waitForCompletion();
        if (!result) report(record, field, h.operationException());
        loaded.insert(ref.address);
        return result;
    }
    template <class T>
    std::shared_ptr<engine::AssetCatalogue::List<T>> loadAll(const std::string& address, const std::string& record,
                                                            const std::string& field) {
        // Same steps as load, but by address alone and for the whole list of assets of type T
        // found there, such as the sub-pictures of one texture.
        auto h = cat.loadAssets<T>(address);
        handles.push_back(h);
        auto result = h.waitForCompletion();
        if (!result) report(record, field, h.operationException());
        loaded.insert(address);
        return result;
    }

    bool present(const engine::AssetReference& ref, const std::string& record, const std::string& field) {
        if (ref.empty()) {
            report(record, field, "missing reference");
            return false;
        }
        return true;
    }

    std::shared_ptr<engine::Texture2D> texture(const engine::AssetReference& ref, const std::string& record,
                                               const std::string& field) {
        // The tests go from cheap to costly: an empty reference and one that names a sub-picture
        // are refused before anything is loaded. A null result has been reported already.
        if (!present(ref, record, field)) return nullptr;
        if (!ref.subAsset.empty()) {
            report(record, field, "a picture reference names no sub-picture (\"" + ref.subAsset + "\")");
            return nullptr;
        }
        auto tex = load<engine::Texture2D>(ref, record, field);
        if (tex && tex->empty()) {
            report(record, field, "picture \"" + ref.address + "\" has no pixels");
            return nullptr;
        }
        return tex;
    }

    // Reads the canvas size and the chapter picture's rectangle from the
    // in-game scene once; false (reported at the scene) when it cannot.
    bool pictureArea() {
        // A later call answers from the first attempt, so a scene that cannot be used is reported
        // once and not again for each spot layout.
        if (pictureTried) return picture.has_value();
        pictureTried = true;
        auto scene = load<engine::Json>(engine::AssetReference(kInGameScene), kInGameScene, "");
        if (!scene) return false;
        // Only the first root of the scene is searched, both for the canvas scaler and for the
        // picture object. The checks on type and emptiness come before the indexing because the
        // scene is plain JSON of unknown shape.
        const engine::Json* root = scene->is_object() && scene->contains("roots") && (*scene)["roots"].is_array() &&
                                           !(*scene)["roots"].empty()
                                       ? &(*scene)["roots"][0]
                                       : nullptr;
        // Stays at zero when no scaler gives a usable resolution; the test for positive sides
        // below then refuses the scene.
        engine::Vector2 reference{0, 0};
        if (root && root->contains("components"))
            for (const auto& c : (*root)["components"])
                if (c.value("type", "") == "CanvasScaler") reference = vec2(c, "referenceResolution", reference);
        const engine::Json* image = root ? findObject(*root, kChapterPictureObject) : nullptr;
        if (reference.x <= 0 || reference.y <= 0 || !image || !image->contains("rectTransform")) {
            report(kInGameScene, "",
                   std::string("no canvas reference size or no \"") + kChapterPictureObject + "\" rectangle");
            return false;
        }
        // The origin lies at the canvas centre: a reference of 1080 by 1920 gives (-540,
        // -960)-(540, 960). Spot layouts are placed in this same rectangle, which is what makes
        // them comparable with the picture.
        canvas = engine::Rect{-reference.x / 2, -reference.y / 2, reference.x, reference.y};
        const engine::Json& t = (*image)["rectTransform"];
        // Fields missing from the scene take the defaults given here. With none of them present
        // the picture would be 100 by 100 around the canvas centre, that is (-50, -50)-(50, 50).
        picture = placeIn(*canvas, vec2(t, "anchorMin", {0.5f, 0.5f}), vec2(t, "anchorMax", {0.5f, 0.5f}),
                          vec2(t, "pivot", {0.5f, 0.5f}), vec2(t, "anchoredPosition", {0, 0}),
                          vec2(t, "sizeDelta", {100, 100}));
        return true;
    }

    void sprite(const engine::AssetReference& ref, const std::string& record, const std::string& field,
                bool required) {
        // An empty reference is a fault only where the caller requires a sprite; a puzzle's
        // firstSprite may be left out. The loaded sprite is not used further, since it only
        // matters that it loads.
        if (ref.empty()) {
            if (required) report(record, field, "missing reference");
            return;
        }
        load<engine::Sprite>(ref, record, field);
    }

    void clip(const engine::AssetReference& ref, const std::string& record, const std::string& field) {
        if (ref.empty()) return;  // no clip: that channel stays silent
        auto bytes = load<engine::ByteAsset>(ref, record, field);
        if (!bytes) return;
        // Asked only once there are bytes to decode, so content without sounds never opens a
        // mixer.
        if (!audioReady()) {
            report(record, field, "cannot decode \"" + ref.address + "\": no audio decoder available");
            return;
        }
        // Bad data can show itself as an exception, a null clip or a clip of no length; all three
        // become a problem of this field, and the run goes on to the next one.
        try {
            auto decoded = engine::AudioClip::fromBytes(ref.address, *bytes);
            if (!decoded || decoded->length() <= 0)
                report(record, field, "sound \"" + ref.address + "\" holds no samples");
        } catch (const std::exception& e) {
            report(record, field, "cannot decode \"" + ref.address + "\": " + e.what());
        }
    }

    bool audioReady() {
        // A mixer that is already open is used as it is and is not closed by this run. Otherwise
        // the run opens its own once; audioTried keeps a failed attempt from being repeated for
        // each clip.
        if (engine::MixerDevice::isOpen()) return true;
        if (!audioTried) {
            audioTried = true;
            audio = std::make_unique<DecodingMixer>();
        }
        return engine::MixerDevice::isOpen();
    }

    // Spots shown when the last spot layout was created (the ones to find).
    int shownSpots = 0;

    // A layout template; returns its root's child count (-1 when it did not load).
    int layout(const engine::AssetReference& ref, const std::string& record, const std::string& field,
               bool spotLayout) {
        // Returning here leaves shownSpots at the value of an earlier layout, so a caller must
        // test for -1 before it reads that count.
        if (!present(ref, record, field)) return -1;
        auto prefab = load<engine::PrefabAsset>(ref, record, field);
        if (!prefab || !prefab->root()) return -1;
        engine::GameObject* root = prefab->root();
        if (spotLayout) {
            // Counts only the active children with a button, whereas the return value counts all
            // direct children. A root with five children, one of them hidden and the rest buttons,
            // gives shownSpots 4 and returns 5.
            shownSpots = 0;
            for (std::size_t i = 0; i < root->childCount(); ++i)
                if (root->child(i)->activeSelf() && root->child(i)->getComponent(kSpotComponent)) ++shownSpots;
            if (root->childCount() == 0)
                report(record, field, "layout \"" + ref.address + "\" has no spots (direct children of its root)");
            // The panel taps only buttons, but its hint flies to the first
            // shown child: a shown child without a button is a spot that can
            // never be found.
            for (std::size_t i = 0; i < root->childCount(); ++i) {
                engine::GameObject* spot = root->child(i);
                if (spot->activeSelf() && !spot->getComponent(kSpotComponent))
                    report(record, field,
                           "layout \"" + ref.address + "\" spot " + std::to_string(i) + " (\"" + spot->name() +
                               "\") carries no " + kSpotComponent);
            }
            // The layout is created on the canvas over the chapter picture: a
            // spot whose centre lies beyond the picture marks nothing the
            // player sees (its tap margin may reach over the edge).
            if (root->rectTransform() && pictureArea()) {
                // Two steps, as the scene nests them: the root within the canvas, then each spot
                // within the root. Spots that are hidden or have no rectangle are passed over.
                const engine::Rect rootRect = placeIn(*canvas, *root->rectTransform());
                for (std::size_t i = 0; i < root->childCount(); ++i) {
                    engine::GameObject* spot = root->child(i);
                    if (!spot->activeSelf() || !spot->rectTransform()) continue;
                    const engine::Rect r = placeIn(rootRect, *spot->rectTransform());
                    const engine::Vector2 c = r.center();
                    // A centre exactly on the picture's edge counts as inside. Because the whole
                    // test is negated, a centre that is not a number is reported as well.
                    if (!(c.x >= picture->xMin() && c.x <= picture->xMax() && c.y >= picture->yMin() &&
                          c.y <= picture->yMax()))
                        report(record, field,
                               "layout \"" + ref.address + "\" spot " + std::to_string(i) + " (\"" + spot->name() +
                                   "\") at " + rectText(r) + " lies outside the chapter picture " + rectText(*picture));
                }
            }
            // Demanded only when the component is registered in this program; without the
            // registration its absence from the root says nothing about the content.
            if (engine::ComponentRegistry::global().find(kSpotRootComponent) && !root->getComponent(kSpotRootComponent))
                report(record, field,
                       "layout \"" + ref.address + "\" root carries no " + std::string(kSpotRootComponent));
        } else {
            // Slot i gives the placed item's position, size, scale and rotation.
            for (std::size_t i = 0; i < root->childCount(); ++i)
                if (!root->child(i)->rectTransform())
                    report(record, field,
                           "layout \"" + ref.address + "\" slot " + std::to_string(i) + " (\"" +
                               root->child(i)->name() + "\") is not a UI rectangle");
        }
        return static_cast<int>(root->childCount());
    }

    // --- records ---

    // A stage record named by one level of the catalogue, bound strictly; its address in `recordAddress`.
    template <class T>
    std::shared_ptr<T> stage(const engine::Json& one, const char* name, const std::string& catalogue,
                             const std::string& field, std::string& recordAddress) {
        // Binding is done in two steps with separate contexts, so a fault lands where it can be
        // mended: a bad reference is reported at the catalogue, a bad field at the stage record
        // itself.
        auto it = one.find(name);
        if (it == one.end()) {
            report(catalogue, dot(field, name), "missing required field");
            return nullptr;
        }
        engine::AssetReference ref;
        try {
            engine::BindContext ctx(catalogue);
            ref = engine::fromJson<engine::AssetReference>(*it, ctx);
        } catch (const engine::BindError& e) {
            report(catalogue, dot(field, name), e.detail());
            return nullptr;
        }
        if (!present(ref, catalogue, dot(field, name))) return nullptr;
        // Set before the record is loaded, so it is filled whenever a record is returned.
        // CheckCatalogue reuses one string for the three stages and reads it only after a non-null
        // result.
        recordAddress = ref.address;
        auto doc = load<engine::Json>(ref, catalogue, dot(field, name));
        if (!doc) return nullptr;
        try {
            engine::BindContext ctx(ref.address);
            // Makes a misspelt or leftover field in the record a reported error instead of a value
            // that is dropped unnoticed.
            ctx.setRejectUnknownFields(true);
            return engine::readRecord<T>(*doc, ctx);
        } catch (const engine::BindError& e) {
            report(e.file(), e.fieldPath(), e.detail());
            return nullptr;
        }
    }

    void pre(const PreGameData& d, const std::string& a) {
        if (d.levelInfoDataArray.empty()) report(a, "levelInfoDataArray", "no intro pages");
        clip(d.bgm, a, "bgm");
    }

    void in(const InGameData& d, const std::string& a) {
        clip(d.bgm, a, "bgm");
        clip(d.bgm2, a, "bgm2");
        for (std::size_t i = 0; i < d.baseGamePlayDataArray.size(); ++i) {
            const auto& r = d.baseGamePlayDataArray[i];
            std::string p = at("baseGamePlayDataArray", i);
            // The first kind that matches decides which checks run. The puzzle branch has no
            // texture call because puzzle() needs the loaded picture and checks it itself. A null
            // entry fails all four casts and ends in the last branch.
            if (auto q = std::dynamic_pointer_cast<QuestionGamePlayData>(r)) {
                texture(q->chapterImage, a, dot(p, "chapterImage"));
                question(*q, a, p);
            } else if (auto s = std::dynamic_pointer_cast<StroyGamePlayData>(r)) {
                texture(s->chapterImage, a, dot(p, "chapterImage"));
                story(*s, a, p);
            } else if (auto dr = std::dynamic_pointer_cast<DressGamePlayData>(r)) {
                texture(dr->chapterImage, a, dot(p, "chapterImage"));
                dress(*dr, a, p);
            } else if (auto z = std::dynamic_pointer_cast<PuzzleGamePlayData>(r)) {
                puzzle(*z, a, p);
            } else {
                report(a, p, "not one of the four gameplay kinds");
            }
        }
    }

    void question(const QuestionGamePlayData& q, const std::string& a, const std::string& p) {
        if (q.questionDataArray.empty()) report(a, dot(p, "questionDataArray"), "no questions");
        for (std::size_t i = 0; i < q.questionDataArray.size(); ++i) {
            const QuestionData& d = q.questionDataArray[i];
            const std::string qp = at(dot(p, "questionDataArray"), i);
            // The spot count belongs to the last layout that was created, so a question whose
            // layout did not load is skipped; comparing it would use the previous question's
            // count.
            if (layout(d.questionPosition, a, dot(qp, "questionPosition"), true) < 0) continue;
            // A question that counts its hearts ("藏着三颗心") must count the layout's spots.
            const int stated = statedHearts(d.question);
            if (stated >= 0 && stated != shownSpots)
                report(a, dot(qp, "question"),
                       "\"" + d.question + "\" speaks of " + std::to_string(stated) + " hearts, \"" +
                           d.questionPosition.address + "\" has " + std::to_string(shownSpots) + " spots");
        }
    }

    void story(const StroyGamePlayData& s, const std::string& a, const std::string& p) {
        if (s.speakDataArray.empty()) report(a, dot(p, "speakDataArray"), "no speeches");
        for (std::size_t i = 0; i < s.speakDataArray.size(); ++i) {
            const auto& speech = s.speakDataArray[i];
            std::string sp = at(dot(p, "speakDataArray"), i);
            if (speech.speakTextArray.empty()) report(a, dot(sp, "speakTextArray"), "no lines");
            // Clips that are present are checked in either voicing mode; an empty reference passes
            // here and is caught only by the stricter test below.
            for (std::size_t j = 0; j < speech.audioClipAssetReferenceArray.size(); ++j)
                clip(speech.audioClipAssetReferenceArray[j], a, at(dot(sp, "audioClipAssetReferenceArray"), j));
            if (!everyLineVoiced) continue;
            const auto& clips = speech.audioClipAssetReferenceArray;
            // Line j is voiced by clip j. With three lines and two clips the third is reported at
            // index 2, and an empty reference within the list counts as missing in the same way.
            for (std::size_t j = 0; j < speech.speakTextArray.size(); ++j)
                if (j >= clips.size() || clips[j].empty())
                    report(a, at(dot(sp, "audioClipAssetReferenceArray"), j),
                           "line " + std::to_string(j) + " (\"" + speech.speakTextArray[j] + "\") has no voice clip");
        }
    }

    void dress(const DressGamePlayData& d, const std::string& a, const std::string& p) {
        if (d.dressDataArray.empty()) report(a, dot(p, "dressDataArray"), "no clothing categories");
        for (std::size_t i = 0; i < d.dressDataArray.size(); ++i) {
            const auto& cat = d.dressDataArray[i];
            std::string cp = at(dot(p, "dressDataArray"), i);
            sprite(cat.typeSprite, a, dot(cp, "typeSprite"), true);
            if (cat.itemDataArray.empty()) report(a, dot(cp, "itemDataArray"), "no items");
            for (std::size_t j = 0; j < cat.itemDataArray.size(); ++j)
                sprite(cat.itemDataArray[j].itemSprite, a, dot(at(dot(cp, "itemDataArray"), j), "itemSprite"), true);
        }
        // Categories use the slots by index, so fewer slots than categories is a fault while spare
        // slots are accepted. A result of -1 means the layout did not load, and no count is
        // compared.
        int slots = layout(d.positionAsset, a, dot(p, "positionAsset"), false);
        if (slots >= 0 && slots < static_cast<int>(d.dressDataArray.size()))
            report(a, dot(p, "positionAsset"),
                   "layout \"" + d.positionAsset.address + "\" has " + std::to_string(slots) + " slots for " +
                       std::to_string(d.dressDataArray.size()) + " categories");
        if (d.albumIndex < 0) report(a, dot(p, "albumIndex"), "negative album index");
        for (std::size_t i = 0; i < d.soundDataArray.size(); ++i)
            clip(d.soundDataArray[i].speakClip, a, dot(at(dot(p, "soundDataArray"), i), "speakClip"));
        // The returned count includes hidden children, so four children with three speeches are
        // reported even if one child is hidden. Spare speeches are accepted, and -1 can never
        // exceed the size.
        int spots = layout(d.soundPositionAsset, a, dot(p, "soundPositionAsset"), true);
        if (spots > static_cast<int>(d.soundDataArray.size()))
            report(a, dot(p, "soundDataArray"),
                   std::to_string(d.soundDataArray.size()) + " speeches for " + std::to_string(spots) +
                       " spots of \"" + d.soundPositionAsset.address + "\"");
    }

    void puzzle(const PuzzleGamePlayData& z, const std::string& a, const std::string& p) {
        std::string field = dot(p, "chapterImage");
        // This local is the loaded texture and hides the member of the same name, which holds the
        // picture's rectangle in the scene.
        auto picture = texture(z.chapterImage, a, field);
        sprite(z.firstSprite, a, dot(p, "firstSprite"), false);
        // An empty reference was already reported by texture(); going on would only ask for the
        // sprites of an empty address.
        if (z.chapterImage.empty()) return;
        auto sprites = loadAll<engine::Sprite>(z.chapterImage.address, a, field);
        if (!sprites) return;
        std::string missing;
        // Gathers all the missing suffixes first, so one problem names them together, for example
        // "_3, _7".
        for (int i = 1; i <= 9; ++i) {
            std::string suffix = "_" + std::to_string(i);
            bool found = std::any_of(sprites->begin(), sprites->end(),
                                     [&](const auto& s) { return s && endsWith(s->name(), suffix); });
            if (!found) missing += (missing.empty() ? "" : ", ") + suffix;
        }
        // The return is needed as well as the report: tiles() uses the sprite it finds for each
        // suffix without a further test, so all nine must exist before it is called.
        if (!missing.empty()) {
            report(a, field, "picture \"" + z.chapterImage.address + "\" lacks the puzzle sub-pictures " + missing);
            return;
        }
        if (picture) tiles(*sprites, *picture, z.chapterImage.address, a, field);
    }

    // Tile _k is the k-th ninth of the picture, row by row from the top left
    // (sprite rectangles count rows from the bottom).
    void tiles(const engine::AssetCatalogue::List<engine::Sprite>& sprites, const engine::Texture2D& picture,
               const std::string& address, const std::string& a, const std::string& field) {
        // Divided as floats, so a side of 1000 gives cells of 333.33, and tiles cut at whole
        // pixels stay within the tolerance.
        const float w = static_cast<float>(picture.width()) / 3, h = static_cast<float>(picture.height()) / 3;
        for (int k = 1; k <= 9; ++k) {
            const std::string suffix = "_" + std::to_string(k);
            auto it = std::find_if(sprites.begin(), sprites.end(),
                                   [&](const auto& s) { return s && endsWith(s->name(), suffix); });
            const engine::Rect r = (*it)->rect();
            // Rows count from the top, so the cell's lower edge is the height minus (row + 1)
            // cells. In a picture of 300 by 600, tile 6 has row 1 and column 2 and must cover
            // (200, 200)-(300, 400).
            const int row = (k - 1) / 3, col = (k - 1) % 3;
            const engine::Rect cell{col * w, static_cast<float>(picture.height()) - (row + 1) * h, w, h};
            // Comparing all four edges catches a tile of the wrong size as well as one in the
            // wrong place.
            const bool fits = std::abs(r.xMin() - cell.xMin()) <= kTileTolerance &&
                              std::abs(r.yMin() - cell.yMin()) <= kTileTolerance &&
                              std::abs(r.xMax() - cell.xMax()) <= kTileTolerance &&
                              std::abs(r.yMax() - cell.yMax()) <= kTileTolerance;
            if (!fits)
                report(a, field,
                       "picture \"" + address + "\" tile \"" + (*it)->name() + "\" covers " + rectText(r) +
                           ", not its ninth " + rectText(cell) + " of the picture");
        }
    }

    void end(const EndGameData& d, const std::string& a) {
        // One of the two texts is enough. The field is left empty because the fault belongs to the
        // record as a whole.
        if (d.text.empty() && d.text2.empty()) report(a, "", "no end-of-level text");
    }
};

GamePlayContentCheck::GamePlayContentCheck(engine::AssetCatalogue& catalogue) : catalogue_(catalogue) {
    // The catalogue is held by reference and must outlive this object. The checks load typed
    // assets through it, so these registrations come before any of them.
    RegisterGamePlayDataLoaders(catalogue_);
    engine::registerSpriteLoaders(catalogue_);
    engine::registerPrefabLoader(catalogue_);
}

GamePlayContentCheck::~GamePlayContentCheck() = default;

std::vector<ContentProblem> GamePlayContentCheck::CheckCatalogue(const std::string& address, Voicing voicing) {
    Run run(catalogue_);
    run.everyLineVoiced = voicing == Voicing::EveryLine;
    // Read as plain JSON rather than as the typed game data, so that each level and stage is bound
    // separately and a fault in one does not hide those in the others.
    auto doc = run.load<engine::Json>(engine::AssetReference(address), address, "");
    if (doc) {
        // For a document that is not an object the end iterator stands in, and the first branch
        // below deals with that case before the iterator is compared.
        auto list = doc->is_object() ? doc->find("oneGameDataArray") : doc->end();
        if (!doc->is_object()) {
            run.report(address, "", "expected an object");
        } else if (list == doc->end() || !list->is_array()) {
            run.report(address, "oneGameDataArray", "expected an array of levels");
        } else {
            for (const auto& item : doc->items())
                if (item.key() != "oneGameDataArray") run.report(address, item.key(), "unknown field");
            if (list->empty()) run.report(address, "oneGameDataArray", "no levels");
            for (std::size_t i = 0; i < list->size(); ++i) {
                const auto& one = (*list)[i];
                std::string field = at("oneGameDataArray", i);
                // Skips only this level; the index in the path still matches the position in the
                // array for those that follow.
                if (!one.is_object()) {
                    run.report(address, field, "expected an object");
                    continue;
                }
                for (const auto& item : one.items())
                    if (std::find(std::begin(kStageFields), std::end(kStageFields), item.key()) == std::end(kStageFields))
                        run.report(address, dot(field, item.key()), "unknown field");
                std::string stageAddress;
                // The three stages are independent: when one cannot be bound its own checks are
                // skipped, and the next stage is still read.
                if (auto p = run.stage<PreGameData>(one, "preGameData", address, field, stageAddress))
                    run.pre(*p, stageAddress);
                if (auto g = run.stage<InGameData>(one, "inGameData", address, field, stageAddress))
                    run.in(*g, stageAddress);
                if (auto e = run.stage<EndGameData>(one, "endGameData", address, field, stageAddress))
                    run.end(*e, stageAddress);
            }
        }
    }
    // The game's own load path, once the parts are sound.
    if (run.problems.empty()) run.load<TotalGameData>(engine::AssetReference(address), address, "");
    // Replaces the list of an earlier check, so it describes the latest call only.
    checked_.assign(run.loaded.begin(), run.loaded.end());
    // The explicit move is needed because problems is a member of a local object, which the
    // language would otherwise copy on return. The handles are released afterwards, when run goes
    // out of scope.
    return std::move(run.problems);
}

std::vector<ContentProblem> GamePlayContentCheck::CheckLobby(const std::string& lobbyAddress,
                                                             const std::string& catalogueAddress) {
    Run run(catalogue_);
    std::size_t levels = 0;
    // Tells an unreadable catalogue from one with no levels. Without it a failed load would leave
    // levels at 0 and every lobby entry would be reported as having no level.
    bool levelsKnown = false;
    if (auto doc = run.load<engine::Json>(engine::AssetReference(catalogueAddress), catalogueAddress, "")) {
        auto list = doc->is_object() ? doc->find("oneGameDataArray") : doc->end();
        if (list != doc->end() && list->is_array()) {
            levels = list->size();
            levelsKnown = true;
        }
    }
    auto lobby = run.load<LobbyData>(engine::AssetReference(lobbyAddress), lobbyAddress, "");
    if (lobby) {
        const std::size_t entries = lobby->dataArray.size();
        if (levelsKnown) {
            // At most one of these two loops does anything. With five levels and three entries
            // this one reports levels 3 and 4; with the numbers reversed the other reports entries
            // 3 and 4.
            for (std::size_t i = entries; i < levels; ++i)
                run.report(lobbyAddress, "dataArray",
                           "level " + std::to_string(i) + " of " + catalogueAddress + " has no entry");
            for (std::size_t i = levels; i < entries; ++i)
                run.report(lobbyAddress, at("dataArray", i), "no level " + std::to_string(i) + " in " + catalogueAddress);
        }
        for (std::size_t i = 0; i < entries; ++i) {
            const auto& entry = lobby->dataArray[i];
            const std::string field = at("dataArray", i);
            if (!entry) {
                run.report(lobbyAddress, field, "missing entry");
                continue;
            }
            // Both pictures get the same checks. The pairs hold pointers to the entry's
            // references, so the references themselves are not copied.
            for (auto [ref, name] : {std::pair{&entry->chapterTexture, "chapterTexture"},
                                     std::pair{&entry->titleTexture, "titleTexture"}}) {
                if (!run.present(*ref, lobbyAddress, dot(field, name))) continue;
                auto pictures = run.loadAll<engine::Sprite>(ref->address, lobbyAddress, dot(field, name));
                // A null list was already reported by loadAll; this catches a load that succeeds
                // but yields no sprite.
                if (pictures && pictures->empty())
                    run.report(lobbyAddress, dot(field, name), "\"" + ref->address + "\" holds no picture");
            }
            // Without a price record the policy cannot set the level's price.
            if (!entry->costData) {
                run.report(lobbyAddress, dot(field, "costData"), "missing price record");
            } else {
                // The authored price is what the lobby shows before the
                // economy's is applied, and what a reader of the data trusts.
                const int32_t expected =
                    ResourceEconomyPolicy::IsFreeLevel(static_cast<int32_t>(i)) ? 0 : ResourceEconomyPolicy::LevelCost;
                // The amount must match exactly, while the currency is compared only when
                // something is to be paid: a free level with costNum 0 passes whatever its
                // moneyType is.
                const CostData& cost = *entry->costData;
                if (cost.costNum != expected || (expected > 0 && cost.moneyType != ItemType::Strength))
                    run.report(lobbyAddress, dot(field, "costData"),
                               "costs " + std::to_string(cost.costNum) + " " + itemName(cost.moneyType) +
                                   ", but the level costs " + std::to_string(expected) + " Strength");
            }
            if (entry->titleStr.empty()) run.report(lobbyAddress, dot(field, "titleStr"), "empty title");
        }
    }
    checked_.assign(run.loaded.begin(), run.loaded.end());
    return std::move(run.problems);
}
