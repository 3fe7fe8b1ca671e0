// Names of notebooks and their files, the tab listing, attachment names.
#include "notebook/messages.h"
#include "notebook_fixture.h"

using namespace notebook;

// The undo copy's name writes over the last three characters without looking for a dot, so "MEMO"
// becomes "M$_$". A short name without an extension, such as "AB", gets ".BAK" added.
TEST(Names, UndoCopyAndBackup) {
  EXPECT_EQ(UndoCopyName("FENKO.FKN"), "FENKO.$_$");
  EXPECT_EQ(BackupName("FENKO.FKN"), "FENKO.BAK");
  EXPECT_EQ(UndoCopyName("MEMO"), "M$_$");
  EXPECT_EQ(BackupName("AB"), "AB.BAK");
  EXPECT_EQ(UndoCopyPath("/x/y/A.FKN"), fs::path("/x/y/A.$_$"));
}

// Refused are empty and dot names, separators of either kind, the drive colon, wildcards, the
// pipe, control characters, and characters CP932 cannot store. The endings of the backup and the
// undo copy are refused too, in lower case as well.
TEST(Names, Problems) {
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"MEMO.FKN", true}, {"メモ.FKN", true}, {"", false},         {".", false},
      {"..", false},      {"A/B.FKN", false}, {"A\\B.FKN", false}, {"A:B.FKN", false},
      {"A*.FKN", false},  {"A?.FKN", false},  {"A|B.FKN", false},  {"A\tB.FKN", false},
      {"A.BAK", false},   {"a.bak", false},   {"A.$_$", false},    {"𠮷.FKN", false},
  };
  // NameProblem returns the message to show, so an empty optional means the name may be used.
  for (const auto& c : cases) EXPECT_EQ(!NameProblem(c.name).has_value(), c.ok) << c.name;
  // A notebook called A.BAK would have the very name that the backup of A.FKN takes.
  EXPECT_EQ(*NameProblem("A.BAK"), ReservedNameMessage("A.BAK"));
  EXPECT_EQ(*NameProblem("𠮷.FKN"), "Shift-JIS で保存できない文字が含まれています：「𠮷」");
}

// Only the part after the last separator changes, whether that is "/" or "\". Folders keep their
// case because they must match the disk, and kana has no case to change.
TEST(Names, UpperCasingTouchesOnlyTheFileName) {
  EXPECT_EQ(UpperCaseFileName("fenko.fkn"), "FENKO.FKN");
  EXPECT_EQ(UpperCaseFileName("/home/user/memo/a.fkn"), "/home/user/memo/A.FKN");
  EXPECT_EQ(UpperCaseFileName("sub\\memo.fkn"), "sub\\MEMO.FKN");
  EXPECT_EQ(UpperCaseFileName("めも.fkn"), "めも.FKN");
}

TEST_F(NotebookFolder, SplitNames) {
  // The folder is "Sub" on disk and "sub" in the name below; the split must return the spelling on
  // disk, while the file part stays as written.
  fs::create_directories(dir_ / "Sub");
  const auto n = SplitNotebookName(dir_, "sub\\memo.fkn");
  EXPECT_EQ(n.folder, dir_ / "Sub");
  EXPECT_EQ(n.file, "memo.fkn");
  EXPECT_EQ(SplitNotebookName(dir_, "A.FKN").folder, dir_);
  // For a file directly under the root, the folder is "/" and not an empty path.
  EXPECT_EQ(SplitNotebookName(dir_, "/A.FKN").folder, fs::path("/"));
}

TEST_F(NotebookFolder, TabsAreSortedWithoutRegardToCase) {
  for (const char* f : {"zeta.fkn", "Alpha.FKN", "beta.FKN", "other.txt", "FENKO.BAK"}) WriteBytes(dir_ / f, "");
  // A folder whose name ends like a notebook's must not become a tab.
  fs::create_directories(dir_ / "dir.FKN");
  // The notebook is asked for in another case than it has on disk. It is found at place 1, and
  // current_file takes the spelling on disk.
  const TabList tabs = ListTabs(dir_, "BETA.FKN");
  EXPECT_EQ(tabs.files, (std::vector<std::string>{"Alpha.FKN", "beta.FKN", "zeta.fkn"}));
  EXPECT_EQ(tabs.current, 1u);
  EXPECT_EQ(tabs.current_file, "beta.FKN");
  // The caption drops the extensions and puts a "|" after each name, the last one included.
  EXPECT_EQ(tabs.Caption(), "Alpha|beta|zeta|");
}

