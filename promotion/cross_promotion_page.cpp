/*
 * Turns a descriptor, cached or downloaded, into one app on the page. Start shows what the cache
 * holds, or goes straight to the download when there is none. A download runs through
 * DownloadJsonDescriptor, updateMoreAppsPage and updateUI to ShowRandomApp, which puts up an app
 * or falls back to ShowNothing. The routines share _currentDesc and the files named by files_, and
 * other code can run while they wait, so values needed after a wait are copied first or checked
 * again. Picture file i belongs to Items[i], so the list's order ties the descriptor to its
 * pictures.
 */
#include "promotion/cross_promotion_page.h"

#include <algorithm>
#include <vector>

#include "kernel/store_links.h"
#include "platform/run_settings.h"
#include "promotion/coroutine_with_data.h"

namespace fr {

namespace {

std::string Prefixed(std::string_view text) { return promo::kLogPrefix + std::string(text); }
void Error(std::string_view text) { Log::Error(Prefixed(text)); }

// A member's text: a string gives its text; a missing key, null or any other
// kind of value gives none.
std::optional<std::string> TextOf(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// "Version" as the text it holds: a string's own text, a number as written.
std::optional<std::string> VersionText(const Json& doc) {
  auto it = doc.find(promo::kVersionKey);
  if (it == doc.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // The number 7 and the string "7" both reach VersionFromText as the same text.
  if (it->is_number()) return it->dump();
  return std::nullopt;
}

}  // namespace

void CrossPromotionPage::Info(const std::string& text) const {
  if (logOn) Log::Info(Prefixed(text));
}

void CrossPromotionPage::Start() {
  // An address set in the scene wins over the run setting. With neither, it stays empty and
  // checkForUpdates only logs that.
  if (configFileUrl.empty()) configFileUrl = RunSettings::Get(urlKey_).value_or("");
  loadConfig();
  if (_currentDesc) {
    // The download is not started here: updateUI starts it after the cached page is up, so the
    // page never waits for the network.
    StartCoroutine(updateUI(false));
  } else {
    ShowNothing();
    // This path does not look at updatesChecked(), so a start without a cache tries again even if
    // an earlier download in this run failed.
    checkForUpdates();
  }
  Info("data path: " + files_.GetSettingsFilePath().string());
}

// ---------------- the descriptor ----------------

std::optional<CrossPromoDescriptor> CrossPromotionPage::parseResponse(std::string_view json) const {
  std::string why;
  const std::optional<Json> doc = ParseJson(json, {promo::kMaxDescriptorBytes, promo::kMaxDescriptorDepth}, &why);
  if (doc && !doc->is_object()) why = "the document is not a JSON object";
  const std::string listKey = promo::AppsListKey();
  // Points into doc, so it is good only while doc lives. It stays null when the key is absent,
  // which is not an error: {"Version": 3} gives a descriptor with no apps.
  const Json* list = nullptr;
  if (doc && doc->is_object()) {
    auto it = doc->find(listKey);
    if (it != doc->end()) {
      list = &*it;
      if (!list->is_array()) why = "\"" + listKey + "\" is not a list";
    }
  }
  if (!doc || !doc->is_object() || (list && !list->is_array())) {
    Error("Json parse error (" + why + ")");
    return std::nullopt;
  }
  CrossPromoDescriptor desc;
  desc.Version = promo::VersionFromText(VersionText(*doc));
  if (list) {
    if (list->size() > static_cast<size_t>(promo::kMaxApps))
      Log::Warning(Prefixed("the descriptor lists " + std::to_string(list->size()) + " apps; only the first " +
                            std::to_string(promo::kMaxApps) + " are used"));
    for (const Json& node : *list) {
      if (desc.Items.size() == static_cast<size_t>(promo::kMaxApps)) break;
      // An entry that is not an object still takes its place, as an item with no texts, so the
      // entries after it keep their index and picture file.
      desc.Items.push_back(parseItem(node));
    }
  }
  // Counted from the parsed items, not read from the document, so an index below AppsCount is
  // always inside Items.
  desc.AppsCount = static_cast<int32_t>(desc.Items.size());
  return desc;
}

AppItem CrossPromotionPage::parseItem(const Json& node) const {
  return {TextOf(node, promo::kAppTitleKey), TextOf(node, promo::kIconUrlKey), TextOf(node, promo::kIdKey)};
}

std::optional<CrossPromoDescriptor> CrossPromotionPage::ReadCache(bool setAsideIfBroken) const {
  const BoundedRead text = DataFolder::Read(files_.DescriptorFileName(), promo::kMaxDescriptorBytes);
  // No file is the normal first run: nothing is logged and nothing set aside. A file that is there
  // but gives no bytes goes the same way as one that does not parse.
  if (text.missing) return std::nullopt;
  if (!text.bytes) Error("the cached descriptor " + files_.GetSettingsFilePath().string() + " " + text.why);
  std::optional<CrossPromoDescriptor> desc = text.bytes ? parseResponse(*text.bytes) : std::nullopt;
  if (!desc && setAsideIfBroken) {
    const bool moved = DataFolder::Rename(files_.DescriptorFileName(), files_.BrokenFileName());
    Error("the cached descriptor " + files_.GetSettingsFilePath().string() + " cannot be read; " +
          (moved ? "it is set aside as " + files_.BrokenFileName() + " and will be downloaded again"
                 : std::string("it could not be set aside, so it stays unused")));
  }
  return desc;
}

void CrossPromotionPage::loadConfig() { _currentDesc = ReadCache(true); }

void CrossPromotionPage::checkForUpdates() {
  if (configFileUrl.empty()) {
    Log::Info(Prefixed(std::string("no descriptor address is set (") + urlKey_ + " in " + RunSettings::kFileName +
                       " or on the command line), so there is nothing to download"));
    return;
  }
  // Set before the request starts, so the updateUI that ends this download does not start another.
  // It stays set if the request fails.
  updatesChecked() = true;
  StartCoroutine(DownloadJsonDescriptor());
}

Routine CrossPromotionPage::DownloadJsonDescriptor() {
  auto www = WebRequest::Get(configFileUrl, descriptorLimits);
  co_await WebRequest::Wait(www);
  if (www->error()) {
    Error("WWW error: " + *www->error());
    co_return;
  }
  Info("Descriptor downloaded");
  co_await updateMoreAppsPage(std::string(www->text()));
}

Routine CrossPromotionPage::updateMoreAppsPage(std::string json) {
  std::optional<CrossPromoDescriptor> downloaded = parseResponse(json);
  if (!downloaded) {
    Error("Error parsing downloaded descriptor file");
    co_return;
  }
  bool forceReplace = false;
  int surplusFrom = 0, surplusTo = 0;  // pictures the shorter new list no longer needs
  // Compares with the file rather than _currentDesc, because another page may have saved a newer
  // descriptor since this one started.
  if (const std::optional<CrossPromoDescriptor> cached = ReadCache(true)) {
    // With version 5 cached, a downloaded 5 or 4 changes nothing and a 6 goes on to replace it.
    if (cached->Version >= downloaded->Version) {
      Info("Downloaded version is not new.");
      // Another page of this class cached it meanwhile (two in one scene): show that.
      if (!_currentDesc) {
        _currentDesc = cached;
        co_await updateUI(false);
      }
      co_return;
    }
    surplusFrom = downloaded->AppsCount;
    surplusTo = cached->AppsCount;
    // In the new list the same index may stand for another app, so existing picture files cannot
    // be kept on the strength of their names.
    forceReplace = true;
  } else {
    Info("First time file load");
  }
  // The descriptor first: if it cannot be written, the old cache stays whole.
  if (!DataFolder::Write(files_.DescriptorFileName(), json)) {
    Error("the descriptor could not be saved to " + files_.GetSettingsFilePath().string() +
          "; the cache is left as it was");
    co_return;
  }
  // Going from 8 apps to 5 removes pictures 5, 6 and 7. If the new list is as long or longer, the
  // loop does not run.
  for (int i = surplusFrom; i < surplusTo; ++i)
    if (files_.ImageExists(i)) DataFolder::Remove(files_.ImageFileName(i));
  _currentDesc = std::move(downloaded);
  co_await updateUI(forceReplace);
}

// ---------------- the pictures ----------------

Routine CrossPromotionPage::downloadImage(int i) {
  if (!_currentDesc || i < 0 || i >= _currentDesc->AppsCount) {
    co_yield false;
    co_return;
  }
  // A copy, because _currentDesc may be replaced during the waits below.
  const std::optional<std::string> url = _currentDesc->Items[static_cast<size_t>(i)].IconUrl;
  if (!url || !WebRequest::IsAllowedUrl(*url)) {
    Error("the picture address of app " + std::to_string(i) + " is not an http or https address; skipped");
    co_yield false;
    co_return;
  }
  auto www = WebRequest::Get(*url, imageLimits);
  co_await WebRequest::Wait(www);
  if (www->error()) {
    Error("WWW error: " + *www->error());
    co_yield false;
    co_return;
  }
  // Only a picture that decodes replaces the cached one.
  std::vector<uint8_t> bytes(www->data().begin(), www->data().end());
  auto job = Texture::DecodeInBackground(bytes);
  co_await TextureJob::Wait(job);
  if (!job->texture()) {
    Error("the picture of app " + std::to_string(i) + " is refused: " + job->error());
    co_yield false;
    co_return;
  }
  // The file gets the downloaded bytes as they came. The decoded texture serves only as the test
  // and is not kept.
  const std::string_view asText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!DataFolder::Write(files_.ImageFileName(i), asText)) {
    Error("the picture of app " + std::to_string(i) + " could not be saved; the old file is kept");
    co_yield false;
    co_return;
  }
  co_yield true;
}

// ---------------- the page ----------------

Routine CrossPromotionPage::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    Error("desciptor is NULL");
    ShowNothing();
    co_return;
  }
  // Becomes true once a download is tried, even if it fails. ShowRandomApp then decodes in the
  // background, since the first frame has passed anyway.
  bool fetched = false;
  for (int i = 0; i < _currentDesc->AppsCount; ++i) {
    if (!forceReplace && files_.ImageExists(i)) continue;
    fetched = true;
    // Runs downloadImage as its own routine and keeps the value it yields, which is how the
    // success flag gets back here.
    CoroutineWithData cd(*this, downloadImage(i));
    co_await WaitForRoutine{cd.coroutine};
    const bool* ok = std::get_if<bool>(&cd.result());
    // A failed picture does not end the loop. An app left without a file is passed over by
    // ShowRandomApp.
    if (!ok || !*ok) Error("Failded to load image");
    // The loop condition and ShowRandomApp both read _currentDesc without a test, so it must still
    // be there after the wait.
    if (!_currentDesc) co_return;
  }
  // With every picture cached this runs from Start: the picture is decoded
  // now, so the page shows it on its first frame.
  co_await ShowRandomApp(!fetched);
  // With forceReplace the descriptor has just been downloaded, so there is nothing to check.
  // Otherwise this is the once-a-run download behind a cached page.
  if (!forceReplace && !updatesChecked()) checkForUpdates();
}

