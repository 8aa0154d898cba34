#pragma once
// Loads a level catalogue (TotalGameData) and everything it names: each
// stage record (bound strictly: unknown fields are errors), every chapter
// picture, sprite, layout template and sound clip through the given asset
// catalogue, and reports every missing or malformed asset by the record
// address and field that names it. It also checks what the panels expect of
// the data: puzzle pictures with sub-pictures "_1" to "_9", a slot layout
// with a UI rectangle per dress category, spot layouts whose shown spots are
// buttons lying inside the chapter picture's rectangle of the in-game scene,
// speech spots that each have a speech, questions that count their
// hearts ("三颗心") as many as their layout shows, puzzle tiles that are the picture's
// nine equal parts in order, non-empty question, speech and category lists,
// and (for catalogues whose dialogue is all voiced) a clip for every story
// line. The lobby configuration is checked against the catalogue it lists
// the levels of.
//
// Needs a World (layout templates are built into its staging area) and the
// component types that templates name registered (the game's registration,
// or at least the engine's UI types). Opens a silent audio system for
// decoding when none is open. Main thread.
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "content-check/ContentProblem.h"

class GamePlayContentCheck {
public:
    // Registers the picture, sprite, template and level-data loaders on `catalogue`.
    explicit GamePlayContentCheck(engine::AssetCatalogue& catalogue);
    ~GamePlayContentCheck();
    GamePlayContentCheck(const GamePlayContentCheck&) = delete;
    GamePlayContentCheck& operator=(const GamePlayContentCheck&) = delete;

    enum class Voicing {
        AsAuthored,  // lines may go without a clip (they are shown silent)
        EveryLine,   // every story line must name its clip
    };
    // Problems of the catalogue at `address`; empty when the content is sound.
    std::vector<ContentProblem> CheckCatalogue(const std::string& address, Voicing voicing = Voicing::AsAuthored);
    // Problems of the lobby configuration at `lobbyAddress` against the
    // catalogue at `catalogueAddress`: one entry per level of the catalogue
    // (a level without an entry, or an entry without a level, is reported),
    // each with its chapter and title pictures, its price record and title.
    // The price is the one the economy charges: 20 Strength, none for the
    // free levels (indices 5 and 8).
    std::vector<ContentProblem> CheckLobby(const std::string& lobbyAddress, const std::string& catalogueAddress);
    // The addresses the last check loaded (records, pictures, ...), sorted.
    const std::vector<std::string>& checkedAddresses() const { return checked_; }

private:
    struct Run;

    engine::AssetCatalogue& catalogue_;
    std::vector<std::string> checked_;
};
