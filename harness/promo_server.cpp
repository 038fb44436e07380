/*
 * Draws three sample pictures in code, writes them with two JSON descriptors into a folder, and
 * serves that folder until a signal arrives. RunPromoServer calls EnsurePromoSamples first, which
 * writes no samples when a descriptor is already there. Otherwise each entry of kSampleApps is
 * drawn twice through a Picture, small and large, and SampleDescriptor lists the same entries
 * under matching file names. The stop signals must be blocked before the server starts, because
 * the last step waits for them with sigwait.
 */
#include "harness/promo_server.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

#include "platform/file_server.h"
#include "platform/render.h"
#include "promotion/cross_promo_utils.h"

namespace fr {

namespace {

// ---- a few shapes drawn into an RGBA picture, in units of its height ----

class Picture {
 public:
  // Starts as opaque white; Put writes only the three colour bytes, so alpha stays 255.
  Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255) {}

  float aspect() const { return static_cast<float>(w_) / static_cast<float>(h_); }
  // Top colour to bottom colour.
  void Gradient(Color top, Color bottom) {
    // Dividing by h_ - 1 makes the last row exactly the bottom colour: with 360 rows, y = 359
    // gives 1.
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Put(x, y, Mix(top, bottom, static_cast<float>(y) / static_cast<float>(h_ - 1)));
  }
  // Everything below the line through (x0, y0) and (x1, y1).
  void Ground(float y0, float y1, Color c) {
    // y grows downward, so a greater y is below the line. The line runs from y0 at the left edge
    // to y1 at the right edge, where x equals aspect().
    Fill([&](float x, float y) { return y > y0 + (y1 - y0) * x / aspect(); }, c);
  }
  void Rect(float x0, float y0, float x1, float y1, Color c) {
    Fill([&](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, c);
  }
  void Ellipse(float cx, float cy, float rx, float ry, Color c) {
    Fill([&](float x, float y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1.f; }, c);
  }
  void Circle(float cx, float cy, float r, Color c) { Ellipse(cx, cy, r, r, c); }
  void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    auto side = [](Vec2 p, Vec2 q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    Fill(
        [&](float x, float y) {
          const float s1 = side(a, b, x, y), s2 = side(b, c, x, y), s3 = side(c, a, x, y);
          // Each sign tells which side of an edge the point is on. Accepting three of either sign
          // makes the order of the corners irrelevant, and points on an edge count as inside.
          return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        },
        color);
  }
  bool Save(const std::filesystem::path& file) const { return WritePng(file, w_, h_, px_); }

 private:
  static Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
  }
  void Put(int x, int y, Color c) {
    const size_t k = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
    // Clamped before scaling, so a channel outside 0 to 1 cannot wrap in the byte; 0.5 becomes
    // 127.5 and rounds to 128.
    px_[k] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f));
    px_[k + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f));
    px_[k + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f));
  }
  // Tests the centre of each pixel and paints those INSIDE accepts over whatever was there. Both
  // coordinates are divided by the height, so circles stay round and x runs up to aspect(), about
  // 1.78 for 640x360.
  template <class Inside>
  void Fill(Inside inside, Color c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (inside((static_cast<float>(x) + 0.5f) / static_cast<float>(h_),
                   (static_cast<float>(y) + 0.5f) / static_cast<float>(h_)))
          Put(x, y, c);
  }

  int w_, h_;
  std::vector<uint8_t> px_;
};

void Wheel(Picture& p, float x, float y, float r) {
  p.Circle(x, y, r, {0.1f, 0.1f, 0.12f, 1.f});
  p.Circle(x, y, r * 0.45f, {0.7f, 0.7f, 0.72f, 1.f});
}

