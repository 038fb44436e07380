// A run of the game on a fresh data folder with a promotion server on
// loopback, and pages built by hand the way a scene fills them in.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>

#include "kernel/store_links.h"
#include "platform/background.h"
#include "platform/engine.h"
#include "platform/run_settings.h"
#include "platform/ui.h"
#include "promotion/fullscreen_cross_promotion_handler.h"
#include "promotion/self_cross_promotion_handler.h"
#include "tests/loopback_server.h"
#include "tests/temp_dir.h"

namespace fr::test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Self = SelfCrossPromotionHandler;
using Fullscreen = FullscreenCrossPromotionHandler;

inline constexpr const char* kStorePage = "https://store.example/app?id=";

// PNG bytes of a W x H picture of one colour.
inline std::string PngBytes(int w, int h, uint8_t red) {
  TempDir dir;
  std::vector<uint8_t> px(static_cast<size_t>(w * h) * 4, 255);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = red;
  const auto file = dir.path() / "p.png";
  if (!WritePng(file, w, h, px)) return {};
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PNG signature and header that claim W x H, and no picture after them.
inline std::string PngHeaderOnly(uint32_t w, uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(64, 'x');
  return b;
}

struct App {
  std::string id;
  std::string icon;  // a server path, or a full address when it has a scheme
};

class PromotionTest : public ::testing::Test {
 protected:
  PromotionTest() {
    NewRun();
    server.server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      auto it = bodies_.find(req.path);
      if (it == bodies_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
  }
  ~PromotionTest() override { engine.reset(); }

  // A new run of the game on the same data folder: the once-a-run download
  // flags start over.
  void NewRun() {
    engine.reset();
    EngineConfig config = EngineConfig::Quiet();
    config.dataDir = dir.path();
    engine.emplace(std::move(config));
    RunSettings::Set(StoreLinks::kAppPageSetting, kStorePage);
  }

  // What the server answers at PATH (an absent path answers 404).
  void Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
  }
  void Unserve(const std::string& path) {
    std::lock_guard lock(mutex_);
    bodies_.erase(path);
  }

  std::string Url(const std::string& pathOrUrl) const {
    return pathOrUrl.find("://") != std::string::npos || pathOrUrl.empty() ? pathOrUrl : server.Url(pathOrUrl);
  }
  // A descriptor of APPS; VERSION is written as given (5, "5", 2.5 ...), or left out when empty.
  std::string Descriptor(const std::string& version, const std::vector<App>& apps) const {
    std::string s = "{";
    if (!version.empty()) s += "\"Version\": " + version + ", ";
    s += "\"AppsList-Android\": [";
    for (size_t i = 0; i < apps.size(); ++i) {
      if (i) s += ", ";
      s += "{\"AppTitle\": \"App " + std::to_string(i) + "\", \"IconUrl\": \"" + Url(apps[i].icon) + "\", \"Id\": \"" +
           apps[i].id + "\"}";
    }
    return s + "]}";
  }
  // N apps "com.maker.appI" whose pictures are /img/I.png, each served.
  std::vector<App> Apps(int n, uint8_t shade = 100) {
    std::vector<App> apps;
    for (int i = 0; i < n; ++i) {
      apps.push_back({"com.maker.app" + std::to_string(i), "/img/" + std::to_string(i) + ".png"});
      Serve(apps.back().icon, PngBytes(4, 4, static_cast<uint8_t>(shade + i)));
    }
    return apps;
  }

  // A page object as a scene builds it: the handler on an active root, its
  // window, picture, play button and "nothing to show" note as children.
  template <class H>
  H& MakePage(const std::string& descriptorPath, const std::function<void(H&)>& setUp = {}) {
    GameObject& root = GameObject::Create(std::string("Page") + std::to_string(++pages_));
    GameObject& window = GameObject::Create("Window", &root.transform());
    H& page = root.AddComponent<H>();
    page.PromoWindow = Ref<GameObject>(window);
    page.PromoImage = Ref<Image>(GameObject::Create("Picture", &window.transform()).AddComponent<Image>());
    page.PlayBtn = Ref<Button>(GameObject::Create("Play", &window.transform()).AddComponent<Button>());
    page.NothingToShow = Ref<GameObject>(GameObject::Create("Nothing", &window.transform()));
    if constexpr (std::is_same_v<H, SelfCrossPromotionHandler>)
      page.OkBtn = Ref<Button>(GameObject::Create("Ok", &window.transform()).AddComponent<Button>());
    if constexpr (std::is_same_v<H, FullscreenCrossPromotionHandler>) window.SetActive(false);
    page.configFileUrl = Url(descriptorPath);
    if (setUp) setUp(page);
    return page;
  }

  // Runs frames until every download and decoding is delivered, then one more.
  void Settle() {
    ASSERT_TRUE(BackgroundWork::RunFramesUntilIdle(20.0, [this] { engine->Step(); }));
    engine->Step();
  }
  // A fresh page of class H started and settled.
  template <class H>
  H& StartPage(const std::string& descriptorPath, const std::function<void(H&)>& setUp = {}) {
    H& page = MakePage<H>(descriptorPath, setUp);
    engine->Step();
    Settle();
    return page;
  }

  std::filesystem::path File(const std::string& name) const { return dir.path() / name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  // Every file of the data folder but the log, name -> bytes.
  std::map<std::string, std::string> Cache() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename() != "free-roam.log")
        out[e.path().filename().string()] = Read(e.path().filename().string());
    return out;
  }
  // The server paths asked for, minus the descriptors.
  std::vector<std::string> PicturesFetched() const {
    std::vector<std::string> out;
    for (const std::string& p : server.Requests())
      if (p.rfind("/img/", 0) == 0) out.push_back(p);
    return out;
  }
  static bool On(const Ref<GameObject>& o) { return o && o.Get()->activeInHierarchy(); }
  static bool On(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

  // Declared before the server, whose handlers read them, so they outlive it.
  std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
  int pages_ = 0;

  TempDir dir;
  std::optional<Engine> engine;
  LoopbackServer server;
};

}  // namespace fr::test
