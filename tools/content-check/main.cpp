// content-check: loads level catalogues and everything they reference and
// prints every missing or malformed asset as "<address>: <field>: <problem>".
// Exit status 0 when all is sound, 1 when problems were found, 2 on misuse.
//
//   content-check [--root ASSETS_DIR] [CATALOGUE_ADDRESS ...]
// Without addresses both level catalogues (play and test) are checked; the
// play catalogue's check includes the lobby configuration.
#include <iostream>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/World.h"
#include "engine/ui/GraphicComponents.h"
#include "engine/ui/controls/ControlComponents.h"
#include "engine/ui/layout/LayoutComponents.h"
#include "content-check/GamePlayContentCheck.h"
#include "economy/LobbyData.h"
#include "gameplay/TotalGameData.h"
#include "gameplay/screens/GameplayPanelComponents.h"

int main(int argc, char** argv) {
    std::string root;
    std::vector<std::string> addresses;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (a == "-h" || a == "--help") {
            std::cout << "usage: content-check [--root ASSETS_DIR] [CATALOGUE_ADDRESS ...]\n";
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "content-check: unknown option " << a << "\n";
            return 2;
        } else {
            addresses.push_back(a);
        }
    }
    if (addresses.empty()) addresses = {TotalGameData::Address, TotalGameData::TestAddress};

    // The component types that layout templates name (the engine's UI and
    // the spot layouts' QuestionItem).
    engine::registerGraphicComponents();
    engine::registerControlComponents();
    registerGameplayPanelComponents();
    engine::registerLayoutComponents();
    engine::World world;
    engine::AssetCatalogue catalogue{std::filesystem::path(root)};
    GamePlayContentCheck check(catalogue);
    int problems = 0;
    for (const auto& address : addresses) {
        // The shipped levels voice every line of their dialogue.
        auto found = check.CheckCatalogue(address, address == TotalGameData::Address
                                                       ? GamePlayContentCheck::Voicing::EveryLine
                                                       : GamePlayContentCheck::Voicing::AsAuthored);
        for (const auto& p : found) std::cout << p.text() << "\n";
        std::cout << address << ": " << (found.empty() ? "ok" : std::to_string(found.size()) + " problem(s)") << ", "
                  << check.checkedAddresses().size() << " assets checked\n";
        problems += static_cast<int>(found.size());
        // The lobby lists the levels of the play catalogue.
        if (address == TotalGameData::Address) {
            auto lobby = check.CheckLobby(LobbyData::Address, address);
            for (const auto& p : lobby) std::cout << p.text() << "\n";
            std::cout << LobbyData::Address << ": " << (lobby.empty() ? "ok" : std::to_string(lobby.size()) + " problem(s)")
                      << ", " << check.checkedAddresses().size() << " assets checked\n";
            problems += static_cast<int>(lobby.size());
        }
    }
    return problems == 0 ? 0 : 1;
}
