// Any bytes as a memo text: the number search reads only inside the text and
// gives a number made of number characters; only dial characters are dialled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "notebook/dial_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly `size` bytes, so that reading past the text is caught.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string number = notebook::FindPhoneNumber(text);
  if (number.find_first_not_of("0123456789-()") != std::string::npos) std::abort();
  if (!number.empty() && text.find(number) == std::string::npos) std::abort();
  const std::string dial = notebook::DialCharacters(text);
  if (dial.find_first_not_of("0123456789*#+,-() WP") != std::string::npos) std::abort();
  if (notebook::SelectionToDial(text).find(' ') != std::string::npos) std::abort();
  return 0;
}
