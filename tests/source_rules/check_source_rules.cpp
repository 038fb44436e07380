// Checks the rules of the source tree that the compiler cannot: which layer
// may include what (the layer table below), that no component lives in
// scenes/, that every scene-supplied field is a checked SceneRef, that
// nothing compiles out silently, that neither the platform's
// kinds (other than the engine every kind stands on) nor the game's folders
// include each other in a circle, and that every preference key is one named
// constant. Run by the build (a rule broken fails it) and by ctest.
//
//   check_source_rules SOURCE_DIR
//
// Prints one line per broken rule ("file:line: what, and how to fix it") and
// exits 1 when any is broken, 2 on misuse.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game's layers, bottom up, above the platform (level 0). A folder may
// include its own files, the platform's public headers and the layers below
// its own; within a layer only the kernel's folders (and a layer of one
// folder) use each other: the features, and the flow, reach one another
// through the kernel's ports. The build links each layer on the ones below
// alone (CMakeLists.txt), so the same table holds there.
struct Layer {
  const char* name;
  int level;
  std::vector<std::string> folders;
  bool oneUnit;  // its folders may include each other
};
const std::vector<Layer> kLayers = {
    {"kernel", 1, {"kernel", "progress"}, true},
    {"features", 2, {"missions", "garage", "ads", "promotion", "services"}, false},
    {"flow", 3, {"frontend", "settings"}, false},
    {"scenes", 4, {"scenes"}, true},
    {"harness", 5, {"harness"}, true},
    {"app", 6, {"app"}, true},
};

const Layer* LayerOf(const std::string& folder) {
  for (const Layer& l : kLayers)
    if (std::find(l.folders.begin(), l.folders.end(), folder) != l.folders.end()) return &l;
  return nullptr;
}

struct Source {
  std::string path;  // relative to the source dir, with '/'
  std::vector<std::string> lines;
};

std::vector<std::string> Problems;

void Report(const Source& s, size_t line, const std::string& what) {
  Problems.push_back(s.path + ":" + std::to_string(line + 1) + ": " + what);
}

