// The first view's days read ahead: given only while TALO.DAT is the file read.
#include "schedule/day_range_read_ahead.h"
#include "talo_fixture.h"

using fh::MakeDate;
using Days = std::vector<std::vector<std::string>>;

namespace {

// 1 April 1996 is a Monday, so a range of 14 days from here runs to 14 April.
const fh::Date kMonday = MakeDate(1996, 4, 1);

}  // namespace

TEST_F(TaloFile, DaysReadAheadAreTheDaysOfTheFileWhileItIsUnchanged) {
  // The full date falls on day 0 and the yearly "4/3" on day 2, while 1 May lies past the 14 days.
  WriteLines({"96/04/01 入社式 *", "4/3 毎年", "96/05/01 翌月"});
  auto ahead = schedule::DayRangeReadAhead::Start(dat_, kMonday, 14);
  const auto days = ahead.take(dat_, kMonday, 14);
  ASSERT_TRUE(days);
  EXPECT_EQ(days->days, schedule::ReadDayRange(dat_, kMonday).days);
  EXPECT_TRUE(days->Marked(0));
  // The first take used up the result, so the same request now gets nothing.
  EXPECT_FALSE(ahead.take(dat_, kMonday, 14)) << "given once";
}

// Whatever the read saw of a change made while it ran, a changed file gives
// nothing: the window then reads the file as it is.
TEST_F(TaloFile, DaysReadAheadAreNotGivenForAnotherFileRangeOrAChangedFile) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"appended", [this] { std::ofstream(dat_, std::ios::app | std::ios::binary) << "96/04/02 b\r\n"; }},
      {"replaced by another file of the same size",
       [this] {
         // Both the old and the new content are 13 bytes (9 for the date and blank, 2 for the
         // character, 2 for CR LF), so the size alone cannot show this change.
         const auto other = dir_ / "NEW.DAT";
         std::ofstream(other, std::ios::binary) << fh::ToCp932("96/04/02 あ") + "\r\n";
         std::filesystem::rename(other, dat_);
       }},
      {"removed", [this] { std::filesystem::remove(dat_); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    WriteLines({"96/04/01 あ"});
    auto ahead = schedule::DayRangeReadAhead::Start(dat_, kMonday, 14);
    change();
    EXPECT_FALSE(ahead.take(dat_, kMonday, 14));
  }
  WriteLines({"96/04/01 あ"});
  // Each of these takes differs from its Start in just one thing: the first day, the count or the
  // path.
  EXPECT_FALSE(schedule::DayRangeReadAhead::Start(dat_, kMonday, 14).take(dat_, MakeDate(1996, 4, 8), 14));
  EXPECT_FALSE(schedule::DayRangeReadAhead::Start(dat_, kMonday, 14).take(dat_, kMonday, 7));
  EXPECT_FALSE(schedule::DayRangeReadAhead::Start(dat_, kMonday, 14).take(dir_ / "OTHER.DAT", kMonday, 14));
  EXPECT_FALSE(schedule::DayRangeReadAhead().take(dat_, kMonday, 14)) << "nothing read ahead";
}

TEST_F(TaloFile, DaysReadAheadOfAMissingFileAreNoneUntilItIsMade) {
  auto still_missing = schedule::DayRangeReadAhead::Start(dat_, kMonday, 14);
  const auto none = still_missing.take(dat_, kMonday, 14);
  ASSERT_TRUE(none);
  // A missing file is a valid result of 14 empty days, not a refusal.
  EXPECT_EQ(none->days, Days(14));
  // Started while the file is missing; making the file afterwards counts as a change.
  auto made = schedule::DayRangeReadAhead::Start(dat_, kMonday, 14);
  schedule::EnsureDataFile(dat_);
  EXPECT_FALSE(made.take(dat_, kMonday, 14));
}