// A yellow bus on a city street at dusk.
void DrawBus(Picture& p) {
  const float w = p.aspect();
  p.Gradient({0.98f, 0.62f, 0.35f, 1.f}, {0.45f, 0.3f, 0.55f, 1.f});
  for (int i = 0; i < 7; ++i) {  // skyline
    const float x = w * (0.02f + 0.14f * static_cast<float>(i));
    // (i * 5) % 4 runs 0, 1, 2, 3, 0, 1, 2, so the tops step from 0.25 down to 0.46 and start
    // again.
    p.Rect(x, 0.25f + 0.07f * static_cast<float>((i * 5) % 4), x + w * 0.11f, 0.75f, {0.25f, 0.2f, 0.35f, 1.f});
  }
  p.Rect(0.f, 0.75f, w, 1.f, {0.2f, 0.2f, 0.23f, 1.f});
  for (int i = 0; i < 6; ++i)
    p.Rect(w * (0.05f + 0.17f * static_cast<float>(i)), 0.87f, w * (0.13f + 0.17f * static_cast<float>(i)), 0.89f,
           {0.95f, 0.9f, 0.6f, 1.f});
  const float x0 = w * 0.18f, x1 = w * 0.82f;
  p.Rect(x0, 0.45f, x1, 0.8f, {1.f, 0.78f, 0.1f, 1.f});
  for (int i = 0; i < 5; ++i) {
    const float wx = x0 + (x1 - x0) * (0.04f + 0.19f * static_cast<float>(i));
    p.Rect(wx, 0.5f, wx + (x1 - x0) * 0.15f, 0.63f, {0.55f, 0.8f, 0.95f, 1.f});
  }
  p.Rect(x0, 0.69f, x1, 0.71f, {0.85f, 0.35f, 0.1f, 1.f});
  Wheel(p, x0 + (x1 - x0) * 0.18f, 0.8f, 0.075f);
  Wheel(p, x0 + (x1 - x0) * 0.82f, 0.8f, 0.075f);
}

// A red truck climbing brown hills under a blue sky.
void DrawTruck(Picture& p) {
  const float w = p.aspect();
  p.Gradient({0.35f, 0.65f, 0.95f, 1.f}, {0.75f, 0.88f, 0.98f, 1.f});
  p.Circle(w * 0.82f, 0.2f, 0.09f, {1.f, 0.95f, 0.6f, 1.f});
  p.Ellipse(w * 0.2f, 0.95f, w * 0.45f, 0.4f, {0.45f, 0.55f, 0.3f, 1.f});
  p.Ellipse(w * 0.85f, 1.f, w * 0.5f, 0.38f, {0.5f, 0.6f, 0.32f, 1.f});
  // The slope rises to the right: at the truck's left end, 0.32 of the width, the ground is at
  // about 0.775.
  p.Ground(0.82f, 0.68f, {0.55f, 0.38f, 0.22f, 1.f});
  const float x = w * 0.32f;
  p.Rect(x, 0.46f, x + 0.5f, 0.68f, {0.8f, 0.15f, 0.12f, 1.f});
  p.Rect(x + 0.5f, 0.38f, x + 0.72f, 0.66f, {0.85f, 0.2f, 0.15f, 1.f});
  p.Rect(x + 0.55f, 0.42f, x + 0.68f, 0.52f, {0.6f, 0.85f, 0.95f, 1.f});
  Wheel(p, x + 0.12f, 0.7f, 0.1f);
  Wheel(p, x + 0.6f, 0.68f, 0.1f);
}

// A white plane over the clouds.
void DrawPlane(Picture& p) {
  const float w = p.aspect();
  p.Gradient({0.1f, 0.35f, 0.75f, 1.f}, {0.55f, 0.8f, 0.98f, 1.f});
  for (int i = 0; i < 5; ++i) {
    const float cx = w * (0.1f + 0.22f * static_cast<float>(i));
    p.Circle(cx, 0.9f, 0.12f, {1.f, 1.f, 1.f, 1.f});
    p.Circle(cx + 0.1f, 0.85f, 0.1f, {0.95f, 0.97f, 1.f, 1.f});
  }
  const float cx = w * 0.5f;
  p.Triangle({cx - 0.05f, 0.5f}, {cx + 0.12f, 0.5f}, {cx - 0.2f, 0.8f}, {0.8f, 0.83f, 0.88f, 1.f});
  p.Triangle({cx - 0.05f, 0.45f}, {cx + 0.12f, 0.45f}, {cx - 0.16f, 0.22f}, {0.85f, 0.87f, 0.9f, 1.f});
  // The body comes after the wings and hides their roots: it spans y 0.40 to 0.54 at the middle,
  // and the roots lie at 0.45 and 0.5.
  p.Ellipse(cx, 0.47f, 0.45f, 0.07f, {0.97f, 0.97f, 0.98f, 1.f});
  p.Triangle({cx - 0.45f, 0.45f}, {cx - 0.33f, 0.45f}, {cx - 0.45f, 0.3f}, {0.9f, 0.3f, 0.2f, 1.f});
  for (int i = 0; i < 6; ++i)
    p.Circle(cx - 0.22f + 0.08f * static_cast<float>(i), 0.45f, 0.015f, {0.3f, 0.5f, 0.7f, 1.f});
}

