#include "content-check/GamePlayContentCheck.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/image/Texture2D.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "economy/LobbyData.h"
#include "gameplay/DressGamePlayData.h"
#include "gameplay/GamePlayDataLoaders.h"
#include "gameplay/PuzzleGamePlayData.h"
#include "gameplay/QuestionGamePlayData.h"
#include "gameplay/StroyGamePlayData.h"
#include "gameplay/TotalGameData.h"

namespace {

const char* const kStageFields[] = {"preGameData", "inGameData", "endGameData"};
// The behaviour a spot layout's root carries once the question panel exists.
const char* const kSpotRootComponent = "QuestionItem";
// What makes a shown direct child of a spot layout a tappable spot.
const char* const kSpotComponent = "Button";

std::string at(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }
std::string dot(const std::string& path, const std::string& field) { return path.empty() ? field : path + "." + field; }

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

struct GamePlayContentCheck::Run {
    engine::AssetCatalogue& cat;
    std::vector<ContentProblem> problems;
    std::vector<engine::AsyncOperationHandle> handles;
    std::set<std::string> loaded;
    std::unique_ptr<engine::AudioSystem> audio;
    bool audioTried = false;

    explicit Run(engine::AssetCatalogue& c) : cat(c) {}
    ~Run() {
        for (auto& h : handles)
            if (h.valid()) cat.release(h);
    }

    void report(const std::string& record, const std::string& field, const std::string& message) {
        problems.push_back({record, field, message});
    }

