/*
 * Checks the ReadAhead wrapper, which takes over a disc and reads sectors in advance on a worker
 * thread. One test compares it with a real image; the others wrap a NumberedDisc, whose sectors
 * carry their own number and whose failures can be switched on and off. They keep a raw pointer to
 * the wrapped disc, which is valid only while the wrapper lives.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>

#include "formshost/media_engine/cd_disc.h"
#include "test_files.h"

namespace fh::media {
namespace {

// A disc of numbered sectors whose reads fail from a given sector on.
class NumberedDisc : public CdDisc {
 public:
  explicit NumberedDisc(int sectors) {
    toc_.tracks = {CdTrack{1, 0, sectors, true}};
    toc_.leadout_lsn = sectors;
  }
  // A read fails as a whole if it reaches past bad_from: with 100, sectors 90 to 99 succeed but 95
  // to 104 do not. Failed reads are counted too.
  bool readAudio(std::int32_t lsn, int count, std::uint8_t* out) override {
    ++reads;
    if (lsn + count > bad_from.load()) return false;
    for (int i = 0; i < count; ++i) std::fill_n(out + i * kSectorBytes, kSectorBytes, mark(lsn + i));
    return true;
  }
  // The remainder keeps the mark within a byte; sectors 251 apart look the same.
  static std::uint8_t mark(int lsn) { return static_cast<std::uint8_t>(lsn % 251); }
  // Atomic, as the test thread uses both fields while the worker may be reading.
  std::atomic<int> bad_from{1 << 30};
  std::atomic<int> reads{0};
};

bool HoldsSectors(const std::vector<std::uint8_t>& bytes, int first) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != NumberedDisc::mark(first + static_cast<int>(i / kSectorBytes))) return false;
  }
  return true;
}

TEST(ReadAhead, ServesSequentialReadsAndJumpsLikeTheDiscItself) {
  testing::TempFolder folder;
  const auto image = testing::WriteCdImage(folder.path(), testing::ThreeTones());
  auto disc = ReadAhead(CdDisc::open(CdImage{image.cue.string()}, nullptr), 40);
  ASSERT_NE(disc, nullptr);
  EXPECT_EQ(disc->toc().leadout_lsn, 825);
  std::vector<std::uint8_t> out;
  auto read = [&](int lsn, int count) {
    // Cleared first, so bytes left from an earlier read cannot pass for new ones.
    out.assign(static_cast<std::size_t>(count) * kSectorBytes, 0);
    return disc->readAudio(lsn, count, out.data()) &&
           std::equal(out.begin(), out.end(), image.bin_bytes.begin() + lsn * kSectorBytes);
  };
  int lsn = 0;
  // The 75 is more than the 40 sectors kept ahead, so one request must be served in parts.
  for (int count : {1, 3, 30, 7, 75, 2}) {
    EXPECT_TRUE(read(lsn, count)) << lsn;
    lsn += count;
  }
  EXPECT_TRUE(read(700, 10));  // forwards
  EXPECT_TRUE(read(5, 10));    // backwards
  EXPECT_TRUE(read(815, 10));  // up to the lead-out
  EXPECT_FALSE(disc->readAudio(820, 10, out.data()));
}

TEST(ReadAhead, AFailedReadIsReportedAndTriedAgainLater) {
  auto numbered = std::make_unique<NumberedDisc>(300);
  NumberedDisc* inner = numbered.get();
  inner->bad_from = 100;
  auto disc = ReadAhead(std::move(numbered), 50);
  std::vector<std::uint8_t> out(10 * kSectorBytes);
  // The last of these reads ends at 90, so 50 sectors ahead lies beyond the bad spot. That failure
  // must not spoil the good sectors before it.
  for (int lsn = 0; lsn < 90; lsn += 10) {
    ASSERT_TRUE(disc->readAudio(lsn, 10, out.data())) << lsn;
    EXPECT_TRUE(HoldsSectors(out, lsn));
  }
  EXPECT_FALSE(disc->readAudio(95, 10, out.data()));
  inner->bad_from = 1 << 30;  // the scratch is read after all
  // The same request has to reach the disc again; a remembered failure would make it fail here.
  ASSERT_TRUE(disc->readAudio(95, 10, out.data()));
  EXPECT_TRUE(HoldsSectors(out, 95));
}

TEST(ReadAhead, StaysOnlyAsFarAheadAsAsked) {
  auto numbered = std::make_unique<NumberedDisc>(10'000);
  NumberedDisc* inner = numbered.get();
  auto disc = ReadAhead(std::move(numbered), 50);
  std::vector<std::uint8_t> out(kSectorBytes);
  ASSERT_TRUE(disc->readAudio(0, 1, out.data()));
  ASSERT_TRUE(disc->readAudio(1, 1, out.data()));
  // Even given time, the worker reads no more than 51 sectors (in chunks of at most 25).
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // 51 sectors fit in three chunks, and the limit leaves room for one more. A slow worker makes
  // fewer reads, so timing cannot break this check.
  EXPECT_LE(inner->reads.load(), 4);
  disc.reset();  // the worker ends with the disc
}

}  // namespace
}  // namespace fh::media
