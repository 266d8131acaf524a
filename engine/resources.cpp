/*
 * Turns relative names such as "units/tank" into parsed JSON templates, text or bytes from one
 * assets folder. A name is first checked as text by IsSafePath, then ResolveInside follows links
 * and confirms that the result is still under the folder; only then is the file read. Load and
 * LoadAll keep their templates in a cache, while ReadText and ReadBytes go to the disk on each
 * call. The folder and the cache live in one shared ResourceState.
 */
#include "engine/resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keeps its dot, since it is both appended to names and compared with path::extension(), which
// includes the dot.
constexpr std::string_view TEMPLATE_EXTENSION = ".json";

struct ResourceState {
  std::optional<fs::path> assetsFolder;
  // Whether the folder's absence has been looked for (and reported) yet.
  bool folderChecked = false;
  // A path that failed keeps a null entry, so it is reported once and not every frame.
  std::map<std::string, std::unique_ptr<Template>, std::less<>> cache;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

// Empty when the link cannot be read, as on systems without /proc; the caller's path then becomes
// "../assets", relative to the working directory.
fs::path ExecutableFolder() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable.parent_path();
}

// The environment variable wins and is not checked here; AssetsFolder reports it if it is no
// folder. Next comes the folder beside the program's own: /opt/game/bin/game gives
// /opt/game/assets. The last resort is the path set at build time, or "assets" under the working
// directory.
fs::path FindAssetsFolder() {
  if (const char* variable = std::getenv("ZARKOL_ASSETS"); variable && *variable) return variable;
  std::error_code error;
  fs::path beside = ExecutableFolder() / ".." / "assets";
  if (fs::is_directory(beside, error)) return fs::weakly_canonical(beside, error);
#ifdef ZARKOL_ASSETS_DIR
  return ZARKOL_ASSETS_DIR;
#else
  return "assets";
#endif
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream contents;
  // An empty file sets the fail bit on contents, not on stream, so it yields an empty string and
  // not nullopt.
  contents << stream.rdbuf();
  if (stream.bad()) return std::nullopt;
  return contents.str();
}

// Paths may come from the network: a control character must not forge a log line.
std::string Printable(std::string_view path) {
  std::string printable(path);
  for (char& c : printable)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return printable;
}

std::optional<fs::path> Resolve(std::string_view path, std::string_view extension) {
  if (!Resources::IsSafePath(path)) {
    Log::Error("Unsafe resource path refused: " + Printable(path));
    return std::nullopt;
  }
  auto file = Resources::ResolveInside(Resources::AssetsFolder(), path, extension);
  if (!file || !fs::is_regular_file(*file)) {
    // The name has passed IsSafePath, so it holds no control characters and needs no Printable.
    Log::Error("Resource not found: " + std::string(path));
    return std::nullopt;
  }
  return file;
}

}  // namespace

fs::path Resources::AssetsFolder() {
  ResourceState& state = State();
  if (!state.assetsFolder) state.assetsFolder = FindAssetsFolder();
  if (!state.folderChecked) {
    // Without it every text and button is blank: say where the game looked.
    state.folderChecked = true;
    std::error_code error;
    if (!fs::is_directory(*state.assetsFolder, error))
      Log::Error("Assets folder not found: " + fs::absolute(*state.assetsFolder, error).string() +
                 "; ZARKOL_ASSETS can name the game's assets folder");
  }
  return *state.assetsFolder;
}

// The cache is keyed by relative name, so templates of the old folder would otherwise answer for
// the new one. The new folder is checked at its next use, not here.
void Resources::SetAssetsFolder(fs::path folder) {
  State().assetsFolder = std::move(folder);
  State().folderChecked = false;
  ClearCache();
}

