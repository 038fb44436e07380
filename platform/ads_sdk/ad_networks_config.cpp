// The --ad-networks file: how each simulated network behaves.
#include <cmath>
#include "platform/ads_sdk.h"
#include "platform/json.h"

namespace fr {

// Holds the built-in network names and turns the text of a networks file into an AdNetworksConfig.
// Parse walks the JSON object key by key, finds each network's slot through NetworkIndex and has
// ReadNetwork write that network's settings into it. Reading is strict: an unknown key, a wrong
// type or a value out of range ends it with a message and no config. Settings the text leaves out
// keep the value a fresh AdNetworksConfig starts with.
std::array<AdNetworkBehaviour, AdNetworksConfig::kNetworkCount> AdNetworksConfig::Defaults() {
  std::array<AdNetworkBehaviour, kNetworkCount> n;
  n[0].name = "Meridian Ads";
  n[1].name = "Kestrel Exchange";
  n[2].name = "Playfield Video";
  n[3].name = "Files Ads";
  return n;
}

// Accepts an id from kIds or the index as plain decimal text. The match is exact, so "2" gives 2,
// while "02" gives nothing.
std::optional<int> AdNetworksConfig::NetworkIndex(std::string_view name) {
  for (int i = 0; i < kNetworkCount; ++i)
    if (name == kIds[static_cast<size_t>(i)] || name == std::to_string(i)) return i;
  return std::nullopt;
}

namespace {

using json = Json;

// Returns false so that a reader can report and leave in one statement. ERROR may be null, in
// which case the reason is dropped.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// The checks run on the double, before the value is narrowed to float. OUT is written only when
// the value passes.
bool ReadSeconds(const json& v, const std::string& where, float lo, float hi, float& out, std::string* error) {
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi)
    return Fail(error, where + " must be a number of seconds from " + std::to_string(static_cast<int>(lo)) + " to " +
                           std::to_string(static_cast<int>(hi)));
  out = v.get<float>();
  return true;
}

// Overwrites only the fields whose keys are present. Fields are written as they are read, so after
// a failure B may be partly changed; Parse copes by dropping the whole config.
bool ReadNetwork(const json& j, const std::string& where, AdNetworkBehaviour& b, std::string* error) {
  if (!j.is_object()) return Fail(error, where + " must be an object");
  for (const auto& [key, v] : j.items()) {
    // The full path goes into every message about this setting, for example
    // "networks.files.fillRate".
    const std::string at = where + "." + key;
    if (key == "name") {
      if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > 40)
        return Fail(error, at + " must be a text of 1 to 40 characters");
      b.name = v.get<std::string>();
    } else if (key == "fillRate") {
      // Written as "not within" rather than "below or above", so a NaN would fail too.
      if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0))
        return Fail(error, at + " must be a number from 0 to 1");
      b.fillRate = v.get<float>();
    } else if (key == "loadDelay") {
      if (!ReadSeconds(v, at, 0.f, 600.f, b.loadDelay, error)) return false;
    } else if (key == "videoSeconds") {
      if (!ReadSeconds(v, at, 0.f, 600.f, b.videoSeconds, error)) return false;
    } else if (key == "outcome") {
      // A value that is not a string and a name AdOutcomeFromName does not know end in the same
      // message.
      const auto o = v.is_string() ? AdOutcomeFromName(v.get<std::string>()) : std::nullopt;
      if (!o) return Fail(error, at + " must be \"finish\", \"skip\", \"fail\" or \"close\"");
      b.outcome = *o;
    } else if (key == "rewardAmount") {
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1000000)
        return Fail(error, at + " must be a whole number from 0 to 1000000");
      b.rewardAmount = v.get<int>();
    } else if (key == "rewardType") {
      if (!v.is_string() || v.get<std::string>().size() > 40) return Fail(error, at + " must be a short text");
      b.rewardType = v.get<std::string>();
    } else {
      return Fail(error, "unknown setting " + at +
                             " (known: name, fillRate, loadDelay, videoSeconds, outcome, "
                             "rewardAmount, rewardType)");
    }
  }
  return true;
}

}  // namespace

// ERROR is written only on failure. An empty object is valid and gives a config with nothing
// changed.
std::optional<AdNetworksConfig> AdNetworksConfig::Parse(std::string_view text, std::string* error) {
  std::string why;
  const std::optional<Json> doc = ParseJson(text, {kMaxFileBytes}, &why);
  if (!doc) {
    Fail(error, "not valid JSON (" + why + ")");
    return std::nullopt;
  }
  const Json& j = *doc;
  if (!j.is_object()) {
    Fail(error, "the document must be a JSON object");
    return std::nullopt;
  }
  AdNetworksConfig c;
  for (const auto& [key, v] : j.items()) {
    if (key == "seed") {
      // Compared as 64-bit, since the upper limit 4294967295 fits uint32_t but not a 32-bit int.
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 0xffffffffLL) {
        Fail(error, "seed must be a whole number from 0 to 4294967295");
        return std::nullopt;
      }
      c.seed = static_cast<uint32_t>(v.get<int64_t>());
    } else if (key == "networks") {
      if (!v.is_object()) {
        Fail(error, "networks must be an object keyed by network (meridian, kestrel, playfield, files or 0..3)");
        return std::nullopt;
      }
      for (const auto& [name, n] : v.items()) {
        // An id and its index reach the same slot, so a file that uses both applies both blocks to
        // one network, and a field set in both keeps the later value.
        const auto index = NetworkIndex(name);
        if (!index) {
          Fail(error, "unknown network '" + name + "' (known: meridian, kestrel, playfield, files or 0..3)");
          return std::nullopt;
        }
        if (!ReadNetwork(n, "networks." + name, c.networks[static_cast<size_t>(*index)], error)) return std::nullopt;
      }
    } else {
      Fail(error, "unknown setting '" + key + "' (known: seed, networks)");
      return std::nullopt;
    }
  }
  return c;
}

}  // namespace fr
