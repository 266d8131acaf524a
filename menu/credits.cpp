/*
 * Builds the credits from a constant table and scrolls them upwards in an endless loop. Open must
 * run first: it fills the credits and their translated texts and sets the starting height of each
 * line, which Update then moves by the time passed. Translations are looked up only in Open, so a
 * change of language shows after the next Open. Update's wrap distance depends on the number of
 * credits, so the list and the heights have to be rebuilt together.
 */
#include "menu/credits.h"

#include <string_view>

#include "menu/invisible_main_menu.h"
#include "menu/translate.h"

namespace menu {
namespace {

using Type = foundation::Enums::AssetType;

// A translation key's text stands in for the fields marked as prose; names and licence
// names are shown as they are.
struct Acknowledgement {
  // The defaults let a table row name only the fields it needs; a row without a type is Misc.
  // Designated initialisers must follow the order in which these fields are declared.
  Type type = Type::Misc;
  std::string_view description = {};
  std::string_view author = {};
  std::string_view source = {};
  bool proseDescription = false;
  bool proseAuthor = false;
};

// Names, holders and licences as the Debian packages' copyright files give them.
constexpr Acknowledgement ACKNOWLEDGEMENTS[] = {
    {.type = Type::Header, .description = "Zarkol"},
    {.type = Type::Header, .description = "Credits.Game", .proseDescription = true},
    {.description = "Credits.MadeBy", .author = "Credits.Developers", .proseDescription = true, .proseAuthor = true},

    {.type = Type::Header, .description = "Credits.Libraries", .proseDescription = true},
    {.description = "SDL 2", .author = "Sam Lantinga", .source = "zlib"},
    {.description = "Bullet Physics", .author = "Erwin Coumans", .source = "zlib"},
    {.description = "ENet", .author = "Lee Salzman", .source = "MIT"},
    {.description = "libcurl", .author = "Daniel Stenberg", .source = "curl"},
    {.description = "OpenSSL", .author = "The OpenSSL Project Authors", .source = "Apache-2.0"},
    {.description = "Asio", .author = "Christopher M. Kohlhoff", .source = "BSL-1.0"},
    {.description = "JSON for Modern C++", .author = "Niels Lohmann", .source = "MIT"},
    {.type = Type::SFX, .description = "OpenAL Soft", .author = "Chris Robinson", .source = "LGPL-2+"},
    {.description = "Dear ImGui", .author = "Omar Cornut", .source = "MIT"},
    {.description = "stb", .author = "Sean Barrett", .source = "public domain / MIT"},
    {.description = "libglvnd", .author = "NVIDIA Corporation", .source = "MIT"},
    {.description = "Mesa 3D", .author = "The Mesa developers", .source = "MIT"},
    {.description = "libsecret", .author = "Stef Walter, Collabora Ltd, Red Hat Inc", .source = "LGPL-2.1+"},
    {.description = "GNU C Library", .author = "Free Software Foundation", .source = "LGPL-2.1+"},
    {.description = "GNU C++ Library", .author = "Free Software Foundation",
     .source = "GPL-3.0+ with GCC Runtime Library Exception"},
    {.description = "cpp-httplib", .author = "Yuji Hirose", .source = "MIT"},
    {.description = "libsodium", .author = "Frank Denis", .source = "ISC"},
    {.description = "SQLite", .author = "D. Richard Hipp", .source = "public domain"},
    {.description = "PostgreSQL libpq", .author = "PostgreSQL Global Development Group", .source = "PostgreSQL"},

    {.type = Type::Header, .description = "Credits.Fonts", .proseDescription = true},
    {.description = "DejaVu Sans", .author = "Bitstream, Inc., DejaVu authors", .source = "Bitstream Vera"},
    {.description = "Noto Sans CJK, Noto Serif CJK", .author = "Google", .source = "OFL-1.1"},

    {.type = Type::Header, .description = "Credits.Tools", .proseDescription = true},
    {.description = "GoogleTest", .author = "Google Inc.", .source = "BSD-3-Clause"},
    {.description = "Google Benchmark", .author = "Google Inc.", .source = "Apache-2.0"},
    {.description = "CMake", .author = "Kitware, Inc.", .source = "BSD-3-Clause"},
    {.description = "Ninja", .author = "Google", .source = "Apache-2.0"},
    {.description = "GCC", .author = "Free Software Foundation", .source = "GPL-3.0+"},
    {.description = "Clang, libFuzzer", .author = "LLVM developers", .source = "Apache-2.0 with LLVM exception"},
};

}  // namespace

// Starts afresh each time: both lists are cleared first, so opening again neither doubles the
// entries nor goes on from the old scroll position.
void Credits::Open() {
  Translate* translate = Translate::Instance();
  // Prose fields hold a translation key. Without a Translate instance the key itself is shown;
  // other fields are copied unchanged in either case.
  auto text = [translate](std::string_view field, bool prose) {
    return prose && translate ? translate->GetProperty(field) : std::string(field);
  };
  by_ = text("Credits.By", true);
  credits.clear();
  // The credit is filled by position, with the author ahead of the description, the reverse of
  // their order in Acknowledgement. Swapping them would still compile, as both are strings.
  for (const Acknowledgement& a : ACKNOWLEDGEMENTS)
    credits.push_back({a.type, text(a.author, a.proseAuthor), text(a.description, a.proseDescription),
                       std::string(a.source)});
  lineHeights.clear();
  // The <= makes one height more than there are credits: 3 credits give 4 heights, from
  // templateHeight down to three spacings below it. Update's cycle counts on this extra line.
  for (std::size_t line = 0; line <= credits.size(); ++line)
    lineHeights.push_back(templateHeight - LINE_SPACING * static_cast<float>(line));
}

// A header is its description alone. Other entries join their parts, so with "by" as the joining
// word a row reads "Mesa 3D by The Mesa developers - MIT"; without a source the dash is left out
// too.
std::string Credits::LineText(const Credit& credit, const std::string& by) {
  if (credit.assetType == foundation::Enums::AssetType::Header) return credit.description;
  std::string line = credit.description + " " + by + " " + credit.author;
  if (!credit.source.empty()) line += " - " + credit.source;
  return line;
}

// The product deltaTime * 60 is the time passed in sixtieths of a second: at 30 frames a second it
// is 2, so each frame rises twice as far and the speed stays the same.
void Credits::Update(float deltaTime) {
  // 0.2 a frame at 60 frames a second; as fast on a slower device.
  const float rise = RISE_PER_FRAME * deltaTime * 60;
  // Past the top by a line, a line goes to the bottom, a line's gap after the last.
  const float cycle = (static_cast<float>(credits.size()) + 2) * LINE_SPACING;
  for (float& height : lineHeights) {
    height += rise;
    // With 3 credits the cycle is 5 spacings. When the first of the 4 lines passes +1 spacing, the
    // last is at -2 and the first goes to -4, leaving one line's gap. Subtracting the cycle, not
    // setting a fixed height, keeps the overshoot and so the even spacing between lines.
    if (height > LINE_SPACING) height -= cycle;
  }
}

}  // namespace menu
