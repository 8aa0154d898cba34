#pragma once
// A way into the album until the lobby has its album button: with the setting
// "album.openOnLobby" true, the album grid opens each time the lobby scene
// has loaded (headless scripts and checks by hand: --set album.openOnLobby=1).
namespace AlbumLobbyEntry {

inline constexpr const char* Setting = "album.openOnLobby";
inline constexpr const char* LobbySceneName = "Lobby";

// Listens for "AfterSceneLoad" when the setting asks for it. Idempotent.
void InstallIfRequested();

}  // namespace AlbumLobbyEntry