// One sample app: its descriptor entry, the base name of its picture files and the function that
// draws them. The id and title go into the JSON unescaped, so they must hold no quotes or
// backslashes.
struct SampleApp {
  const char* id;
  const char* title;
  const char* picture;
  void (*draw)(Picture&);
};
const SampleApp kSampleApps[] = {
    {"com.velnor.citybus", "City Bus Driver", "citybus", DrawBus},
    {"com.velnor.offroadtrucks", "Offroad Trucks", "offroadtrucks", DrawTruck},
    {"com.velnor.skypilot", "Sky Pilot", "skypilot", DrawPlane},
};

// A descriptor listing the sample apps with pictures named PREFIX + name.
std::string SampleDescriptor(const std::string& prefix) {
  std::string s = "{\n  \"Version\": 1,\n  \"AppsList-Android\": [\n";
  for (size_t i = 0; i < std::size(kSampleApps); ++i) {
    const SampleApp& a = kSampleApps[i];
    // Entries are separated by commas with none after the last, as JSON requires: i = 0 and 1 add
    // one, i = 2 does not.
    s += std::string("    {\"AppTitle\": \"") + a.title + "\", \"IconUrl\": \"" + LocalFileServer::kSelfAddress +
         "/pictures/" + prefix + a.picture + ".png\", \"Id\": \"" + a.id + "\"}" +
         (i + 1 < std::size(kSampleApps) ? ",\n" : "\n");
  }
  return s + "  ]\n}\n";
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

bool EnsurePromoSamples(const std::filesystem::path& folder, std::ostream& out, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder / "pictures", ec);
  if (ec) {
    error = "cannot make " + (folder / "pictures").string() + ": " + ec.message();
    return false;
  }
  const std::filesystem::path self = folder / SelfCrossPromoUtils.DescriptorFileName();
  const std::filesystem::path full = folder / FullscreenCrossPromoUtils.DescriptorFileName();
  // One descriptor of either kind is enough to stop here, so an edited set is not overwritten.
  if (std::filesystem::exists(self) || std::filesystem::exists(full)) return true;
  for (const SampleApp& a : kSampleApps) {
    // Both sizes are 16:9, so aspect() is the same and each drawing keeps its layout.
    Picture card(640, 360), wide(1280, 720);
    a.draw(card);
    a.draw(wide);
    if (!card.Save(folder / "pictures" / (std::string("window_") + a.picture + ".png")) ||
        !wide.Save(folder / "pictures" / (std::string("fullscreen_") + a.picture + ".png"))) {
      error = "cannot write the sample pictures in " + folder.string();
      return false;
    }
  }
  // Written after the pictures: when a picture fails, no descriptor exists yet, and the next run
  // makes the set again.
  if (!WriteText(self, SampleDescriptor("window_")) || !WriteText(full, SampleDescriptor("fullscreen_"))) {
    error = "cannot write the sample descriptors in " + folder.string();
    return false;
  }
  out << "Made a sample promotion set in " << folder.string() << " (edit it and raise \"Version\" to see an update)."
      << std::endl;
  return true;
}

int RunPromoServer(const std::filesystem::path& folder, int port, std::ostream& out, std::ostream& err) {
  std::string error;
  if (!EnsurePromoSamples(folder, out, error)) {
    err << "freeroam: " << error << std::endl;
    return 1;
  }
  // The server's thread inherits this mask, so the signals reach sigwait below.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  LocalFileServer server;
  if (!server.Start(folder, port, &error)) {
    err << "freeroam: " << error << std::endl;
    return 1;
  }
  const std::string a = server.address();
  out << "Serving " << folder.string() << " on " << a << "/ until interrupted (Ctrl+C).\n"
      << "Play with it:\n  freeroam --promo-url " << a << "/" << SelfCrossPromoUtils.DescriptorFileName()
      << " --fullscreen-promo-url " << a << "/" << FullscreenCrossPromoUtils.DescriptorFileName() << std::endl;
  int signal = 0;
  // The blocked signal is taken here instead of ending the process, so the function can report the
  // stop and return 0.
  sigwait(&stop, &signal);
  out << "Stopped." << std::endl;
  return 0;
}

}  // namespace fr
