/*
 * Creates, walks and looks up the objects of one scene's tree. Ownership runs downward: the scene
 * holds its roots and each object holds its children, so the raw pointers handed out last only as
 * long as the owning entry. Searching by name goes through the depth-first walk, while a path
 * lookup descends one level per segment.
 */
#include "platform/core/scene.h"

#include <charconv>

#include "platform/core/engine.h"

namespace rh {

Scene::~Scene() { roots_.clear(); }

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    // A parent from another scene redirects the call there, so a child is owned by the same scene
    // as its parent.
    if (parent && parent->scene_ != this) return parent->scene_->createObject(std::move(name), parent);
    std::unique_ptr<GameObject> o(new GameObject(engine_, this, std::move(name)));
    // Taken before the move below, which leaves `o` empty.
    GameObject& ref = *o;
    ref.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(o));
    ref.refreshHierarchyFlag();
    return ref;
}

bool Scene::visit(const std::function<bool(GameObject&)>& fn) const {
    std::vector<GameObject*> stack;
    // Pushed in reverse because the stack pops the last entry first: roots A(B, C) and D are
    // visited as A, B, C, D.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!fn(*o)) return false;
        // Read after the callback, so children it has just added are visited too. The callback
        // must not free objects still waiting on the stack.
        const auto& ch = o->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
    }
    return true;
}

GameObject* Scene::find(std::string_view name) const {
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (o.name() == name && !o.isDestroyed()) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

GameObject* Scene::findPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    const std::vector<std::unique_ptr<GameObject>>* level = &roots_;
    GameObject* current = nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        // A trailing slash leaves nothing to look up, so "/A/" finds the same object as "/A",
        // while "/" alone gives null.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        GameObject* next = nullptr;
        if (!seg.empty() && seg[0] == '#') {
            int idx = -1;
            auto res = std::from_chars(seg.data() + 1, seg.data() + seg.size(), idx);
            // The whole segment must be a number: "#2" takes the third entry, "#2x" fails.
            if (res.ec != std::errc() || res.ptr != seg.data() + seg.size()) return nullptr;
            if (idx >= 0 && static_cast<size_t>(idx) < level->size()) next = (*level)[static_cast<size_t>(idx)].get();
        } else {
            for (const auto& o : *level)
                if (o->name() == seg && !o->isDestroyed()) {
                    next = o.get();
                    break;
                }
        }
        if (!next) return nullptr;
        current = next;
        level = &current->children();
    }
    return current;
}

}  // namespace rh
