// Every rewrite of a notebook: what it writes, what it keeps, undo and revert.
#include <sys/stat.h>

#include "formshost/runtime_error.h"
#include "notebook/messages.h"
#include "notebook/move_plan.h"
#include "notebook_fixture.h"

using namespace notebook;

namespace {
// Drives a notebook session through its rewrites and compares the files on disk with what each one
// should leave: the notebook, its undo copy, its session backup and, for copies and moves, a
// second notebook. Most rewrites take a row freshly read from the file, so an index in a test
// counts from the state the step before it left. A refused operation throws Refusal; this helper
// turns that into its message, or "" when nothing was refused, and lets other exceptions through
// to fail the test. Move planning is checked apart, as a table without files.
std::string RefusalOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Refusal& r) {
    return r.message;
  }
  return "";
}
}  // namespace

TEST_F(NotebookFolder, RegisterWritesTheNewMemoFirst) {
  // The notebook does not exist yet; the session opens on its path all the same and the first
  // registration creates the file.
  NotebookSession s(nb_);
  s.Register("買い物", "牛乳\r\nパン", StampNow());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[買い物] 26/04/01 10:05", "牛乳", "パン"}));
  // The text came without a final line end. Lines() would not show whether the last line got one,
  // so the bytes are looked at.
  EXPECT_EQ(Bytes().substr(Bytes().size() - 2), "\r\n");
  EXPECT_EQ(s.undo_state(), UndoState::kAvailable);
  EXPECT_FALSE(s.can_revert());  // no backup of a notebook that did not exist
  // The stamp passed in is written, not the clock's time, and the memo goes above the earlier one.
  // This time there was a file to back up.
  s.Register("〆会議", "資料", "26/04/02 15:00");
  EXPECT_EQ(Lines()[0], "[〆会議] 26/04/02 15:00");
  EXPECT_TRUE(s.can_revert());
  s.Register("empty", "", StampNow());  // an empty text is not registered
  EXPECT_EQ(LoadMemoList(nb_).rows.size(), 2u);
  // The registration leaves no temporary file behind.
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find("$$$"), std::string::npos) << e.path();
}

TEST_F(NotebookFolder, PreambleStaysFirst) {
  // Two lines stand before the first header. They belong to no memo, so no rewrite below may move,
  // sort or delete them.
  WriteBytes("preamble line\r\nsecond\r\n[a] 96/04/01 10:00\r\nx\r\n[b] 96/04/02 10:00\r\ny\r\n");
  NotebookSession s(nb_);
  s.Register("new", "n", StampNow());
  // After the registration the order is new, a, b, so Row(2) is b and the move gives b, new, a.
  s.Move(Row(2), {MoveDestination::kFirst, {}});
  auto rows = LoadMemoList(nb_).rows;
  SortRows(rows, SortKey::kTitle);
  // The file takes the order of the rows passed in: a, b, new. Row(0) below is then a, and Row(1)
  // is b.
  s.SortFile(rows);
  s.Update(Row(0), "a2", "x2");
  s.DeleteMemo(Row(1));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"preamble line", "second", "[a2] 96/04/01 10:00", "x2",
                                               "[new] 26/04/01 10:05", "n"}));
}

TEST_F(NotebookFolder, UpdateKeepsTheFirstStampAndTheUnchangedBytes) {
  // The byte \x80 has no CP932 character, so converting the shown text back could not give it
  // again.
  WriteBytes("[a] 96/04/01 10:00\r\nbad \x80 byte\r\nkept\r\n[b] 96/04/02 10:00\r\ny\r\n");
  NotebookSession s(nb_);
  const MemoView shown = ShowMemo(nb_, Row(0), dir_);
  // The shown text ends without a line end, so this adds exactly one line. The lines left as shown
  // must keep their stored bytes, the bad one included.
  s.Update(Row(0), "a", shown.text + "\r\nadded");
  EXPECT_EQ(Bytes(), "[a] 96/04/01 10:00\r\nbad \x80 byte\r\nkept\r\nadded\r\n[b] 96/04/02 10:00\r\ny\r\n");
  // Two days later the clock would give another stamp; the update must still write the memo's
  // first one, even with a new title.
  fh::Clock::advance(std::chrono::hours(48));
  s.Update(Row(0), "new title", "only");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[new title] 96/04/01 10:00", "only", "[b] 96/04/02 10:00", "y"}));
}

TEST_F(NotebookFolder, DeletingTheOnlyMemoLeavesAnEmptyNotebook) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  NotebookSession s(nb_);
  s.DeleteMemo(Row(0));
  // Bytes() gives "" for a missing file as well, so only this check tells an emptied notebook from
  // a deleted one.
  EXPECT_TRUE(fh::FileExists(nb_));
  EXPECT_EQ(Bytes(), "");
  EXPECT_TRUE(LoadMemoList(nb_).rows.empty());
  s.Undo();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[a] 96/04/01 10:00", "x"}));
}

