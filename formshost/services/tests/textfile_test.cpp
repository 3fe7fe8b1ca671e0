/*
 * Runs the fh text file functions against real files in a folder of each test's own and compares
 * the exact bytes that come back. The fixture's write() lays down the starting bytes without the
 * functions under test, and ErrorOf turns an expected run-time error into its number. After plain
 * reading, writing and file operations come the disturbances of a rewrite: a stop between steps, a
 * full disk, links, modes and entries that are no plain file. The fault hook, write limit,
 * environment and working directory outlast a single call, so the tests that change them also
 * reset them.
 */
#include "formshost/textfile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "formshost/appdir.h"
#include "formshost/runtime_error.h"
#include "test_support/error_of.h"
#include "test_support/temp_folder.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using fh::testing::ErrorOf;

namespace {

class TextFile : public testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed before the path is returned.
  // Binary mode keeps CR and LF as given, and an existing file is truncated. A name may contain a
  // folder, as in sync/talo.dat, but that folder must already exist.
  fs::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  fh::testing::TempFolder folder_{"textfile"};
  // Must stay below folder_: members are initialised in declaration order, and this one reads
  // folder_.
  const fs::path dir_ = folder_.path();
};

TEST_F(TextFile, KeepsRawLinesThroughARewrite) {
  // 3 << 20 is 3,145,728 bytes without a line end, far more than a usual read buffer holds.
  const std::string long_line(3 << 20, '\x81');
  const struct {
    const char* what;
    // The s suffix on the literals matters for the NUL case: a plain literal would end the string
    // at the NUL and drop "b\rc".
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n"s, {"a", "b"}},
      {"LF only", "a\nb\n"s, {"a", "b"}},
      {"no final line end", "a\r\nb"s, {"a", "b"}},
      {"empty lines", "\r\n\r\nx\r\n"s, {"", "", "x"}},
      {"NUL and a lone CR", "a\0b\rc\r\n"s, {"a\0b\rc"s}},
      {"invalid CP932", "\xFF\x89\r\n"s, {"\xFF\x89"}},
      {"several MB", long_line + "\r\nz", {long_line, "z"}},
      {"empty file", ""s, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path f = write("f.txt", c.bytes);
    const auto lines = fh::ReadLines(f);
    // Fatal on purpose: with differing counts the loop below would index past the end of c.lines.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].raw, c.lines[i]) << i;
    fh::ReplaceFile(f, fh::JoinCrLf(lines));
    std::string expected;
    // Each line comes back with CR LF whatever it had before: "a\r\nb" is rewritten as
    // "a\r\nb\r\n", while an empty file has no lines and stays empty.
    for (const auto& l : c.lines) expected += l + "\r\n";
    EXPECT_EQ(fh::ReadFileBytes(f), expected);
  }
}

TEST_F(TextFile, DecodesTextAndEncodesWithCrLf) {
  const fs::path f = write("f.txt", "\x89\xEF\x8B\x63\r\n\x80\r\n");
  // The second byte of 議, 0x63, is also the ASCII letter c, so the bytes must be taken in pairs.
  // The lone 0x80 becomes the replacement character instead of an error.
  EXPECT_EQ(fh::ReadTextLines(f), (std::vector<std::string>{"会議", "\uFFFD"}));
  // LF, CR LF and a lone CR each become one CR LF, and no line end is added after the last line.
  EXPECT_EQ(fh::EncodeText("会議\nA\r\nB\rC"), "\x89\xEF\x8B\x63\r\nA\r\nB\r\nC");
  // CP932 has no emoji, and encoding throws rather than storing a substitute character.
  EXPECT_THROW(fh::EncodeText("😀"), fh::UnstorableTextError);
}

TEST_F(TextFile, FileOperationsAndTheirErrors) {
  const fs::path a = write("A.TXT", "x\r\n");
  fh::AppendToFile(a, "y\r\n");
  fh::AppendToFile(dir_ / "NEW.TXT", "n\r\n");  // append creates
  EXPECT_EQ(fh::ReadFileBytes(a), "x\r\ny\r\n");
  EXPECT_EQ(fh::ReadFileBytes(dir_ / "NEW.TXT"), "n\r\n");
  fh::EnsureFileExists(a);  // never truncates
  EXPECT_EQ(fh::ReadFileBytes(a), "x\r\ny\r\n");
  fh::EnsureFileExists(dir_ / "E.TXT");
  EXPECT_TRUE(fh::FileExists(dir_ / "E.TXT"));
  // A folder exists but does not count as a file.
  EXPECT_FALSE(fh::FileExists(dir_));

  fh::CopyFile(a, dir_ / "B.TXT");
  EXPECT_EQ(fh::ReadFileBytes(dir_ / "B.TXT"), "x\r\ny\r\n");
  // Unlike a POSIX rename, this one does not overwrite an existing target. The source stays in
  // place, which the next rename relies on.
  EXPECT_EQ(ErrorOf([&] { fh::RenameFile(a, dir_ / "B.TXT"); }), 58);
  fh::RenameFile(a, dir_ / "C.TXT");
  EXPECT_FALSE(fh::FileExists(a));
  EXPECT_TRUE(fh::FileExists(dir_ / "C.TXT"));
  fh::DeleteFile(dir_ / "C.TXT");

  EXPECT_EQ(ErrorOf([&] { fh::DeleteFile(dir_ / "C.TXT"); }), 53);
  EXPECT_EQ(ErrorOf([&] { fh::ReadLines(dir_ / "NONE.TXT"); }), 53);
  // A missing folder on the way gives 76, a missing file in an existing folder 53.
  EXPECT_EQ(ErrorOf([&] { fh::ReadLines(dir_ / "NODIR" / "X.TXT"); }), 76);
  EXPECT_EQ(ErrorOf([&] { fh::RenameFile(dir_ / "NONE.TXT", dir_ / "D.TXT"); }), 53);
}

// Round n stops the rewrite at its n-th fault point. When n exceeds the number of points nothing
// is thrown, the rewrite completes and the loop ends, so new fault points are covered without
// changing the test.
TEST_F(TextFile, ReplaceStoppedAtAnyStepLeavesTheOldFileWhole) {
  const fs::path f = write("T.DAT", "old 1\r\nold 2\r\n");
  struct Stop {};
  for (int stop_at = 1;; ++stop_at) {
    int point = 0;
    fh::SetFaultHook([&](std::string_view) {
      if (++point == stop_at) throw Stop{};
    });
    bool stopped = false;
    try {
      fh::ReplaceFile(f, "new\r\n");
    } catch (const Stop&) {
      stopped = true;
    }
    // The hook refers to the locals point and stop_at, so it has to be gone before they are.
    fh::SetFaultHook({});
    const std::string now = fh::ReadFileBytes(f);
    if (!stopped) {
      EXPECT_EQ(now, "new\r\n");
      break;
    }
    EXPECT_TRUE(now == "old 1\r\nold 2\r\n" || now == "new\r\n") << "stopped at " << stop_at << ": " << now;
    // A stop after the new content took its place leaves the new file; put the old one back so
    // that the next round starts from the same state.
    if (now == "new\r\n") write("T.DAT", "old 1\r\nold 2\r\n");
  }
}

TEST_F(TextFile, LockFileSitsBesideTheTarget) {
  const fs::path f = dir_ / "talo.dat";
  {
    // The target does not exist yet: a lock can be taken first, and the append under it then
    // creates the file.
    fh::FileLock lock(f);
    fh::AppendToFile(f, "a\r\n", &lock);
    fh::ReplaceFile(f, "b\r\n", &lock);
    // A lock covers its own target only; handing it over for another file is a programming error,
    // not a run-time error with a number.
    EXPECT_THROW(fh::AppendToFile(dir_ / "other", "x", &lock), std::logic_error);
  }
  // The lock's name is the file's name in capitals between a dot and ".lock", and the lock file
  // remains after the lock is released.
  EXPECT_TRUE(fs::exists(dir_ / ".TALO.DAT.lock"));
  EXPECT_EQ(fh::ReadFileBytes(f), "b\r\n");
}

// The temporary file of a rewrite is never a link or a file planted under its
// name: a planted link leaves its victim alone, and the target stays a plain file.
TEST_F(TextFile, RewriteIgnoresAPlantedTemporaryFile) {
  const fs::path f = write("TALO.DAT", "old\r\n");
  const fs::path victim = write("victim", "keep me\r\n");
  fs::create_symlink(victim, dir_ / "TALO.DAT.$$$");
  fs::create_symlink(victim, dir_ / "Talo.$$$");
  fh::ReplaceFile(f, "new\r\n");
  fh::ReplaceFile(f, "newer\r\n", nullptr, dir_ / "Talo.$$$");
  EXPECT_EQ(fh::ReadFileBytes(victim), "keep me\r\n");
  // Had a planted link been renamed over the target, the target itself would now be a link.
  EXPECT_FALSE(fs::is_symlink(f));
  EXPECT_EQ(fh::ReadFileBytes(f), "newer\r\n");
}

// A linked file keeps its link: rewrites and appends go to the link's target, and
// the lock is the target's, so a second name for the same file shares it.
TEST_F(TextFile, LinkedFileIsRewrittenInItsTarget) {
  fs::create_directories(dir_ / "sync");
  const fs::path target = write("sync/talo.dat", "a\r\n");
  const fs::path link = dir_ / "TALO.DAT";
  // The link's text is relative, so it has to be resolved from the link's own folder, not from the
  // working directory.
  fs::create_symlink("sync/talo.dat", link);
  fh::AppendToFile(link, "b\r\n");
  fh::ReplaceFile(link, "c\r\n");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fh::ReadFileBytes(target), "c\r\n");
  fh::FileLock lock(link);
  EXPECT_EQ(lock.target(), target);
  // The lock was taken through the link, yet it is accepted for the target's own path.
  EXPECT_NO_THROW(fh::ReplaceFile(target, "d\r\n", &lock));
  EXPECT_TRUE(fs::exists(dir_ / "sync" / ".TALO.DAT.lock"));
  EXPECT_EQ(fh::ReadFileBytes(link), "d\r\n");
}

