// The common dialog and the file drop: the model's rules and their scripted runs.
#include <gtest/gtest.h>

#include <sstream>

#include "formshost/forms.h"
#include "formshost/forms/script.h"
#include "test_forms.h"

namespace fh {
namespace {

// A provider that answers from fixed values (nullopt: cancel).
struct FixedDialogs : DialogProvider {
  std::optional<FileDialogAnswer> file;
  std::optional<FontDialogAnswer> font;
  std::optional<Color> color;
  std::optional<int> copies;
  // The last request received, kept so that a test can check what the control passed on.
  FileDialogRequest lastFile;
  std::optional<FileDialogAnswer> fileDialog(const FileDialogRequest& r) override {
    lastFile = r;
    return file;
  }
  std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest&) override { return font; }
  std::optional<Color> colorDialog(Color) override { return color; }
  std::optional<int> printDialog(const PrintDialogRequest&) override { return copies; }
};

struct DialogForm : Form {
  DialogForm() : Form("DialogForm") {}
  CommonDialog CMDialog1{this, "CMDialog1"};
  DragAndDrop DragDrop1{this, "DragDrop1"};
  ListBox List1{this, "List1"};
  std::vector<std::string> log;
};

class CommonDialogTest : public testing::FormsTest {
 protected:
  // The provider must be in place before a test opens a dialog, so it is set here for every test
  // of the fixture.
  void SetUp() override {
    FormsTest::SetUp();
    SetDialogProvider(&dialogs);
    f.load();
  }
  void TearDown() override {
    // The provider is a member of this fixture, so it is taken out before the fixture is
    // destroyed; otherwise the library would keep a pointer to a dead object.
    SetDialogProvider(nullptr);
    FormsTest::TearDown();
  }
  FixedDialogs dialogs;
  // Initialised while the fixture is constructed, which is before SetUp() runs, so f.load() there
  // already has its form.
  DialogForm& f = TheForm<DialogForm>();
};

TEST_F(CommonDialogTest, CancelRaises32755OnlyWithCancelError) {
  // The test leaves every answer in dialogs empty, so each of the five actions ends in a cancel.
  for (int action : {cdlOpen, cdlSave, cdlColor, cdlFont, cdlPrint}) {
    f.CMDialog1.setFileName("KEEP.FKN");
    f.CMDialog1.setCancelError(false);
    EXPECT_NO_THROW(f.CMDialog1.setAction(action)) << action;
    // A cancel leaves the earlier file name as it was.
    EXPECT_EQ(f.CMDialog1.fileName(), "KEEP.FKN") << action;
    f.CMDialog1.setCancelError(true);
    try {
      f.CMDialog1.setAction(action);
      // Reached only if setAction() did not throw. The try block is used instead of EXPECT_THROW
      // because the error number is checked as well.
      ADD_FAILURE() << "no cancel error for action " << action;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 32755) << action;
    }
  }
  // These numbers stand for no dialog, so they raise an error of their own.
  for (int bad : {0, 6, -1}) EXPECT_THROW(f.CMDialog1.setAction(bad), RuntimeError) << bad;
}

