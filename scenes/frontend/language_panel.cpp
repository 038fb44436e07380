/*
 * Builds the language dialog from the list Localization reports, with one button per language and
 * an OK button. The buttons act on a single SetLanguage component on the dialog's root, which also
 * receives the captions and ticks made here. The caller gets references to the root, component,
 * rows and OK button.
 */
#include "scenes/frontend/language_panel.h"

#include <string>
#include <vector>

#include "platform/localization.h"
#include "scenes/kit.h"

namespace fr::frontend {

LanguagePanel AddLanguagePanel(Transform* canvas, bool opensOnFirstRun) {
  LanguagePanel out;
  const std::vector<std::string> names = Localization::Languages();
  const float rows = static_cast<float>(names.size());
  // Each row takes 76 units, 66 of button and 10 of gap. Three languages give a height of 458,
  // with the list spanning 96 to 324 below the top and OK beneath it.
  kit::Dialog d = kit::AddDialog(canvas, "Language", "LANGUAGE", "", {}, {560.f, 230.f + 76.f * rows});
  Ref<GameObject> root = d.root;
  SetLanguage& panel = root.Get()->AddComponent<SetLanguage>();
  panel.opensOnFirstRun = opensOnFirstRun;
  Ref<SetLanguage> ref(panel);
  Transform* p = &d.panel.Get()->transform();
  kit::List list = kit::AddList(p, "Rows", kit::At(kit::Top, {0.f, -96.f - 38.f * rows}, {460.f, 76.f * rows}),
                                kit::ListLayout{kit::Axis::Vertical, 10.f});
  for (size_t i = 0; i < names.size(); ++i) {
    GameObject* slot = list.Add("Row" + std::to_string(i), {460.f, 66.f});
    // The index passed on is the language's place in names; Languages, Ticks and out.rows are
    // filled in the same pass, so one index fits them all.
    Button& row = kit::AddButton(&slot->transform(), names[i], kit::Fill(), names[i], {},
                                 kit::Call(ref, &SetLanguage::ChangeLanguage, static_cast<int>(i)));
    Text* caption = kit::CaptionOf(row);
    caption->alignment = TextAnchor::MiddleLeft;
    caption->GetComponent<RectTransform>()->sizeDelta = {-48.f, -12.f};
    panel.Languages.emplace_back(caption);
    Image& tick =
        kit::AddIcon(&row.transform(), "Tick", kit::At(kit::Right, {-36.f, 0.f}, {26.f, 26.f}), kit::theme::kAccent);
    panel.Ticks.emplace_back(tick.gameObject());
    out.rows.emplace_back(row);
  }
  // Saving is chained ahead of hiding the root.
  out.ok = Ref<Button>(
      kit::AddButton(p, "OK", kit::At(kit::Bottom, {0.f, 56.f}, {240.f, 64.f}), "OK", kit::Styled(kit::theme::kGo),
                     kit::Then(kit::Call(ref, &SetLanguage::SaveNewSelectedLanguage), kit::SetActive(root, false))));
  root.Get()->SetActive(true);
  out.panel = ref;
  out.root = root;
  return out;
}

}  // namespace fr::frontend