// A side file appended with Links::kRefuse, and every lock file, refuse a planted link.
TEST_F(TextFile, PlantedLinksAreRefusedWhereNoLinkIsFollowed) {
  const fs::path victim = write("victim", "keep me\r\n");
  fs::create_symlink(victim, dir_ / "Talo.DON");
  EXPECT_EQ(ErrorOf([&] { fh::AppendToFile(dir_ / "Talo.DON", "x\r\n", nullptr, fh::Links::kRefuse); }), 75);
  fs::create_symlink(victim, dir_ / ".DATA.TXT.lock");
  // data.txt itself is no link; the refusal comes from the link under its lock's name.
  EXPECT_EQ(ErrorOf([&] { fh::AppendToFile(dir_ / "data.txt", "x\r\n"); }), 75);
  EXPECT_EQ(fh::ReadFileBytes(victim), "keep me\r\n");
}

// A full disk: the bytes that fitted are taken back, nothing half written stays.
TEST_F(TextFile, FailedWritesOnAFullDiskLeaveNoPartOfThem) {
  const fs::path f = write("T.DAT", "old\r\n");
  // Both texts are longer than 7 bytes, so each write runs out of room, either before its first
  // byte or partway through.
  for (std::uint64_t room : {0, 1, 3, 7}) {
    SCOPED_TRACE(room);
    fh::SetWriteLimit(room);
    EXPECT_EQ(ErrorOf([&] { fh::AppendToFile(f, "96/04/01 会議 ▼\r\n"); }), 61);
    EXPECT_EQ(ErrorOf([&] { fh::ReplaceFile(f, "a new content\r\n"); }), 61);
    fh::SetWriteLimit(std::nullopt);
    EXPECT_EQ(fh::ReadFileBytes(f), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)  // T.DAT and its lock
        << "a temporary file was left behind";
  }
  // With the limit lifted the append works again; "old\r\n" is 5 bytes.
  EXPECT_EQ(fh::AppendToFile(f, "x\r\n"), 5u);  // the size before
}