TEST_F(NotebookFolder, TabsOfManyNotebooksAndOfANewOne) {
  // The files are N100 to N124, so a file's place in the sorted list is its number less 100, and
  // the first 20 tabs end at N119.
  for (int i = 0; i < 25; ++i) WriteBytes(dir_ / ("N" + std::to_string(100 + i) + ".FKN"), "");
  const TabList listed = ListTabs(dir_, "N105.FKN");
  EXPECT_EQ(listed.files.size(), 20u);
  EXPECT_EQ(listed.current, 5u);
  // The tab strip holds 20 tabs: a current notebook beyond them takes the last one.
  for (const char* current : {"N124.FKN", "N120.FKN", "NEW.FKN" /* not in the folder yet */}) {
    // The current notebook takes place 19 from N119, while N118 stays at 18. This holds for a name
    // without a file too.
    const TabList tabs = ListTabs(dir_, current);
    ASSERT_EQ(tabs.files.size(), 20u) << current;
    EXPECT_EQ(tabs.files[18], "N118.FKN") << current;
    EXPECT_EQ(tabs.files.back(), current);
    EXPECT_EQ(tabs.current, 19u) << current;
  }
  // N119 is the last notebook that fits by itself, so it is listed once, in its own place.
  EXPECT_EQ(ListTabs(dir_, "N119.FKN").files.back(), "N119.FKN");
  EXPECT_EQ(ListTabs(dir_, "N119.FKN").current, 19u);
  // Without a wanted name, the first notebook of the list becomes the current one.
  EXPECT_EQ(ListTabs(dir_, "").current_file, "N100.FKN");
}

// The default name is listed although no such file exists, so even an empty folder gives one tab.
TEST_F(NotebookFolder, AnEmptyFolderGivesTheDefaultNotebook) {
  const TabList tabs = ListTabs(dir_, "");
  EXPECT_EQ(tabs.files, std::vector<std::string>{"FENKO.FKN"});
  EXPECT_EQ(tabs.current_file, "FENKO.FKN");
}

// A tab is 1100 units wide, and the first argument is the number, from 1, of the tab at the left
// edge. A drop at 1100 is one tab to the right: place 1 when the strip starts at tab 1, place 2
// when it starts at tab 2.
TEST(Names, TabAtDrop) {
  EXPECT_EQ(TabAtDrop(1, 0, 3), 0u);
  EXPECT_EQ(TabAtDrop(1, 1099, 3), 0u);
  EXPECT_EQ(TabAtDrop(1, 1100, 3), 1u);
  EXPECT_EQ(TabAtDrop(2, 1100, 3), 2u);
  EXPECT_EQ(TabAtDrop(1, 3300, 3), std::nullopt);  // beyond the last tab
  // Dividing -5 by the width would round to 0 and hit the first tab, so a negative position needs
  // a check of its own.
  EXPECT_EQ(TabAtDrop(1, -5, 3), std::nullopt);
}

TEST_F(NotebookFolder, AttachmentsAreNumberedUpToNinetyNine) {
  const fh::Date day = fh::MakeDate(2026, 4, 1);
  EXPECT_EQ(NewAttachmentPath(dir_, day, ".WAV"), dir_ / "26040101.WAV");
  WriteBytes(dir_ / "26040101.WAV", "");
  WriteBytes(dir_ / "26040102.wav", "");  // any case counts
  EXPECT_EQ(NewAttachmentPath(dir_, day, ".WAV"), dir_ / "26040103.WAV");
  // Numbers are counted for each extension apart, so the sound files leave 01 free for a picture.
  EXPECT_EQ(NewAttachmentPath(dir_, day, ".BMP"), dir_ / "26040101.BMP");
  // Fills 03 to 98, so that 99 is the only number left for the next call. The zero is added by
  // hand to keep two digits.
  for (int n = 3; n <= 98; ++n)
    WriteBytes(dir_ / ("260401" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".WAV"), "");
  EXPECT_EQ(NewAttachmentPath(dir_, day, ".WAV"), dir_ / "26040199.WAV");
  // With 99 taken as well, the next request must be refused, since a third digit would not fit the
  // name.
  WriteBytes(dir_ / "26040199.WAV", "");
  try {
    NewAttachmentPath(dir_, day, ".WAV");
    FAIL();
  } catch (const Refusal& r) {
    EXPECT_EQ(r.message, "ファイルが１００を越えました");
  }
}

