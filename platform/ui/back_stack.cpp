// The back key's stack: the handlers of what is open, in the order they
// were switched on, walked from the top by each back press.
#include <algorithm>
#include <vector>

#include "platform/input.h"
#include "platform/ui.h"

namespace fr {

namespace {

class BackStackSystem : public EngineSystem {
 public:
  static BackStackSystem* Find() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<BackStackSystem>() : nullptr;
  }
  static BackStackSystem* FindOrAdd() {
    Engine* e = Engine::Current();
    return e ? &e->GetOrAddSystem<BackStackSystem>() : nullptr;
  }

  // A back press this frame takes one step, before any component's Update.
  void BeginFrame() override {
    if (Input::BackPressed()) BackStack::Back();
  }

  void Push(BackHandler& h) {
    Remove(h);
    handlers_.emplace_back(h);
  }
  void Remove(BackHandler& h) {
    std::erase_if(handlers_, [&](const Ref<BackHandler>& r) { return !r.Get() || r.Get() == &h; });
  }
  // The topmost live handler of KIND.
  BackHandler* Top(BackHandler::Kind kind) const {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if (BackHandler* h = it->Get(); h && h->kind == kind && h->isActiveAndEnabled()) return h;
    return nullptr;
  }
  size_t Count(BackHandler::Kind kind) const {
    return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(), [&](const Ref<BackHandler>& r) {
      const BackHandler* h = r.Get();
      return h && h->kind == kind && h->isActiveAndEnabled();
    }));
  }

 private:
  std::vector<Ref<BackHandler>> handlers_;
};

}  // namespace

void BackHandler::OnEnable() {
  if (BackStackSystem* s = BackStackSystem::FindOrAdd()) s->Push(*this);
}

void BackHandler::OnDisable() {
  if (BackStackSystem* s = BackStackSystem::Find()) s->Remove(*this);
}

void BackHandler::Back() {
  if (onBack.listenerCount() > 0)
    onBack.Invoke();
  else
    gameObject().SetActive(false);
}

BackHandler* BackStack::Top() {
  const BackStackSystem* s = BackStackSystem::Find();
  if (!s) return nullptr;
  if (BackHandler* panel = s->Top(BackHandler::Kind::Panel)) return panel;
  return s->Top(BackHandler::Kind::Screen);
}

bool BackStack::Back() {
  BackHandler* h = Top();
  if (!h) return false;
  h->Back();
  return true;
}

size_t BackStack::openPanels() {
  const BackStackSystem* s = BackStackSystem::Find();
  return s ? s->Count(BackHandler::Kind::Panel) : 0;
}

}  // namespace fr