TEST_F(TextFile, RewriteKeepsTheModeOfTheFile) {
  const fs::path f = write("T.DAT", "old\r\n");
  // A newly created file loses the bits in the umask: with 022, 0664 would come out as 0644. The
  // rewrite therefore has to carry the mode over.
  for (const auto mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
    fs::permissions(f, mode);
    fh::ReplaceFile(f, "new\r\n");
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::mask, mode);
  }
}

// A read-only file is read but never written, not even replaced by rename.
TEST_F(TextFile, ReadOnlyFileIsReadAndWritesAreRefused) {
  const fs::path f = write("T.DAT", "old\r\n");
  fs::permissions(f, fs::perms(0444));
  EXPECT_EQ(fh::ReadFileBytes(f), "old\r\n");
  EXPECT_NO_THROW(fh::EnsureFileExists(f));
  // A rename needs write permission on the folder, not on the file, so the file's mode alone would
  // not stop a replacement.
  EXPECT_EQ(ErrorOf([&] { fh::ReplaceFile(f, "new\r\n"); }), 70);
  EXPECT_EQ(ErrorOf([&] { fh::AppendToFile(f, "new\r\n"); }), 70);
  EXPECT_EQ(ErrorOf([&] { fh::CheckWritable(f); }), 70);
  EXPECT_EQ(fh::ReadFileBytes(f), "old\r\n");
  EXPECT_EQ(fs::status(f).permissions() & fs::perms::mask, fs::perms(0444));
}

