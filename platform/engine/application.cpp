/*
 * Answers static questions about the app, screen and quality level, and reads and writes files in
 * the data folder. Most of the state lives in the running engine's Impl, reached through E(); with
 * no engine the getters return fixed defaults and the setters do nothing. Screen size and safe
 * insets are the exception: they are globals here and outlast an engine. The data folder calls
 * that take a name check it first and report failure by return value, with paths built on
 * persistentDataPath().
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

extern char** environ;

namespace fr {

namespace {
// Null before an engine is constructed and after it is destroyed, so each caller tests it before
// use.
Engine* E() { return Engine::Current(); }
}  // namespace

RuntimePlatform Application::platform() { return E() ? E()->config().platform : RuntimePlatform::Desktop; }
bool Application::isMobilePlatform() { return platform() != RuntimePlatform::Desktop; }
NetworkReachability Application::internetReachability() {
  return (E() && E()->impl().offline) ? NetworkReachability::NotReachable
                                      : NetworkReachability::ReachableViaLocalAreaNetwork;
}
void Application::SetInternetReachable(bool reachable) {
  if (Engine* e = E()) e->impl().offline = !reachable;
}
std::string Application::version() { return FR_VERSION; }
bool Application::isHeadless() { return !E() || E()->config().headless; }

bool Application::OpenURL(std::string_view url) {
  Engine* e = E();
  if (url.substr(0, 8) != "https://" || url.size() < 9 ||
      url.find_first_of(" \t\r\n\"'`$\\") != std::string_view::npos) {
    Log::Warning("Link not opened: only plain https links are opened (" + std::string(url.substr(0, 200)) + ").");
    return false;
  }
  // Recorded before the launch, so openedUrls() also holds a link whose xdg-open could not be
  // started.
  if (e) e->impl().openedUrls.emplace_back(url);
  Log::Info("Opening link " + std::string(url));
  if (isHeadless()) return true;
  // Started directly with an argument list, never through a shell.
  std::string arg(url);
  // The argument list needs writable, null-terminated strings. A string_view promises neither,
  // hence the copy in arg, which must live until the spawn call returns.
  char prog[] = "xdg-open";
  char* argv[] = {prog, arg.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Warning("Could not start xdg-open to open the link; install xdg-utils.");
    return false;
  }
  // xdg-open returns quickly; reap it so it leaves no zombie.
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

const std::vector<std::string>& Application::openedUrls() {
  // The function returns a reference, so the empty list must outlive the call.
  static const std::vector<std::string> none;
  return E() ? E()->impl().openedUrls : none;
}

void Application::Quit() {
  if (Engine* e = E()) e->impl().quitRequested = true;
}
bool Application::quitRequested() { return E() && E()->impl().quitRequested; }

std::filesystem::path Application::persistentDataPath() { return E() ? E()->dataDir() : std::filesystem::path{}; }

int Screen::sleepTimeout() { return E() ? E()->impl().sleepTimeout : kSystemSetting; }
void Screen::SetSleepTimeout(int seconds) {
  if (Engine* e = E()) e->impl().sleepTimeout = seconds;
}

namespace {
// The screen is the device's, one per process like the window that reports it.
int gScreenWidth = 1280;
int gScreenHeight = 720;
Screen::Insets gSafeInsets;
// NaN and infinity fail isfinite, so a bad report becomes 0 instead of spreading through later
// sums.
float SaneInset(float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; }
}  // namespace
Screen::Insets Screen::safeAreaInsets() { return gSafeInsets; }
void Screen::SetSafeAreaInsets(Insets insets) {
  gSafeInsets = {SaneInset(insets.left), SaneInset(insets.right), SaneInset(insets.top), SaneInset(insets.bottom)};
}
int Screen::width() { return gScreenWidth; }
int Screen::height() { return gScreenHeight; }
void Screen::SetSize(int w, int h) {
  // A size of 0 or less is stored as 1, so code that divides by width() or height() never divides
  // by zero.
  gScreenWidth = std::max(1, w);
  gScreenHeight = std::max(1, h);
}

int QualitySettings::GetQualityLevel() { return E() ? E()->impl().qualityLevel : 2; }
int QualitySettings::runLevel() { return E() ? E()->impl().runQualityLevel : -1; }
void QualitySettings::SetRunLevel(int level) {
  if (Engine* e = E()) e->impl().runQualityLevel = level < 0 ? -1 : std::clamp(level, 0, 2);
}
void QualitySettings::SetQualityLevel(int level) {
  if (Engine* e = E()) e->impl().qualityLevel = std::clamp(level, 0, 2);
}
const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> n{"LOW", "MEDIUM", "HIGH"};
  return n;
}

// ---------------- data folder ----------------

std::filesystem::path DataFolder::Path() { return Application::persistentDataPath(); }

bool DataFolder::IsSafeName(std::string_view name) {
  // The leading dot test refuses "." and ".." and also keeps callers away from the ".NAME.tmp"
  // files Write makes. With at most 200 bytes, such a temporary name reaches 205, under the usual
  // limit of 255.
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

namespace {
bool CheckName(std::string_view name) {
  if (DataFolder::IsSafeName(name)) return true;
  Log::Warning("Refused data file name '" + std::string(name.substr(0, 100)) +
               "': use a plain file name without folders.");
  return false;
}
}  // namespace

bool DataFolder::Exists(std::string_view name) {
  if (!CheckName(name)) return false;
  std::error_code ec;
  // The error_code overload makes a failed lookup count as "not there" instead of throwing.
  return std::filesystem::is_regular_file(Path() / name, ec);
}

BoundedRead DataFolder::Read(std::string_view name, size_t maxBytes) {
  if (!CheckName(name)) return {std::nullopt, false, "is not a plain file name"};
  return ReadBoundedFile(Path() / name, maxBytes);
}

bool DataFolder::Write(std::string_view name, std::string_view bytes) {
  if (!CheckName(name)) return false;
  const std::filesystem::path target = Path() / name;
  // The temporary file sits in the same folder because a rename cannot cross file systems.
  const std::filesystem::path temp = Path() / ("." + std::string(name) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      Log::Warning("Could not write " + target.string() + ": the data folder is not writable.");
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so a full disk may show up only here. Checking the
    // stream before the close would let a short file replace the good one.
    out.close();
    if (!out) {
      Log::Warning("Could not write " + target.string() + " (disk full?); the old file is kept.");
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    Log::Warning("Could not replace " + target.string() + ": " + ec.message());
    // This call overwrites ec, so the message above has to be built first.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool DataFolder::Remove(std::string_view name) {
  if (!CheckName(name)) return false;
  std::error_code ec;
  // False also when no such file existed, so the result tells whether something was removed.
  return std::filesystem::remove(Path() / name, ec);
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
  if (!CheckName(from) || !CheckName(to)) return false;
  std::error_code ec;
  std::filesystem::rename(Path() / from, Path() / to, ec);
  if (ec) {
    Log::Warning("Could not rename " + (Path() / from).string() + " to " + std::string(to) + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace fr
