// Any text as a date or a time: reading never fails, and a date read is written
// and read again as the same date.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formshost/datetime.h"
#include "formshost/format.h"

namespace {
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int pivot = 1990 + data[0] % 40;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (const auto d = fh::TryParseDate(text, pivot)) {
    const int year = fh::Year(*d);
    if (year >= 100 && year <= 9999) {
      const auto again = fh::TryParseDate(fh::Format(*d, "yyyy/mm/dd"), pivot);
      if (!again || *again != *d) Fail("a date written and read again is the same date");
    }
    fh::Format(*d, "YY/MM/DD");
  }
  if (const auto t = fh::TryParseTime(text)) fh::Format(fh::At(fh::MakeDate(1996, 4, 1), *t), "hh:nn:ss");
  fh::IsDate(text);
  return 0;
}