TEST_F(CommonDialogTest, TheFileDialogGetsTheRequestAndTheDefaultExtension) {
  f.CMDialog1.setDialogTitle("ファイル読込");
  // Two pairs of text and pattern; the closing bar adds no third, as the size check below
  // confirms.
  f.CMDialog1.setFilter("Fenko File (*.FKN)|*.FKN|All Files (*.*)|*.*|");
  f.CMDialog1.setFilterIndex(2);
  f.CMDialog1.setDefaultExt("FKN");
  f.CMDialog1.setFlags(cdlOFNHideReadOnly);
  // The default extension is added only when the last part of the path has none, so "/data/NEW"
  // becomes "/data/NEW.FKN" while "OLD.TXT" stays. FileTitle is the part after the last slash,
  // with the extension included.
  struct Case {
    const char* answer;
    const char* fileName;
    const char* fileTitle;
  } cases[] = {
      {"/data/NEW", "/data/NEW.FKN", "NEW.FKN"},
      {"/data/a.b/NEW", "/data/a.b/NEW.FKN", "NEW.FKN"},  // a dot in a folder is no extension
      {"/data/OLD.TXT", "/data/OLD.TXT", "OLD.TXT"},
      {"会議 メモ", "会議 メモ.FKN", "会議 メモ.FKN"},
  };
  for (const auto& c : cases) {
    dialogs.file = FileDialogAnswer{c.answer, 2};
    // Setting Action by name opens the dialog at once; 2 is the save dialog, which lastFile.save
    // confirms after the loop.
    f.CMDialog1.setProperty("Action", 2);
    EXPECT_EQ(f.CMDialog1.fileName(), c.fileName);
    EXPECT_EQ(f.CMDialog1.property("FileTitle"), Value(c.fileTitle));
  }
  EXPECT_TRUE(dialogs.lastFile.save);
  EXPECT_EQ(dialogs.lastFile.title, "ファイル読込");
  ASSERT_EQ(dialogs.lastFile.filters.size(), 2u);
  EXPECT_EQ(dialogs.lastFile.filters[1], (std::pair<std::string, std::string>{"All Files (*.*)", "*.*"}));
  EXPECT_EQ(dialogs.lastFile.filterIndex, 2);
  EXPECT_EQ(dialogs.lastFile.flags, 4);
  // Action reads 0 even after being set to 2: writing it runs a dialog and the number isn't kept.
  EXPECT_EQ(f.CMDialog1.property("Action"), Value(0));
}

TEST_F(CommonDialogTest, TheFontDialogTakesColourAndEffectsOnlyWithEffects) {
  // All four style flags are on. Without cdlCFEffects the first two are taken, the last two come
  // back off and the colour stays 0; with it the whole font and the colour arrive.
  Font chosen{"ＭＳ 明朝", 12, true, true, true, true};
  dialogs.font = FontDialogAnswer{chosen, 0x0000FF};
  f.CMDialog1.setFlags(cdlCFBoth);
  f.CMDialog1.showFont();
  EXPECT_EQ(f.CMDialog1.font(), (Font{"ＭＳ 明朝", 12, true, true, false, false}));
  EXPECT_EQ(f.CMDialog1.color(), 0u);
  f.CMDialog1.setFlags(cdlCFBoth | cdlCFEffects);
  f.CMDialog1.showFont();
  EXPECT_EQ(f.CMDialog1.font(), chosen);
  EXPECT_EQ(f.CMDialog1.color(), 0x0000FFu);
  EXPECT_EQ(f.CMDialog1.property("FontStrikethru"), Value(true));
}

TEST(Filters, SplitIntoTextsAndPatterns) {
  using P = std::vector<std::pair<std::string, std::string>>;
  // Only the bar separates: the semicolon stays inside its pattern, so "*.bmp;*.wmf" is one entry.
  EXPECT_EQ(ParseFilter("すべてのピクチャー|*.bmp;*.wmf|All Files (*.*)|*.*|"),
            (P{{"すべてのピクチャー", "*.bmp;*.wmf"}, {"All Files (*.*)", "*.*"}}));
  EXPECT_EQ(ParseFilter("Text|*.txt"), (P{{"Text", "*.txt"}}));
  // An empty filter gives no pairs at all, not one empty pair.
  EXPECT_EQ(ParseFilter(""), P{});
  // A text without a pattern serves as its own pattern.
  EXPECT_EQ(ParseFilter("*.BMP"), (P{{"*.BMP", "*.BMP"}}));
}

