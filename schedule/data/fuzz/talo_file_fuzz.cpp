// TALO.DAT of any bytes, in CP932 or (for half the inputs) UTF-8: the readers
// never fail on it, a conversion to UTF-8 shows the same entries, an unchanged
// edit keeps every line, and a clean-up moves lines between TALO.DAT and
// Talo.DON without losing or adding one.
#include <algorithm>
#include <functional>

#include "fuzz_support.h"
#include "schedule/datafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  // The first bytes pick the days; the needle comes next; the rest is the file.
  const fh::Date first = fh::AddDays(fh::MakeDate(1990, 1, 1), in.Byte() * 64 + in.Byte());
  const fh::Date today = fh::AddDays(first, in.Byte());
  const std::string needle(in.Piece(8));
  std::string bytes(in.Rest());
  if (std::hash<std::string>{}(bytes) % 2) bytes.insert(0, fh::kUtf8Bom);
  auto dat = fuzz::FreshDataFile(bytes);
  const fuzz::Counts lines = fuzz::LineCounts(bytes);

  const auto range = schedule::ReadDayRange(dat, first, 14);
  if (range.days.size() != 14) fuzz::Fail("14 days");
  const auto found = schedule::Search(dat, needle);
  for (const auto& l : found)
    if (l.find(needle) == std::string::npos) fuzz::Fail("a search result holds the needle");
  schedule::SearchText(found, 3);
  schedule::ScanReminders(dat, first).Message();

  // Converted to UTF-8, the file shows the same entries (or stays as it was).
  if (!bytes.starts_with(fh::kUtf8Bom)) {
    const schedule::Conversion c = schedule::ConvertToUtf8(dat);
    if (c == schedule::Conversion::kConverted && schedule::ReadDayRange(dat, first, 14).days != range.days)
      fuzz::Fail("a converted file shows the same entries");
    if (c != schedule::Conversion::kConverted && fuzz::BytesOf(dat) != bytes)
      fuzz::Fail("a refused conversion writes nothing");
    dat = fuzz::FreshDataFile(bytes);
  }

  // An edit committed unchanged keeps every line.
  const auto ex = schedule::ExtractDay(dat, first);
  schedule::CommitEdit(dat, ex, ex.text);
  const std::string edited = fuzz::BytesOf(dat);
  if (fuzz::LineCounts(edited) != lines) fuzz::Fail("an unchanged edit keeps every line");

  // The clean-up: TALO.DAT and Talo.DON hold exactly the old lines.
  schedule::CleanUp(dat, today);
  fuzz::Counts after = fuzz::LineCounts(fuzz::BytesOf(dat));
  fuzz::Add(after, fuzz::LineCounts(fuzz::BytesOf(schedule::ArchiveFilePath(dat))));
  if (after != lines) fuzz::Fail("a clean-up keeps every line in one of the two files");
  return 0;
}
