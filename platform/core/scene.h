#pragma once
// A scene owns its root objects. Scenes are built by registered builder functions, by build index
// or by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace rh {

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex)
        : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }

    // Creates an active object at the root, or under parent when given.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // First object with this name in hierarchy order, active or not.
    GameObject* find(std::string_view name) const;
    // "/Root/Child/#2/Leaf": absolute path from a root; "#K" is child index K.
    GameObject* findPath(std::string_view path) const;

    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void findComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& r : roots_) r->getComponentsInChildren<T>(out, includeInactive);
    }
    // Visits every object in hierarchy order; stop by returning false.
    bool visit(const std::function<bool(GameObject&)>& fn) const;

private:
    friend class Engine;
    friend class GameObject;
    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace rh
