// Notebooks under bad input, two writers and crashes: no memo and no line is lost.
#include <sys/wait.h>

#include <algorithm>

#include "notebook_fixture.h"

using namespace notebook;
using namespace std::string_literals;

namespace {

// Damages notebooks in the ways a real folder can, with bytes that are no valid text, several
// processes writing at once and a process that dies inside a rewrite, and counts lines and titles
// afterwards. Crashes are real: a forked child sets a fault hook that leaves with code 42, and the
// parent reads that code through this helper, which gives −1 for a child that did not exit by
// itself. Children leave through _exit, so they never run the fixture's TearDown, which would
// delete the folder under the parent.
int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, int> Sum(std::map<std::string, int> a, const std::map<std::string, int>& b) {
  // The first map came by value, so it serves as the running total; a line not yet in it starts at
  // 0.
  for (const auto& [l, n] : b) a[l] += n;
  return a;
}

// The lines both states have (as often as the poorer one has them).
std::map<std::string, int> Common(const std::map<std::string, int>& a, const std::map<std::string, int>& b) {
  std::map<std::string, int> out;
  for (const auto& [l, n] : a)
    if (const auto it = b.find(l); it != b.end()) out[l] = std::min(n, it->second);
  return out;
}

}  // namespace

TEST_F(NotebookFolder, BadInputSurvivesEveryRewriteByteForByte) {
  const std::string long_line = "long " + std::string(3 << 20, 'x');
  // The s suffix covers the whole run of adjacent literals, so the length includes the NUL bytes.
  // As a plain C string the text would end at the first of them.
  const std::string bytes =
      "preamble \x01\x02 junk\r\n"  // text before the first header
      "\0NUL\0 line\n"s             // NUL bytes, LF-only
      "[clean] 96/04/01 10:00\r\nclean text\r\n"
      "[bad \x80\xFF title] 96/04/02 10:00\r\n"  // invalid CP932 in a header
      "\x81\x81\x81\x80 bad text\r\n" +
      long_line + "\n" +
      "lone\rCR\r\n"
      "[empty a] 96/04/03 10:00\r\n"  // headers without text
      "[empty b] 96/04/03 10:00\n"
      "[last] 96/04/04 10:00\r\nno final line end";
  WriteBytes(bytes);
  const fs::path other = dir_ / "OTHER.FKN";

  // What is readable is listed and shown.
  const auto rows = LoadMemoList(nb_).rows;
  // Clean, bad, empty a, empty b and last. The lines before the first header are no memo.
  ASSERT_EQ(rows.size(), 5u);
  // Each of the two bad bytes is shown as U+FFFD, three bytes in UTF-8. The file itself keeps
  // \x80\xFF.
  EXPECT_EQ(rows[1].title, "bad \xEF\xBF\xBD\xEF\xBF\xBD title");
  const std::string shown = ShowMemo(nb_, rows[1], dir_).text;
  // Shown text has CR LF between lines even where the file has a bare LF, as behind the long line;
  // the CR inside a line stays as it is.
  EXPECT_NE(shown.find(" bad text\r\n" + long_line + "\r\nlone\rCR"), std::string::npos);
  EXPECT_EQ(ShowMemo(nb_, rows[4], dir_).text, "no final line end");

  // Counted without line ends, so the one the last memo gets when it moves up makes no difference.
  const auto original = LineCounts(bytes);
  NotebookSession s(nb_);
  // Rewrites that change no line of the file.
  s.Move(Row(4), {MoveDestination::kFirst, {}});
  s.Move(Row(1), {MoveDestination::kLast, {}});
  s.Move(Row(2), {MoveDestination::kDown, {}});
  auto sorted = LoadMemoList(nb_).rows;
  SortRows(sorted, SortKey::kTitle);
  s.SortFile(sorted);
  EXPECT_EQ(LineCounts(Bytes()), original);
  // The bad memo shown and updated as shown keeps its bytes.
  const auto bad =
      std::find_if(sorted.begin(), sorted.end(), [](const MemoRow& r) { return r.title.starts_with("bad"); });
  // The file was just written in the order of these rows, so the index here is also the place in
  // the file.
  const MemoRow bad_now = Row(static_cast<std::size_t>(bad - sorted.begin()));
  // The text passed holds U+FFFD where the file has bad bytes. Writing it back converted would
  // lose them, so unchanged lines have to come from the file.
  s.Update(bad_now, bad_now.title, ShowMemo(nb_, bad_now, dir_).text);
  EXPECT_EQ(LineCounts(Bytes()), original);
  // Rewrites that add.
  s.Register("new", "n", StampNow());
  s.CopyTo(Row(0), other, false);
  // The copy took the session to the other notebook; without this the delete below would work
  // there.
  s.SwitchTo(nb_);
  EXPECT_TRUE(Holds(LineCounts(Bytes()), original));
  // A delete removes only the memo's lines.
  s.DeleteMemo(Row(0));
  EXPECT_TRUE(Holds(LineCounts(Bytes()), original));
  EXPECT_EQ(Titles(nb_).size(), 5u);
}

