/*
 * Keeps one vehicle's paint and vinyl in step with the saved preferences and switches its brake
 * lights. When the vehicle is shown, the vinyl goes back on at once, while the colour follows from
 * a coroutine a moment later. A stored colour passes from text through the parser to Paint; a new
 * choice is shown first and then saved under the car's own key.
 */
#include "garage/car_body_holder.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/prefs.h"

namespace fr {

void CarBodyHolder::OnEnableBrakeLight() {
  if (brakeMat) brakeMat->EnableKeyword(kEmissionKeyword);
}

void CarBodyHolder::OnDisableBrakeLight() {
  if (brakeMat) brakeMat->DisableKeyword(kEmissionKeyword);
}

void CarBodyHolder::OnEnable() {
  ShowVinyl(PlayerPrefs::GetInt(VinylKeyFor(carNumber), -1));
  StartCoroutine(ConvertStringToColorValue());
}

void CarBodyHolder::ShowVinyl(int index) const {
  GameObject* body = CarBody.Get();
  // The overlay is looked up beside the body, as a child of the same parent; a vehicle without one
  // is left alone.
  Transform* parent = body ? body->transform().parent() : nullptr;
  Transform* overlay = parent ? parent->Find("Vinyl") : nullptr;
  if (!overlay) return;
  VinyleContainer* vinyles = VinyleContainer::Instance();
  const bool valid = vinyles && index >= 0 && index < static_cast<int>(vinyles->Vinyles.size());
  if (valid)
    if (auto* r = overlay->gameObject().GetComponent<MeshRenderer>())
      r->sharedMaterial = vinyles->Vinyles[static_cast<size_t>(index)];
  overlay->gameObject().SetActive(valid);
}

void CarBodyHolder::SaveVinyl(int index) {
  ShowVinyl(index);
  PlayerPrefs::SetInt(VinylKeyFor(carNumber), index);
}

MeshRenderer* CarBodyHolder::BodyRenderer() const {
  GameObject* body = CarBody.Get();
  return body ? body->GetComponent<MeshRenderer>() : nullptr;
}

Color CarBodyHolder::BodyColor() const {
  MeshRenderer* r = BodyRenderer();
  if (!r || !r->sharedMaterial) return Color::White();
  return r->sharedMaterial->color;
}

void CarBodyHolder::Paint(const Color& c) {
  MeshRenderer* r = BodyRenderer();
  if (!r) return;
  // The vehicle's paint is one material of its own, shared by every painted
  // part (the roof and the panels with the lower body): repainting it paints
  // them all and leaves the other vehicles alone.
  if (r->sharedMaterial)
    r->sharedMaterial->color = c;
  else
    r->material().color = c;
}

void CarBodyHolder::SaveBodyColor(const Color& c) {
  Paint(c);
  PlayerPrefs::SetString(ColorKey(), ToString(c));
}

std::optional<Color> CarBodyHolder::ParseColor(std::string_view text) {
  std::string s(text);
  for (std::string_view cut : {std::string_view("RGBA("), std::string_view(")")}) {
    for (size_t at = s.find(cut); at != std::string::npos; at = s.find(cut)) s.erase(at, cut.size());
  }
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t comma = s.find(',');; comma = s.find(',', from)) {
    // "RGBA(0.5, 0.2, 0.1, 1)" has become "0.5, 0.2, 0.1, 1" by now and yields four parts; the
    // last one runs to the end of the text. The blank before a number is skipped by strtof.
    parts.push_back(s.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  if (parts.size() < 4) return std::nullopt;
  float v[4];
  for (int i = 0; i < 4; ++i) {
    const std::string& p = parts[static_cast<size_t>(i)];
    const char* begin = p.c_str();
    char* end = nullptr;
    errno = 0;
    const float f = std::strtof(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // An empty part, trailing letters or a value out of float range rejects the whole text, so a
    // colour is never half read. errno is cleared before each call because strtof does not reset
    // it on success.
    if (end == begin || !end || *end != '\0' || errno == ERANGE) return std::nullopt;
    v[i] = f;
  }
  return Color{v[0], v[1], v[2], v[3]};
}

Routine CarBodyHolder::ConvertStringToColorValue() {
  co_await WaitForSeconds{0.1f};
  // With no saved value the present colour makes the round trip through text and is painted back.
  const std::string text = PlayerPrefs::GetString(ColorKey(), ToString(BodyColor()));
  const std::optional<Color> c = ParseColor(text);
  if (!c) {
    Log::Warning("CarBodyHolder: stored colour '" + text + "' under " + ColorKey() +
                 " is not four numbers; the body keeps its colour");
    co_return;
  }
  Paint(*c);
}

}  // namespace fr