// A folder or a FIFO under a file's name is refused at once with a clear message
// (a FIFO without writer would block every open).
TEST_F(TextFile, WhatIsNoPlainFileIsRefused) {
  fs::create_directories(dir_ / "DIR.DAT");
  ASSERT_EQ(::mkfifo((dir_ / "FIFO.DAT").c_str(), 0644), 0);
  for (const char* name : {"DIR.DAT", "FIFO.DAT"}) {
    SCOPED_TRACE(name);
    const fs::path f = dir_ / name;
    const struct {
      const char* what;
      std::function<void()> run;
    } ops[] = {
        {"read", [&] { fh::ReadLines(f); }},
        {"ensure", [&] { fh::EnsureFileExists(f); }},
        {"append", [&] { fh::AppendToFile(f, "x\r\n"); }},
        {"replace", [&] { fh::ReplaceFile(f, "x\r\n"); }},
    };
    for (const auto& op : ops) {
      SCOPED_TRACE(op.what);
      // Not ErrorOf, because the message is checked as well as the number; it quotes the bare name
      // without its folder.
      try {
        op.run();
        ADD_FAILURE() << "no error";
      } catch (const fh::RuntimeError& e) {
        EXPECT_EQ(e.number, 75);
        EXPECT_EQ(e.text, "「"s + name + "」は通常のファイルではありません。");
      }
    }
  }
}

TEST_F(TextFile, LeftoverTemporariesAreRemovedUnderTheLock) {
  const fs::path f = write("TALO.DAT", "a\r\n");
  write("Talo.$$$", "left by a crash");
  write("Talo.$$$.Ab3dE9", "left by a crash");
  // The ending "note" has four characters where "Ab3dE9" has six; sharing the prefix is not enough
  // to be removed.
  write("Talo.$$$.note", "not a temporary file");
  fh::RemoveLeftoverTemporaries(f, dir_ / "Talo.$$$");
  EXPECT_FALSE(fs::exists(dir_ / "Talo.$$$"));
  EXPECT_FALSE(fs::exists(dir_ / "Talo.$$$.Ab3dE9"));
  EXPECT_TRUE(fs::exists(dir_ / "Talo.$$$.note"));
  EXPECT_TRUE(fs::exists(f));
}

TEST_F(TextFile, ApplicationDirectoryFromTheEnvironment) {
  const struct {
    const char* fenko_home;
    const char* xdg;
    const char* home;
    fs::path expected;
  } cases[] = {
      {"A", "B", "C", "A"},
      {"", "B", "C", fs::path("B") / "fenko"},
      {nullptr, nullptr, "C", fs::path("C") / ".local/share/fenko"},
  };
  // Copies the value, since a later setenv may invalidate the pointer from getenv, and keeps unset
  // apart from empty for the restore.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto fenko_home = saved("FENKO_HOME"), xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  const fs::path cwd = fs::current_path();
  // The expected paths are relative, so the folders that get created land inside the test's
  // folder.
  fs::current_path(dir_);
  auto set = [](const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); };
  for (const auto& c : cases) {
    set("FENKO_HOME", c.fenko_home);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(fh::ApplicationDirectory(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  // Leave the folder before the fixture removes it.
  fs::current_path(cwd);
  set("FENKO_HOME", fenko_home ? fenko_home->c_str() : nullptr);
  set("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
  set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