TEST_F(NotebookFolder, DeleteWithAttachmentOffersNoUndo) {
  WriteLines({"[♪] 96/04/01 10:00", "26040101.WAV", "[≡] 96/04/01 10:00", "26040101.BMP"});
  WriteBytes(dir_ / "26040101.WAV", "RIFF");
  NotebookSession s(nb_);
  // Kept in a variable because after the delete Row(0) is the other memo, and the stale row is
  // needed again below.
  const MemoRow sound = Row(0);
  const auto file = AttachmentOf(KindOfTitle(sound.title), ShowMemo(nb_, sound, dir_).text, dir_, dir_);
  // An ASSERT, since the lines below dereference the result.
  ASSERT_EQ(file, dir_ / "26040101.WAV");
  s.DeleteMemo(sound, file);
  EXPECT_FALSE(fh::FileExists(*file));
  EXPECT_EQ(Titles(nb_), std::vector<std::string>{"≡"});
  // The undo copy would hold the notebook alone and could not bring the deleted sound file back.
  EXPECT_EQ(s.undo_state(), UndoState::kNone);
  // A memo that is not there any more keeps its file.
  WriteBytes(*file, "RIFF");
  // The row no longer matches a memo, so the call has to fail before it touches the attachment.
  // The file was written anew above to show that.
  EXPECT_THROW(s.DeleteMemo(sound, file), Refusal);
  EXPECT_TRUE(fh::FileExists(*file));
}

TEST_F(NotebookFolder, TheMemoPickedAmongEqualHeadersIsTheOneChanged) {
  // Title and stamp are the same in both memos, so a search by header alone would find the first
  // one.
  WriteLines({"[同じ] 96/04/01 10:00", "first", "[同じ] 96/04/01 10:00", "second"});
  NotebookSession s(nb_);
  s.Update(Row(1), "同じ", "second edited");
  EXPECT_EQ(Lines()[3], "second edited");
  s.DeleteMemo(Row(1));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[同じ] 96/04/01 10:00", "first"}));
}

TEST_F(NotebookFolder, EveryOperationOnAHundredAndFiftyMemosKeepsAllLines) {
  const auto initial = Memos(150);
  // The lambdas below capture this path by value; the folder and notebook they reach through the
  // fixture passed to them.
  const fs::path other = dir_ / "OTHER.FKN";
  const struct {
    const char* what;
    std::function<void(NotebookFolder&, NotebookSession&)> run;
    // Change in the number of memos in the source notebook. A plain copy counts as 0 because the
    // new memo lands in the other file.
    int added, removed;  // memos
  } ops[] = {
      {"register", [](NotebookFolder&, NotebookSession& s) { s.Register("new", "n1\r\nn2", StampNow()); }, 1, 0},
      {"update", [](NotebookFolder& t, NotebookSession& s) { s.Update(t.Row(5), "memo 5", "text 5 a\r\ntext 5 b"); }, 0,
       0},
      {"delete", [](NotebookFolder& t, NotebookSession& s) { s.DeleteMemo(t.Row(7)); }, 0, 1},
      {"move last",
       [](NotebookFolder& t, NotebookSession& s) {
         s.Move(t.Row(3), {MoveDestination::kLast, {}});
       },
       0, 0},
      {"move after",
       [](NotebookFolder& t, NotebookSession& s) {
         // Row(50) is read before the move, so it names memo 50 as it stands in the unchanged
         // file.
         s.Move(t.Row(3), {MoveDestination::kAfter, t.Row(50)});
       },
       0, 0},
      {"move down",
       [](NotebookFolder& t, NotebookSession& s) {
         // Memo 99 is the hundredth, so its neighbour below is memo 100, the first one a sort of
         // the file leaves in place.
         s.Move(t.Row(99), {MoveDestination::kDown, {}});
       },
       0, 0},
      {"sort",
       [](NotebookFolder& t, NotebookSession& s) {
         auto rows = LoadMemoList(t.nb_).rows;
         SortRows(rows, SortKey::kStampDescending);
         s.SortFile(rows);
       },
       0, 0},
      {"copy", [other](NotebookFolder& t, NotebookSession& s) { s.CopyTo(t.Row(9), other, false); }, 0, 0},
      {"move away", [other](NotebookFolder& t, NotebookSession& s) { s.CopyTo(t.Row(9), other, true); }, 0, 1},
  };
  for (const auto& op : ops) {
    SCOPED_TRACE(op.what);
    WriteLines(initial);
    // A copy from the round before would add its lines to this round's count. Removing a file that
    // is not there is no error.
    fs::remove(other);
    NotebookSession s(nb_);
    op.run(*this, s);
    const auto before = LineCounts(Crlf(initial));
    auto after = LineCounts(Bytes());
    // A memo moved away is found in the other notebook, so the lines of both files are taken
    // together.
    for (const auto& [l, n] : LineCounts(Bytes(other))) after[l] += n;
    EXPECT_EQ(Titles(nb_).size(), static_cast<std::size_t>(150 + op.added - op.removed));
    // Only a plain delete may lose lines. The update writes the text memo 5 already has, so it too
    // must keep each line.
    if (op.removed == 0 || std::string(op.what) == "move away") {
      EXPECT_TRUE(Holds(after, before));
    }
    // The undo copy of this notebook holds it as it was (after a plain copy the
    // target is current and this notebook was not rewritten).
    if (std::string(op.what) != "copy") {
      EXPECT_EQ(LineCounts(Bytes(UndoCopyPath(nb_))), before);
    }
  }
}