std::string TopFolder(const std::string& path) {
  const auto slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The platform kind a platform file belongs to: platform/render.h and
// platform/render/... are "render".
std::string PlatformKind(const std::string& path) {
  std::string rest = path.substr(std::string("platform/").size());
  const auto slash = rest.find('/');
  if (slash != std::string::npos) return rest.substr(0, slash);
  const auto dot = rest.find('.');
  return rest.substr(0, dot);
}

// A public platform header: platform/<kind>.h, directly in platform/.
bool IsPublicPlatformHeader(const std::string& include) {
  return include.rfind("platform/", 0) == 0 && include.find('/', 9) == std::string::npos;
}

// Library headers a game file may use: the C++ standard library (no
// extension), and the header-only maths and JSON libraries every layer shares.
bool GameMayUseSystemHeader(const std::string& include) {
  if (include.rfind("glm/", 0) == 0 || include.rfind("nlohmann/", 0) == 0) return true;
  return include.find('.') == std::string::npos && include.find('/') == std::string::npos;
}

using Graph = std::map<std::string, std::set<std::string>>;

// A node of the game folders' include graph: the folder, or its layer when the
// layer's folders are one unit (the kernel's include each other freely).
std::string NodeOf(const std::string& folder) {
  const Layer* l = LayerOf(folder);
  return l && l->oneUnit && l->folders.size() > 1 ? l->name : folder;
}

void CheckIncludes(const Source& s, Graph& kindGraph, Graph& folderGraph) {
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
  const std::string top = TopFolder(s.path);
  const Layer* layer = LayerOf(top);
  // The harness and the app may use any library header; the layers below may not.
  const bool librariesChecked = layer && layer->level <= LayerOf("scenes")->level;
  const bool platform = top == "platform";
  for (size_t i = 0; i < s.lines.size(); ++i) {
    std::smatch m;
    const std::string& line = s.lines[i];
    if (std::regex_search(line, m, quoted)) {
      const std::string inc = m[1];
      const std::string incTop = TopFolder(inc);
      if (platform) {
        if (incTop != "platform")
          Report(s, i, "the platform includes \"" + inc + "\"; platform code may only include platform headers");
        else if (PlatformKind(inc) != PlatformKind(s.path) && PlatformKind(inc) != "engine")
          kindGraph[PlatformKind(s.path)].insert(PlatformKind(inc));  // every kind stands on the engine
      } else if (layer && incTop != top) {
        const Layer* incLayer = LayerOf(incTop);
        if (incLayer && NodeOf(incTop) != NodeOf(top)) folderGraph[NodeOf(top)].insert(NodeOf(incTop));
        if (incTop == "platform") {
          if (!IsPublicPlatformHeader(inc))
            Report(s, i, "\"" + inc + "\" is inside the platform; include its public header platform/<kind>.h");
        } else if (incTop == "tests" || incTop == "bench" || (incLayer && incLayer->level > layer->level)) {
          Report(s, i, "\"" + inc + "\" is a higher layer; " + top + "/ may not include it");
        } else if (incLayer) {
          if (incLayer == layer && !layer->oneUnit)
            Report(s, i,
                   "\"" + inc + "\" is beside " + top + "/ in the " + layer->name +
                       " layer; move what both need to the kernel, or call it through a kernel port (kernel/port.h)");
        }
      }
    } else if (std::regex_search(line, m, angled) && librariesChecked) {
      const std::string inc = m[1];
      if (!GameMayUseSystemHeader(inc))
        Report(s, i,
               "<" + inc +
                   "> is a library header; only platform/ talks to libraries (add what you need to a platform kind)");
    }
  }
}

// Spelt in two pieces so that a search of the tree for the directive finds
// only real uses, never this check.
constexpr const char* kHasInclude =
    "__has_"
    "include";

void CheckNoHasInclude(const Source& s) {
  for (size_t i = 0; i < s.lines.size(); ++i)
    if (s.lines[i].find(kHasInclude) != std::string::npos)
      Report(s, i, std::string(kHasInclude) + " compiles a feature out silently; include the header plainly");
}

void CheckNoComponentInScenes(const Source& s) {
  if (TopFolder(s.path) != "scenes") return;
  static const std::regex component(R"(class\s+\w+\s*(final\s*)?:\s*public\s+(fr::)?Component\b)");
  for (size_t i = 0; i < s.lines.size(); ++i)
    if (std::regex_search(s.lines[i], component))
      Report(s, i, "a component in scenes/; scenes only build: move it to its subsystem's folder");
}

// A component's scene-supplied block runs from a comment line that says
// "Scene-supplied" to the first blank line, access specifier, closing brace
// or section comment ("// ----"). A reference declared in it, or on a line
// whose own comment says it is scene-supplied, is a SceneRef (SceneRefs,
// SceneRefList or ScenePort), so a builder's test names the ones left empty.
void CheckSceneSuppliedFields(const Source& s) {
  static const std::regex marker(R"(//.*[Ss]cene-supplied)");
  static const std::regex comment(R"(^\s*//)");
  static const std::regex blockEnd(R"(^\s*($|(public|private|protected)\s*:|\}|// ----))");
  static const std::regex plainRef(R"(^\s*(const\s+)?((std::)?(vector|array)<\s*)?(fr::)?Ref<)");
  bool inBlock = false;
  for (size_t i = 0; i < s.lines.size(); ++i) {
    const std::string& line = s.lines[i];
    const bool marked = std::regex_search(line, marker);
    if (marked && std::regex_search(line, comment)) {
      inBlock = true;
      continue;
    }
    if (inBlock && std::regex_search(line, blockEnd)) inBlock = false;
    if ((inBlock || marked) && std::regex_search(line, plainRef))
      Report(s, i,
             "a plain Ref among the scene-supplied fields; declare it a SceneRef (SceneRefList for a list, "
             "SceneField::Optional where the scene may leave it empty) so a builder's test names it while unset");
  }
}

// Preference keys: never a literal at a call, and each key's text declared once.
void CheckPreferenceKeys(const Source& s, std::map<std::string, std::vector<std::string>>& declared) {
  static const std::regex literalUse(
      R"re(PlayerPrefs::(GetInt|GetFloat|GetString|SetInt|SetFloat|SetString|HasKey|DeleteKey)\(\s*")re");
  static const std::regex declaration(
      R"re(constexpr\s+const\s+char\s*\*\s*(k\w*Key|TotalCash|TotalDiamonds)\s*=\s*"([^"]*)")re");
  for (size_t i = 0; i < s.lines.size(); ++i) {
    const std::string& line = s.lines[i];
    if (std::regex_search(line, literalUse))
      Report(s, i, "a preference key spelled out at its use; use the named constant of the component that owns it");
    std::smatch m;
    if (std::regex_search(line, m, declaration))
      declared[m[2]].push_back(s.path + ":" + std::to_string(i + 1) + " (" + std::string(m[1]) + ")");
  }
}

// WHAT names the nodes in the report ("platform/: the kinds", "the game folders").
void CheckCycles(const Graph& graph, const std::string& what, const std::string& fix) {
  // Depth-first search for a back edge; reports each cycle once by its path.
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  std::set<std::string> reported;
  std::function<void(const std::string&)> visit = [&](const std::string& kind) {
    state[kind] = 1;
    path.push_back(kind);
    auto it = graph.find(kind);
    if (it != graph.end())
      for (const std::string& next : it->second) {
        if (state[next] == 1) {
          auto start = std::find(path.begin(), path.end(), next);
          std::string cycle;
          for (auto p = start; p != path.end(); ++p) cycle += *p + " -> ";
          cycle += next;
          if (reported.insert(cycle).second)
            Problems.push_back(what + " include each other in a circle: " + cycle + "; " + fix);
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    path.pop_back();
    state[kind] = 2;
  };
  for (const auto& [kind, _] : graph)
    if (state[kind] == 0) visit(kind);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: check_source_rules SOURCE_DIR" << std::endl;
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<std::string> folders = {"platform"};
  for (const Layer& l : kLayers) folders.insert(folders.end(), l.folders.begin(), l.folders.end());
  std::vector<Source> sources;
  for (const std::string& folder : folders) {
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      Source s;
      s.path = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) s.lines.push_back(line);
      sources.push_back(std::move(s));
    }
  }
  if (sources.empty()) {
    std::cerr << "check_source_rules: no sources under " << root << std::endl;
    return 2;
  }
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });

  Graph kindGraph;
  Graph folderGraph;
  std::map<std::string, std::vector<std::string>> keys;
  for (const Source& s : sources) {
    CheckIncludes(s, kindGraph, folderGraph);
    CheckNoHasInclude(s);
    CheckNoComponentInScenes(s);
    CheckSceneSuppliedFields(s);
    CheckPreferenceKeys(s, keys);
  }
  CheckCycles(kindGraph, "platform/: the kinds", "let one side call the other through a hook");
  CheckCycles(folderGraph, "the game folders",
              "let the lower one call the other through a kernel port (kernel/port.h)");
  for (const auto& [key, where] : keys)
    if (where.size() > 1) {
      std::string list;
      for (const std::string& w : where) list += (list.empty() ? "" : ", ") + w;
      Problems.push_back("the preference key \"" + key + "\" is declared " + std::to_string(where.size()) + " times (" +
                         list + "); keep the owner's constant and use it elsewhere");
    }

  for (const std::string& p : Problems) std::cerr << p << std::endl;
  if (!Problems.empty()) {
    std::cerr << "check_source_rules: " << Problems.size() << " rule(s) broken in " << sources.size() << " files"
              << std::endl;
    return 1;
  }
  return 0;
}
