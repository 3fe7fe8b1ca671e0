/*
 * Checks the conversion between CD frames and milliseconds, the opening and reading of disc
 * images, and the choice of the source to open. The disc tests write a cue sheet and its data into
 * a temporary folder, open it through CdDisc::open and compare the table of contents or the sector
 * bytes with what was written. A refused source gives a null disc and an error code through the
 * optional second argument. The last test changes an environment variable of the whole process, so
 * it clears it before and after.
 */
#include "formshost/media_engine/cd_disc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "test_files.h"

namespace fh::media {
namespace {

using testing::CdImageFiles;
using testing::TempFolder;
using testing::ToneTrack;

// A second has 75 frames, so one frame lasts 13.33 ms and is cut to 13. The way back must round
// up: 13 ms is 0.975 of a frame and gives 1, where rounding down would give 0. The cut loses less
// than 1 ms and a frame is longer than that, so the round trip is exact.
TEST(CdTime, MillisecondsAndFramesConvertBothWays) {
  EXPECT_EQ(FramesToMs(75), 1000);
  EXPECT_EQ(FramesToMs(1), 13);
  EXPECT_EQ(FramesToMs(kLeadInFrames), 2000);
  for (std::int64_t frames = 0; frames < 2000; ++frames) {
    ASSERT_EQ(MsToFrames(FramesToMs(frames)), frames) << frames;
  }
  EXPECT_EQ(MsToFrames(14), 2);  // a time between frames goes to the next frame
}

TEST(CdDisc, TableOfContentsOfAGeneratedImage) {
  TempFolder folder;
  const CdImageFiles image = testing::WriteCdImage(folder.path(), {{300, 440}, {225, 660}, {100, 880}});
  // Preset to a failure, so that the check below proves that a successful open writes kNone.
  CdError error = CdError::kNoDrive;
  auto disc = CdDisc::open(CdImage{image.cue.string()}, &error);
  ASSERT_NE(disc, nullptr);
  EXPECT_EQ(error, CdError::kNone);
  const CdToc& toc = disc->toc();
  ASSERT_EQ(toc.tracks.size(), 3u);
  struct Expected {
    int lsn, sectors;
    std::int64_t position, length;
  };
  // Positions include the 150 lead-in frames, lsn values do not: track 2 starts at lsn 300, which
  // is frame 450 or 6000 ms. The 100 sectors of track 3 last 1333.3 ms, cut to 1333.
  const Expected expected[] = {{0, 300, 2000, 4000}, {300, 225, 6000, 3000}, {525, 100, 9000, 1333}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(toc.tracks[i].number, i + 1);
    EXPECT_EQ(toc.tracks[i].lsn, expected[i].lsn);
    EXPECT_EQ(toc.tracks[i].sectors, expected[i].sectors);
    EXPECT_EQ(toc.tracks[i].positionMs(), expected[i].position);
    EXPECT_EQ(toc.tracks[i].lengthMs(), expected[i].length);
    EXPECT_TRUE(toc.tracks[i].audio);
  }
  EXPECT_EQ(toc.leadout_lsn, 625);
  EXPECT_EQ(toc.startMs(), 2000);
  EXPECT_EQ(toc.lengthMs(), 8333);
  // The end is the lead-out with the lead-in added: 625 + 150 = 775 frames, or 10333 ms.
  EXPECT_EQ(toc.endMs(), 10333);
}

TEST(CdDisc, ReadsTheSamplesOfTheImage) {
  TempFolder folder;
  const CdImageFiles image = testing::WriteCdImage(folder.path(), testing::ThreeTones());
  auto disc = CdDisc::open(CdImage{image.cue.string()}, nullptr);
  ASSERT_NE(disc, nullptr);
  std::vector<std::uint8_t> sectors(10 * kSectorBytes);
  ASSERT_TRUE(disc->readAudio(295, 10, sectors.data()));  // across the start of track 2
  EXPECT_TRUE(std::equal(sectors.begin(), sectors.end(), image.bin_bytes.begin() + 295 * kSectorBytes));
  // The three tones fill 825 sectors, so a read of 820 to 829 is refused as a whole although its
  // first five sectors exist.
  EXPECT_FALSE(disc->readAudio(820, 10, sectors.data()));  // past the lead-out
}

TEST(CdDisc, ADataTrackIsPartOfTheDiscButNoAudio) {
  TempFolder folder;
  // The third value makes track 1 a data track; track 2 leaves it out and is audio.
  const CdImageFiles image = testing::WriteCdImage(folder.path(), {{150, 0, false}, {150, 440}});
  auto disc = CdDisc::open(CdImage{image.cue.string()}, nullptr);
  ASSERT_NE(disc, nullptr);
  ASSERT_EQ(disc->toc().tracks.size(), 2u);
  EXPECT_FALSE(disc->toc().tracks[0].audio);
  EXPECT_TRUE(disc->toc().tracks[1].audio);
}

// Bad input of every kind ends in a failure result, never in a crash or exit
// (libcdio's own error handler would end the process).
TEST(CdDisc, BadImagesAndMissingDrivesFailCleanly) {
  TempFolder folder;
  const CdImageFiles good = testing::WriteCdImage(folder.path(), testing::ThreeTones(), "good");
  // Cut off before the third track starts, and in the middle of a sector.
  testing::WriteCdImage(folder.path(), testing::ThreeTones(), "cut");
  std::filesystem::resize_file(folder / "cut.bin", 400 * kSectorBytes + 1000);
  testing::WriteCdImage(folder.path(), {{150, 0, false}}, "data");
  testing::WriteText(folder / "text.cue", "これは CUE シートではありません\n");
  testing::WriteText(folder / "text.bin", std::string(100, 'x'));
  // Thirty whole sectors long, so the size alone is no reason to refuse it.
  testing::WriteText(folder / "long.txt", std::string(30 * kSectorBytes, 'x'));
  testing::WriteText(folder / "empty.cue", "");
  testing::WriteText(folder / "lost.cue", "FILE \"nowhere.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  // Index times are minutes, seconds and frames: track 1 starts at frame 375 but track 2 at frame
  // 75, so track 1 would end before it begins.
  testing::WriteText(folder / "backwards.cue",
                     "FILE \"good.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:05:00\n"
                     "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n");
  std::filesystem::create_directory(folder / "folder.cue");
  // FIFOs where the image or its data should be: refused, never opened (an open
  // would wait for a writer for ever).
  ASSERT_EQ(::mkfifo((folder / "pipe.bin").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder / "pipe.cue").c_str(), 0600), 0);
  testing::WriteText(folder / "piped.cue", "FILE pipe.bin BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  // This data is a whole number of sectors, so the refusal has to come from the sheet of the same
  // name, which points at the FIFO.
  testing::WriteText(folder / "beside.bin", std::string(300 * kSectorBytes, '\0'));
  testing::WriteText(folder / "beside.cue", "FILE \"pipe.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");

  struct Case {
    const char* name;
    CdSource source;
    CdError error;
  };
  // The two drive cases differ on purpose: a device path that does not exist gives kNoDrive, while
  // /dev/null exists and gives kNoDisc.
  const Case cases[] = {
      {"cut-off image", CdImage{(folder / "cut.cue").string()}, CdError::kBadImage},
      {"data disc", CdImage{(folder / "data.cue").string()}, CdError::kNoAudioTracks},
      {"text as cue sheet", CdImage{(folder / "text.cue").string()}, CdError::kBadImage},
      {"short text as bin", CdImage{(folder / "text.bin").string()}, CdError::kBadImage},
      {"long text file", CdImage{(folder / "long.txt").string()}, CdError::kBadImage},
      {"empty cue sheet", CdImage{(folder / "empty.cue").string()}, CdError::kBadImage},
      {"cue sheet without its bin", CdImage{(folder / "lost.cue").string()}, CdError::kBadImage},
      {"tracks out of order", CdImage{(folder / "backwards.cue").string()}, CdError::kBadImage},
      {"a folder", CdImage{(folder / "folder.cue").string()}, CdError::kBadImage},
      {"missing image", CdImage{(folder / "missing.cue").string()}, CdError::kBadImage},
      {"empty image name", CdImage{""}, CdError::kBadImage},
      {"a FIFO as the cue sheet", CdImage{(folder / "pipe.cue").string()}, CdError::kBadImage},
      {"a FIFO as the bin", CdImage{(folder / "pipe.bin").string()}, CdError::kBadImage},
      {"a FIFO as the bin of the sheet", CdImage{(folder / "piped.cue").string()}, CdError::kBadImage},
      {"a bin whose sheet beside it names a FIFO", CdImage{(folder / "beside.bin").string()}, CdError::kBadImage},
      {"no such drive", CdDrive{"/dev/no-such-cdrom"}, CdError::kNoDrive},
      {"a device that is no drive", CdDrive{"/dev/null"}, CdError::kNoDisc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as kNone in each round, so a failing open that sets no code is noticed.
    CdError error = CdError::kNone;
    EXPECT_EQ(CdDisc::open(c.source, &error), nullptr);
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(ErrorText(error).empty());
  }
  // A good image still opens after all these failures, and the error pointer may be null.
  EXPECT_NE(CdDisc::open(CdImage{good.cue.string()}, nullptr), nullptr);
}

TEST(CdSource, TheEnvironmentBeatsTheSettingWhichBeatsTheDrive) {
  // A value inherited from the shell would win over the settings tested here.
  unsetenv(kCdImageVariable);
  EXPECT_TRUE(std::holds_alternative<CdDrive>(ResolveCdSource()));
  EXPECT_TRUE(std::holds_alternative<CdDrive>(ResolveCdSource(std::string())));
  EXPECT_EQ(std::get<CdImage>(ResolveCdSource("/cds/set.cue")).path, "/cds/set.cue");
  setenv(kCdImageVariable, "/cds/env.cue", 1);
  EXPECT_EQ(std::get<CdImage>(ResolveCdSource("/cds/set.cue")).path, "/cds/env.cue");
  // An empty variable counts as unset, just like the empty setting above, so the setting wins
  // again.
  setenv(kCdImageVariable, "", 1);
  EXPECT_EQ(std::get<CdImage>(ResolveCdSource("/cds/set.cue")).path, "/cds/set.cue");
  unsetenv(kCdImageVariable);
}

}  // namespace
}  // namespace fh::media
