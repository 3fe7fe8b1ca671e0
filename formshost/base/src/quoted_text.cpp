/*
 * Builds the quoted form byte by byte; bytes of multi-byte UTF-8 characters are 0x80 or above,
 * match no case and pass through unchanged.
 */
#include "formshost/quoted_text.h"

namespace fh {

std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + '"';
}

}  // namespace fh