// A sort covers the first hundred memos and leaves the rest behind them in their old order. With
// 150 memos, places 0 to 99 follow the sorted rows and places 100 to 149 still hold "memo 100" to
// "memo 149".
TEST_F(NotebookFolder, SortWithFileChangeKeepsMemosAfterTheHundredth) {
  WriteLines(Memos(150));
  NotebookSession s(nb_);
  auto rows = LoadMemoList(nb_).rows;
  SortRows(rows, SortKey::kStampDescending);
  s.SortFile(rows);
  const auto titles = Titles(nb_);
  ASSERT_EQ(titles.size(), 150u);
  // Compared with the rows passed in rather than with computed dates: stamps repeat every 28
  // memos, and the file must follow the order SortRows chose for equal ones.
  for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(titles[i], rows[i].title);
  for (std::size_t i = 100; i < 150; ++i) EXPECT_EQ(titles[i], "memo " + std::to_string(i));
}

// PlanMove turns a drag into a kind of move and the questions to ask, without touching a file. A
// target of −1 first asks about the top place and then goes on: from row 5 it also asks for place
// 1, from row 0 it finds the place unchanged. For a move behind a row the number in the question
// is target + 2, so target 2 reads as 4番目.
TEST(MovePlan, Confirmations) {
  const struct {
    // Press and drop are row offsets as RowOffset gives them, current is the row of the memo to
    // move, rows the length of the list.
    int press, drop, current, rows;
    std::vector<std::string> asked;
    MovePlan::Kind kind;
    std::size_t row;
  } cases[] = {
      // target = drop + (current − press) − 1
      {2, 3, 2, 10, {"データを１つ下に移動します。"}, MovePlan::kDown, 0},       // target 2 = current
      {2, 2, 2, 10, {"移動先が移動元と同じ場所です。"}, MovePlan::kNothing, 0},  // target 1 = current − 1
      {2, 9, 2, 10, {"データを 10番目に移動します。"}, MovePlan::kAfterRow, 8},  // target 8 = rows − 2
      {2, 10, 2, 10, {"データを最後に移動します。"}, MovePlan::kLast, 0},        // target 9 = rows − 1
      {2, 15, 2, 10, {"データを最後に移動します。"}, MovePlan::kLast, 0},        // beyond the end
      {5, 3, 5, 10, {"データを 4番目に移動します。"}, MovePlan::kAfterRow, 2},   // target 2
      {5, 0, 5, 10, {"データを先頭に移動します。", "データを 1番目に移動します。"}, MovePlan::kFirst, 0},  // −1
      {0, 0, 0, 10, {"データを先頭に移動します。", "移動先が移動元と同じ場所です。"}, MovePlan::kNothing, 0},
      {3, 1, 5, 10, {"データを 4番目に移動します。"}, MovePlan::kAfterRow, 2},  // picked lower in the view
  };
  for (const auto& c : cases) {
    const MovePlan p = PlanMove(c.press, c.drop, c.current, c.rows);
    std::vector<std::string> asked;
    for (const auto& q : p.questions) asked.push_back(q.message);
    EXPECT_EQ(asked, c.asked) << c.press << " " << c.drop;
    EXPECT_EQ(p.kind, c.kind) << c.press << " " << c.drop;
    // The row is set for this kind alone; the table holds 0 for the others as a filler, so it is
    // not compared.
    if (c.kind == MovePlan::kAfterRow) {
      EXPECT_EQ(p.row, c.row);
    }
  }
  // Dropping a memo where it already is leaves nothing to decide, so that message has just an OK
  // button.
  EXPECT_TRUE(PlanMove(2, 2, 2, 10).questions[0].ok_only);
  // The results fit (y − 120) / 240 rounded down: 600 gives 480 / 240 = 2, and 119 gives just
  // under 0, hence −1. Division that cuts towards zero would give 0 there.
  EXPECT_EQ(RowOffset(0, 240), -1);
  EXPECT_EQ(RowOffset(119, 240), -1);
  EXPECT_EQ(RowOffset(120, 240), 0);
  EXPECT_EQ(RowOffset(600, 240), 2);
}

