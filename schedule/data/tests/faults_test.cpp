// TALO.DAT on a failing machine and in a hostile folder: links, a full disk,
// modes, read-only files and what is no plain file.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

#include "talo_fixture.h"
#include "test_support/error_of.h"

using fh::MakeDate;
using fh::testing::ErrorOf;
namespace fs = std::filesystem;

namespace {

// Every way the calendar writes TALO.DAT.
struct Writer {
  const char* what;
  std::function<void(const fs::path&)> run;
};
const Writer kWriters[] = {
    {"append", [](const fs::path& f) { schedule::AppendEntry(f, "96/04/03", "追加", "メモ"); }},
    {"notebook append",
     [](const fs::path& f) { schedule::AppendNotebookEntry(f, "96/04/03 10:00", "〆締め", "本文"); }},
    {"commit",
     [](const fs::path& f) {
       const auto ex = schedule::ExtractDay(f, MakeDate(1996, 4, 1));
       schedule::CommitEdit(f, ex, "96/04/01 edited");
     }},
    {"clean-up", [](const fs::path& f) { schedule::CleanUp(f, MakeDate(1996, 4, 10)); }},
};

}  // namespace

TEST_F(TaloFile, PlantedTemporaryLinkWritesNothingElsewhere) {
  const fs::path victim = dir_ / "victim";
  for (const auto& w : kWriters) {
    SCOPED_TRACE(w.what);
    WriteLines({"96/01/01 old", "96/04/01 a"});
    std::ofstream(victim) << "keep me\n";
    fs::remove(schedule::TempFilePath(dat_));
    fs::create_symlink(victim, dir_ / "Talo.$$$");
    w.run(dat_);
    EXPECT_EQ(fh::ReadFileBytes(victim), "keep me\n");
    EXPECT_FALSE(fs::is_symlink(dat_));
  }
  // A link planted as the archive or as the lock file is refused, not followed.
  WriteLines({"96/01/01 old"});
  fs::remove(schedule::ArchiveFilePath(dat_));
  fs::create_symlink(victim, schedule::ArchiveFilePath(dat_));
  EXPECT_EQ(ErrorOf([&] { schedule::CleanUp(dat_, MakeDate(1996, 4, 10)); }), 75);
  fs::remove(schedule::ArchiveFilePath(dat_));
  fs::remove(dir_ / ".TALO.DAT.lock");
  fs::create_symlink(victim, dir_ / ".TALO.DAT.lock");
  EXPECT_EQ(ErrorOf([&] { schedule::AppendEntry(dat_, "96/04/03", "x", ""); }), 75);
  EXPECT_EQ(fh::ReadFileBytes(victim), "keep me\n");
  EXPECT_EQ(Lines(), std::vector<std::string>{"96/01/01 old"});
}

TEST_F(TaloFile, LinkedDataFileStaysALinkToItsTarget) {
  fs::create_directories(dir_ / "sync");
  const fs::path target = dir_ / "sync" / "TALO.DAT";
  for (const auto& w : kWriters) {
    SCOPED_TRACE(w.what);
    fs::remove(dat_);
    std::ofstream(target, std::ios::binary) << "96/01/01 old\r\n96/04/01 a\r\n";
    fs::create_symlink(target, dat_);
    w.run(dat_);
    EXPECT_TRUE(fs::is_symlink(dat_));
    EXPECT_EQ(fh::ReadFileBytes(dat_), fh::ReadFileBytes(target));
    EXPECT_NE(fh::ReadFileBytes(target), "96/01/01 old\r\n96/04/01 a\r\n");
  }
}

// A full disk at every byte of every write: the operation reports error 61 and
// leaves TALO.DAT and Talo.DON as they were, without a half line or a temporary file.
TEST_F(TaloFile, FullDiskLeavesEveryFileAsItWas) {
  const std::vector<std::string> initial = {"96/01/01 old ▼", "古いメモ", "96/04/01 a", "05 家賃"};
  for (const auto& w : kWriters) {
    SCOPED_TRACE(w.what);
    for (std::uint64_t room = 0;; ++room) {
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      WriteLines(initial);
      std::ofstream(schedule::ArchiveFilePath(dat_), std::ios::binary) << "95/01/01 archived\r\n";
      const std::string data_before = Bytes(), archive_before = fh::ReadFileBytes(schedule::ArchiveFilePath(dat_));
      fh::SetWriteLimit(room);
      const int error = ErrorOf([&] { w.run(dat_); });
      fh::SetWriteLimit(std::nullopt);
      if (error == 0) break;
      ASSERT_EQ(error, 61) << room;
      EXPECT_EQ(Bytes(), data_before) << room;
      EXPECT_EQ(fh::ReadFileBytes(schedule::ArchiveFilePath(dat_)), archive_before) << room;
      for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find("$$$"), std::string::npos) << room << " " << e.path();
      ASSERT_LT(room, 200u);
    }
  }
}

