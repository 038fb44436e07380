// Scenes: registered by name with a builder, loaded at the end of the frame
// (LoadScene) or in the background (LoadSceneAsync). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class GameObject;
class Transform;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  // Live scenes run their objects' lifecycle; a scene being built or held by a
  // background load is not live yet, so nothing in it has had Awake.
  bool isLoaded() const { return live_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Root objects in creation order.
  std::vector<GameObject*> roots() const;
  // Every object in creation order (destroyed ones excluded).
  std::vector<GameObject*> objects() const;
  size_t objectCount() const;

 private:
  friend class Engine;
  friend class GameObject;
  friend void DontDestroyOnLoad(GameObject&);
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

using SceneBuilder = std::function<void(Scene&)>;

// A background load. Progress climbs to 0.9 while the scene is built and holds
// there until allowSceneActivation is true; the scene then replaces the active
// one at the end of that frame, progress becomes 1 and isDone true.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class Engine;
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0.f;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool HasScene(std::string_view name);
  static std::vector<std::string> SceneNames();
  // Replaces the active scene at the end of this frame. An unknown name is logged and ignored.
  static void LoadScene(std::string_view name);
  // Starts a background load; an unknown name returns an operation that never completes, and logs.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene* GetActiveScene();
};

}  // namespace fr
