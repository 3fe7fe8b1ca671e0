// Any bytes as a settings file: reading never fails, and what is written from
// the result reads back to the same settings and the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "notebook/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const notebook::Settings read = notebook::ParseSettings(bytes, notebook::DefaultSettings(15360, 11520));
  const std::string written = notebook::SettingsBytes(read);
  const notebook::Settings again = notebook::ParseSettings(written, notebook::DefaultSettings(15360, 11520));
  if (!(again == read) || notebook::SettingsBytes(again) != written) std::abort();
  return 0;
}
