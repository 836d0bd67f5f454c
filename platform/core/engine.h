#pragma once
// The engine object: owns the scenes, the frame loop and time, routines, the store, the log and
// trace, the random generator, input and the native message queue. One engine runs at a time;
// Engine::current() reaches it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/call_list.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/native_messages.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/store.h"

namespace rh {

struct FrameTime {
    float deltaTime = 0;          // scaled frame time; the fixed step inside fixed steps
    float unscaledDeltaTime = 0;  // real frame time after the cap
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float smoothDeltaTime = 0.02f;
    double gameTime = 0;          // scaled seconds since start
    double realTime = 0;          // real seconds since start
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Engine {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr int kSmoothingFrames = 8;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    // Services.
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    Trace& trace() { return trace_; }
    const Trace& trace() const { return trace_; }
    Random& random() { return random_; }
    InputManager& input() { return input_; }
    RawInputState& rawInput() { return rawInput_; }
    KeyValueStore& store() { return *store_; }
    void setStore(std::unique_ptr<KeyValueStore> store);
    NativeMessageQueue& nativeMessages() { return messages_; }
    RoutineScheduler& routines() { return routines_; }
    const RoutineScheduler& routines() const { return routines_; }
    SlotTable& slots() { return slots_; }
    // What the game keeps for the whole run; see run_state.h.
    RunState& runState() { return runState_; }

    // Device and SDK services, set by the backend, looked up by interface type.
    template <class T>
    void setService(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Time.
    const FrameTime& time() const { return time_; }
    float deltaTime() const { return time_.deltaTime; }
    float fixedDeltaTime() const { return time_.fixedDeltaTime; }
    float timeScale() const { return time_.timeScale; }
    float smoothDeltaTime() const { return time_.smoothDeltaTime; }
    double gameTime() const { return time_.gameTime; }
    double realTime() const { return time_.realTime; }
    int64_t frameCount() const { return time_.frameCount; }
    void setTimeScale(float scale);
    void setFixedDeltaTime(float dt);
    void setSmoothDeltaTime(float dt) { time_.smoothDeltaTime = dt; }
    void setGameTime(double t);
    void setDeltaTime(float dt) { time_.deltaTime = dt; }

    // Scenes.
    int registerScene(std::string name, SceneBuilder builder);  // returns the build index
    int sceneCount() const { return static_cast<int>(sceneDefs_.size()); }
    int sceneIndex(std::string_view name) const;               // -1 when unknown
    void loadScene(int buildIndex);                             // carried out at the end of the frame
    void loadScene(std::string_view name);
    void reloadScene();
    void loadSceneNow(int buildIndex);                          // for start-up and tests
    Scene* activeScene() const { return active_.get(); }
    int activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }
    Scene& persistentScene() { return *persistent_; }
    bool sceneLoadPending() const { return pendingLoad_ >= 0; }

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    void destroy(GameObject& object);
    void destroy(Component& component);
    void dontDestroyOnLoad(GameObject& object);
    // First object with this name in the loaded scenes (active scene, then the persistent root).
    GameObject* find(std::string_view name, bool includeInactive = false) const;
    GameObject* findPath(std::string_view path) const;  // "//NAME" or "/ROOT/CHILD/#K"
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Scene* s : loadedScenes())
            if (auto* t = s->findComponent<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : loadedScenes()) s->findComponents<T>(out, includeInactive);
        return out;
    }
    std::vector<Scene*> loadedScenes() const;
    size_t liveObjectCount() const { return liveObjects_; }

    // Bindings: every component type seen so far, by its type name.
    const TypeBindings* bindingsFor(std::string_view typeName) const;
    // Calls a published operation; false (and no call) when the component lacks it or the
    // argument does not fit.
    bool invoke(Component& c, std::string_view operation, const BindValue& arg = {});

    // Frame loop.
    void frame(double realFrameTime);
    void postUiEvent(std::function<void()> event) { uiEvents_.push_back(std::move(event)); }
    // Runs in the input phase right after the raw input is read: the interface's event system
    // routes pointers here. A hook must not add hooks.
    void addInputHook(std::function<void()> hook) { inputHooks_.push_back(std::move(hook)); }
    void addFixedStepHook(std::function<void(float)> hook) { fixedHooks_.push_back(std::move(hook)); }
    // Work after the frame's last call-in and before destruction: the render and audio worlds
    // extract their snapshots and hand them to the devices here. A plain function and its
    // context, so core knows nothing of them; phases run in the order they were added, and a
    // context added twice runs once.
    using FramePhase = void (*)(Engine& engine, void* context);
    void addRenderPhase(FramePhase phase, void* context);
    void removeRenderPhase(void* context);
    // Called after a scene's builder ran and before its objects are created: scenarios and tools
    // adjust the freshly built scene here.
    void addSceneBuiltHook(std::function<void(Scene&)> hook) { sceneBuiltHooks_.push_back(std::move(hook)); }
    // Quit: application-quit call-ins and a final commit. Idempotent.
    void quit();
    // The game asks the application to close; the backend's loop ends after this frame.
    void requestQuit() {
        trace_.write("app.quit()");
        quitRequested_ = true;
    }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    void registerComponent(Component& c);
    void activateTree(GameObject& root);
    void deactivateTree(GameObject& root);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void runStartPending();
    void runFixedStep();
    void deliverNativeMessages();
    void flushDestroyed();
    void carryOutSceneLoad();
    void tearDown(GameObject& o);
    void releaseObject(GameObject& o);
    void runCreationPass(std::vector<GameObject*>& roots);
    std::unique_ptr<GameObject> cloneTree(const GameObject& src, Scene* scene, Remap& remap);
    void logOnce(bool& flag, std::string_view line);

    RunState runState_;
    Log log_;
    Trace trace_;
    Random random_;
    InputManager input_;
    RawInputState rawInput_;
    std::unique_ptr<KeyValueStore> store_;
    NativeMessageQueue messages_;
    SlotTable slots_;
    RoutineScheduler routines_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;

    FrameTime time_;
    double fixedAccumulator_ = 0;
    float smoothRing_[kSmoothingFrames] = {};
    int smoothCount_ = 0;
    int smoothHead_ = 0;
    bool loggedBadFrameTime_ = false;
    bool loggedBadTimeScale_ = false;

    struct SceneDef {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneDef> sceneDefs_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingLoad_ = -1;
    std::vector<SlotRef> keptWhileBuilding_;
    bool building_ = false;

    CallList fixedList_, updateList_, lateList_;
    std::vector<Component*> pendingStart_, startScratch_;
    // By slot, not pointer: a scene torn down before the frame ends frees what it queued.
    std::vector<SlotRef> destroyQueueComponents_;
    std::vector<SlotRef> destroyQueueObjects_;
    std::vector<std::function<void()>> uiEvents_, uiScratch_;
    std::vector<NativeMessage> messageScratch_;
    std::vector<std::function<void(float)>> fixedHooks_;
    std::vector<std::function<void()>> inputHooks_;
    struct RenderPhase {
        FramePhase run;
        void* context;
    };
    std::vector<RenderPhase> renderPhases_;
    std::vector<std::function<void(Scene&)>> sceneBuiltHooks_;
    std::unordered_map<std::string, const TypeBindings*> bindingTypes_;
    uint64_t enableOrder_ = 0;
    size_t liveObjects_ = 0;
    bool quitDone_ = false;
    bool quitRequested_ = false;
};

}  // namespace rh