// Each case starts from a, b, c. Moving the last memo down or a memo behind itself must leave the
// order as it was, without an error.
TEST_F(NotebookFolder, MovesWithinTheNotebook) {
  const auto three =
      std::vector<std::string>{"[a] 96/04/01 10:00", "x", "[b] 96/04/02 10:00", "y", "[c] 96/04/03 10:00", "z"};
  const struct {
    std::size_t moved;
    MoveDestination::Kind kind;
    // Matters for kAfter only; the other kinds get Row(0) there and must ignore it.
    std::size_t after;
    std::vector<std::string> titles;
  } cases[] = {
      {2, MoveDestination::kFirst, 0, {"c", "a", "b"}}, {0, MoveDestination::kLast, 0, {"b", "c", "a"}},
      {0, MoveDestination::kAfter, 1, {"b", "a", "c"}}, {0, MoveDestination::kDown, 0, {"b", "a", "c"}},
      {2, MoveDestination::kDown, 0, {"a", "b", "c"}},  {1, MoveDestination::kAfter, 1, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    WriteLines(three);
    NotebookSession s(nb_);
    s.Move(Row(c.moved), {c.kind, Row(c.after)});
    EXPECT_EQ(Titles(nb_), c.titles);
    // The titles prove the order, the counts that each text line is still there once and none was
    // doubled.
    EXPECT_EQ(LineCounts(Bytes()), LineCounts(Crlf(three)));
  }
  // The last memo without a final line end gets one when it no longer is last.
  WriteBytes("[a] 96/04/01 10:00\r\nx\r\n[b] 96/04/02 10:00\r\ny");
  NotebookSession s(nb_);
  s.Move(Row(1), {MoveDestination::kFirst, {}});
  // Without the added line end, y and the header of a would run together into one line and memo a
  // would be lost.
  EXPECT_EQ(Bytes(), "[b] 96/04/02 10:00\r\ny\r\n[a] 96/04/01 10:00\r\nx\r\n");
}

TEST_F(NotebookFolder, CopyAndMoveToAnotherNotebook) {
  const fs::path other = dir_ / "OTHER.FKN";
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move);
    WriteLines({"[a] 96/04/01 10:00", "x", "[b] 96/04/02 10:00", "y"});
    // The target has a preamble of its own, so a memo that arrives must go below "pre" but above
    // the memo already there.
    WriteLines(other, {"pre", "[o] 96/04/05 10:00", "o"});
    NotebookSession s(nb_);
    s.CopyTo(Row(1), other, move);
    // The session goes along to the target, for a plain copy too. Code that wants to go on with
    // the source has to switch back.
    EXPECT_EQ(s.notebook(), other);
    EXPECT_EQ(Lines(other), (std::vector<std::string>{"pre", "[b] 96/04/02 10:00", "y", "[o] 96/04/05 10:00", "o"}));
    EXPECT_EQ(Titles(nb_), (move ? std::vector<std::string>{"a"} : std::vector<std::string>{"a", "b"}));
    // Undo restores both notebooks of a move, the source first.
    s.Undo();
    // Of the target only memo o is left: undo takes the arrived memo out again, and after a move b
    // is back in the source.
    EXPECT_EQ(Titles(other), std::vector<std::string>{"o"});
    EXPECT_EQ(Titles(nb_), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(fh::FileExists(UndoCopyPath(nb_)));
    s.SwitchTo(nb_);
  }
}

// Source and target may be the same file. The copy of b goes to the top and gives b, a, b. Moving
// Row(2), the old b, then gives b, b, a: still three memos, so the one removed is the one picked
// and not its equal at the top.
TEST_F(NotebookFolder, CopyToItsOwnTab) {
  WriteLines({"[a] 96/04/01 10:00", "x", "[b] 96/04/02 10:00", "y"});
  NotebookSession s(nb_);
  s.CopyTo(Row(1), nb_, false);
  EXPECT_EQ(Titles(nb_), (std::vector<std::string>{"b", "a", "b"}));
  s.CopyTo(Row(2), nb_, true);
  EXPECT_EQ(Titles(nb_), (std::vector<std::string>{"b", "b", "a"}));
}

// Undo goes back one rewrite, revert to the start of the session. After b and c are registered,
// undo gives b, a; after d is registered on top, revert skips that state as well and gives a
// alone.
TEST_F(NotebookFolder, UndoAndRevert) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  const std::string original = Bytes();
  NotebookSession s(nb_);
  s.Register("b", "y", StampNow());
  const std::string one = Bytes();
  s.Register("c", "z", StampNow());
  s.Undo();
  EXPECT_EQ(Bytes(), one);
  EXPECT_EQ(s.undo_state(), UndoState::kNone);
  EXPECT_FALSE(fh::FileExists(UndoCopyPath(nb_)));
  // The undo copy was used up by the first undo, so this call changes nothing and throws nothing.
  s.Undo();  // one step only
  EXPECT_EQ(Bytes(), one);
  s.Register("d", "w", StampNow());
  // The undo above did not use up the session backup.
  ASSERT_TRUE(s.can_revert());
  s.Revert();
  EXPECT_EQ(Bytes(), original);
  EXPECT_FALSE(s.can_revert());
  EXPECT_FALSE(fh::FileExists(UndoCopyPath(nb_)));
  EXPECT_EQ(s.undo_state(), UndoState::kNone);
}

namespace {
ino_t Inode(const fs::path& f) {
  struct stat st {};
  // Uses lstat, so a symbolic link gives its own inode and not its target's. A missing file gives
  // 0.
  return ::lstat(f.c_str(), &st) == 0 ? st.st_ino : 0;
}
}  // namespace

