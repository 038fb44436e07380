/*
 * Places objects in a tree. Poses are stored relative to the parent, while the world matrix and
 * world rotation are cached and worked out on demand, each with its own stale bit. Setters turn
 * world input into local values, then mark this transform and its descendants stale, so the next
 * read walks up through the parents and refreshes what it needs. A fresh cache implies fresh
 * caches of that kind in the ancestors, which lets the marking stop early.
 */
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace fr {

const Mat4& Transform::localToWorldMatrix() const {
  if (stale_ & kMatrixStale) {
    // The product applies from right to left: scale first, then rotation, then translation.
    const Mat4 local =
        glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    stale_ &= static_cast<uint8_t>(~kMatrixStale);
  }
  return world_;
}

Vec3 Transform::position() const {
  return parent_ ? Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1.f)) : localPosition_;
}

Quat Transform::rotation() const {
  if (stale_ & kRotationStale) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    stale_ &= static_cast<uint8_t>(~kRotationStale);
  }
  return worldRotation_;
}

void Transform::MarkWorldDirty() {
  if (stale_ == kAllStale) return;  // the subtree below is stale already
  stale_ = kAllStale;
  for (Transform* c : children_) c->MarkWorldDirty();
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// No early exit as in MarkWorldDirty: each descendant's poseVersion_ must rise even where the
// caches are stale already.
void Transform::Touch() {
  ++poseVersion_;
  stale_ = kAllStale;
  for (Transform* c : children_) c->Touch();
}

void Transform::SetPosition(const Vec3& world) {
  localPosition_ = parent_ ? Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(world, 1.f)) : world;
  Touch();
}

void Transform::SetRotation(const Quat& world) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
  Touch();
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rot) {
  SetPosition(world);
  SetRotation(rot);
}

// Converts as SetPosition and SetRotation do but ends in MarkWorldDirty, so poseVersion_ does not
// rise for a pose that comes this way.
void Transform::SetPoseFromSimulation(const Vec3& world, const Quat& rot) {
  if (parent_) {
    localPosition_ = Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(world, 1.f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * rot);
  } else {
    localPosition_ = world;
    localRotation_ = glm::normalize(rot);
  }
  MarkWorldDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Touch();
}

void Transform::LookAt(const Vec3& target) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  const Vec3 f = glm::normalize(dir);
  // Yaw about Y, then pitch about X; no roll.
  const float yaw = glm::degrees(std::atan2(f.x, f.z));
  // A direction of +Z gives yaw 0, +X gives yaw 90, and straight up (f.y = 1) gives pitch -90. The
  // clamp keeps a rounding error just past 1 from turning asin into NaN.
  const float pitch = glm::degrees(-std::asin(std::clamp(f.y, -1.f, 1.f)));
  SetRotation(QuatFromEuler({pitch, yaw, 0.f}));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.f));
}

// Counts a transform as a child of itself, so SetParent also refuses to put one under itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // A miss below this child does not end the search: a later sibling of the same name may hold
    // the rest of the path.
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Cannot parent '" + owner_->name() + "' under its own descendant '" + parent->owner_->name() +
               "'; the hierarchy is left as it was.");
    return;
  }
  if (parent && &parent->owner_->scene() != &owner_->scene()) {
    Log::Error("Cannot parent '" + owner_->name() + "' under '" + parent->owner_->name() +
               "' of another scene; move it with DontDestroyOnLoad or create it in that scene.");
    return;
  }
  // Read before parent_ changes, since these world values come through the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
    // Divides out the new parent's scale on each axis: a world scale of 2 under a parent of 4
    // becomes 0.5. A zero axis divides by 1 instead.
    localScale_ = Vec3(worldScale.x / (ps.x != 0 ? ps.x : 1.f), worldScale.y / (ps.y != 0 ? ps.y : 1.f),
                       worldScale.z / (ps.z != 0 ? ps.z : 1.f));
  }
  Touch();
  owner_->RefreshHierarchyActive();
}

}  // namespace fr