std::shared_ptr<Texture> CrossPromotionPage::DecodeCachedNow(int i, std::string* why) const {
  // Reads and decodes on the calling thread, so the size limit also bounds how long the frame can
  // be held up.
  const BoundedRead file = ReadBoundedFile(files_.GetImagePath(i), Texture::kMaxFileBytes);
  if (!file.bytes) {
    *why = file.why;
    return nullptr;
  }
  return Texture::DecodeOrExplain(std::span(reinterpret_cast<const uint8_t*>(file.bytes->data()), file.bytes->size()),
                                  why);
}

Routine CrossPromotionPage::ShowRandomApp(bool decodeNow) {
  // Apps that can be shown: a real package identifier, and a picture (this
  // game itself needs none: its picture is hidden).
  const std::string self = Application::identifier();
  std::vector<int> candidates;
  for (int i = 0; i < _currentDesc->AppsCount; ++i) {
    const std::optional<std::string>& appId = _currentDesc->Items[static_cast<size_t>(i)].Id;
    if (!appId || !promo::IsStorePackageId(*appId)) {
      Error("app " + std::to_string(i) + " has no store package identifier; it is not shown");
      continue;
    }
    if (*appId == self || files_.ImageExists(i)) candidates.push_back(i);
  }
  if (candidates.empty()) {
    ShowNothing();
    co_return;
  }
  // Both bounds are inclusive, hence size() - 1, which needs the empty case to have left above.
  // With candidates {0, 2, 3}, drawing 1 picks app 2.
  const int r = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random_)];
  const std::string chosen = *_currentDesc->Items[static_cast<size_t>(r)].Id;
  if (chosen == self) {
    // Only the picture goes: the play button below still gets this game's own store link.
    if (Image* image = PromoImage.Get()) image->gameObject().SetActive(false);
  } else {
    std::string why;
    std::shared_ptr<Texture> picture;
    if (decodeNow) {
      picture = DecodeCachedNow(r, &why);
    } else {
      auto job = files_.LoadSprite(r);
      co_await TextureJob::Wait(job);
      picture = job->texture();
      why = job->error();
    }
    if (!picture) {
      // A cached picture that does not decode is set aside and fetched again,
      // as a broken descriptor is.
      const std::string name = files_.ImageFileName(r);
      const bool moved = DataFolder::Rename(name, name + ".broken");
      Error("the cached picture of app " + std::to_string(r) + " cannot be shown (" + why + "); " +
            (moved ? "it is set aside as " + name + ".broken and fetched again"
                   : std::string("it could not be set aside")));
      // One retry only. If the new file cannot be fetched or loaded either, the page ends in
      // ShowNothing.
      if (moved) {
        CoroutineWithData cd(*this, downloadImage(r));
        co_await WaitForRoutine{cd.coroutine};
        const bool* ok = std::get_if<bool>(&cd.result());
        if (ok && *ok) {
          auto job = files_.LoadSprite(r);
          co_await TextureJob::Wait(job);
          picture = job->texture();
          why = job->error();
        }
      }
      if (!_currentDesc) co_return;
      if (!picture) {
        Error("the picture of app " + std::to_string(r) + " cannot be shown: " + why);
        ShowNothing();
        co_return;
      }
    }
    if (Image* image = PromoImage.Get()) {
      image->texture = std::move(picture);
      image->gameObject().SetActive(true);
    }
  }
  // Set only once the picture is ready, so during the waits above showsApp() and appId still
  // describe the previous choice.
  randomNumberofApps = r;
  appId = chosen;
  if (GameObject* nothing = NothingToShow.Get()) nothing->SetActive(false);
  SetPlayAction(getBtnAction(appId));
}