// The first rewrite of a session writes the notebook once: its session backup
// and its undo copy are both the old file, linked. Undo and revert put a copy
// back by renaming it, so they write nothing.
TEST_F(NotebookFolder, BackupAndUndoCopyAreTheOldFileAndComeBackByRename) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  const std::string original = Bytes();
  // Taken before the session starts. The number stays with the file through links and renames, so
  // it tells the old file from a new one with equal bytes.
  const ino_t old = Inode(nb_);
  NotebookSession s(nb_);
  s.Register("b", "y", StampNow());
  // The rewrite put a new file in the notebook's place, and the old one lives on under these two
  // names.
  EXPECT_EQ(Inode(BackupPath(nb_)), old);
  EXPECT_EQ(Inode(UndoCopyPath(nb_)), old);
  s.Undo();
  // A copy written back would have the same bytes but another inode.
  EXPECT_EQ(Inode(nb_), old);
  EXPECT_EQ(Bytes(), original);
  EXPECT_FALSE(fh::FileExists(UndoCopyPath(nb_)));
  // The notebook is now the backup's file too: it is linked again as the undo copy.
  s.Register("c", "z", StampNow());
  EXPECT_EQ(Inode(UndoCopyPath(nb_)), old);
  s.Undo();
  // The backup is still there after two undos, though notebook and backup are now two names of one
  // file.
  ASSERT_TRUE(s.can_revert());
  s.Revert();  // the backup is the notebook's own file: only the backup goes
  EXPECT_EQ(Inode(nb_), old);
  EXPECT_EQ(Bytes(), original);
  EXPECT_FALSE(s.can_revert());
  EXPECT_EQ(Titles(nb_), (std::vector<std::string>{"a"}));
}

TEST_F(NotebookFolder, LeavingANotebookDeletesItsUndoCopyAndBackup) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  // Stands for the undo copy of an earlier session. A new session cannot undo with it, so opening
  // the notebook removes it.
  WriteBytes(UndoCopyPath(nb_), "left over");
  NotebookSession s(nb_);
  EXPECT_FALSE(fh::FileExists(UndoCopyPath(nb_)));
  s.Register("b", "y", StampNow());
  EXPECT_TRUE(fh::FileExists(BackupPath(nb_)));
  // The target need not exist. Leaving ends undo and revert for the old notebook, so both of its
  // side files must go.
  s.SwitchTo(dir_ / "OTHER.FKN");
  EXPECT_FALSE(fh::FileExists(UndoCopyPath(nb_)));
  EXPECT_FALSE(fh::FileExists(BackupPath(nb_)));
  EXPECT_EQ(s.undo_state(), UndoState::kNone);
}

TEST_F(NotebookFolder, DeleteAndRestoreAWholeNotebook) {
  // With a second notebook in the folder the session has somewhere to go once its own is deleted.
  WriteLines(dir_ / "A.FKN", {"[a] 96/04/01 10:00", "x"});
  WriteLines(nb_, {"[f] 96/04/01 10:00", "y"});
  const std::string bytes = Bytes();
  NotebookSession s(nb_);
  s.DeleteNotebook();
  EXPECT_FALSE(fh::FileExists(nb_));
  EXPECT_EQ(s.notebook(), dir_ / "A.FKN");
  EXPECT_EQ(s.undo_state(), UndoState::kDeletedNotebook);
  // The session is already on A.FKN, so the undo needs this path to know which notebook to bring
  // back.
  EXPECT_EQ(s.deleted_notebook(), nb_);
  s.Undo();
  EXPECT_EQ(Bytes(), bytes);
  EXPECT_EQ(s.notebook(), nb_);
  // Tabs count from 0: A.FKN is 0 and the restored notebook is 1.
  EXPECT_EQ(ListTabs(dir_, s.notebook().filename().string()).current, 1u);
}

TEST_F(NotebookFolder, DeletingTheOnlyNotebook) {
  WriteLines({"[f] 96/04/01 10:00", "y"});
  const std::string bytes = Bytes();
  NotebookSession s(nb_);
  s.DeleteNotebook();
  // Saves go to the default notebook, not to an empty name; the deleted one's
  // undo copy (which is also the new current's) survives.
  EXPECT_EQ(s.notebook(), nb_);
  EXPECT_TRUE(fh::FileExists(UndoCopyPath(nb_)));
  s.Undo();
  EXPECT_EQ(Bytes(), bytes);
}

TEST_F(NotebookFolder, RestoringADeletedNotebookOverANewOneIsRefused) {
  WriteLines({"[f] 96/04/01 10:00", "y"});
  NotebookSession s(nb_);
  s.DeleteNotebook();
  WriteLines({"[new] 96/04/01 10:00", "n"});  // another window made a new one meanwhile
  EXPECT_EQ(RefusalOf([&] { s.Undo(); }), NotebookGoneMessage("FENKO.FKN"));
  // The newer file has to win; restoring over it would lose the memo the other window wrote.
  EXPECT_EQ(Titles(nb_), std::vector<std::string>{"new"});
}

