// Prompts broken into lines: between words, and between the characters of scripts written
// without spaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tutorial/prompt_lines.h"

namespace tutorial {
namespace {

// Every character (a UTF-8 sequence) one unit wide.
float Characters(std::string_view text) {
  float count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

TEST(PromptLines, BreakBetweenWordsOrAnywhereInScriptsWithoutSpaces) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Tap the red button", 30, {"Tap the red button"}},
      {"Tap the red button", 8, {"Tap the", "red", "button"}},
      // A word wider than the line keeps a line of its own.
      {"a extraordinarily b", 6, {"a", "extraordinarily", "b"}},
      {"点击红色按钮开火", 3, {"点击红", "色按钮", "开火"}},
      {"赤いボタンをタップ", 4, {"赤いボタ", "ンをタッ", "プ"}},
      {"", 5, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, Characters), c.lines) << c.text;
}

}  // namespace
}  // namespace tutorial
