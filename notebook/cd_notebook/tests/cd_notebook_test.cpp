/*
 * Tests the CD notebook from disc to file: the fixture writes a CD image into a temporary folder,
 * a multimedia control on a host form reads it, and WriteCdNotebook puts the memos into a notebook
 * there. The results are compared as raw bytes, including the undo copy. The time text is tested
 * separately, without a disc.
 */
#include "notebook/cd_notebook.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cd_image_writer.h"
#include "formshost/forms.h"
#include "formshost/forms/headless.h"
#include "formshost/forms/mm_control.h"
#include "notebook/notebook_names.h"
#include "notebook/notebook_session.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;
using fh::media::testing::ToneTrack;

// Binary, so CR LF is compared as stored. A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives the control the form it has to belong to.
struct Host : fh::Form {
  Host() : fh::Form("Host") {}
  fh::MMControl MMControl1{this, "MMControl1"};
};

class CdNotebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/cd_notebook_test.XXXXXX";
    folder_ = mkdtemp(pattern);
    fh::SetFrontEnd(&fe_);
  }
  void TearDown() override {
    fe_.setQuiet(true);
    // Closes the forms while the front end is still set; the folder goes last, when no form uses
    // the image any more.
    fh::End();
    fh::SetFrontEnd(nullptr);
    fs::remove_all(folder_);
  }
  // Loads the host form if needed and points its control at the source; nothing is opened until
  // WriteCdNotebook runs.
  fh::MMControl& Drive(const fh::media::CdSource& source) {
    Host& h = fh::TheForm<Host>();
    h.load();
    h.MMControl1.setSource(source);
    return h.MMControl1;
  }
  fh::MMControl& Image(const std::vector<ToneTrack>& tracks) {
    const auto files = fh::media::testing::WriteCdImage(folder_, tracks, "disc");
    return Drive(fh::media::CdImage{files.cue.string()});
  }

  std::ostringstream out_;
  fh::HeadlessFrontEnd fe_{out_};
  fs::path folder_;
};

TEST(CdTimeTextTest, WholeSecondsAsMinutesAndSeconds) {
  struct Case {
    std::int64_t ms;
    const char* text;
  } cases[] = {{0, "00:00"},       {999, "00:00"},        {59'999, "00:59"}, {60'000, "01:00"},
               {754'321, "12:34"}, {6'000'000, "100:00"}, {-1, "00:00"},     {-61'000, "00:00"}};
  // 754,321 ms is 754 whole seconds, 12 × 60 + 34. Minutes are not folded into hours, so 6,000,000
  // ms gives three digits, 100:00.
  for (const auto& c : cases) EXPECT_EQ(CdTimeText(c.ms), c.text) << c.ms;
}

TEST_F(CdNotebookTest, TwelveTracksGiveTwelveMemosByteForByte) {
  // Lengths 1 s .. 11 s (plus a few frames, which do not count) and 61.5 s.
  std::vector<int> sectors;
  // A second of CD audio has 75 sectors. The first track has 105 of them, 1.4 s, and must show as
  // 00:01 without rounding.
  for (int s = 1; s <= 11; ++s) sectors.push_back(s * 75 + 30);
  // 4612 sectors are about 61.49 s, so the last track also checks the carry into minutes: 01:01.
  sectors.push_back(61 * 75 + 37);
  fh::MMControl& mci = Image(fh::media::testing::TonesOf(sectors));
  const fs::path notebook = folder_ / "MYCD.FKN";
  NotebookSession session(notebook);
  ASSERT_TRUE(WriteCdNotebook(mci, session));
  EXPECT_EQ(Read(notebook),
            "[01:] 01/00:01\r\n#01\r\n[02:] 02/00:02\r\n#02\r\n[03:] 03/00:03\r\n#03\r\n"
            "[04:] 04/00:04\r\n#04\r\n[05:] 05/00:05\r\n#05\r\n[06:] 06/00:06\r\n#06\r\n"
            "[07:] 07/00:07\r\n#07\r\n[08:] 08/00:08\r\n#08\r\n[09:] 09/00:09\r\n#09\r\n"
            "[10:] 10/00:10\r\n#10\r\n[11:] 11/00:11\r\n#11\r\n[12:] 12/01:01\r\n#12\r\n");
  EXPECT_FALSE(mci.device().isOpen());
}

TEST_F(CdNotebookTest, AnExistingNotebookIsReplacedWithItsOldContentAsTheUndoCopy) {
  const fs::path notebook = folder_ / "MYCD.FKN";
  const std::string old = "[買い物] 96/04/01 10:00\r\n牛乳\r\n";
  std::ofstream(notebook, std::ios::binary) << old;
  fh::MMControl& mci = Image(fh::media::testing::ThreeTones());
  NotebookSession session(notebook);
  ASSERT_TRUE(WriteCdNotebook(mci, session));
  EXPECT_EQ(Read(notebook), "[01:] 01/00:04\r\n#01\r\n[02:] 02/00:03\r\n#02\r\n[03:] 03/00:04\r\n#03\r\n");
  // The undo copy holds the old bytes unchanged, and Undo brings exactly these back.
  EXPECT_EQ(Read(UndoCopyPath(notebook)), old);
  EXPECT_EQ(session.undo_state(), UndoState::kAvailable);
  session.Undo();
  EXPECT_EQ(Read(notebook), old);
}

TEST_F(CdNotebookTest, NoDiscToReadWritesNothing) {
  const fs::path notebook = folder_ / "MYCD.FKN";
  const std::string old = "[メモ] 96/04/01 10:00\r\n本文\r\n";
  std::ofstream(notebook, std::ios::binary) << old;
  const auto good = fh::media::testing::WriteCdImage(folder_, fh::media::testing::ThreeTones(), "good");
  const fs::path cut = folder_ / "cut.bin";
  fs::copy_file(good.bin, cut);
  // The cue sheet still describes the full length, but half of the data is gone.
  fs::resize_file(cut, fs::file_size(cut) / 2);
  fs::copy_file(good.cue, folder_ / "cut.cue");
  {
    std::string cue = Read(folder_ / "cut.cue");
    // Replaces the 8 characters of "good.bin", so that the copied sheet names the shortened file
    // and not the whole one.
    cue.replace(cue.find("good.bin"), 8, "cut.bin");
    std::ofstream(folder_ / "cut.cue", std::ios::binary) << cue;
  }
  const auto data = fh::media::testing::WriteCdImage(folder_, {{300, 0, false}}, "data");
  std::ofstream(folder_ / "text.cue") << "これはディスクではない\n";
  // In order: a shortened image, the image named data, a text that is no cue sheet, a missing
  // sheet and a missing drive.
  const fh::media::CdSource sources[] = {
      fh::media::CdImage{(folder_ / "cut.cue").string()},  fh::media::CdImage{data.cue.string()},
      fh::media::CdImage{(folder_ / "text.cue").string()}, fh::media::CdImage{(folder_ / "none.cue").string()},
      fh::media::CdDrive{(folder_ / "no-drive").string()},
  };
  for (const auto& source : sources) {
    fh::MMControl& mci = Drive(source);
    NotebookSession session(notebook);
    EXPECT_FALSE(WriteCdNotebook(mci, session));
    EXPECT_EQ(Read(notebook), old);
    // No undo copy either: the refusal comes before the session is asked to write.
    EXPECT_FALSE(fs::exists(UndoCopyPath(notebook)));
    // The next source then starts on a newly loaded form.
    fh::TheForm<Host>().unload();
  }
}

}  // namespace
}  // namespace notebook