// Both windows share one undo copy path and one backup path, so a session has to check that the
// copy there is the one it made. Otherwise the first window's undo would silently throw away what
// the second one wrote.
TEST_F(NotebookFolder, StaleUndoAndRevertFromAnotherWindowAreRefused) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  NotebookSession one(nb_);
  one.Register("mine", "m", StampNow());
  // Another window on the same notebook rewrites it (its own session).
  NotebookSession two(nb_);
  two.Register("theirs", "t", StampNow());
  const std::string now = Bytes();
  EXPECT_EQ(RefusalOf([&] { one.Undo(); }), StaleCopyMessage("FENKO.FKN"));
  EXPECT_EQ(Bytes(), now);
  // A backup of its own for the first window (a new file: the second window's
  // backup is a link of its undo copy).
  fs::remove(BackupPath(nb_));
  WriteBytes(BackupPath(nb_), Crlf({"[a] 96/04/01 10:00", "x"}));
  EXPECT_EQ(RefusalOf([&] { one.Revert(); }), StaleCopyMessage("FENKO.FKN"));
  EXPECT_EQ(Bytes(), now);
  // Both refusals left the second window's copy alone, so its undo still takes back "theirs"
  // alone.
  two.Undo();  // its own undo is current
  EXPECT_EQ(Titles(nb_), (std::vector<std::string>{"mine", "a"}));
}

// An update refers to the memo as it was shown: one another window changed since
// is refused; one another window only moved, or that changed beside it, is not.
TEST_F(NotebookFolder, AnUpdateOfAMemoChangedByAnotherWindowIsRefused) {
  WriteLines({"[a] 96/04/01 10:00", "x", "[b] 96/04/01 10:00", "y"});
  NotebookSession one(nb_), two(nb_);
  const MemoView shown_a = ShowMemo(nb_, Row(0), dir_), shown_b = ShowMemo(nb_, Row(1), dir_);
  // Read before the other window writes, so both rows go stale the way a list left open on screen
  // does.
  const MemoRow a = Row(0), b = Row(1);
  two.Update(Row(0), "a", "x2");
  const std::string now = Bytes();
  // The text passed as stored is still x while the file now holds x2, so the edit is turned down
  // instead of overwriting it.
  EXPECT_EQ(RefusalOf([&] { one.Update(a, "a", "mine", shown_a.stored); }), MemoChangedMessage("a"));
  EXPECT_EQ(Bytes(), now);
  two.Move(Row(1), MoveDestination{MoveDestination::kFirst, {}});  // b, the last memo, moves up
  // The row says second place, but b is now first. Its stored text is unchanged, so the memo is
  // found there and updated.
  one.Update(b, "b", "y2", shown_b.stored);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[b] 96/04/01 10:00", "y2", "[a] 96/04/01 10:00", "x2"}));
}

TEST_F(NotebookFolder, UnstorableTextIsRefusedAndNothingWritten) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  const std::string bytes = Bytes();
  NotebookSession s(nb_);
  // The character lies outside CP932. The message names just that one, not the whole title or
  // text.
  const std::string msg = "Shift-JIS で保存できない文字が含まれています：「𠮷」";
  EXPECT_EQ(RefusalOf([&] { s.Register("𠮷野家", "t", StampNow()); }), msg);
  EXPECT_EQ(RefusalOf([&] { s.Register("t", "𠮷野家", StampNow()); }), msg);
  EXPECT_EQ(RefusalOf([&] { s.Update(Row(0), "a", "x\r\n𠮷"); }), msg);
  EXPECT_EQ(Bytes(), bytes);
  EXPECT_EQ(s.undo_state(), UndoState::kNone);
  // The text is checked before the first step of a rewrite, so a refusal leaves no backup and no
  // undo copy either.
  EXPECT_FALSE(fh::FileExists(BackupPath(nb_)));
}

TEST_F(NotebookFolder, SaveAs) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  const std::string original = Bytes();
  NotebookSession s(nb_);
  s.Register("b", "y", StampNow());
  const std::string changed = Bytes();
  // The path is the session's own notebook. Saving onto itself must neither rewrite it nor put it
  // back to its start.
  EXPECT_EQ(s.SaveAs(dir_ / "FENKO.FKN", false), SaveAsResult::kSameNotebook);
  EXPECT_EQ(Bytes(), changed);
  WriteBytes(dir_ / "TAKEN.FKN", "theirs");
  // With false an existing file is reported and left alone, so the caller can ask first; true,
  // used further down, replaces it.
  EXPECT_EQ(s.SaveAs(dir_ / "TAKEN.FKN", false), SaveAsResult::kTargetExists);
  EXPECT_EQ(Bytes(dir_ / "TAKEN.FKN"), "theirs");
  EXPECT_THROW(s.SaveAs(dir_ / "COPY.BAK", false), Refusal);
  EXPECT_EQ(s.SaveAs(dir_ / "COPY.FKN", false), SaveAsResult::kSaved);
  EXPECT_EQ(Bytes(dir_ / "COPY.FKN"), changed);  // the changes live on in the new file
  EXPECT_EQ(Bytes(), original);                  // the notebook is back at its start
  EXPECT_FALSE(s.can_revert());
  // Writes the original text: the session still works on the first notebook, which the save before
  // put back to its start.
  EXPECT_EQ(s.SaveAs(dir_ / "TAKEN.FKN", true), SaveAsResult::kSaved);
  EXPECT_EQ(Bytes(dir_ / "TAKEN.FKN"), original);
}