void CrossPromotionPage::ShowNothing() {
  randomNumberofApps = -1;
  appId.clear();
  if (Image* image = PromoImage.Get()) image->gameObject().SetActive(false);
  if (GameObject* nothing = NothingToShow.Get()) nothing->SetActive(true);
  SetPlayAction({});
}

void CrossPromotionPage::SetPlayAction(std::function<void()> action) {
  playAction_ = std::move(action);
  Button* play = PlayBtn.Get();
  if (!play) return;
  // An empty function counts as false, so SetPlayAction({}) greys the button out.
  play->interactable = static_cast<bool>(playAction_);
  if (playListenerAdded_) return;
  playListenerAdded_ = true;
  // Added once for the life of the page. Each click looks the page up through the Ref and reads
  // playAction_ then, so a new choice replaces the action without stacking listeners.
  play->onClick.AddListener([self = Ref<CrossPromotionPage>(this)] {
    if (CrossPromotionPage* page = self.Get(); page && page->playAction_) page->playAction_();
  });
}

std::function<void()> CrossPromotionPage::getBtnAction(const std::string& packageId) const {
  if (!promo::IsStorePackageId(packageId)) {
    Error("'" + packageId.substr(0, 80) + "' is not a store package identifier; no link is made");
    return {};
  }
  // The address is built now and held by the function, so the link does not change if appId does
  // later.
  return [url = StoreLinks::AppPage(packageId)] { Application::OpenURL(url); };
}

}  // namespace fr
