#include "engine/presentation/ui_fonts.h"

#include <cstring>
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
  // The file's bytes, once read and checked.
  std::vector<unsigned char> data;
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

const ImWchar* GlyphRanges(ImFontAtlas& atlas, UiFonts::Script script) {
  static const ImWchar LATIN[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0};
  switch (script) {
    case UiFonts::Script::Latin: return LATIN;
    case UiFonts::Script::Cyrillic: return atlas.GetGlyphRangesCyrillic();
    case UiFonts::Script::Japanese: return atlas.GetGlyphRangesJapanese();
    case UiFonts::Script::Chinese: return atlas.GetGlyphRangesChineseSimplifiedCommon();
    case UiFonts::Script::Korean: return atlas.GetGlyphRangesKorean();
  }
  return LATIN;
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

ImFont* AddFace(ImFontAtlas& atlas, const Request& request, float size, UiFonts::Script script) {
  const auto& data = request.data;
  // The atlas frees what it is given, so it gets its own copy from ImGui's allocator.
  void* copy = IM_ALLOC(data.size());
  std::memcpy(copy, data.data(), data.size());
  ImFontConfig config;
  config.FontNo = request.faceIndex;
  config.OversampleH = 2;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  return atlas.AddFontFromMemoryTTF(copy, static_cast<int>(data.size()), size, &config, GlyphRanges(atlas, script));
}

}  // namespace

void UiFonts::Load(Script script, const std::string& fontFilePath, float pixelSize, int faceIndex) {
  Fonts().incoming[script] = {fontFilePath, std::max(pixelSize, 6.0f), faceIndex, {}};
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
  bool rebuilt = changed || s.builtScale != dpiScale || atlas.Fonts.empty();
  if (rebuilt) {
    atlas.Clear();
    s.loaded.clear();
    for (const auto& [script, request] : s.active) {
      // Rasterised at the pixel density and shown at point size, so text stays sharp.
      float pixels = request.pixelSize * dpiScale;
      s.loaded[script] = {AddFace(atlas, request, pixels, script),
                          AddFace(atlas, request, pixels * HEADING_SCALE, script)};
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
    io.FontGlobalScale = 1.0f / dpiScale;
    s.builtScale = dpiScale;
  }
  if (s.loaded.contains(s.wanted)) s.current = s.wanted;
  else if (!s.loaded.contains(s.current) && !s.loaded.empty()) s.current = s.loaded.begin()->first;
  io.FontDefault = Regular();
  return rebuilt;
}

}  // namespace engine