TEST_F(CommonDialogTest, DroppedFilesArriveOneByOneThenTheEnd) {
  f.DragDrop1.FileDropped = [&](int i, const std::string& path) {
    f.log.push_back(std::to_string(i) + " " + path);
    // The first file of a drop clears the list, so "old" is gone and the three dropped paths are
    // all that is left.
    if (i == 0) f.List1.clear();
    f.List1.addItem(path);
  };
  f.DragDrop1.DropEnded = [&](int n) { f.log.push_back("end " + std::to_string(n)); };
  f.List1.addItem("old");
  // Spaces, characters beyond the Basic Multilingual Plane and backslashes must all arrive
  // unchanged.
  const std::vector<std::string> paths = {"/home/u/My Files/会議 メモ.txt", "/tmp/𠮷野家♥.wav", "C:\\OLD\\A.BMP"};
  f.DragDrop1.userDrop(paths);
  f.DragDrop1.userDrop({});  // nothing dropped: nothing raised
  // There is one "end 3" and no "end 0", so the empty drop raised neither event.
  EXPECT_EQ(f.log, (std::vector<std::string>{"0 /home/u/My Files/会議 メモ.txt", "1 /tmp/𠮷野家♥.wav",
                                             "2 C:\\OLD\\A.BMP", "end 3"}));
  ASSERT_EQ(f.List1.listCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.List1.list(i), paths[i]);
  // File() counts from 0, so File(1) is the second path. Both properties are read after the empty
  // drop, which has left the files of the first one in place.
  EXPECT_EQ(f.DragDrop1.property("File(1)"), Value(paths[1]));
  EXPECT_EQ(f.DragDrop1.property("FileCount"), Value(3));
  EXPECT_EQ(FileDropTargets(f), (std::vector<DragAndDrop*>{&f.DragDrop1}));
}

// ---- Scripted runs -----------------------------------------------------------

struct ScriptForm : Form {
  // The form's name is "Main", which is how the scripts below address it, as in "Main.Open".
  ScriptForm() : Form("Main") {
    Open.Click = [this] {
      CMDialog1.setCancelError(true);
      CMDialog1.setDialogTitle("開く");
      CMDialog1.setFilter("Fenko File (*.FKN)|*.FKN|");
      // If this throws, the caption below isn't set and Label1 keeps its earlier text.
      CMDialog1.showOpen();  // a cancel is untrapped here: the run time reports it
      Label1.setCaption(CMDialog1.fileName());
    };
    Font1.Click = [this] {
      CMDialog1.setFlags(cdlCFBoth | cdlCFEffects);
      CMDialog1.showFont();
      Label1.setCaption(FontAnswerText(CMDialog1.font(), CMDialog1.color()));
    };
    Copies.Click = [this] {
      CMDialog1.showPrinter();
      Label1.setCaption(std::to_string(CMDialog1.copies()));
    };
    // A click that opens no dialog, for checking what becomes of an answer that isn't taken.
    Nothing.Click = [] {};
  }
  CommonDialog CMDialog1{this, "CMDialog1"};
  CommandButton Open{this, "Open"}, Font1{this, "Font1"}, Copies{this, "Copies"}, Nothing{this, "Nothing"};
  Label Label1{this, "Label1"};
};

// Runs a script against ScriptForm and returns everything it printed. The exit code goes to rc
// when the caller passes one.
std::string Play(const std::string& script, int* rc = nullptr) {
  std::istringstream in(script);
  std::ostringstream out;
  int code = RunScript(in, out, "Demo", [] { TheForm<ScriptForm>().show(); });
  if (rc) *rc = code;
  return out.str();
}