TEST_F(NotebookFolder, TwoWindowsRegisteringAtOnceLoseNoMemo) {
  WriteLines(Memos(20));
  // Three writers with 25 registrations and 5 deletions each: 20 + 75 − 15 = 80 memos at the end.
  // A rewrite based on an outdated read would drop another writer's memo and give a lower count.
  constexpr int kWriters = 3, kMemos = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      NotebookSession s(nb_);
      for (int j = 0; j < kMemos; ++j) {
        s.Register("w" + std::to_string(w) + "-" + std::to_string(j), "t", StampNow());
        if (j % 5 == 4) s.DeleteMemo(Row(0));  // a memo of its own or another's
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  // Waiting starts after the last fork, so the children do run side by side.
  for (const pid_t pid : children) EXPECT_EQ(WaitFor(pid), 0);
  EXPECT_EQ(Titles(nb_).size(), 20u + kWriters * kMemos - kWriters * (kMemos / 5));
}

// Rewrites of the notebook and of its undo copy die half way; the temporary
// files they leave go when the notebook is next opened, and only theirs.
TEST_F(NotebookFolder, TemporariesOfACrashedRewriteGoWhenTheNotebookOpens) {
  WriteLines(Memos(3));
  for (const char* step : {"replace.write", "snapshot.rename"}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      NotebookSession s(nb_);
      s.Register("first", "text", StampNow());  // the session backup is taken
      // Set after the first registration, so the child dies in the second one, at the named step.
      fh::SetFaultHook([&](std::string_view at) {
        if (at == step) ::_exit(42);
      });
      s.Register("new", "text", StampNow());
      ::_exit(0);
    }
    // Code 0 would mean the step was never reached and the test proved nothing.
    ASSERT_EQ(WaitFor(pid), 42) << step;
  }
  // Near misses that must stay: another notebook's temporary, an ending of another shape, and
  // another extension.
  const std::vector<std::string> others = {"OTHER.FKN.$$$.Ab3dE9", "FENKO.FKN.$$$.note", "FENKO.TXT.$$$.Ab3dE9"};
  for (const auto& name : others) WriteBytes(dir_ / name, "not ours");
  WriteBytes(dir_ / "FENKO.BAK.$$$.q1w2e3", "left by a crash");
  auto leftovers = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (name.find(".$$$") != std::string::npos) names.push_back(name);
    }
    // A folder is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  };
  // Each crash left its temporaries (the backup's above is the third kind).
  ASSERT_GE(leftovers().size(), others.size() + 3) << testing::PrintToString(leftovers());
  const std::string before = Bytes();
  NotebookSession s(nb_);
  auto expected = others;
  std::sort(expected.begin(), expected.end());
  // Opening the session alone did the cleaning; nothing has been registered in it.
  EXPECT_EQ(leftovers(), expected);
  EXPECT_EQ(Bytes(), before);
  // Another notebook's go when it becomes current.
  WriteLines(dir_ / "OTHER.FKN", Memos(1));
  s.SwitchTo(dir_ / "OTHER.FKN");
  expected.erase(std::find(expected.begin(), expected.end(), "OTHER.FKN.$$$.Ab3dE9"));
  EXPECT_EQ(leftovers(), expected);
}

