#include "menu/menu_fonts_view.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>

#include <GLES3/gl3.h>
#include <imgui.h>

#include "engine/log.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/screen.h"
#include "menu/languages.h"
#include "menu/translate.h"

namespace menu {
namespace {

using engine::UiFonts;

constexpr float BODY_SIZE = 27;
constexpr float LOGO_SIZE = 150;
constexpr const char* LOGO_TEXT = "ZARKOL";

UiFonts::Script ScriptOf(std::string_view code) {
  if (code == "ru") return UiFonts::Script::Cyrillic;
  if (code == "jp") return UiFonts::Script::Japanese;
  if (code == "cn") return UiFonts::Script::Chinese;
  if (code == "kr") return UiFonts::Script::Korean;
  return UiFonts::Script::Latin;
}

// The face that draws the language: its font's main face, except that Korean, which
// shares the standard font, is drawn by that font's fallback (the Latin face has no Hangul).
std::optional<FontFace> FaceFor(const std::string& code) {
  Translate* translate = Translate::Instance();
  if (!translate) return std::nullopt;
  if (ScriptOf(code) == UiFonts::Script::Korean) {
    auto fallbacks = translate->StandardFont().AvailableFallbacks();
    if (!fallbacks.empty()) return fallbacks.front();
  }
  return translate->FontFor(code).MainFace();
}

// What a CJK language's fonts draw: the characters of its texts (Latin comes anyway). The
// other scripts are small enough to take whole.
std::string GlyphsFor(const std::string& code) {
  UiFonts::Script script = ScriptOf(code);
  bool big = script == UiFonts::Script::Japanese || script == UiFonts::Script::Chinese ||
             script == UiFonts::Script::Korean;
  Translate* translate = Translate::Instance();
  return big && translate ? translate->AllTexts(code) : std::string();
}

// The logo and the language names, rasterised once per size into a texture of their own.
class SmallAtlas {
 public:
  ImFont* logo = nullptr;
  ImFont* names = nullptr;

  void Prepare(float scale) {
    float pixels = scale * engine::Screen::dpiScale;
    if (built && std::fabs(pixels - builtPixels) < 0.01f) return;
    built = true;
    builtPixels = pixels;
    Build(pixels);
  }

  ~SmallAtlas() {
    if (texture) glDeleteTextures(1, &texture);
  }

 private:
  // Only what the two fonts draw, so the CJK faces add a handful of glyphs, not thousands.
  void GlyphsOf(const std::string& text, ImVector<ImWchar>& ranges) {
    ImFontGlyphRangesBuilder builder;
    builder.AddText(text.c_str());
    builder.BuildRanges(&ranges);
  }

  bool AddFace(const FontFace& face, float pixels, const ImWchar* ranges, bool merge) {
    std::ifstream file(face.file, std::ios::binary);
    if (!file) return false;
    ImFontConfig config;
    config.FontNo = face.index;
    config.MergeMode = merge;
    config.OversampleH = 2;
    return atlas.AddFontFromFileTTF(face.file.c_str(), pixels, &config, ranges) != nullptr;
  }

  void Build(float pixels) {
    atlas.Clear();
    logo = names = nullptr;
    Translate* translate = Translate::Instance();
    if (!translate) return;

    std::string allNames;
    for (const auto& option : Languages()) allNames += std::string(option.nativeName);
    GlyphsOf(LOGO_TEXT, logoRanges);
    GlyphsOf(allNames + "0123456789", nameRanges);

    auto latin = translate->StandardFont().MainFace();
    if (latin && AddFace(*latin, LOGO_SIZE * pixels, logoRanges.Data, false)) logo = atlas.Fonts.back();
    // Latin and Cyrillic from the standard face, then the CJK names merged in from theirs.
    if (latin && AddFace(*latin, BODY_SIZE * pixels, nameRanges.Data, false)) {
      names = atlas.Fonts.back();
      for (auto face : {translate->JapaneseFont().MainFace(), translate->ChineseFont().MainFace()})
        if (face) AddFace(*face, BODY_SIZE * pixels, nameRanges.Data, true);
      for (const auto& face : translate->StandardFont().AvailableFallbacks())
        AddFace(face, BODY_SIZE * pixels, nameRanges.Data, true);
    }
    if (!atlas.Build()) {
      engine::Log::Warning("The menu's logo font could not be built");
      atlas.Clear();
      logo = names = nullptr;
      return;
    }
    Upload();
    // Four font files, some 80 MB, for a few dozen glyphs that are now in the texture.
    atlas.ClearInputData();
    atlas.ClearTexData();
  }

  void Upload() {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
  }

  ImFontAtlas atlas;
  ImVector<ImWchar> logoRanges, nameRanges;
  GLuint texture = 0;
  bool built = false;
  float builtPixels = 0;
};

SmallAtlas& Atlas() {
  static SmallAtlas atlas;
  return atlas;
}

struct LoadedBody {
  std::string code;
  float scale = 0;
};

}  // namespace

void MenuFonts::UseLanguage(const std::string& code, float scale) {
  // One language's fonts at a time: the interface drops the previous script's atlas, so a
  // language chosen again is loaded again.
  static LoadedBody loaded;
  UiFonts::Script script = ScriptOf(code);
  if (loaded.code != code || std::fabs(loaded.scale - scale) > 0.05f) {
    if (auto face = FaceFor(code)) UiFonts::Load(script, face->file, BODY_SIZE * scale, face->index, GlyphsFor(code));
    loaded = {code, scale};
  }
  UiFonts::Use(script);
}

ImFont* MenuFonts::Logo(float scale) {
  Atlas().Prepare(scale);
  return Atlas().logo;
}

ImFont* MenuFonts::LanguageNames(float scale) {
  Atlas().Prepare(scale);
  return Atlas().names;
}

}  // namespace menu