TEST(ScriptedDialogs, AnswersArePrintedLikeMessageBoxes) {
  // Starts at -1, so a final 0 must have come from RunScript.
  int rc = -1;
  // The first Open takes the queued file. The second has no answer and cancels by default, and the
  // third takes the explicit cancel; both raise 32755. Their request still shows the file chosen
  // first, because a cancel keeps it. The font name holds a space, so the size is the number that
  // follows the whole name.
  EXPECT_EQ(Play("dialog file /data/新しい メモ.FKN\n"
                 "click Main.Open\n"
                 "print Main.Label1.Caption\n"
                 "click Main.Open\n"
                 "dialog cancel\n"
                 "click Main.Open\n"
                 "dialog font ＭＳ 明朝 13.5 italic strikethru &H00FF0000\n"
                 "click Main.Font1\n"
                 "dialog print 3\n"
                 "click Main.Copies\n"
                 "print Main.Label1.Caption\n",
                 &rc),
            "FileDialog open \"開く\" [Fenko File (*.FKN)]\n"
            "-> \"/data/新しい メモ.FKN\"\n"
            "Main.Label1.Caption = \"/data/新しい メモ.FKN\"\n"
            "FileDialog open \"開く\" [Fenko File (*.FKN)]: \"/data/新しい メモ.FKN\"\n"
            "-> cancel (default)\n"
            "MsgBox \"Demo\" [OK] stop: 実行時エラー '32755':\n"
            "| キャンセルが選択されました。\n"
            "-> OK (default)\n"
            "FileDialog open \"開く\" [Fenko File (*.FKN)]: \"/data/新しい メモ.FKN\"\n"
            "-> cancel\n"
            "MsgBox \"Demo\" [OK] stop: 実行時エラー '32755':\n"
            "| キャンセルが選択されました。\n"
            "-> OK (default)\n"
            "FontDialog: ＭＳ ゴシック 9 &H00000000\n"
            "-> ＭＳ 明朝 13.5 italic strikethru &H00FF0000\n"
            "PrintDialog: copies 1\n"
            "-> copies 3\n"
            "Main.Label1.Caption = \"3\"\n");
  // An untrapped cancel error is reported in a message box but doesn't count as a mistake in the
  // script.
  EXPECT_EQ(rc, 0);
}

TEST(ScriptedDialogs, AnAnswerNoDialogTookIsAMistakeNotAHang) {
  int rc = 0;
  // The file answer is dropped after the click that didn't use it, so the later Open doesn't see
  // it. A font answer given to a file dialog is reported and the dialog cancels. "colour red" and
  // a font without a name are malformed, while "print" is valid without a count and fails only
  // because no dialog follows.
  EXPECT_EQ(Play("dialog file A.FKN\n"
                 "click Main.Nothing\n"
                 "dialog font ＭＳ 明朝 12\n"
                 "click Main.Open\n"
                 "dialog colour red\n"
                 "dialog font 12\n"
                 "dialog print\n",
                 &rc),
            "error: line 1: no dialog took the answer \"file A.FKN\"\n"
            "FileDialog open \"開く\" [Fenko File (*.FKN)]\n"
            "-> cancel (default)\n"
            "error: line 3: the answer \"font ＭＳ 明朝 12\" came to a file dialog\n"
            "MsgBox \"Demo\" [OK] stop: 実行時エラー '32755':\n"
            "| キャンセルが選択されました。\n"
            "-> OK (default)\n"
            "error: line 5: a dialog answer is file PATH, font NAME SIZE [bold] [italic] [underline] [strikethru] "
            "[&HCOLOR], color &HCOLOR, print [COPIES] or cancel\n"
            "error: line 6: a dialog answer is file PATH, font NAME SIZE [bold] [italic] [underline] [strikethru] "
            "[&HCOLOR], color &HCOLOR, print [COPIES] or cancel\n"
            "error: line 7: no dialog took the answer \"print\"\n");
  // One mistake is enough to make the exit code 1, though the script runs on to its end.
  EXPECT_EQ(rc, 1);
}

TEST(ScriptedDrops, NeedAFormThatTakesFiles) {
  int rc = 0;
  // ScriptForm has no DragAndDrop control, so both commands are refused. Each gets its own report,
  // so the first mistake doesn't stop the script.
  EXPECT_EQ(Play("dropfiles Main /tmp/a.txt\n"
                 "dropfiles Main /tmp/a.txt | \n",
                 &rc),
            "error: line 1: form Main takes no dropped files\n"
            "error: line 2: form Main takes no dropped files\n");
  EXPECT_EQ(rc, 1);
}

}  // namespace
}  // namespace fh