    // Loads one asset; a failure is reported with the catalogue's message
    // (which names the address).
    template <class T>
    std::shared_ptr<T> load(const engine::AssetReference& ref, const std::string& record, const std::string& field) {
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

    void texture(const engine::AssetReference& ref, const std::string& record, const std::string& field) {
        if (!present(ref, record, field)) return;
        if (!ref.subAsset.empty()) {
            report(record, field, "a picture reference names no sub-picture (\"" + ref.subAsset + "\")");
            return;
        }
        auto tex = load<engine::Texture2D>(ref, record, field);
        if (tex && tex->empty()) report(record, field, "picture \"" + ref.address + "\" has no pixels");
    }

    void sprite(const engine::AssetReference& ref, const std::string& record, const std::string& field,
                bool required) {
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
        if (!audioReady()) {
            report(record, field, "cannot decode \"" + ref.address + "\": no audio decoder available");
            return;
        }
        try {
            auto decoded = engine::AudioClip::fromBytes(ref.address, *bytes);
            if (!decoded || decoded->length() <= 0)
                report(record, field, "sound \"" + ref.address + "\" holds no samples");
        } catch (const std::exception& e) {
            report(record, field, "cannot decode \"" + ref.address + "\": " + e.what());
        }
    }

    bool audioReady() {
        if (engine::MixerDevice::isOpen()) return true;
        if (!audioTried) {
            audioTried = true;
            try {
                audio = std::make_unique<engine::AudioSystem>(engine::AudioBackendKind::Silent);
            } catch (const std::exception&) {
                audio.reset();
            }
        }
        return audio && audio->canDecode();
    }

    // A layout template; returns its root's child count (-1 when it did not load).
    int layout(const engine::AssetReference& ref, const std::string& record, const std::string& field,
               bool spotLayout) {
        if (!present(ref, record, field)) return -1;
        auto prefab = load<engine::PrefabAsset>(ref, record, field);
        if (!prefab || !prefab->root()) return -1;
        engine::GameObject* root = prefab->root();
        if (spotLayout) {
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
        recordAddress = ref.address;
        auto doc = load<engine::Json>(ref, catalogue, dot(field, name));
        if (!doc) return nullptr;
        try {
            engine::BindContext ctx(ref.address);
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
        for (std::size_t i = 0; i < q.questionDataArray.size(); ++i)
            layout(q.questionDataArray[i].questionPosition, a, dot(at(dot(p, "questionDataArray"), i), "questionPosition"),
                   true);
    }

    void story(const StroyGamePlayData& s, const std::string& a, const std::string& p) {
        if (s.speakDataArray.empty()) report(a, dot(p, "speakDataArray"), "no speeches");
        for (std::size_t i = 0; i < s.speakDataArray.size(); ++i) {
            const auto& speech = s.speakDataArray[i];
            std::string sp = at(dot(p, "speakDataArray"), i);
            if (speech.speakTextArray.empty()) report(a, dot(sp, "speakTextArray"), "no lines");
            for (std::size_t j = 0; j < speech.audioClipAssetReferenceArray.size(); ++j)
                clip(speech.audioClipAssetReferenceArray[j], a, at(dot(sp, "audioClipAssetReferenceArray"), j));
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
        int slots = layout(d.positionAsset, a, dot(p, "positionAsset"), false);
        if (slots >= 0 && slots < static_cast<int>(d.dressDataArray.size()))
            report(a, dot(p, "positionAsset"),
                   "layout \"" + d.positionAsset.address + "\" has " + std::to_string(slots) + " slots for " +
                       std::to_string(d.dressDataArray.size()) + " categories");
        if (d.albumIndex < 0) report(a, dot(p, "albumIndex"), "negative album index");
        for (std::size_t i = 0; i < d.soundDataArray.size(); ++i)
            clip(d.soundDataArray[i].speakClip, a, dot(at(dot(p, "soundDataArray"), i), "speakClip"));
        int spots = layout(d.soundPositionAsset, a, dot(p, "soundPositionAsset"), true);
        if (spots > static_cast<int>(d.soundDataArray.size()))
            report(a, dot(p, "soundDataArray"),
                   std::to_string(d.soundDataArray.size()) + " speeches for " + std::to_string(spots) +
                       " spots of \"" + d.soundPositionAsset.address + "\"");
    }

    void puzzle(const PuzzleGamePlayData& z, const std::string& a, const std::string& p) {
        std::string field = dot(p, "chapterImage");
        texture(z.chapterImage, a, field);
        sprite(z.firstSprite, a, dot(p, "firstSprite"), false);
        if (z.chapterImage.empty()) return;
        auto sprites = loadAll<engine::Sprite>(z.chapterImage.address, a, field);
        if (!sprites) return;
        std::string missing;
        for (int i = 1; i <= 9; ++i) {
            std::string suffix = "_" + std::to_string(i);
            bool found = std::any_of(sprites->begin(), sprites->end(),
                                     [&](const auto& s) { return s && endsWith(s->name(), suffix); });
            if (!found) missing += (missing.empty() ? "" : ", ") + suffix;
        }
        if (!missing.empty())
            report(a, field, "picture \"" + z.chapterImage.address + "\" lacks the puzzle sub-pictures " + missing);
    }

    void end(const EndGameData& d, const std::string& a) {
        if (d.text.empty() && d.text2.empty()) report(a, "", "no end-of-level text");
    }
};

GamePlayContentCheck::GamePlayContentCheck(engine::AssetCatalogue& catalogue) : catalogue_(catalogue) {
    RegisterGamePlayDataLoaders(catalogue_);
    engine::registerSpriteLoaders(catalogue_);
    engine::registerPrefabLoader(catalogue_);
}

GamePlayContentCheck::~GamePlayContentCheck() = default;

std::vector<ContentProblem> GamePlayContentCheck::CheckCatalogue(const std::string& address) {
    Run run(catalogue_);
    auto doc = run.load<engine::Json>(engine::AssetReference(address), address, "");
    if (doc) {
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
                if (!one.is_object()) {
                    run.report(address, field, "expected an object");
                    continue;
                }
                for (const auto& item : one.items())
                    if (std::find(std::begin(kStageFields), std::end(kStageFields), item.key()) == std::end(kStageFields))
                        run.report(address, dot(field, item.key()), "unknown field");
                std::string stageAddress;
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
    checked_.assign(run.loaded.begin(), run.loaded.end());
    return std::move(run.problems);
}

std::vector<ContentProblem> GamePlayContentCheck::CheckLobby(const std::string& lobbyAddress,
                                                             const std::string& catalogueAddress) {
    Run run(catalogue_);
    std::size_t levels = 0;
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
            for (auto [ref, name] : {std::pair{&entry->chapterTexture, "chapterTexture"},
                                     std::pair{&entry->titleTexture, "titleTexture"}}) {
                if (!run.present(*ref, lobbyAddress, dot(field, name))) continue;
                auto pictures = run.loadAll<engine::Sprite>(ref->address, lobbyAddress, dot(field, name));
                if (pictures && pictures->empty())
                    run.report(lobbyAddress, dot(field, name), "\"" + ref->address + "\" holds no picture");
            }
            // Without a price record the policy cannot set the level's price.
            if (!entry->costData) run.report(lobbyAddress, dot(field, "costData"), "missing price record");
            if (entry->titleStr.empty()) run.report(lobbyAddress, dot(field, "titleStr"), "empty title");
        }
    }
    checked_.assign(run.loaded.begin(), run.loaded.end());
    return std::move(run.problems);
}