// Destroys the templates: pointers returned by Load and LoadAll must not be used after this.
void Resources::ClearCache() { State().cache.clear(); }

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // Without the cast, bytes of UTF-8 letters would be negative where char is signed, and count as
  // control characters.
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  std::size_t start = 0;
  // The <= gives a trailing slash one more round: for "a/", start reaches 2, the size, the name is
  // empty and the path is refused. "a/b" ends with start at 4, past its size of 3.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> Resources::ResolveInside(const fs::path& root, std::string_view path,
                                                 std::string_view extension) {
  if (!IsSafePath(path)) return std::nullopt;
  std::error_code error;
  fs::path base = fs::weakly_canonical(root, error);
  if (error) return std::nullopt;
  // The extension is appended, not replaced, so "a.b" becomes "a.b.json". A file that does not
  // exist still resolves; callers check for it.
  fs::path candidate = fs::weakly_canonical(base / (std::string(path) + std::string(extension)), error);
  if (error) return std::nullopt;
  // A link inside the folder may still point out of it.
  auto [rootEnd, candidateAt] = std::mismatch(base.begin(), base.end(), candidate.begin(), candidate.end());
  // Whole path components are compared, so /game/assets2/x does not pass as inside /game/assets,
  // as it would by a plain string prefix.
  if (rootEnd != base.end()) return std::nullopt;
  return candidate;
}

const Template* Resources::Load(std::string_view path) {
  ResourceState& state = State();
  if (auto cached = state.cache.find(path); cached != state.cache.end()) return cached->second.get();
  // The null entry goes in before anything can fail, so each early return below leaves the failure
  // remembered until ClearCache.
  std::unique_ptr<Template>& entry = state.cache[std::string(path)];
  auto file = Resolve(path, TEMPLATE_EXTENSION);
  if (!file) return nullptr;
  auto text = ReadFile(*file);
  if (!text) {
    Log::Error("Resource could not be read: " + std::string(path));
    return nullptr;
  }
  auto resource = std::make_unique<Template>();
  resource->path = std::string(path);
  // The false turns exceptions off: bad JSON comes back as a discarded value.
  resource->data = nlohmann::json::parse(*text, nullptr, false);
  if (resource->data.is_discarded()) {
    Log::Error("Resource is not valid JSON: " + std::string(path));
    return nullptr;
  }
  entry = std::move(resource);
  return entry.get();
}

std::vector<const Template*> Resources::LoadAll(std::string_view folder) {
  std::vector<const Template*> loaded;
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  std::optional<fs::path> directory;
  // Empty here means the whole assets folder, which "" and "/" both ask for; IsSafePath would
  // refuse an empty name.
  if (prefix.empty()) directory = fs::weakly_canonical(AssetsFolder());
  else if (IsSafePath(prefix)) directory = ResolveInside(AssetsFolder(), prefix);
  std::error_code error;
  if (!directory || !fs::is_directory(*directory, error)) {
    Log::Error("Resource folder not found: " + Printable(folder));
    return loaded;
  }
  std::vector<std::string> paths;
  fs::path base = fs::weakly_canonical(AssetsFolder());
  for (auto it = fs::recursive_directory_iterator(*directory, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != TEMPLATE_EXTENSION) continue;
    // Rebuilds the name Load expects: units/tank.json under the assets folder becomes
    // "units/tank", so both ways of loading share one cache entry.
    fs::path relative = fs::relative(it->path(), base, error).replace_extension();
    if (!error) paths.push_back(relative.generic_string());
  }
  // Directory order is unspecified; sorting makes the result's order depend on the names alone.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths)
    if (const Template* resource = Load(path)) loaded.push_back(resource);
  return loaded;
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view extension) {
  auto file = Resolve(path, extension);
  if (!file) return std::nullopt;
  auto text = ReadFile(*file);
  if (!text) Log::Error("Resource could not be read: " + std::string(path));
  return text;
}

// ReadFile opens in binary mode, so the bytes pass through the string unchanged.
std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path, std::string_view extension) {
  auto text = ReadText(path, extension);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace engine
