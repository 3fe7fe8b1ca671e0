/*
 * Checks that a file's content is replaced as a whole or not at all, and that snapshots keep the
 * content of their moment. A replacement takes a FileLock, writes to a temporary file beside the
 * target and takes effect only on commit; dropping it uncommitted removes the temporary file.
 * ReplaceFile goes through the same cases in one call. Many tests count the folder's entries to
 * find leftovers, and these counts must allow for the lock file that stays beside each locked
 * file.
 */
#include "formshost/pending_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <vector>

#include "formshost/runtime_error.h"
#include "test_support/error_of.h"
#include "test_support/temp_folder.h"

namespace fs = std::filesystem;
using fh::testing::ErrorOf;

namespace {

// Each test gets its own folder and a target path in it that does not exist until the test writes
// it.
class PendingReplaceTest : public testing::Test {
 protected:
  // The write limit is global, so it is lifted here even when a test ends early; otherwise it
  // would make writes in later tests fail.
  void TearDown() override { fh::SetWriteLimit(std::nullopt); }
  // Writes in place, past the code under test: an existing file keeps its inode, and links are
  // followed. The temporary stream closes at the end of the statement, so the bytes can be read at
  // once.
  void write(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }
  std::string read(const fs::path& f) { return fh::ReadFileBytes(f); }
  static std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
  }
  std::size_t entries() { return entries(dir_); }
  // The lock is declared first and so outlives the replacement, whose clean-up still runs under
  // it.
  static void replace(const fs::path& target, std::string_view content) {
    fh::FileLock lock(target);
    fh::PendingReplace r(target, lock);
    r.write(content);
    r.commit();
  }
  // Must stay above dir_ and target_, because members are initialized in the order of their
  // declaration and both paths derive from this one.
  fh::testing::TempFolder folder_{"pending"};
  const fs::path dir_ = folder_.path();
  const fs::path target_ = dir_ / "A.FKN";
};

TEST_F(PendingReplaceTest, CommitReplacesKeepingTheModeAndADroppedOneLeavesNoTrace) {
  write(target_, "old");
  ::chmod(target_.c_str(), 0640);
  fh::FileLock lock(target_);
  // Counted after the lock is taken, so the lock file is already included.
  const std::size_t before = entries();
  {
    fh::PendingReplace dropped(target_, lock);
    dropped.write("half");
    EXPECT_EQ(dropped.temp().parent_path(), dir_);
  }
  EXPECT_EQ(read(target_), "old");
  EXPECT_EQ(entries(), before);
  {
    // Only a is committed. At the end of the block b is dropped without disturbing the new content
    // or leaving its own temporary file.
    fh::PendingReplace a(target_, lock), b(target_, lock);  // private temporary files
    EXPECT_NE(a.temp(), b.temp());
    a.write("new ");
    a.write("content");
    a.commit();
  }
  EXPECT_EQ(read(target_), "new content");
  struct stat st {};
  ::stat(target_.c_str(), &st);
  // The mask cuts off the file type, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), before);
}

TEST_F(PendingReplaceTest, SnapshotHoldsTheContentOfThatMoment) {
  const fs::path copy = dir_ / "A.$_$";
  fh::SnapshotFile(target_, copy);  // a missing file: an empty copy
  EXPECT_EQ(read(copy), "");
  write(target_, "one");
  fh::SnapshotFile(target_, copy);
  EXPECT_EQ(read(copy), "one");
  {
    fh::FileLock lock(target_);
    fh::PendingReplace r(target_, lock);
    r.write("two");
    r.commit();
  }
  // The commit must put a new file under the name instead of rewriting the old one, or a snapshot
  // that shares the old file would change too.
  EXPECT_EQ(read(copy), "one");
  // A file with more than one link is copied, not linked.
  fs::create_hard_link(target_, dir_ / "OTHER");
  const fs::path copy2 = dir_ / "A.BAK";
  fh::SnapshotFile(target_, copy2);
  // OTHER and the target are the same file here, so a snapshot made as a further link would now
  // show these bytes.
  write(dir_ / "OTHER", "changed in place");
  EXPECT_EQ(read(copy2), "two");
}

