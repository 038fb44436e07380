// A row or a column of items, or a grid: each item added with List::Add
// goes after the last one (left to right, or top to bottom), wrapping onto a
// new line after WRAPAFTER items when that is set. Centred lists keep the
// whole run centred as items are added (a row of dialog buttons). Item
// positions are fixed when the item is added. Main thread only.
#pragma once

#include <string>

#include "platform/engine.h"
#include "scenes/kit/place.h"

namespace fr::kit {

enum class Axis { Horizontal, Vertical };
enum class ListAlign { Start, Center };

struct ListLayout {
  Axis axis = Axis::Vertical;
  float spacing = 12.f;  // between items along the axis
  ListAlign align = ListAlign::Start;
  int wrapAfter = 0;         // items per line; 0 = one line
  float lineSpacing = 12.f;  // between lines of a grid
};

// What AddList made: the builder keeps it while it adds the items.
class List {
 public:
  List(Ref<GameObject> root, ListLayout layout) : root_(root), layout_(layout) {}
  // A new empty item of SIZE after the last; nullptr when the list's object is gone.
  GameObject* Add(std::string name, Vec2 size);
  GameObject* object() const { return root_.Get(); }
  Transform* transform() const;

 private:
  Ref<GameObject> root_;
  ListLayout layout_;
};

List AddList(Transform* parent, std::string name, const Place& place, const ListLayout& layout);

}  // namespace fr::kit