// Runs each operation once undisturbed to learn the files before and after, then repeats it with
// the process dying at the first fault point, the second and so on until it gets through. After
// each death every notebook has to be wholly old or wholly new, and no line found in both states
// may be missing.
TEST_F(NotebookFolder, CrashAtAnyStepOfARewriteLosesNoMemo) {
  const fs::path other = dir_ / "OTHER.FKN";
  const std::vector<std::string> initial = {"pre", "[a] 96/04/01 10:00", "x", "[b] 96/04/02 10:00",
                                            "y",   "[c] 96/04/03 10:00", "z"};
  const std::vector<std::string> initial_other = {"[o] 96/04/05 10:00", "o"};
  using Step = std::function<void(NotebookFolder&, NotebookSession&)>;
  const Step none = [](NotebookFolder&, NotebookSession&) {};
  const Step registered = [](NotebookFolder&, NotebookSession& s) { s.Register("r", "t", StampNow()); };
  const struct {
    const char* what;
    // The first step sets up the state, for instance a rewrite to undo, and runs without faults;
    // the second is the one interrupted.
    Step before, run;
    bool undo_copy;  // the notebook's undo copy then holds its old content
  } ops[] = {
      {"register", none, registered, true},
      {"update", none, [](NotebookFolder& t, NotebookSession& s) { s.Update(t.Row(1), "b2", "y2"); }, true},
      {"delete", none, [](NotebookFolder& t, NotebookSession& s) { s.DeleteMemo(t.Row(1)); }, true},
      {"move", none,
       [](NotebookFolder& t, NotebookSession& s) {
         s.Move(t.Row(0), {MoveDestination::kLast, {}});
       },
       true},
      {"sort", none,
       [](NotebookFolder& t, NotebookSession& s) {
         auto rows = LoadMemoList(t.nb_).rows;
         SortRows(rows, SortKey::kStampDescending);
         s.SortFile(rows);
       },
       true},
      {"move away", none, [other](NotebookFolder& t, NotebookSession& s) { s.CopyTo(t.Row(1), other, true); }, true},
      {"undo", registered, [](NotebookFolder&, NotebookSession& s) { s.Undo(); }, false},
      {"undo of a move away", [other](NotebookFolder& t, NotebookSession& s) { s.CopyTo(t.Row(1), other, true); },
       [](NotebookFolder&, NotebookSession& s) { s.Undo(); }, false},
      {"revert", registered, [](NotebookFolder&, NotebookSession& s) { s.Revert(); }, false},
      {"delete notebook", none, [](NotebookFolder&, NotebookSession& s) { s.DeleteNotebook(); }, true},
      {"undo of a deleted notebook", [](NotebookFolder&, NotebookSession& s) { s.DeleteNotebook(); },
       [](NotebookFolder&, NotebookSession& s) { s.Undo(); }, false},
      {"convert to UTF-8", none, [](NotebookFolder& t, NotebookSession& s) { s.ConvertToUtf8(t.nb_); }, true},
      {"undo of a conversion", [](NotebookFolder& t, NotebookSession& s) { s.ConvertToUtf8(t.nb_); },
       [](NotebookFolder&, NotebookSession& s) { s.Undo(); }, false},
      {"save as", registered, [](NotebookFolder& t, NotebookSession& s) { s.SaveAs(t.dir_ / "COPY.FKN", false); },
       false},
  };
  for (const auto& op : ops) {
    SCOPED_TRACE(op.what);
    auto reset = [&] {
      // Also removes undo copies, backups and temporaries, so that no round can be rescued by
      // files of the one before.
      for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
      WriteLines(initial);
      WriteLines(other, initial_other);
    };
    // Every memo file of the folder (not the undo copies, backups, temporary files).
    auto notebooks = [&] {
      std::map<std::string, std::string> files;
      for (const auto& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".FKN")) files[name] = Bytes(e.path());
      }
      return files;
    };
    auto lines_of = [&](const std::map<std::string, std::string>& files) {
      std::map<std::string, int> counts;
      for (const auto& [n, b] : files) counts = Sum(counts, LineCounts(b));
      return counts;
    };
    reset();
    std::map<std::string, std::string> old_files, new_files;
    {
      NotebookSession s(nb_);
      op.before(*this, s);
      old_files = notebooks();
      op.run(*this, s);
      new_files = notebooks();
    }
    // A memo that the operation adds or deletes is in one state only, so it is not asked for. One
    // that moves to the other notebook is in both.
    const auto kept = Common(lines_of(old_files), lines_of(new_files));
    for (int stop_at = 1;; ++stop_at) {
      reset();
      const pid_t pid = ::fork();
      if (pid == 0) {
        NotebookSession s(nb_);
        op.before(*this, s);
        int point = 0;
        // Set after the preparation, so points count from the start of the operation itself.
        fh::SetFaultHook([&](std::string_view) {
          if (++point == stop_at) ::_exit(42);  // the process dies here
        });
        op.run(*this, s);
        ::_exit(0);
      }
      const int code = WaitFor(pid);
      ASSERT_TRUE(code == 0 || code == 42) << code;
      const auto now = notebooks();
      for (const auto& name : {std::string("FENKO.FKN"), std::string("OTHER.FKN"), std::string("COPY.FKN")}) {
        const auto get = [&](const std::map<std::string, std::string>& m) {
          const auto it = m.find(name);
          // A missing notebook compares as "(none)", so a deleted or not yet saved file is a state
          // like any other.
          return it == m.end() ? std::string("(none)") : it->second;
        };
        const std::string have = get(now);
        // Checked for each file by itself: a move stopped half way may leave the target new and
        // the source old, with the memo in both.
        EXPECT_TRUE(have == get(old_files) || have == get(new_files)) << name << " stopped at point " << stop_at;
      }
      // Every memo kept by the operation is in some notebook, whatever the moment.
      EXPECT_TRUE(Holds(lines_of(now), kept)) << "stopped at point " << stop_at;
      // Once the notebook is replaced, its undo copy holds the old one.
      const auto it = now.find("FENKO.FKN");
      const std::string nb_now = it == now.end() ? "(none)" : it->second;
      // While the notebook is still the old one its undo copy may be missing. For a deleted
      // notebook "(none)" differs from the old text, so the copy must be there too.
      if (op.undo_copy && nb_now != old_files["FENKO.FKN"]) {
        EXPECT_EQ(Bytes(UndoCopyPath(nb_)), old_files["FENKO.FKN"]) << "stopped at point " << stop_at;
      }
      // The child got through, so the operation has fewer than stop_at points and each of them has
      // been tried.
      if (code == 0) {
        // The bytes can be equal because the child inherits the simulated clock through fork and
        // writes the same stamps.
        EXPECT_EQ(now, new_files);
        break;
      }
      // Stops the loop if a child keeps dying, as it would in an operation that passes fault
      // points without end.
      ASSERT_LT(stop_at, 60);
    }
  }
}