TEST_F(PendingReplaceTest, ALinkedFileStaysALinkAndItsTargetIsReplaced) {
  const fs::path synced = dir_ / "synced";
  fs::create_directories(synced);
  const fs::path real = synced / "REAL.FKN";
  write(real, "old");
  ::chmod(real.c_str(), 0600);
  fs::create_symlink("synced/REAL.FKN", target_);
  {
    fh::FileLock lock(target_);
    // The lock resolves the link, so users who come through the link and through the real name
    // meet at the same lock file.
    EXPECT_EQ(lock.target(), real);
    fh::PendingReplace r(target_, lock);
    EXPECT_EQ(r.target(), real);
    // A rename is atomic only within one file system, and the link may lead to another one.
    // Renaming over the link itself would turn it into a plain file and leave the real one old.
    EXPECT_EQ(r.temp().parent_path(), synced);  // beside the target, for the rename
    r.write("new");
    r.commit();
  }
  EXPECT_TRUE(fs::is_symlink(target_));
  EXPECT_EQ(read(real), "new");
  fh::ReplaceFile(target_, "newer");
  EXPECT_TRUE(fs::is_symlink(target_));
  EXPECT_EQ(read(real), "newer");
  struct stat st {};
  ::stat(real.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(entries(synced), 2u);  // the file and its lock file
}

TEST_F(PendingReplaceTest, APlantedLinkUnderATemporaryNameIsNotFollowed) {
  write(target_, "old");
  const fs::path victim = dir_ / "victim";
  write(victim, "untouched");
  // Names that a temporary file could plausibly get, taken literally, X's included. Writing
  // through one of these links would change the victim, which is read at the end.
  for (const char* name : {"A.FKN.$$$", ".A.FKN.$$$", "A.FKN.$$$.XXXXXX", "Fenko.$$$"})
    fs::create_symlink(victim, dir_ / name);
  replace(target_, "new");
  fh::ReplaceFile(target_, "newer");
  fh::SnapshotFile(target_, dir_ / "A.$_$");
  EXPECT_EQ(read(victim), "untouched");
  EXPECT_EQ(read(target_), "newer");
  EXPECT_FALSE(fs::is_symlink(target_));
}

TEST_F(PendingReplaceTest, TheNewFileKeepsTheModeAndWherePermittedTheGroupAndOwner) {
  write(target_, "old");
  ::chmod(target_.c_str(), 0604);
  // A group of this process other than its own, where it has one; as the
  // superuser another owner as well.
  std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)) + 1);
  // The first call only asks for the number of groups. The one extra element keeps the size above
  // 0, since a size of 0 would again only ask for the number; the result then trims the vector.
  groups.resize(static_cast<std::size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
  gid_t gid = ::getegid();
  for (const gid_t g : groups)
    if (g != gid) gid = g;
  const uid_t uid = ::geteuid() == 0 ? 4321 : ::geteuid();
  ASSERT_EQ(::chown(target_.c_str(), uid, gid), 0);
  ::chmod(target_.c_str(), 0604);
  replace(target_, "new");
  struct stat st {};
  ASSERT_EQ(::stat(target_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(st.st_uid, uid);
  EXPECT_EQ(st.st_gid, gid);
  fh::ReplaceFile(target_, "newer");
  ASSERT_EQ(::stat(target_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(st.st_gid, gid);
  // A new file gets the mode any new file gets.
  const mode_t mask = ::umask(027);
  const fs::path fresh = dir_ / "NEW.FKN";
  replace(fresh, "x");
  ::umask(mask);
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  // A new file starts from 0666, and the umask 027 takes away group write and all access for
  // others, which leaves 0640.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(PendingReplaceTest, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
  const std::string old(1000, 'o');
  write(target_, old);
  // The first attempt creates the lock file and leaves it there, so the same count holds after
  // every round.
  const std::size_t before = entries() + 1;  // with the lock file
  // Each limit is below the 1000 bytes to be written: the write fails at once, after one byte,
  // about half way, and one byte before the end.
  for (const std::uint64_t limit : {0, 1, 499, 999}) {
    fh::SetWriteLimit(limit);
    EXPECT_EQ(ErrorOf([&] { replace(target_, std::string(1000, 'n')); }), fh::kErrDiskFull) << limit;
    EXPECT_EQ(read(target_), old);
    EXPECT_EQ(entries(), before) << limit;
    // Set again so that ReplaceFile meets the same limit as the attempt before it.
    fh::SetWriteLimit(limit);
    EXPECT_EQ(ErrorOf([&] { fh::ReplaceFile(target_, std::string(1000, 'n')); }), fh::kErrDiskFull) << limit;
    EXPECT_EQ(read(target_), old);
    EXPECT_EQ(entries(), before) << limit;
  }
  // A copy of a file with two links is written too, and undone the same way.
  fs::create_hard_link(target_, dir_ / "OTHER");
  // The second link forces a copy of the bytes, and 1000 of them do not fit into 10.
  fh::SetWriteLimit(10);
  EXPECT_EQ(ErrorOf([&] { fh::SnapshotFile(target_, dir_ / "A.$_$"); }), fh::kErrDiskFull);
  EXPECT_FALSE(fs::exists(dir_ / "A.$_$"));
  EXPECT_EQ(entries(), before + 2);  // OTHER and the copy's lock file
}

TEST_F(PendingReplaceTest, WhatIsNoWritableRegularFileIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    int error;
  };
  // What is no regular file gives a path access error, while a regular file without write
  // permission gives permission denied.
  const std::vector<Case> cases = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, fh::kErrPathFileAccess},
      {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, fh::kErrPathFileAccess},
      {"read-only",
       [this](const fs::path& p) {
         write(p, "old");
         ::chmod(p.c_str(), 0444);
       },
       fh::kErrPermissionDenied},
  };
  for (const auto& c : cases) {
    const fs::path p = dir_ / c.what;
    c.make(p);
    // Counted before the lock is taken, unlike in the first test, hence the one entry more below.
    const std::size_t before = entries();
    fh::FileLock lock(p);
    EXPECT_EQ(ErrorOf([&] { fh::PendingReplace r(p, lock); }), c.error) << c.what;
    // The lock on this path is already held, so it is handed over.
    EXPECT_EQ(ErrorOf([&] { fh::ReplaceFile(p, "new", &lock); }), c.error) << c.what;
    // Here the path is the destination of the copy. The source was never written in this test, so
    // the error can only come from the destination.
    EXPECT_EQ(ErrorOf([&] { fh::SnapshotFile(target_, p); }), c.error) << c.what;
    EXPECT_EQ(entries(), before + 1) << c.what;  // only the lock file
  }
  EXPECT_EQ(read(dir_ / "read-only"), "old");
}

TEST_F(PendingReplaceTest, ASnapshotFollowsTheFilesLinkButNotALinkAtTheCopy) {
  const fs::path real = dir_ / "REAL.FKN";
  write(real, "content");
  ::chmod(real.c_str(), 0600);
  fs::create_symlink(real, target_);
  const fs::path copy = dir_ / "A.$_$";
  // The source's link is followed, so the copy holds the content of REAL.FKN and is no link that
  // would show later changes.
  fh::SnapshotFile(target_, copy);
  EXPECT_FALSE(fs::is_symlink(copy));
  replace(target_, "changed");
  EXPECT_EQ(read(copy), "content");
  // With a second link the bytes are copied, and the copy stays as private as the file.
  fs::create_hard_link(real, dir_ / "OTHER");
  const fs::path copy2 = dir_ / "A.BAK";
  fh::SnapshotFile(target_, copy2);
  struct stat st {};
  ASSERT_EQ(::stat(copy2.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // One link means that the copy is a file of its own and not a third name for REAL.FKN.
  EXPECT_EQ(st.st_nlink, 1u);
  // A link planted at the copy's name is refused, never written through.
  const fs::path victim = dir_ / "victim";
  write(victim, "untouched");
  // The earlier copy has to go first, because a symlink cannot be created under a name that
  // exists.
  fs::remove(copy);
  fs::create_symlink(victim, copy);
  EXPECT_EQ(ErrorOf([&] { fh::SnapshotFile(target_, copy); }), fh::kErrPathFileAccess);
  EXPECT_EQ(read(victim), "untouched");
  EXPECT_TRUE(fs::is_symlink(copy));
}

}  // namespace
