// Sequences of appends, edits (also from stale extractions, as by another program
// meanwhile) and clean-ups on TALO.DAT. After each step: an append only adds at
// the end; a commit keeps every line of the file it replaces that was not in its
// extraction; a clean-up moves lines to Talo.DON without losing one; a refused
// step changes nothing.
#include <optional>
#include <vector>

#include "fuzz_support.h"
#include "schedule/datafile.h"

namespace {

const char* const kTokens[] = {"96/04/01", "96/04/02", "96/4/3",   "96-04-01", "04/02",  "4/1", "01",
                               "2",        "96/03/01", "95/12/31", "10:00",    "会議室", ""};
const fh::Date kToday = fh::MakeDate(1996, 4, 10);

fh::Date DayOf(std::uint8_t b) { return fh::AddDays(fh::MakeDate(1996, 3, 30), b % 6); }

std::string Text(fuzz::Input& in) {
  static const char* const kWords[] = {"歯医者", "会議 ▼", "*", "夕食", "🍣", "¥100", "〜"};
  const std::uint8_t b = in.Byte();
  return b < 0x80 ? std::string(in.Piece(12)) : kWords[b % 7];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const auto dat = fuzz::FreshDataFile(in.Piece(64));
  const auto archive = schedule::ArchiveFilePath(dat);
  std::vector<schedule::Extraction> open;  // extractions not yet committed
  for (int step = 0; step < 24 && !in.empty(); ++step) {
    const std::string before = fuzz::BytesOf(dat), archived = fuzz::BytesOf(archive);
    const std::uint8_t op = in.Byte();
    std::optional<fuzz::Counts> must_hold;
    bool check_cleanup = false, check_append = false;
    try {
      switch (op % 5) {
        case 0: {
          const std::string token = kTokens[in.Byte() % std::size(kTokens)];
          const std::string text = Text(in), notes = in.Byte() % 2 ? Text(in) : "";
          check_append = true;
          schedule::AppendEntry(dat, token, text, notes);
          break;
        }
        case 1: {
          check_append = true;
          schedule::AppendNotebookEntry(dat, in.Byte() % 2 ? "96/04/02 10:30" : "96/04/01 00:00", "〆" + Text(in),
                                        Text(in));
          break;
        }
        case 2:
          if (open.size() < 3) open.push_back(schedule::ExtractDay(dat, DayOf(in.Byte())));
          break;
        case 3: {
          if (open.empty()) break;
          const std::size_t which = in.Byte() % open.size();
          const schedule::Extraction ex = open[which];
          open.erase(open.begin() + static_cast<std::ptrdiff_t>(which));
          std::string text = ex.text;
          switch (in.Byte() % 4) {
            case 0:
              break;  // unchanged
            case 1:
              text.clear();
              break;  // the day's entries deleted
            case 2:
              text += "96/04/0" + std::to_string(1 + in.Byte() % 3) + " " + Text(in);
              break;
            case 3:
              text = Text(in);
              break;
          }
          // Every line of the file now that was not in the extraction stays.
          fuzz::Counts extracted;
          for (const auto& raw : ex.raw_lines)
            if (!raw.empty()) ++extracted[raw];
          must_hold = fuzz::Less(fuzz::LineCounts(before), extracted);
          schedule::CommitEdit(dat, ex, text);
          break;
        }
        case 4:
          check_cleanup = true;
          schedule::CleanUp(dat, fh::AddDays(kToday, in.Byte() % 64));
          break;
      }
    } catch (const fh::RuntimeError&) {
      // A refused text (or another refused step): nothing was written.
      if (fuzz::BytesOf(dat) != before || fuzz::BytesOf(archive) != archived)
        fuzz::Fail("a refused step changes nothing");
      continue;
    }
    const std::string now = fuzz::BytesOf(dat);
    if (check_append && now.compare(0, before.size(), before) != 0) fuzz::Fail("an append only adds at the end");
    if (must_hold && !fuzz::Holds(fuzz::LineCounts(now), *must_hold))
      fuzz::Fail("a commit loses no line written meanwhile");
    if (check_cleanup) {
      fuzz::Counts moved = fuzz::LineCounts(now);
      fuzz::Add(moved, fuzz::LineCounts(fuzz::BytesOf(archive)));
      fuzz::Counts was = fuzz::LineCounts(before);
      fuzz::Add(was, fuzz::LineCounts(archived));
      if (moved != was) fuzz::Fail("a clean-up keeps every line in one of the two files");
    }
  }
  return 0;
}
