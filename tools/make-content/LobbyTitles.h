#pragma once
// The lobby's title pictures: a rose ribbon with the level's emblem and its
// title set in the game's serif face, one per level.
#include <filesystem>
#include <string>
#include <vector>

#include "Picture.h"

enum class TitleEmblem { Cup, Dress, Leaf, Key };

struct LobbyTitle {
    std::string file;   // under Pictures/UI/Lobby/Title/
    std::string title;  // the text on the ribbon
    TitleEmblem emblem;
};

// One row per level of the catalogue, in play order.
const std::vector<LobbyTitle>& lobbyTitles();

Picture paintLobbyTitle(const LobbyTitle& title);