TEST_F(NotebookFolder, Rename) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  // The name is taken by a file that holds no memo; a rename must not replace that either.
  WriteBytes(dir_ / "OTHER.FKN", "theirs");
  NotebookSession s(nb_);
  s.Register("b", "y", StampNow());
  EXPECT_EQ(RefusalOf([&] { s.Rename("OTHER.FKN"); }), NameExistsMessage("OTHER.FKN"));
  EXPECT_THROW(s.Rename("A/B.FKN"), Refusal);
  EXPECT_EQ(Bytes(dir_ / "OTHER.FKN"), "theirs");
  // A name outside ASCII has to reach the file system unharmed, and the registered memo goes
  // along.
  s.Rename("メモ.FKN");
  EXPECT_EQ(s.notebook(), dir_ / "メモ.FKN");
  EXPECT_FALSE(fh::FileExists(nb_));
  EXPECT_EQ(Titles(dir_ / "メモ.FKN"), (std::vector<std::string>{"b", "a"}));
  // The side files carry the old name. Left there, they would belong to a notebook that no longer
  // exists.
  EXPECT_FALSE(fh::FileExists(UndoCopyPath(nb_)));
  EXPECT_FALSE(fh::FileExists(BackupPath(nb_)));
  EXPECT_EQ(s.undo_state(), UndoState::kNone);
}

TEST_F(NotebookFolder, RewritesKeepTheModeAndFollowNoPlantedLink) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  ::chmod(nb_.c_str(), 0600);
  const fs::path victim = dir_ / "victim";
  WriteBytes(victim, "untouched");
  // Opening one of these names for writing would go through the link and change the victim file.
  for (const char* name : {"Fenko.$$$", "FENKO.FKN.$$$", ".FENKO.FKN.$$$"}) fs::create_symlink(victim, dir_ / name);
  NotebookSession s(nb_);
  s.Register("b", "y", StampNow());
  struct stat st {};
  ASSERT_EQ(::stat(nb_.c_str(), &st), 0);
  // A rewrite makes a new file, so the mode has to be carried over to it. The mask drops the file
  // type bits and keeps the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Bytes(victim), "untouched");
  EXPECT_EQ(Titles(nb_), (std::vector<std::string>{"b", "a"}));
}

TEST_F(NotebookFolder, ALoneCrAtTheEndOfTheFileStaysInItsLine) {
  // The last byte is a CR without an LF, so it counts as part of the text and not as half of a
  // line end.
  WriteBytes("[a] 96/04/01 10:00\r\nx\r\ny\r");
  EXPECT_EQ(ShowMemo(nb_, Row(0), dir_).text, "x\r\ny\r");
  NotebookSession s(nb_);
  s.Update(Row(0), "a", ShowMemo(nb_, Row(0), dir_).text);
  // The line keeps its CR and gets a full line end behind it, hence two CRs before the LF.
  EXPECT_EQ(Bytes(), "[a] 96/04/01 10:00\r\nx\r\ny\r\r\n");
}

TEST_F(NotebookFolder, AReadOnlyNotebookIsNotRewritten) {
  WriteLines({"[a] 96/04/01 10:00", "x"});
  ::chmod(nb_.c_str(), 0444);
  const std::string bytes = Bytes();
  NotebookSession s(nb_);
  // Replacing a file by rename needs write permission on the folder, not on the file, so the
  // system would not stop this by itself. The session has to look at the mode.
  EXPECT_EQ(RefusalOf([&] { s.Register("b", "y", StampNow()); }), ReadOnlyMessage("FENKO.FKN"));
  EXPECT_EQ(RefusalOf([&] { s.DeleteMemo(Row(0)); }), ReadOnlyMessage("FENKO.FKN"));
  EXPECT_EQ(RefusalOf([&] { s.DeleteNotebook(); }), ReadOnlyMessage("FENKO.FKN"));
  EXPECT_EQ(Bytes(), bytes);
  EXPECT_EQ(s.undo_state(), UndoState::kNone);
  // A move to a read-only notebook is refused before either notebook is written.
  ::chmod(nb_.c_str(), 0644);
  const fs::path other = dir_ / "OTHER.FKN";
  WriteLines(other, {"[o] 96/04/05 10:00", "o"});
  ::chmod(other.c_str(), 0444);
  EXPECT_EQ(RefusalOf([&] { s.CopyTo(Row(0), other, true); }), ReadOnlyMessage("OTHER.FKN"));
  EXPECT_EQ(Bytes(), bytes);
  // A refused move must not switch the session to the target either.
  EXPECT_EQ(s.notebook(), nb_);
}

namespace {
// Files of a folder whose name holds "$$$" (temporary files of a rewrite).
std::vector<std::string> Temporaries(const fs::path& dir) {
  // Looks at the folder itself, not below it, so a test with a linked notebook has to ask for the
  // link's folder and the target's.
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("$$$") != std::string::npos) found.push_back(e.path().filename().string());
  return found;
}
}  // namespace

