/*
 * Turns the photo camera's viewport into UI anchors on each enable, so the frame follows whichever
 * vehicle is the player's then.
 */
#include "missions/hud_photo_frame.h"

#include "missions/scene_effects.h"
#include "missions/vehicle_link.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace fr {

void HudPhotoFrame::OnEnable() {
  GameObject* car = PlayerVehicleObject();
  GameObject* photo = car ? SpeedCameraOf(*car) : nullptr;
  const Camera* cam = photo ? photo->GetComponent<Camera>() : nullptr;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!cam || !rt) return;
  const Vec4 r = cam->rect;  // x, y, width, height as fractions of the screen, from the lower left
  rt->anchorMin = {r.x, r.y};
  // Anchors are fractions of the parent, so the match needs a parent that spans the screen. With x
  // 0.25 and width 0.5 they run from 0.25 to 0.75.
  rt->anchorMax = {r.x + r.z, r.y + r.w};
  rt->anchoredPosition = {0.f, 0.f};
  rt->sizeDelta = {0.f, 0.f};
  if (GameObject* c = caption.Get())
    if (RectTransform* crt = c->GetComponent<RectTransform>()) {
      crt->anchorMin = crt->anchorMax = {r.x + r.z * 0.5f, r.y};
      crt->anchoredPosition = {0.f, -captionGap};
    }
}

}  // namespace fr
