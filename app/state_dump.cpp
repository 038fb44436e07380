/*
 * Builds JSON from the current engine's preferences and the objects of its loaded scenes; with no
 * engine the dump keeps its keys, holding an empty name, list and object.
 */
#include "app/state_dump.h"

#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace fr {

nlohmann::json PrefsToJson() {
  // Starts as an object so that an empty store gives {} and not null.
  nlohmann::json j = nlohmann::json::object();
  Engine* e = Engine::Current();
  if (!e) return j;
  // Visiting the variant stores the held type itself, so a number stays a JSON number.
  for (const auto& [key, value] : e->prefs().All())
    std::visit([&](const auto& v) { j[key] = v; }, value);
  return j;
}

nlohmann::json StateToJson() {
  nlohmann::json j;
  Engine* e = Engine::Current();
  j["scene"] = (e && e->activeScene()) ? e->activeScene()->name() : "";
  j["objects"] = nlohmann::json::array();
  if (e) {
    for (Scene* s : e->loadedScenes())
      for (GameObject* go : s->objects()) {
        nlohmann::json o;
        o["path"] = go->Path();
        o["tag"] = go->tag();
        o["active"] = go->activeInHierarchy();
        const Vec3 p = go->transform().position();
        o["position"] = {p.x, p.y, p.z};
        if (const Text* t = go->GetComponent<Text>()) o["text"] = t->text;
        j["objects"].push_back(std::move(o));
      }
  }
  j["prefs"] = PrefsToJson();
  return j;
}

}  // namespace fr
