#pragma once
// A loaded scene: a name, the address it was loaded from, and its root objects
// in order.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, std::string address) : name_(std::move(name)), address_(std::move(address)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& address() const { return address_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    size_t rootCount() const { return roots_.size(); }
    // False once the scene has been replaced by a later load.
    bool isLoaded() const { return loaded_; }

private:
    friend class World;
    friend class GameObject;

    std::string name_;
    std::string address_;
    std::vector<GameObject*> roots_;
    bool activated_ = true;  // false while the scene is being built
    bool loaded_ = true;
};

// "Assets/AutoBundles/Scenes/Lobby.unity" -> "Lobby".
std::string sceneNameFromAddress(const std::string& address);

}  // namespace engine
