// The content check passes on the shipped catalogues (so broken content
// fails CI) and names the record address and field of each fault planted in
// a copy of the content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/binding/Binding.h"
#include "engine/core/World.h"
#include "engine/ui/GraphicComponents.h"
#include "engine/ui/controls/ControlComponents.h"
#include "engine/ui/layout/LayoutComponents.h"
#include "content-check/GamePlayContentCheck.h"
#include "economy/LobbyData.h"
#include "gameplay/TotalGameData.h"
#include "gameplay/screens/GameplayPanelComponents.h"
#include "platform/assets/TempAssets.h"

namespace fs = std::filesystem;

namespace {

// VELMORA_SOURCE_DIR comes from the build, so the tests find the shipped assets whatever the
// working directory is. This folder is read and copied from; the faults are written to a
// ContentCopy.
fs::path realRoot() { return fs::path(VELMORA_SOURCE_DIR) / "assets"; }

// The component types that layout templates name (the engine's UI and the
// spot layouts' QuestionItem).
class ContentCheckEnvironment : public ::testing::Environment {
public:
    // Layouts name their components by text, and an unregistered name is reported as an unknown
    // component type. Registration therefore has to come before the first layout is read, and
    // googletest runs SetUp before the first test.
    void SetUp() override {
        engine::registerGraphicComponents();
        engine::registerControlComponents();
        engine::registerLayoutComponents();
        registerGameplayPanelComponents();
    }
};
// The variable exists so that the call runs during static initialisation, before the tests start.
// Googletest takes ownership of the environment and deletes it, so it must not be deleted here.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ContentCheckEnvironment);

// Cuts the seven characters of "Assets/" off without comparing them, so the address must start
// with that prefix. With root R, "Assets/AutoBundles/x.png" becomes R/AutoBundles/x.png.
fs::path fileOf(const fs::path& root, const std::string& address) {
    return root / address.substr(std::string("Assets/").size());
}

// Puts one problem on each line for failure messages; an empty list gives an empty string.
std::string joined(const std::vector<ContentProblem>& problems) {
    std::string s;
    for (const auto& p : problems) s += p.text() + "\n";
    return s;
}

// Every address the check reads for the play catalogue, found by checking it once.
std::vector<std::string> contentAddresses() {
    // Declared first so that the world outlives the catalogue and the check, which are destroyed
    // before it in reverse order. The tests below keep the same order.
    engine::World world;
    engine::AssetCatalogue catalogue(realRoot());
    GamePlayContentCheck check(catalogue);
    check.CheckCatalogue(TotalGameData::Address);
    // Taken as a copy before CheckLobby runs, since that call may change the list held by the
    // check.
    std::vector<std::string> addresses = check.checkedAddresses();
    check.CheckLobby(LobbyData::Address, TotalGameData::Address);
    // The lobby's own addresses are added so that the lobby tests find their files in the copy. An
    // address may now be listed twice, which the copying step tolerates.
    addresses.insert(addresses.end(), check.checkedAddresses().begin(), check.checkedAddresses().end());
    return addresses;
}

// A copy of just the play catalogue's content (atlas side files included).
class ContentCopy {
public:
    ContentCopy() {
        // The walk over the shipped content runs once, when the first copy is made, and later
        // copies reuse its list. Copies are made inside tests, so the component types are already
        // registered by then.
        static const std::vector<std::string> addresses = contentAddresses();
        for (const auto& a : addresses) {
            for (const std::string suffix : {"", ".atlas"}) {
                fs::path from = fileOf(realRoot(), a + suffix);
                // Many addresses have no atlas side file, so a file that does not exist is skipped
                // instead of making copy_file throw.
                if (!fs::exists(from)) continue;
                // The copy keeps the same relative path, so the addresses inside the records
                // resolve unchanged once a catalogue is opened on the copy's root.
                fs::path to = fileOf(files_.root(), a + suffix);
                fs::create_directories(to.parent_path());
                // Without overwrite_existing, the second occurrence of a repeated address would
                // make copy_file throw.
                fs::copy_file(from, to, fs::copy_options::overwrite_existing);
            }
        }
    }
    fs::path file(const std::string& address) const { return fileOf(files_.root(), address); }
    const fs::path& root() const { return files_.root(); }

