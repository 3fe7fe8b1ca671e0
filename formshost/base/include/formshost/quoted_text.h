// Texts as the scripted runs print them.
#pragma once

#include <string>
#include <string_view>

namespace fh {

// `text` in double quotes with ", \, CR, LF and tab escaped as \", \\, \r, \n
// and \t, so that every printed value stays on one line.
std::string QuotedText(std::string_view text);

}  // namespace fh
