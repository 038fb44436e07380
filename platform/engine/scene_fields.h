// Scene-supplied fields: the references a scene builder must fill in on a
// component (its panels, labels, buttons, objects). A component that has
// them derives from SceneFieldOwner and declares each one with its name:
//
//   class Hudscript : public Component, public SceneFieldOwner {
//     SceneRef<GameObject> MissionCompletePanel{this, "MissionCompletePanel"};
//     SceneRefs<GameObject, 5> MissionStartPanels{this, "MissionStartPanels"};
//   };
//
// The declaration is the list: UnsetSceneFields() names every field still
// empty, so a builder's test fails when a new field is left unfilled, and the
// component can say in the log which of its steps will be skipped. The fields
// read and write as ordinary Refs. A list whose length the scene decides (one
// information panel per roster vehicle) is a SceneRefList: it counts as unset
// while empty, and each dead element is named. A field the component can do
// without (a camera it finds by itself, animation frames it may show none of)
// is declared SceneField::Optional and never named. Registration keeps the
// field's address, so the owner must not move: components never do. Main
// thread only.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ref.h"

namespace fr {

// Whether the scene must fill a field for its component to do all it does.
enum class SceneField { Required, Optional };

class SceneFieldOwner {
 public:
  SceneFieldOwner() = default;
  SceneFieldOwner(const SceneFieldOwner&) = delete;
  SceneFieldOwner& operator=(const SceneFieldOwner&) = delete;

  // The names of the fields that hold no live object, in declaration order
  // ("MissionStartPanels[3]" for an element of a fixed array).
  std::vector<std::string> UnsetSceneFields() const {
    std::vector<std::string> out;
    for (const Entry& e : fields_) {
      if (e.optional) continue;
      if (e.listUnset) {
        e.listUnset(e.field, e.name, out);
        continue;
      }
      if (!e.isSet(e.field)) out.push_back(e.index < 0 ? e.name : e.name + ("[" + std::to_string(e.index) + "]"));
    }
    return out;
  }

 protected:
  ~SceneFieldOwner() = default;

 private:
  template <class T>
  friend class SceneRef;
  template <class T, size_t N>
  friend class SceneRefs;
  template <class T>
  friend class SceneRefList;

  struct Entry {
    std::string name;
    int index;  // -1 for a single field
    bool (*isSet)(const void* field);
    const void* field;
    // Lists only: appends the names of what is unset.
    void (*listUnset)(const void* field, const std::string& name, std::vector<std::string>& out) = nullptr;
    bool optional = false;
  };
  std::vector<Entry> fields_;
};

template <class T>
class SceneRef : public Ref<T> {
 public:
  SceneRef(SceneFieldOwner* owner, const char* name, SceneField use = SceneField::Required) {
    owner->fields_.push_back(
        {name, -1, &IsSet, static_cast<const Ref<T>*>(this), nullptr, use == SceneField::Optional});
  }
  SceneRef(const SceneRef&) = delete;
  SceneRef& operator=(const SceneRef& other) {
    Ref<T>::operator=(other);
    return *this;
  }
  SceneRef& operator=(const Ref<T>& other) {
    Ref<T>::operator=(other);
    return *this;
  }

 private:
  // By id, so a field of a type only declared here still compiles.
  static bool IsSet(const void* field) { return LookupObject(static_cast<const Ref<T>*>(field)->id()) != nullptr; }
};

// A fixed-size array of scene-supplied references, each checked on its own.
template <class T, size_t N>
class SceneRefs {
 public:
  SceneRefs(SceneFieldOwner* owner, const char* name, SceneField use = SceneField::Required) {
    for (size_t i = 0; i < N; ++i)
      owner->fields_.push_back({name, static_cast<int>(i), &IsSet, &items_[i], nullptr, use == SceneField::Optional});
  }
  SceneRefs(const SceneRefs&) = delete;
  SceneRefs& operator=(const SceneRefs&) = delete;

  Ref<T>& operator[](size_t i) { return items_[i]; }
  const Ref<T>& operator[](size_t i) const { return items_[i]; }
  static constexpr size_t size() { return N; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::array<Ref<T>, N>& items() const { return items_; }

 private:
  // By id, so a field of a type only declared here still compiles.
  static bool IsSet(const void* field) { return LookupObject(static_cast<const Ref<T>*>(field)->id()) != nullptr; }
  std::array<Ref<T>, N> items_{};
};

// A list of scene-supplied references as long as the scene makes it; unset
// while empty, and each element whose object is gone is named ("QualityPanels[2]").
template <class T>
class SceneRefList {
 public:
  SceneRefList(SceneFieldOwner* owner, const char* name, SceneField use = SceneField::Required) {
    owner->fields_.push_back({name, -1, nullptr, &items_, &ListUnset, use == SceneField::Optional});
  }
  SceneRefList(const SceneRefList&) = delete;
  SceneRefList& operator=(const SceneRefList&) = delete;
  SceneRefList& operator=(std::vector<Ref<T>> items) {
    items_ = std::move(items);
    return *this;
  }

  void push_back(const Ref<T>& item) { items_.push_back(item); }
  template <class... A>
  Ref<T>& emplace_back(A&&... args) {
    return items_.emplace_back(std::forward<A>(args)...);
  }
  void clear() { items_.clear(); }
  Ref<T>& operator[](size_t i) { return items_[i]; }
  const Ref<T>& operator[](size_t i) const { return items_[i]; }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<Ref<T>>& items() const { return items_; }

 private:
  static void ListUnset(const void* field, const std::string& name, std::vector<std::string>& out) {
    const auto& items = *static_cast<const std::vector<Ref<T>>*>(field);
    if (items.empty()) out.push_back(name);
    for (size_t i = 0; i < items.size(); ++i)
      if (!items[i].Get()) out.push_back(name + "[" + std::to_string(i) + "]");
  }
  std::vector<Ref<T>> items_;
};

}  // namespace fr
