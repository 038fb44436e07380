/*
 * Turns the running engine's preferences, loaded scenes and object tree into JSON or plain text.
 * Names, tags, texts and string preferences pass through EscapeForDump on their way, since JSON
 * strings must be valid UTF-8. The engine is looked up on each call, and without one the results
 * come out empty instead of failing. StateToJson includes what PrefsToJson gives, and DumpJson
 * makes the final text.
 */
#include "harness/state_dump.h"

#include <cctype>
#include <set>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace fr {

namespace {

// The -1 lets UnescapeDumped reject a malformed escape before it consumes anything.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

nlohmann::json ValueToJson(const PrefValue& value) {
  // Strings are taken out before the visit, which would put their raw bytes into the JSON; other
  // values keep their own JSON type.
  if (const std::string* s = std::get_if<std::string>(&value)) return EscapeForDump(*s);
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

}  // namespace

std::string EscapeForDump(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    // This must come before the UTF-8 test, where a backslash is a valid one-byte character and
    // would stay single; the literal text \x41 would then read back as A.
    if (bytes[i] == '\\') {
      out += "\\\\";
      ++i;
      continue;
    }
    if (const size_t n = Utf8SequenceLength(bytes.substr(i)); n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
      continue;
    }
    // One bad byte is consumed at a time, so a valid character right after it is still found.
    // Unsigned keeps the shift within 0..15: byte 0xE9 gives indexes 14 and 9, written \xe9.
    const auto b = static_cast<unsigned char>(bytes[i++]);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::string UnescapeDumped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A doubled backslash is matched first, so a pair followed by x41 gives a backslash and x41,
    // not a decoded byte.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
               HexDigit(text[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

nlohmann::json PrefsToJson() {
  nlohmann::json j = nlohmann::json::object();
  Engine* e = Engine::Current();
  if (!e) return j;
  for (const auto& [key, value] : e->prefs().All()) j[EscapeForDump(key)] = ValueToJson(value);
  return j;
}

nlohmann::json StateToJson() {
  nlohmann::json j;
  Engine* e = Engine::Current();
  j["scene"] = EscapeForDump((e && e->activeScene()) ? e->activeScene()->name() : "");
  j["objects"] = nlohmann::json::array();
  // The live effects: particles of every effect, and skid-mark segments still showing.
  int particles = 0, skidMarks = 0;
  if (e) {
    for (Scene* s : e->loadedScenes())
      for (GameObject* go : s->objects()) {
        for (const ParticleSystem* ps : go->GetComponents<ParticleSystem>()) particles += ps->particleCount();
        if (const SkidMarks* m = go->GetComponent<SkidMarks>()) skidMarks += m->liveCount();
        nlohmann::json o;
        o["path"] = EscapeForDump(go->Path());
        o["tag"] = EscapeForDump(go->tag());
        o["active"] = go->activeInHierarchy();
        const Vec3 p = go->transform().position();
        o["position"] = {p.x, p.y, p.z};
        if (const Text* t = go->GetComponent<Text>()) o["text"] = EscapeForDump(t->text);
        j["objects"].push_back(std::move(o));
      }
  }
  j["particles"] = particles;
  j["skidMarks"] = skidMarks;
  j["prefs"] = PrefsToJson();
  return j;
}

namespace {

// NAME with every run of digits as one '#': "Building 37" and "Building 4" are one kind of node.
std::string NameKind(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(name[i]))) {
      out += '#';
      while (i + 1 < name.size() && std::isdigit(static_cast<unsigned char>(name[i + 1]))) ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

void AddTree(const Transform& t, int depth, std::string& out) {
  // Siblings of one kind show once, at the first of them.
  std::set<std::string> seen;
  for (const Transform* child : t.children()) {
    const GameObject& go = child->gameObject();
    const std::string kind = NameKind(go.name());
    // A repeated kind is skipped with its whole subtree, so only the first sibling's children and
    // "(off)" mark appear. The set is new for each parent, so a kind may show again under another.
    if (!seen.insert(kind).second) continue;
    out += std::string(size_t(depth) * 2, ' ') + EscapeForDump(kind) + (go.activeSelf() ? "" : "  (off)") + "\n";
    AddTree(*child, depth + 1, out);
  }
}

}  // namespace

std::string SceneTreeText() {
  std::string out;
  Engine* e = Engine::Current();
  if (!e) return out;
  Scene* s = e->activeScene();
  if (!s) return out;
  out += "scene " + EscapeForDump(s->name()) + "\n";
  std::set<std::string> seen;
  for (GameObject* root : s->roots()) {
    const std::string kind = NameKind(root->name());
    if (!seen.insert(kind).second) continue;
    out += "  " + EscapeForDump(kind) + (root->activeSelf() ? "" : "  (off)") + "\n";
    // Roots are written here at one level, so their children start at depth 2, four spaces in.
    AddTree(root->transform(), 2, out);
  }
  return out;
}

std::string DumpJson(const nlohmann::json& j, int indent) {
  // Every string is valid UTF-8 once escaped; the handler only guards the output.
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace fr