// A line end after the name is ignored and an absolute path is kept as it is. A text memo has no
// attachment, even when its text looks like a file name.
TEST_F(NotebookFolder, AttachmentOfAMemo) {
  EXPECT_EQ(AttachmentOf(MemoKind::kSound, "26040101.WAV", dir_, dir_), dir_ / "26040101.WAV");
  EXPECT_EQ(AttachmentOf(MemoKind::kDrawing, "26040101.BMP\r\n", dir_, dir_), dir_ / "26040101.BMP");
  EXPECT_EQ(AttachmentOf(MemoKind::kSound, "/tmp/x/rec.WAV", dir_, dir_), fs::path("/tmp/x/rec.WAV"));
  EXPECT_EQ(AttachmentOf(MemoKind::kSound, "no file", dir_, dir_), std::nullopt);
  EXPECT_EQ(AttachmentOf(MemoKind::kText, "a.WAV", dir_, dir_), std::nullopt);
}

// Names as memos hold them, old program's drive paths among them: the file in
// the application directory wins, then the one beside the notebook.
TEST_F(NotebookFolder, AttachmentNamesResolve) {
  const fs::path app = dir_ / "app", book = dir_ / "book";
  fs::create_directories(app / "sub");
  fs::create_directories(book);
  // IN_APP.WAV exists in both folders, so the cases below show which one is preferred.
  for (const fs::path& f : {app / "IN_APP.WAV", book / "BESIDE.WAV", app / "sub" / "Deep.wav", book / "IN_APP.WAV"})
    WriteBytes(f, "RIFF");
  // A drive path whose folder is not here falls back to its last name, so "c:\fenko\beside.wav"
  // finds BESIDE.WAV beside the notebook. A relative name found nowhere gives a path in the
  // application folder, and a missing absolute path comes back unchanged. Folder names, like file
  // names, match in any case.
  const struct {
    std::string name;
    fs::path expected;
  } cases[] = {
      {"IN_APP.WAV", app / "IN_APP.WAV"},
      {"in_app.wav", app / "IN_APP.WAV"},
      {"BESIDE.WAV", book / "BESIDE.WAV"},
      {"MISSING.WAV", app / "MISSING.WAV"},
      {"C:\\FENKO\\IN_APP.WAV", app / "IN_APP.WAV"},
      {"c:\\fenko\\beside.wav", book / "BESIDE.WAV"},
      {"C:\\FENKO\\MISSING.WAV", app / "MISSING.WAV"},
      {"C:BESIDE.WAV", book / "BESIDE.WAV"},
      {"SUB\\DEEP.WAV", app / "sub" / "Deep.wav"},
      {"\\NOSUCH\\IN_APP.WAV", app / "IN_APP.WAV"},  // a folder not on this machine
      {"..\\book\\BESIDE.WAV", app / ".." / "book" / "BESIDE.WAV"},
      {(book / "beside.wav").string(), book / "BESIDE.WAV"},
      {(dir_ / "elsewhere.wav").string(), dir_ / "elsewhere.wav"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveAttachment(c.name, app, book), c.expected) << c.name;
}

// A notebook from someone else names files anywhere: only files of the
// application directory and of the notebook's folder go with their memo.
TEST_F(NotebookFolder, OnlyFilesOfTheMemoFoldersAreOfferedForDeletion) {
  // Both folders lie two levels down, so "..\..\victim.WAV" leads from the application folder to a
  // file that does exist. It is kept because of where it lies, not because it is missing.
  const fs::path app = dir_ / "a" / "app", book = dir_ / "a" / "book";
  fs::create_directories(app);
  fs::create_directories(book);
  fs::create_directories(dir_ / "Docs");
  for (const fs::path& f :
       {app / "26040101.WAV", book / "26040102.BMP", dir_ / "victim.WAV", dir_ / "Docs" / "mine.wav"})
    WriteBytes(f, "RIFF");
  // Through this link a path can begin with the application folder while its file lies in Docs, so
  // comparing the paths as text would not be enough.
  fs::create_symlink(dir_ / "Docs", app / "LINK");
  const struct {
    MemoKind kind;
    std::string text;
    fs::path offered;  // empty: the file is kept
  } cases[] = {
      {MemoKind::kSound, "26040101.WAV", app / "26040101.WAV"},
      {MemoKind::kSound, "C:\\FENKO\\26040101.WAV", app / "26040101.WAV"},
      {MemoKind::kDrawing, "26040102.BMP", book / "26040102.BMP"},
      {MemoKind::kSound, "..\\..\\victim.WAV", {}},
      {MemoKind::kSound, (dir_ / "victim.WAV").string(), {}},
      {MemoKind::kSound, (dir_ / "docs" / "MINE.WAV").string(), {}},  // matches only without regard to case
      {MemoKind::kSound, "LINK\\MINE.WAV", {}},
  };
  for (const auto& c : cases) {
    const AttachmentChoice choice = AttachmentToDelete(c.kind, c.text, app, book);
    // A file that is kept brings a notice and no question; a file that is offered brings a
    // question and no notice.
    if (c.offered.empty()) {
      EXPECT_TRUE(choice.question.empty()) << c.text;
      EXPECT_NE(choice.kept_notice.find("消しませんでした"), std::string::npos) << c.text;
    } else {
      EXPECT_EQ(choice.file, c.offered) << c.text;
      // The wording follows the kind of memo, and the full path is shown so that the user sees
      // which file would go.
      const std::string asked =
          c.kind == MemoKind::kSound ? "音声ファイルも消しますか" : "手書きメモファイルも消しますか";
      EXPECT_EQ(choice.question, asked + "\r\n\r\n" + c.offered.string()) << c.text;
      EXPECT_TRUE(choice.kept_notice.empty()) << c.text;
    }
  }
  EXPECT_TRUE(AttachmentToDelete(MemoKind::kSound, "no file", app, book).question.empty());
}

// An empty or overlong answer gives nullopt, while a taken or unusable name throws a Refusal. The
// limit is 8 bytes in CP932 without the extension: four full-width characters fit, nine digits do
// not.
TEST_F(NotebookFolder, RenameAnswers) {
  WriteBytes(dir_ / "OTHER.FKN", "");
  WriteBytes(nb_, "");
  EXPECT_EQ(RenameTarget("", dir_, "FENKO.FKN"), std::nullopt);
  EXPECT_EQ(RenameTarget("メモ帳四つ", dir_, "FENKO.FKN"), std::nullopt);  // 5 full-width: 10 bytes
  EXPECT_EQ(RenameTarget("123456789", dir_, "FENKO.FKN"), std::nullopt);
  EXPECT_EQ(RenameTarget("メモ帳四", dir_, "FENKO.FKN"), "メモ帳四.FKN");
  EXPECT_EQ(RenameTarget("12345678", dir_, "FENKO.FKN"), "12345678.FKN");
  EXPECT_EQ(RenameTarget("fenko", dir_, "FENKO.FKN"), "fenko.FKN");  // its own name in another case
  // OTHER.FKN exists, so both spellings of it count as taken; the other answers hold a separator
  // or a colon.
  for (const char* bad : {"other", "OTHER", "a/b", "a\\b", "x:y"})
    EXPECT_THROW(RenameTarget(bad, dir_, "FENKO.FKN"), Refusal) << bad;
}

// The file name is turned to upper case, but the folder is not, since it has to name an existing
// one.
TEST_F(NotebookFolder, ChosenNames) {
  fs::create_directories(dir_ / "memo");
  const NotebookName lower = ChosenNotebook(dir_, "fenko.fkn");  // a lower-case command line
  EXPECT_EQ(lower.folder, dir_);
  EXPECT_EQ(lower.file, "FENKO.FKN");
  const NotebookName with_folder = ChosenNotebook(dir_, (dir_ / "memo" / "a.fkn").string());
  EXPECT_EQ(with_folder.folder, dir_ / "memo");  // the folder keeps its case
  EXPECT_EQ(with_folder.file, "A.FKN");
  EXPECT_EQ(ChosenNotebook(dir_, "memo\\b.fkn").folder, dir_ / "memo");
  // Reserved endings are refused here too, so a command line cannot open a backup or an undo copy
  // as a notebook.
  EXPECT_THROW(ChosenNotebook(dir_, "fenko.bak"), Refusal);
  EXPECT_THROW(ChosenNotebook(dir_, "FENKO.$_$"), Refusal);
  // A folder that is not there is refused by name, as written.
  EXPECT_NO_THROW(RequireFolder(with_folder, "memo/a.fkn"));
  try {
    RequireFolder(ChosenNotebook(dir_, "nosuch\\c.fkn"), "nosuch\\c.fkn");
    ADD_FAILURE() << "a missing folder was accepted";
  } catch (const Refusal& r) {
    // The message names only the folder part as it was typed, without the file and without the
    // full path.
    EXPECT_EQ(r.message, "パスが見つかりません：「nosuch」");
  }
}