// The same on a real file system that fills up: a tmpfs of a few pages mounted in
// a mount namespace of a child process, where the system allows it.
TEST_F(TaloFile, FullFileSystemKeepsTheFileWhole) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
      ::_exit(77);
    const fs::path dat = small / "TALO.DAT";
    { std::ofstream(dat, std::ios::binary) << "96/04/01 a\r\n"; }
    std::string before = fh::ReadFileBytes(dat);
    // Fill the file system to the last few bytes.
    {
      std::ofstream fill(small / "fill", std::ios::binary);
      const std::string block(512, 'x');
      while (fill.write(block.data(), block.size()) && fill.flush()) {
      }
    }
    int failures = 0;
    for (int i = 0; i < 50; ++i) {
      const int e = ErrorOf([&] { schedule::AppendEntry(dat, "96/04/03", std::string(3000, 'y'), ""); });
      if (e == 0) {  // it still fitted
        before = fh::ReadFileBytes(dat);
        continue;
      }
      if (e != 61 || fh::ReadFileBytes(dat) != before) {
        std::fprintf(stderr, "append %d: error %d, %zu bytes\n", i, e, fh::ReadFileBytes(dat).size());
        ::_exit(1);
      }
      ++failures;
    }
    const int e = ErrorOf(
        [&] { schedule::CommitEdit(dat, schedule::ExtractDay(dat, MakeDate(1996, 4, 1)), std::string(20000, 'z')); });
    if (e != 61 || fh::ReadFileBytes(dat) != before) {
      std::fprintf(stderr, "commit: error %d\n", e);
      ::_exit(2);
    }
    ::_exit(failures > 0 ? 0 : 3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(TaloFile, RewritesKeepTheModeOfTheDataFile) {
  for (const auto& w : kWriters) {
    SCOPED_TRACE(w.what);
    WriteLines({"96/01/01 old", "96/04/01 a"});
    fs::permissions(dat_, fs::perms(0600));
    w.run(dat_);
    EXPECT_EQ(fs::status(dat_).permissions() & fs::perms::mask, fs::perms(0600));
  }
}

// A read-only TALO.DAT is shown and searched; every write is refused with error
// 70 and changes nothing, the archive included.
TEST_F(TaloFile, ReadOnlyDataFileIsShownAndNotWritten) {
  WriteLines({"96/01/01 old", "96/04/01 a"});
  fs::permissions(dat_, fs::perms(0444));
  const std::string before = Bytes();
  EXPECT_NO_THROW(schedule::EnsureDataFile(dat_));
  EXPECT_EQ(schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1)).days[0], std::vector<std::string>{"a"});
  EXPECT_EQ(schedule::Search(dat_, "old").size(), 1u);
  for (const auto& w : kWriters) {
    SCOPED_TRACE(w.what);
    EXPECT_EQ(ErrorOf([&] { w.run(dat_); }), 70);
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(fs::exists(schedule::ArchiveFilePath(dat_)));
  }
  EXPECT_EQ(fs::status(dat_).permissions() & fs::perms::mask, fs::perms(0444));
}

// A folder or a FIFO named TALO.DAT: the redraw, the reads and every write are
// refused at once with error 75 (no hang, no "0個のデータを整理しました").
TEST_F(TaloFile, DataFileThatIsNoPlainFileIsRefused) {
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    fs::remove_all(dat_);
    if (fifo)
      ASSERT_EQ(::mkfifo(dat_.c_str(), 0644), 0);
    else
      fs::create_directories(dat_);
    const std::function<void()> ops[] = {
        [&] { schedule::EnsureDataFile(dat_); },
        [&] { schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1)); },
        [&] { schedule::Search(dat_, "a"); },
        [&] { schedule::ScanReminders(dat_, MakeDate(1996, 4, 1)); },
        [&] { schedule::ExtractDay(dat_, MakeDate(1996, 4, 1)); },
    };
    for (const auto& op : ops) EXPECT_EQ(ErrorOf(op), 75);
    for (const auto& w : kWriters) EXPECT_EQ(ErrorOf([&] { w.run(dat_); }), 75) << w.what;
    EXPECT_FALSE(fs::exists(schedule::ArchiveFilePath(dat_)));
  }
}

// Once the disk had room again, an archive cut in the middle of a line does not
// join the next clean-up's first line.
TEST_F(TaloFile, CleanUpEndsAnArchiveCutInALine) {
  std::ofstream(schedule::ArchiveFilePath(dat_), std::ios::binary) << "95/01/01 cut";
  WriteLines({"96/01/01 old"});
  EXPECT_EQ(schedule::CleanUp(dat_, MakeDate(1996, 4, 10)), 1);
  EXPECT_EQ(Lines(schedule::ArchiveFilePath(dat_)), (std::vector<std::string>{"95/01/01 cut", "96/01/01 old"}));
}
