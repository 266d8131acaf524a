#include "engine/presentation/ui_fonts.h"

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include <imgui.h>
#include <stb_truetype.h>

#include "engine/log.h"

namespace engine {
namespace {

struct Request {
  std::string path;
  float pixelSize = 0;
  int faceIndex = 0;
  // For the big scripts: the characters to rasterise besides Latin; empty: the whole script.
  std::string glyphs;
  // The file's bytes while the atlas is built; read again for a rebuild rather than kept.
  std::vector<unsigned char> data;
  std::vector<ImWchar> ranges;
};

struct Loaded {
  ImFont* regular = nullptr;
  ImFont* heading = nullptr;
};

struct State {
  // Asked for since the last rebuild, and in the atlas now.
  std::map<UiFonts::Script, Request> incoming, active;
  std::map<UiFonts::Script, Loaded> loaded;
  UiFonts::Script wanted = UiFonts::Script::Latin;
  UiFonts::Script current = UiFonts::Script::Latin;
  float builtScale = 0;
};

State& Fonts() {
  static State state;
  return state;
}

const ImWchar LATIN[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0};

const ImWchar* ScriptRanges(ImFontAtlas& atlas, UiFonts::Script script) {
  switch (script) {
    case UiFonts::Script::Latin: return LATIN;
    case UiFonts::Script::Cyrillic: return atlas.GetGlyphRangesCyrillic();
    case UiFonts::Script::Japanese: return atlas.GetGlyphRangesJapanese();
    case UiFonts::Script::Chinese: return atlas.GetGlyphRangesChineseSimplifiedCommon();
    case UiFonts::Script::Korean: return atlas.GetGlyphRangesKorean();
  }
  return LATIN;
}

// A CJK script's common range is thousands of glyphs, some 200 MB of atlas at phone sizes;
// the characters the language's texts use are a few hundred.
void PrepareRanges(ImFontAtlas& atlas, Request& request, UiFonts::Script script) {
  request.ranges.clear();
  if (request.glyphs.empty()) {
    for (const ImWchar* range = ScriptRanges(atlas, script); *range; ++range) request.ranges.push_back(*range);
    request.ranges.push_back(0);
    return;
  }
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(LATIN);
  builder.AddText(request.glyphs.c_str());
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  request.ranges.assign(built.begin(), built.end());
}

// Reads the file into the request; false (with the reason logged) when it holds no usable face.
bool ReadFace(Request& request) {
  std::ifstream in(request.path, std::ios::binary);
  if (!in) {
    Log::Warning("Font file not found: " + request.path);
    return false;
  }
  request.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const auto& data = request.data;
  int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), request.faceIndex) : -1;
  stbtt_fontinfo info;
  if (offset < 0 || static_cast<size_t>(offset) >= data.size() || !stbtt_InitFont(&info, data.data(), offset)) {
    Log::Warning("Font file is not a usable font: " + request.path + " face " + std::to_string(request.faceIndex));
    return false;
  }
  return true;
}

ImFont* AddFace(ImFontAtlas& atlas, Request& request, float size) {
  auto& data = request.data;
  ImFontConfig config;
  // Both sizes read the request's bytes, which outlive the build: no copy of a 20 MB file each.
  config.FontDataOwnedByAtlas = false;
  config.FontNo = request.faceIndex;
  config.OversampleH = 2;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  return atlas.AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), size, &config, request.ranges.data());
}

}  // namespace

void UiFonts::Load(Script script, const std::string& fontFilePath, float pixelSize, int faceIndex,
                   std::string glyphs) {
  Fonts().incoming[script] = {fontFilePath, std::max(pixelSize, 6.0f), faceIndex, std::move(glyphs), {}, {}};
}

void UiFonts::Use(Script script) { Fonts().wanted = script; }

UiFonts::Script UiFonts::Current() { return Fonts().current; }

ImFont* UiFonts::Regular() {
  State& s = Fonts();
  auto it = s.loaded.find(s.current);
  if (it != s.loaded.end() && it->second.regular) return it->second.regular;
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  return atlas.Fonts.empty() ? nullptr : atlas.Fonts[0];
}

ImFont* UiFonts::Heading() {
  State& s = Fonts();
  auto it = s.loaded.find(s.current);
  return it != s.loaded.end() && it->second.heading ? it->second.heading : Regular();
}

bool UiFonts::ApplyPending(float dpiScale) {
  State& s = Fonts();
  ImGuiIO& io = ImGui::GetIO();
  ImFontAtlas& atlas = *io.Fonts;
  bool changed = false;
  // A file that fails leaves the script's earlier font in place.
  for (auto& [script, request] : s.incoming)
    if (ReadFace(request)) {
      s.active[script] = std::move(request);
      changed = true;
    }
  s.incoming.clear();
  // One language at a time: the script taking over drops the one before (Latin stays, it
  // is the fallback of every other).
  if (s.active.contains(s.wanted))
    changed |= std::erase_if(s.active, [&](const auto& entry) {
                 return entry.first != s.wanted && entry.first != Script::Latin;
               }) > 0;
  bool rebuilt = changed || s.builtScale != dpiScale || atlas.Fonts.empty();
  if (rebuilt) {
    atlas.Clear();
    s.loaded.clear();
    for (auto& [script, request] : s.active) {
      if (request.data.empty() && !ReadFace(request)) continue;
      PrepareRanges(atlas, request, script);
      // Rasterised at the pixel density and shown at point size, so text stays sharp.
      float pixels = request.pixelSize * dpiScale;
      s.loaded[script] = {AddFace(atlas, request, pixels), AddFace(atlas, request, pixels * HEADING_SCALE)};
    }
    if (atlas.Fonts.empty()) atlas.AddFontDefault();
    if (!atlas.Build()) {
      Log::Error("Font atlas could not be built: using the built-in font");
      atlas.Clear();
      s.loaded.clear();
      s.active.clear();
      atlas.AddFontDefault();
      atlas.Build();
    }
    // The atlas has its glyphs: the font files' bytes are not needed until the next rebuild
    // reads them again.
    atlas.ClearInputData();
    for (auto& [script, request] : s.active) std::vector<unsigned char>().swap(request.data);
    io.FontGlobalScale = 1.0f / dpiScale;
    s.builtScale = dpiScale;
  }
  if (s.loaded.contains(s.wanted)) s.current = s.wanted;
  else if (!s.loaded.contains(s.current) && !s.loaded.empty()) s.current = s.loaded.begin()->first;
  io.FontDefault = Regular();
  return rebuilt;
}

}  // namespace engine
