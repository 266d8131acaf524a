#pragma once
// Breaks a prompt into lines that fit a width: between words where the text has spaces,
// and between any two characters of the scripts written without them (Chinese, Japanese,
// Korean syllables keep to words but may break where a line runs out).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tutorial {

// `measure` gives the drawn width of a piece of text. A piece that alone is wider than
// `width` gets a line of its own.
std::vector<std::string> BreakLines(std::string_view text, float width,
                                    const std::function<float(std::string_view)>& measure);

}  // namespace tutorial