TEST_F(NotebookFolder, ALinkedNotebookStaysALinkAndItsTargetGetsEveryRewrite) {
  const fs::path synced = dir_ / "synced";
  fs::create_directories(synced);
  const fs::path real = synced / "REAL.FKN";
  WriteLines(real, {"[a] 96/04/01 10:00", "x"});
  ::chmod(real.c_str(), 0600);
  // A relative link counts from the folder it lies in, not from the working directory, so this
  // leads to the file made above.
  fs::create_symlink("synced/REAL.FKN", nb_);
  NotebookSession s(nb_);
  const auto expect = [&](const std::vector<std::string>& titles, const char* step) {
    // A rename onto the link's own path would replace the link by a plain file and leave the real
    // notebook behind unchanged.
    EXPECT_TRUE(fs::is_symlink(nb_)) << step;
    EXPECT_EQ(Titles(real), titles) << step;
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << step;
    EXPECT_TRUE(Temporaries(synced).empty()) << step;
    EXPECT_TRUE(Temporaries(dir_).empty()) << step;
  };
  s.Register("b", "y", StampNow());
  expect({"b", "a"}, "register");
  s.Update(Row(0), "b2", "y2");
  expect({"b2", "a"}, "update");
  s.Undo();
  expect({"b", "a"}, "undo");
  // Back to the start of the session: the undo before took off only the update, this also takes
  // off b.
  s.Revert();
  expect({"a"}, "revert");
  s.Register("c", "z", StampNow());
  // The registration gave c, a, so Row(0) is c and goes behind a.
  s.Move(Row(0), {MoveDestination::kLast, {}});
  expect({"a", "c"}, "move");
}

// A notebook linked into another file system: its rewrites copy across file
// systems and its undo cannot rename the copy there, so it copies it back.
TEST_F(NotebookFolder, ANotebookInAnotherFileSystemIsRewrittenAndRestoredByCopy) {
  const fs::path other_fs = "/dev/shm";
  struct stat here {
  }, there{};
  // A rename works only within one file system. Where both paths are on the same device the
  // copying would not be reached, so the test is skipped.
  if (::stat(dir_.c_str(), &here) != 0 || ::stat(other_fs.c_str(), &there) != 0 || here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system";
  // Lies outside the test's folder, so TearDown does not remove it; the process id keeps parallel
  // runs apart.
  const fs::path real = other_fs / ("fenko_" + std::to_string(::getpid()) + ".FKN");
  WriteLines(real, {"[a] 96/04/01 10:00", "x", "[b] 96/04/02 10:00", "y"});
  const std::string original = Bytes(real);
  fs::create_symlink(real, nb_);
  {
    NotebookSession s(nb_);
    s.Register("c", "z", StampNow());
    EXPECT_EQ(Titles(real), (std::vector<std::string>{"c", "a", "b"}));
    s.Undo();
    EXPECT_EQ(Bytes(real), original);
    EXPECT_TRUE(fs::is_symlink(nb_));
    EXPECT_FALSE(fh::FileExists(UndoCopyPath(nb_)));
    // The session is closed before its notebook is removed below.
    s.Close();
  }
  fs::remove(real);
}

TEST_F(NotebookFolder, AFullDiskLeavesTheNotebookWholeAndNoTemporaryFile) {
  WriteLines(Memos(20));
  const std::string old = Bytes();
  // The old file has 930 bytes, so the limit goes 0, 186, 372 and on until a registration
  // succeeds. The new file needs 28 bytes more, 958, so the limit of 930 stops a write near its
  // very end.
  for (std::uint64_t limit = 0;; limit += old.size() / 5) {
    NotebookSession s(nb_);
    fh::SetWriteLimit(limit);
    try {
      s.Register("new", "text", StampNow());
      fh::SetWriteLimit(std::nullopt);
      break;
    } catch (const fh::RuntimeError& e) {
      // Lifted before the checks, so that the limit does not reach into the next round or test.
      fh::SetWriteLimit(std::nullopt);
      EXPECT_EQ(e.number, fh::kErrDiskFull) << limit;
    }
    EXPECT_EQ(Bytes(), old) << limit;
    EXPECT_TRUE(Temporaries(dir_).empty()) << limit;
    // Ends the loop with a failure if the registration never succeeds; 4 × 930 bytes are far more
    // than the new file needs.
    ASSERT_LT(limit, 4 * old.size());
  }
  EXPECT_EQ(Titles(nb_).front(), "new");
  // An undo writes no byte (its copy takes the notebook's place): a full disk
  // does not stop it.
  NotebookSession s(nb_);
  s.Register("newer", "text", StampNow());
  // From here not one byte may be written, so the undo passes only if it renames.
  fh::SetWriteLimit(0);
  s.Undo();
  fh::SetWriteLimit(std::nullopt);
  EXPECT_EQ(Titles(nb_).front(), "new");
  EXPECT_TRUE(Temporaries(dir_).empty());
}
