#include "formshost/pending_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class PendingReplaceTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("pending_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    target_ = dir_ / "A.FKN";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }
  std::string Read(const fs::path& f) { return fh::ReadFileBytes(f); }
  std::size_t Entries() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
  fs::path dir_, target_;
};

TEST_F(PendingReplaceTest, CommitReplacesKeepingTheModeAndADroppedOneLeavesNoTrace) {
  Write(target_, "old");
  ::chmod(target_.c_str(), 0640);
  fh::FileLock lock(target_);
  const std::size_t before = Entries();
  {
    fh::PendingReplace dropped(target_, lock);
    dropped.Write("half");
    EXPECT_EQ(dropped.temp().parent_path(), dir_);
  }
  EXPECT_EQ(Read(target_), "old");
  EXPECT_EQ(Entries(), before);
  {
    fh::PendingReplace a(target_, lock), b(target_, lock);  // private temporary files
    EXPECT_NE(a.temp(), b.temp());
    a.Write("new ");
    a.Write("content");
    a.Commit();
  }
  EXPECT_EQ(Read(target_), "new content");
  struct stat st {};
  ::stat(target_.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), before);
}

TEST_F(PendingReplaceTest, SnapshotHoldsTheContentOfThatMoment) {
  const fs::path copy = dir_ / "A.$_$";
  fh::SnapshotFile(target_, copy);  // a missing file: an empty copy
  EXPECT_EQ(Read(copy), "");
  Write(target_, "one");
  fh::SnapshotFile(target_, copy);
  EXPECT_EQ(Read(copy), "one");
  {
    fh::FileLock lock(target_);
    fh::PendingReplace r(target_, lock);
    r.Write("two");
    r.Commit();
  }
  EXPECT_EQ(Read(copy), "one");
  // A file with more than one link is copied, not linked.
  fs::create_hard_link(target_, dir_ / "OTHER");
  const fs::path copy2 = dir_ / "A.BAK";
  fh::SnapshotFile(target_, copy2);
  Write(dir_ / "OTHER", "changed in place");
  EXPECT_EQ(Read(copy2), "two");
}

}  // namespace