    engine::Json json(const std::string& address) const { return engine::readJsonFile(file(address)); }
    // Const because the object itself does not change, only the file on disk; this lets the faults
    // take the copy by const reference. The stream is a temporary that closes at the end of the
    // statement, so the new text is on disk before anything reads it. The parent folder must
    // already exist, as it does for a copied address.
    void write(const std::string& address, const std::string& text) const {
        std::ofstream(file(address), std::ios::binary | std::ios::trunc) << text;
    }
    void writeJson(const std::string& address, const engine::Json& j) const { write(address, engine::formatJson(j)); }

private:
    assettest::TempAssets files_;
};

// These addresses all belong to the first two levels. The planted-fault test trims the catalogue
// to those two, so a fault in a later level would go unnoticed there.
const std::string kLevel1 = "Assets/AutoBundles/Config/GamePlayData/Level_01/";
const std::string kLevel2 = "Assets/AutoBundles/Config/GamePlayData/Level_02/";
const std::string kBlossom = "Assets/AutoBundles/Pictures/Chapter/Level_01/blossom.png";
const std::string kPark = "Assets/AutoBundles/Pictures/Chapter/Level_02/park.png";
const std::string kDressAtlas = "Assets/AutoBundles/Pictures/Atlas/Dress/Level_02/dress_02.png";
const std::string kVoice = "Assets/AutoBundles/Audio/Voice/Level_01/muchuan_01.ogg";
const std::string kVoice2 = "Assets/AutoBundles/Audio/Voice/Level_02/guyan_01.ogg";
const std::string kSpots = "Assets/AutoBundles/Prefab/GamePlay/Level_01/QuestionPosition_01_2.prefab";
const std::string kSlots = "Assets/AutoBundles/Prefab/GamePlay/Level_02/DressPosition_02.prefab";
const std::string kSpeechSpots = "Assets/AutoBundles/Prefab/GamePlay/Level_02/SoundPosition_02.prefab";

// Drops the atlas frame `name` from the side file of `picture`.
void dropFrame(const ContentCopy& c, const std::string& picture, const std::string& name) {
    engine::Json side = c.json(picture + ".atlas");
    auto& frames = side["frames"];
    // Erasing invalidates the iterator, so the loop has to stop right after it. The picture's
    // pixels stay as they are; only the named frame is lost. If no frame has that name, the file
    // is written back with its content unchanged.
    for (auto it = frames.begin(); it != frames.end(); ++it)
        if ((*it)["name"] == name) {
            frames.erase(it);
            break;
        }
    c.writeJson(picture + ".atlas", side);
}

// The shipped levels voice every line; the test catalogue keeps silent lines on purpose.
GamePlayContentCheck::Voicing voicingOf(const std::string& address) {
    // address is a std::string, so this compares the text and not two pointers.
    return address == TotalGameData::Address ? GamePlayContentCheck::Voicing::EveryLine
                                             : GamePlayContentCheck::Voicing::AsAuthored;
}

// One change to the content and the problem it must cause. plant edits a fresh copy on disk.
// address and field must match a problem exactly, while message need only occur somewhere in its
// text, so wording around it can change freely.
struct Fault {
    const char* name;
    std::function<void(const ContentCopy&)> plant;
    std::string address;  // record that names the broken asset; empty: no problem expected
    std::string field;
    std::string message;  // part of the problem text
};

// The table of faults. An asset's fault is expected at the record and field that refer to it, not
// at the asset's own address: a broken picture shows up under InGameData.asset, with the picture
// named in the message.
std::vector<Fault> faults() {
    return {
        {"removed chapter picture", [](const ContentCopy& c) { fs::remove(c.file(kBlossom)); },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[2].chapterImage", "\"" + kBlossom + "\""},
        {"picture that is not a PNG", [](const ContentCopy& c) { c.write(kPark, "GIF89a"); },
         kLevel2 + "InGameData.asset", "baseGamePlayDataArray[0].chapterImage", kPark},
        {"atlas without an item's frame", [](const ContentCopy& c) { dropFrame(c, kDressAtlas, "hair_2"); },
         kLevel2 + "InGameData.asset", "baseGamePlayDataArray[1].dressDataArray[0].itemDataArray[1].itemSprite",
         "hair_2"},
        {"puzzle picture without tile 5", [](const ContentCopy& c) { dropFrame(c, kBlossom, "blossom_5"); },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[2].chapterImage", "lacks the puzzle sub-pictures _5"},
        {"removed voice clip", [](const ContentCopy& c) { fs::remove(c.file(kVoice)); }, kLevel1 + "InGameData.asset",
         "baseGamePlayDataArray[0].speakDataArray[1].audioClipAssetReferenceArray[0]", kVoice},
        {"voice clip that is no sound", [](const ContentCopy& c) { c.write(kVoice2, "RIFF....WAVEjunk"); },
         kLevel2 + "InGameData.asset", "baseGamePlayDataArray[2].speakDataArray[0].audioClipAssetReferenceArray[0]",
         "cannot decode \"" + kVoice2 + "\""},
        {"slot layout with a slot too few",
         [](const ContentCopy& c) {
             // The layout has four slots for the four dress categories. Dropping the last leaves
             // three, hence "3 slots for 4 categories".
             engine::Json layout = c.json(kSlots);
             layout["children"].erase(layout["children"].size() - 1);
             c.writeJson(kSlots, layout);
         },
         kLevel2 + "InGameData.asset", "baseGamePlayDataArray[1].positionAsset", "has 3 slots for 4 categories"},
        {"slot that is no UI rectangle",
         [](const ContentCopy& c) {
             // Slot 1 stays in the list, so the count still matches the categories and the missing
             // rectangle is the fault that has to be noticed.
             engine::Json layout = c.json(kSlots);
             layout["children"][1].erase("rectTransform");
             c.writeJson(kSlots, layout);
         },
         kLevel2 + "InGameData.asset", "baseGamePlayDataArray[1].positionAsset", "slot 1 ("},
        {"speech spot without a speech",
         [](const ContentCopy& c) {
             // Removes one of three speeches while the layout keeps its three spots, giving "2
             // speeches for 3 spots".
             engine::Json in = c.json(kLevel2 + "InGameData.asset");
             in["baseGamePlayDataArray"][1]["soundDataArray"].erase(1);
             c.writeJson(kLevel2 + "InGameData.asset", in);
         },
         kLevel2 + "InGameData.asset", "baseGamePlayDataArray[1].soundDataArray", "2 speeches for 3 spots"},
        {"spot layout naming an unknown component",
         [](const ContentCopy& c) {
             // The expected message carries the layout's address and the path inside it, because
             // the reported field leads only as far as the layout reference.
             engine::Json layout = c.json(kSpots);
             layout["children"][0]["components"][0]["type"] = "Imag";
             c.writeJson(kSpots, layout);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[1].questionDataArray[1].questionPosition",
         kSpots + ": children[0].components[0].type: unknown component type \"Imag\""},
        {"question spot without its button",
         [](const ContentCopy& c) {
             engine::Json layout = c.json(kSpots);
             auto& components = layout["children"][1]["components"];
             // The other components of the spot stay, so the check has to look for the Button
             // itself and not just for a bare node. The loop ends after the erase because the
             // iterator is no longer valid.
             for (auto it = components.begin(); it != components.end(); ++it)
                 if ((*it)["type"] == "Button") {
                     components.erase(it);
                     break;
                 }
             c.writeJson(kSpots, layout);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[1].questionDataArray[1].questionPosition",
         "spot 1 (\"Heart_2\") carries no Button"},
        {"spot layout whose root lost its QuestionItem",
         [](const ContentCopy& c) {
             // The spots below the root keep their components, so this fault concerns the root
             // alone.
             engine::Json layout = c.json(kSpots);
             layout["components"] = engine::Json::array();
             c.writeJson(kSpots, layout);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[1].questionDataArray[1].questionPosition",
         "root carries no QuestionItem"},
        {"speech spot without its button",
         [](const ContentCopy& c) {
             engine::Json layout = c.json(kSpeechSpots);
             layout["children"][0]["components"] = engine::Json::array();
             c.writeJson(kSpeechSpots, layout);
         },
         kLevel2 + "InGameData.asset", "baseGamePlayDataArray[1].soundPositionAsset", "spot 0 ("},
        {"misspelt field in a stage record",
         [](const ContentCopy& c) {
             // The correct field stays beside the misspelt one, so nothing is missing and the
             // unknown name is the whole fault.
             engine::Json end = c.json(kLevel1 + "EndGameData.asset");
             end["txet"] = end["text"];
             c.writeJson(kLevel1 + "EndGameData.asset", end);
         },
         kLevel1 + "EndGameData.asset", "txet", "unknown field"},
        {"number field holding text",
         [](const ContentCopy& c) {
             // The text is a Chinese numeral, which a reader might take for a number but which
             // must not bind to a number field.
             engine::Json pre = c.json(kLevel2 + "PreGameData.asset");
             pre["chapterIndex"] = "二";
             c.writeJson(kLevel2 + "PreGameData.asset", pre);
         },
         kLevel2 + "PreGameData.asset", "chapterIndex", "expected"},
        {"removed stage record", [](const ContentCopy& c) { fs::remove(c.file(kLevel2 + "EndGameData.asset")); },
         TotalGameData::Address, "oneGameDataArray[1].endGameData", kLevel2 + "EndGameData.asset"},
        {"heart spot moved beyond the picture's right edge",
         [](const ContentCopy& c) {
             engine::Json layout = c.json(kSpots);
             auto& t = layout["children"][0]["rectTransform"];
             t["anchoredPosition"] = {560.0, 0.0};  // its centre right of x = 532
             c.writeJson(kSpots, layout);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[1].questionDataArray[1].questionPosition",
         "spot 0 (\"Heart_1\") at (4"},
        {"heart spot whose margin only reaches over the edge passes",
         [](const ContentCopy& c) {
             // The picture ends at x = 532. A centre at 530 is still inside, even if the spot's
             // rectangle reaches past the edge, whereas the 560 of the case before is outside. The
             // rule goes by the centre, and this case guards against a stricter one.
             engine::Json layout = c.json(kSpots);
             layout["children"][0]["rectTransform"]["anchoredPosition"] = {530.0, 0.0};
             c.writeJson(kSpots, layout);
         },
         "", "", ""},
        {"heart spot anchored to the top edge of the canvas",
         [](const ContentCopy& c) {
             // anchoredPosition is left alone and the anchors move to the top middle. The check
             // must therefore work out the spot's place from its anchors as well; anchoredPosition
             // by itself would look unchanged.
             engine::Json layout = c.json(kSpots);
             auto& t = layout["children"][1]["rectTransform"];
             t["anchorMin"] = {0.5, 1.0};
             t["anchorMax"] = {0.5, 1.0};
             c.writeJson(kSpots, layout);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[1].questionDataArray[1].questionPosition",
         "lies outside the chapter picture (-532, -532)-(532, 532)"},
        {"speech spot below the picture",
         [](const ContentCopy& c) {
             // The picture's lower edge is at y = -532, so -1000 lies well below it.
             engine::Json layout = c.json(kSpeechSpots);
             layout["children"][1]["rectTransform"]["anchoredPosition"] = {0.0, -1000.0};
             c.writeJson(kSpeechSpots, layout);
         },
         kLevel2 + "InGameData.asset", "baseGamePlayDataArray[1].soundPositionAsset",
         "spot 1 (\""},
        {"question counting more hearts than its layout has",
         [](const ContentCopy& c) {
             // The new text speaks of four hearts, written as a Chinese numeral, while the layout
             // still has two spots. The check has to read the number out of the sentence.
             engine::Json in = c.json(kLevel1 + "InGameData.asset");
             in["baseGamePlayDataArray"][1]["questionDataArray"][1]["question"] = "窗边还藏着四颗心，再找找看！";
             c.writeJson(kLevel1 + "InGameData.asset", in);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[1].questionDataArray[1].question",
         "speaks of 4 hearts, \"" + kSpots + "\" has 2 spots"},
        {"a hidden spot is not one to find",
         [](const ContentCopy& c) {
             // The question still speaks of two hearts, but an inactive spot does not count, so
             // the layout is left with one. The problem is expected at the question field, where
             // the count is stated.
             engine::Json layout = c.json(kSpots);
             layout["children"][1]["active"] = false;
             c.writeJson(kSpots, layout);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[1].questionDataArray[1].question",
         "speaks of 2 hearts, \"" + kSpots + "\" has 1 spots"},
        {"dress category without items",
         [](const ContentCopy& c) {
             // The category itself stays, so the number of categories still matches the slots and
             // the empty item list is the fault.
             engine::Json in = c.json(kLevel2 + "InGameData.asset");
             in["baseGamePlayDataArray"][1]["dressDataArray"][2]["itemDataArray"] = engine::Json::array();
             c.writeJson(kLevel2 + "InGameData.asset", in);
         },
         kLevel2 + "InGameData.asset", "baseGamePlayDataArray[1].dressDataArray[2].itemDataArray", "no items"},
        {"story line without its voice clip",
         [](const ContentCopy& c) {
             engine::Json in = c.json(kLevel1 + "InGameData.asset");
             in["baseGamePlayDataArray"][0]["speakDataArray"][4]["audioClipAssetReferenceArray"].erase(1);
             c.writeJson(kLevel1 + "InGameData.asset", in);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[0].speakDataArray[4].audioClipAssetReferenceArray[1]",
         "line 1 (\"这里的光线真好，很适合画画。\") has no voice clip"},
        {"story line whose clip reference is empty",
         [](const ContentCopy& c) {
             // Here the array keeps its length and the entry names no clip. It must be reported in
             // the same way as an entry that is not there.
             engine::Json in = c.json(kLevel1 + "InGameData.asset");
             in["baseGamePlayDataArray"][0]["speakDataArray"][3]["audioClipAssetReferenceArray"][0] = "";
             c.writeJson(kLevel1 + "InGameData.asset", in);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[0].speakDataArray[3].audioClipAssetReferenceArray[0]",
         "has no voice clip"},
        {"puzzle tiles cut in the wrong order",
         [](const ContentCopy& c) {
             // Moves tile 2 to the left edge and tile 1 one tile width to the right. Both names
             // are still present and their sizes are unchanged, so only a check of each tile's
             // position can find this.
             engine::Json side = c.json(kBlossom + ".atlas");
             for (auto& f : side["frames"]) {
                 if (f["name"] == "blossom_2") f["x"] = 0;
                 else if (f["name"] == "blossom_1") f["x"] = side["frames"][1]["w"];
             }
             c.writeJson(kBlossom + ".atlas", side);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[2].chapterImage",
         "tile \"blossom_1\" covers"},
        {"puzzle tile of a quarter picture",
         [](const ContentCopy& c) {
             // Halving the width turns a ninth of the picture into an eighteenth. The tile is
             // still present under its name, so its size must be checked too.
             engine::Json side = c.json(kBlossom + ".atlas");
             for (auto& f : side["frames"])
                 if (f["name"] == "blossom_9") f["w"] = f["w"].get<int>() / 2;
             c.writeJson(kBlossom + ".atlas", side);
         },
         kLevel1 + "InGameData.asset", "baseGamePlayDataArray[2].chapterImage", "not its ninth"},
    };
}

}  // namespace

TEST(ContentCheck, ShippedCataloguesAreSound) {
    engine::World world;
    engine::AssetCatalogue catalogue(realRoot());
    // One check object serves both catalogues in turn, so a run must not carry problems over into
    // the next.
    GamePlayContentCheck check(catalogue);
    for (const char* address : {TotalGameData::Address, TotalGameData::TestAddress}) {
        SCOPED_TRACE(address);
        auto problems = check.CheckCatalogue(address, voicingOf(address));
        EXPECT_TRUE(problems.empty()) << joined(problems);
        // Records, pictures, atlases, layouts and clips were all read.
        EXPECT_GE(check.checkedAddresses().size(), 20u);
    }
    // Counted while the check is still alive, so the release has to happen in the calls themselves
    // and not in its destructor.
    EXPECT_EQ(catalogue.operationCount(), 0u);  // the check releases what it loaded
}

// The baseline for the planted faults. That test looks for one matching problem and puts up with
// others, so a file left out of the copy would not be noticed there; here it would.
TEST(ContentCheck, CopyOfTheContentPassesUntouched) {
    engine::World world;
    ContentCopy copy;
    engine::AssetCatalogue catalogue(copy.root());
    GamePlayContentCheck check(catalogue);
    auto problems = check.CheckCatalogue(TotalGameData::Address, GamePlayContentCheck::Voicing::EveryLine);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(ContentCheck, EachPlantedFaultIsReportedByAddressAndField) {
    for (const Fault& f : faults()) {
        SCOPED_TRACE(f.name);
        engine::World world;
        // A new copy for each fault, so that one fault cannot hide or cause the problem expected
        // of the next.
        ContentCopy copy;
        // The faults are planted in the first two levels; checking only
        // those keeps the run short however many levels ship.
        engine::Json total = copy.json(TotalGameData::Address);
        // Needs at least two levels in the catalogue; with exactly two, the range is empty and
        // nothing is removed.
        total["oneGameDataArray"].erase(total["oneGameDataArray"].begin() + 2, total["oneGameDataArray"].end());
        copy.writeJson(TotalGameData::Address, total);
        // Planted before the catalogue is opened, so that the check reads the changed files. It
        // comes after the trimming so that a fault sees the content as it will be checked.
        f.plant(copy);
        engine::AssetCatalogue catalogue(copy.root());
        GamePlayContentCheck check(catalogue);
        auto problems = check.CheckCatalogue(TotalGameData::Address, GamePlayContentCheck::Voicing::EveryLine);
        // The table's address doubles as the switch for cases that must pass. The continue is
        // needed because the search below would find no match and fail.
        if (f.address.empty()) {  // a change the check must let pass
            EXPECT_TRUE(problems.empty()) << joined(problems);
            continue;
        }
        // One fault may lead to several problems, so a single match on address, field and message
        // is enough. The |= keeps a match found earlier in the list.
        bool found = false;
        for (const auto& p : problems)
            found |= p.address == f.address && p.field == f.field && p.message.find(f.message) != std::string::npos;
        EXPECT_TRUE(found) << "expected " << f.address << ": " << f.field << ": ..." << f.message << "\ngot:\n"
                           << joined(problems);
    }
}

// The JSON is cut off inside the array, so nothing below the catalogue can be read. That must give
// one problem at the catalogue's own address, without follow-up problems for the levels it would
// have named.
TEST(ContentCheck, UnreadableCatalogueIsOneProblemAtItsAddress) {
    engine::World world;
    ContentCopy copy;
    copy.write(TotalGameData::Address, "{\"oneGameDataArray\": [");
    engine::AssetCatalogue catalogue(copy.root());
    GamePlayContentCheck check(catalogue);
    auto problems = check.CheckCatalogue(TotalGameData::Address);
    // An ASSERT, because the lines after it index the first problem.
    ASSERT_EQ(problems.size(), 1u) << joined(problems);
    EXPECT_EQ(problems[0].address, TotalGameData::Address);
    EXPECT_NE(problems[0].message.find(TotalGameData::Address), std::string::npos) << problems[0].message;
}

TEST(ContentCheck, ShippedLobbyListsEveryLevelOfTheCatalogue) {
    engine::World world;
    engine::AssetCatalogue catalogue(realRoot());
    GamePlayContentCheck check(catalogue);
    auto problems = check.CheckLobby(LobbyData::Address, TotalGameData::Address);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_EQ(catalogue.operationCount(), 0u);
}

// Each fault changes the lobby record in memory, and the result is then written to a fresh copy.
// The catalogue is not trimmed here, because the expected messages use its full number of levels.
TEST(ContentCheck, LobbyFaultsAreReportedByField) {
    struct LobbyFault {
        const char* name;
        std::function<void(engine::Json&)> plant;
        std::string field;
        std::string message;
    };
    // The level count is read from the shipped catalogue, so the expected texts follow it when
    // levels are added. With n = 6, the last index is 5 and the first index beyond the list is 6.
    const std::size_t n = engine::readJsonFile(fileOf(realRoot(), TotalGameData::Address))["oneGameDataArray"].size();
    const std::string last = std::to_string(n - 1), beyond = std::to_string(n);
    // The price cases change one half of a 20 Strength price at a time: the amount for level index
    // 2, the currency for level index 1. Neither index is a free level, so both are measured
    // against 20 Strength.
    std::vector<LobbyFault> faults = {
        {"a catalogue level without an entry", [](engine::Json& j) { j["dataArray"].erase(j["dataArray"].size() - 1); },
         "dataArray", "level " + last + " of " + TotalGameData::Address + " has no entry"},
        {"an entry without a level", [](engine::Json& j) { j["dataArray"].push_back(j["dataArray"][0]); },
         "dataArray[" + beyond + "]", "no level " + beyond + " in " + TotalGameData::Address},
        {"a paid level priced free", [](engine::Json& j) { j["dataArray"][2]["costData"]["costNum"] = 0; },
         "dataArray[2].costData", "costs 0 Strength, but the level costs 20 Strength"},
        {"a level priced in IQ", [](engine::Json& j) { j["dataArray"][1]["costData"]["moneyType"] = "IQ"; },
         "dataArray[1].costData", "costs 20 IQ, but the level costs 20 Strength"},
        {"a missing title picture",
         [](engine::Json& j) { j["dataArray"][1]["titleTexture"] = "Assets/AutoBundles/Pictures/UI/Lobby/Title/none.png"; },
         "dataArray[1].titleTexture", "none.png"},
        {"no chapter picture", [](engine::Json& j) { j["dataArray"][0].erase("chapterTexture"); },
         "dataArray[0].chapterTexture", "missing reference"},
        {"no price record", [](engine::Json& j) { j["dataArray"][0].erase("costData"); }, "dataArray[0].costData",
         "missing price record"},
        {"an empty title", [](engine::Json& j) { j["dataArray"][1]["titleStr"] = ""; }, "dataArray[1].titleStr",
         "empty title"},
    };
    // Index 5 exists only with six levels or more. Its correct price is 0, so here 20 Strength is
    // the fault, the reverse of the paid level priced free.
    if (n > 5)  // the sixth level is one of the free ones
        faults.push_back({"a free level priced", [](engine::Json& j) { j["dataArray"][5]["costData"]["costNum"] = 20; },
                          "dataArray[5].costData", "costs 20 Strength, but the level costs 0 Strength"});
    for (const LobbyFault& f : faults) {
        SCOPED_TRACE(f.name);
        engine::World world;
        ContentCopy copy;
        engine::Json lobby = copy.json(LobbyData::Address);
        f.plant(lobby);
        copy.writeJson(LobbyData::Address, lobby);
        engine::AssetCatalogue catalogue(copy.root());
        GamePlayContentCheck check(catalogue);
        auto problems = check.CheckLobby(LobbyData::Address, TotalGameData::Address);
        // Stricter than the catalogue's fault test: one lobby fault must give exactly one problem.
        // An entry that is missing or left over may not set off further complaints about its
        // title, pictures or price.
        ASSERT_EQ(problems.size(), 1u) << joined(problems);
        EXPECT_EQ(problems[0].address, LobbyData::Address);
        EXPECT_EQ(problems[0].field, f.field);
        EXPECT_NE(problems[0].message.find(f.message), std::string::npos) << problems[0].message;
    }
}
