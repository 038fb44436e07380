// The small play-field components: re-enable, self-hide, spin, scroll, face
// the player.
#include "missions/disable_object.h"
#include "missions/hudscript.h"
#include "missions/look_at_player.h"
#include "missions/material_offset.h"
#include "missions/object_rotation.h"
#include "missions/reenable_object.h"
#include "missions/vehicle_link.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace fr {

void ReenableObject::OnDisable() {
  // Leaving the scene switches everything off; nothing should come back then.
  if (gameObject().destroyPending() || destroyPending()) return;
  Hudscript* hud = Hudscript::Instance();
  // While a scene is torn down the controller may be on its way out before this object, and a wait
  // must not be started on it then.
  if (!hud || hud->destroyPending() || hud->gameObject().destroyPending()) return;
  hud->ReenableObject(_thisObject.Get(), timeGap);
}

void DisableObject::OnEnable() {
  if (_destroy)
    Destroy(gameObject(), DisableTime);
  else
    StartCoroutine(HideLater());
}

Routine DisableObject::HideLater() {
  // Real seconds are needed because the time scale may be 0 while the object shows; a game-time
  // wait would then never end. The next step sets the scale to 1, so hiding the object also sets
  // play going.
  co_await WaitForSecondsRealtime{DisableTime};
  Time::SetTimeScale(1.f);
  gameObject().SetActive(false);
}

void ObjectRotation::Update() {
  // Scaling by the frame time keeps the spin independent of frame rate: speed 90 over a 0.02 s
  // frame turns 1.8 degrees.
  const float angle = speed * Time::deltaTime();
  if (x) transform().Rotate({angle, 0.f, 0.f});
  if (y) transform().Rotate({0.f, angle, 0.f});
  if (z) transform().Rotate({0.f, 0.f, angle});
}

void materialoffset::Start() { rend = Ref<MeshRenderer>(GetComponent<MeshRenderer>()); }
void materialoffset::Update() {
  // The offset is computed from total time, not added up per frame: at speed 0.5 it is 1.5 after 3
  // s.
  if (MeshRenderer* r = rend.Get()) r->material().mainTextureOffset = {Time::time() * scrollSpeed, 0.f};
}

void LookAtPlayer::Start() { Invoke(&LookAtPlayer::look, 2.f); }

void LookAtPlayer::look() {
  CancelInvoke(&LookAtPlayer::look);
  shuru = true;
  targetPlayer = Ref<GameObject>(SpawnedVehicleAt(PlayerPrefs::GetInt(pref_keys::kVehicleKey, 0)));
}

void LookAtPlayer::Update() {
  // Until look() has run there is no chosen target, so the object keeps its own rotation.
  if (!shuru) return;
  if (GameObject* target = targetPlayer.Get()) transform().LookAt(target->transform().position());
}

}  // namespace fr
