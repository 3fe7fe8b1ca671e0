// Character positions in UTF-8 texts, as the text boxes count them.
#pragma once

#include <string>
#include <string_view>

namespace notebook::fenko {

// The character at position `index` (from 0), "" beyond the text.
std::string CharAt(std::string_view text, int index);
// The ideographic spaces "　" that begin the line ending before position `end`.
int LeadingIdeographicSpaces(std::string_view text, int end);

}  // namespace notebook::fenko
