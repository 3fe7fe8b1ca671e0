// The main window in the Qt front end (offscreen): it opens with the folder's
// notebooks as tabs, a click on another tab lists that notebook, a memo typed
// is registered, a click on a row shows its memo and the quit button clears.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "formshost/codepage.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/desktop_dialogs.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/forms_qt/test_driver.h"
#include "hyper_note.h"
#include "main_window.h"

namespace {

namespace fs = std::filesystem;
namespace qf = fh::forms_qt;

void WriteNotebook(const fs::path& p, const std::string& utf8) {
  std::ofstream(p, std::ios::binary) << fh::ToCp932(utf8);
}

// A fresh application directory of the test's own, FENKO.FKN with one memo;
// the program works in it until the test ends.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            ("fenko-qt-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::create_directories(home_);
    ::setenv("FENKO_HOME", home_.c_str(), 1);
    WriteNotebook(home_ / "FENKO.FKN", "[一] 96/04/01 09:00\r\nいち\r\n");
    fh::App.setCommand("");
  }
  void TearDown() override {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(home_);
  }
  std::string Stored(const std::string& name) const {
    std::ifstream in(home_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path home_;
};

TEST_F(MainWindow, AClickOnATabListsThatNotebook) {
  WriteNotebook(home_ / "SHOP.FKN", "[牛乳] 96/04/02 10:00\r\n二本\r\n[卵] 96/04/02 10:05\r\n十個\r\n");
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    ASSERT_TRUE(qf::IsShown(w));
    ASSERT_TRUE(qf::WaitUntilDrawn(w));
    EXPECT_EQ(qf::WindowTitle(w), "Fenko");
    EXPECT_EQ(w.Pelix1.caption(), "FENKO|FENKOHLP|SHOP|");
    EXPECT_EQ(w.Grid1.cell(0, 0), "一");
    // 4740, 960, 2295 wide at start (the layout widens it with the window).
    EXPECT_EQ(qf::WidgetRect(w.Text2).x, 320);

    int x = 0, y = 0;
    ASSERT_TRUE(w.Pelix1.tabPoint(3, x, y));
    qf::ProcessEvents();
    qf::ClickWidgetAt(w.Pelix1, x, y);
    qf::ProcessEvents();
    EXPECT_EQ(w.Pelix1.get("CurrTab"), 3);
    EXPECT_EQ(w.CurrentFile(), "SHOP.FKN");
    EXPECT_EQ(w.Grid1.rows(), 2);
    EXPECT_EQ(w.Grid1.cell(1, 0), "卵");
    qf::TypeIntoWidget(w.Text2, "new");
    qf::TypeIntoWidget(w.Text1, "abc\n  x");
    qf::ProcessEvents();
    EXPECT_EQ(w.Text1.text(), "abc\r\n  x");
    EXPECT_EQ(w.Command3D3.backColor(), 0);
    qf::ClickWidget(w.Command3D3);
    qf::ProcessEvents();
    EXPECT_EQ(w.Grid1.rows(), 3);
    EXPECT_EQ(w.Grid1.cell(0, 0), "new");
    {
      // The list takes the mouse on its viewport, as the pointer reaches it.
      auto* list = static_cast<QAbstractScrollArea*>(session.frontEnd().widget(w.Grid1));
      const QPointF at(20.5, w.Grid1.rowHeightTwips() / 15 * 2 + 5.5);
      QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &press);
      QApplication::sendEvent(list->viewport(), &release);
      qf::ProcessEvents();
    }
    EXPECT_EQ(w.Text2.text(), "卵");
    EXPECT_EQ(qf::ShownText(w.Text2), "卵");
    qf::ClickWidget(w.Command3D4);
    qf::ProcessEvents();
    EXPECT_EQ(w.Text2.text(), "");
    // FENKO_WINDOW_PNG=FILE keeps a picture of the window to look at.
    if (const char* png = std::getenv("FENKO_WINDOW_PNG")) {
      EXPECT_TRUE(qf::SaveWindowPicture(w, png));
    }
  }
}

// Japanese typed through an input method into the title and memo boxes: the
// window learns of the commit (終了 becomes ｸﾘｱ) and registers it.
TEST_F(MainWindow, MemoTypedThroughAnInputMethodIsRegistered) {
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    ASSERT_EQ(w.Command3D4.caption(), "終了");
    qf::ComposeInWidget(w.Text2, "にほんご");
    EXPECT_EQ(w.Command3D4.caption(), "終了");  // a composition is no text yet
    qf::CommitInWidget(w.Text2, "日本語");
    EXPECT_EQ(w.Command3D4.caption(), "ｸﾘｱ");
    qf::ComposeInWidget(w.Text1, "めも");
    qf::CommitInWidget(w.Text1, "メモ");
    qf::TypeIntoWidget(w.Text1, "\n");
    qf::CommitInWidget(w.Text1, "二行目");
    EXPECT_EQ(qf::ShownText(w.Text2), "日本語");
    EXPECT_EQ(w.Text1.text(), "メモ\r\n二行目");
    qf::ClickWidget(w.Command3D3);
    qf::ProcessEvents();
    EXPECT_EQ(w.Grid1.cell(0, 0), "日本語");
  }
  const std::string stored = Stored("FENKO.FKN");
  EXPECT_EQ(stored.rfind(fh::ToCp932("[日本語] "), 0), 0u) << stored;
  EXPECT_NE(stored.find("\r\n" + fh::ToCp932("メモ\r\n二行目") + "\r\n"), std::string::npos) << stored;
}

// What a screen reader hears of the main window: every visible control has a
// name and the role of its kind; the picture buttons are buttons named by
// their tips.
TEST_F(MainWindow, EveryControlHasAnAccessibleNameAndRole) {
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    for (const std::string& problem : qf::AccessibilityProblems(w)) ADD_FAILURE() << problem;
    EXPECT_EQ(qf::AccessibleNameOf(w.Image3[0]), "音メモ");
    EXPECT_EQ(qf::AccessibleRoleOf(w.Image3[0]), fh::AccessibleRole::kButton);
    EXPECT_EQ(qf::AccessibleNameOf(w.Image3[8]), "消去・アンドゥ");
    EXPECT_EQ(qf::AccessibleRoleOf(w.Grid1), fh::AccessibleRole::kTable);
    EXPECT_EQ(qf::AccessibleRoleOf(w.Pelix1), fh::AccessibleRole::kPageTabList);
    EXPECT_EQ(qf::AccessibleNameOf(w.Pelix1), "ノート");
    EXPECT_EQ(qf::AccessibleChildrenOf(w.Pelix1), (std::vector<std::string>{"FENKO (selected)", "FENKOHLP"}));
    fh::Dispatch([&] { w.Pelix1.set("CurrTab", 2); });
    EXPECT_EQ(qf::AccessibleChildrenOf(w.Pelix1), (std::vector<std::string>{"FENKO", "FENKOHLP (selected)"}));
  }
}

// The keyboard alone reaches every picture button with Tab, and Space or
// Enter on one runs it (here the drawing button, on and off again).
TEST_F(MainWindow, ThePictureButtonsAreReachedByTabAndRunOnSpaceOrEnter) {
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    fh::Dispatch([&] { w.Text2.setFocus(); });
    qf::ProcessEvents();
    std::set<int> reached;
    auto focused_button = [&] {
      for (int i = 0; i < 10; ++i)
        if (w.Image3[i].hasFocus()) return i;
      return -1;
    };
    for (int step = 0; step < 60 && reached.size() < 10; ++step) {
      qf::PressKeyInWindow(w, fh::vbKeyTab);
      qf::ProcessEvents();
      if (const int i = focused_button(); i >= 0) reached.insert(i);
    }
    EXPECT_EQ(reached.size(), 10u);
    for (int step = 0; step < 60 && focused_button() != 7; ++step) {
      qf::PressKeyInWindow(w, fh::vbKeyTab);
      qf::ProcessEvents();
    }
    ASSERT_EQ(focused_button(), 7);
    ASSERT_FALSE(w.Picture2.visible());
    qf::PressKeyInWindow(w, fh::vbKeySpace);
    qf::ProcessEvents();
    EXPECT_TRUE(w.Picture2.visible());
    fh::Dispatch([&] { w.Image3[7].setFocus(); });
    qf::PressKeyInWindow(w, fh::vbKeyReturn);
    qf::ProcessEvents();
    EXPECT_FALSE(w.Picture2.visible());
  }
}

// ---- The menus, the file dialog and the list as a user meets them ----

// Chooses the menu item `item` of the menu bar's menu `menu` by its captions, as
// a click on it does.
void ChooseMenu(qf::OffscreenSession& session, const fh::Form& form, const QString& menu, const QString& item) {
  QMenuBar* bar = session.frontEnd().window(form)->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  for (QAction* top : bar->actions()) {
    if (top->text() != menu || !top->menu()) continue;
    emit top->menu()->aboutToShow();
    for (QAction* a : top->menu()->actions()) {
      if (a->text().section('\t', 0, 0) != item) continue;
      a->trigger();
      qf::ProcessEvents();
      return;
    }
  }
  ADD_FAILURE() << "no menu item " << menu.toStdString() << " > " << item.toStdString();
}

// Plays the user at the dialogs that open while it lives: the file dialog gets
// `name` typed into its name field and its accept button pressed; when it
// refuses the name (its button stays grey, or it says so in a message) it is
// cancelled; the program's own message boxes are kept and answered with
// `answer` (vbOK, ...).
// The common dialog shows the desktop's dialogs meanwhile, as in the program.
class DialogUser {
 public:
  explicit DialogUser(std::string name, int answer = fh::vbOK) : name_(std::move(name)), answer_(answer) {
    fh::SetDialogProvider(&qf::DesktopDialogs());
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
    timer_.start(10);
  }
  ~DialogUser() { fh::SetDialogProvider(nullptr); }
  DialogUser(const DialogUser&) = delete;
  DialogUser& operator=(const DialogUser&) = delete;
  std::string file_dialog_title;      // the file dialog that opened ("" none)
  bool name_refused = false;          // the file dialog did not take the name
  std::vector<std::string> messages;  // the program's message boxes

 private:
  void Step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (clock_.elapsed() > 30000) {  // a dialog the test did not foresee: no hang
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (dialog_ && box->parentWidget() == dialog_) {
        name_refused = true;
        box->reject();
        return;
      }
      messages.push_back(box->text().toStdString());
      auto* button = box->findChild<QPushButton*>(QString("MessageBoxButton%1").arg(answer_));
      if (button) {
        button->click();
      } else {
        box->reject();
      }
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) return;
    if (dialog == dialog_) {  // still open after its accept button
      name_refused = true;
      dialog->reject();
      return;
    }
    dialog_ = dialog;
    file_dialog_title = dialog->windowTitle().toStdString();
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    if (!edit || !buttons) {
      dialog->reject();
      return;
    }
    edit->setText(QString::fromStdString(name_));
    QPushButton* accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                          : QDialogButtonBox::Open);
    if (accept) accept->click();
  }

  std::string name_;
  int answer_;
  QPointer<QFileDialog> dialog_;
  QElapsedTimer clock_;
  QTimer timer_;
};

// The colour of the widget's pixel (x, y) as it is drawn now.
QColor PixelOf(qf::OffscreenSession& session, const fh::Object& control, int x, int y) {
  QWidget* widget = session.frontEnd().widget(control);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
  return widget->grab().toImage().pixelColor(x, y);
}

// A new notebook made from the file menu has a tab of its own with an empty
// list, and takes a memo.
TEST_F(MainWindow, ANotebookMadeFromTheFileMenuTakesAMemo) {
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    ASSERT_TRUE(qf::WaitUntilDrawn(w));
    DialogUser user("WORK");
    ChooseMenu(session, w, "ﾌｧｲﾙ(&F)", "新規作成(&N)");
    EXPECT_EQ(user.file_dialog_title, "新規作成");
    EXPECT_FALSE(user.name_refused);
    EXPECT_EQ(w.CurrentFile(), "WORK.FKN");
    EXPECT_EQ(w.Pelix1.caption(), "FENKO|FENKOHLP|WORK|");
    EXPECT_EQ(w.Pelix1.get("CurrTab"), 3);
    EXPECT_TRUE(w.Rows().empty());
    qf::TypeIntoWidget(w.Text2, "new");
    qf::TypeIntoWidget(w.Text1, "memo");
    qf::ClickWidget(w.Command3D3);
    qf::ProcessEvents();
    EXPECT_EQ(w.Grid1.cell(0, 0), "new");
  }
  EXPECT_EQ(Stored("WORK.FKN").rfind("[new] ", 0), 0u) << Stored("WORK.FKN");
  EXPECT_EQ(Stored("FENKO.FKN"), fh::ToCp932("[一] 96/04/01 09:00\r\nいち\r\n"));
}

// Which file commands take a name no file has yet: new, save as and the CD
// notebook do; open asks for a notebook that is there and stays where it was.
TEST_F(MainWindow, OnlyOpenAsksForANotebookThatIsThere) {
  struct Case {
    QString item;
    std::string name, dialog_title;
    bool refused;
  };
  const Case cases[] = {
      {"ＣＤメモ作成(&C)", "DISC", "新規ＣＤメモ作成", false},
      {"新規作成(&N)", "WORK", "新規作成", false},
      {"名前を付けて保存(&S)", "COPY", "ファイル保存", false},
      {"開く(&O)...", "MISSING", "ファイル読込", true},
  };
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
  notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
  ASSERT_TRUE(qf::WaitUntilDrawn(w));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog_title);
    const auto& files = w.Tabs().files;
    const auto fenko = std::find(files.begin(), files.end(), "FENKO.FKN") - files.begin();
    fh::Dispatch([&] { w.SwitchNotebook(static_cast<int>(fenko)); });
    DialogUser user(c.name, fh::vbCancel);  // the CD question is cancelled
    ChooseMenu(session, w, "ﾌｧｲﾙ(&F)", c.item);
    EXPECT_EQ(user.file_dialog_title, c.dialog_title);
    EXPECT_EQ(user.name_refused, c.refused);
    if (c.refused) {
      EXPECT_EQ(w.CurrentFile(), "FENKO.FKN");
    }
  }
  EXPECT_EQ(Stored("COPY.FKN"), Stored("FENKO.FKN"));
}

// A left press and release on the list's row `row`, twice when `twice` (a double click).
void ClickListRow(qf::OffscreenSession& session, const notebook::fenko::Form1& w, int row, bool twice) {
  auto* list = static_cast<QAbstractScrollArea*>(session.frontEnd().widget(w.Grid1));
  const QPointF at(20.5, w.Grid1.rowHeightTwips() / 15 * row + 5.5);
  const QPointF global = list->viewport()->mapToGlobal(at);
  auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
    QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  if (twice) {
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
  }
  qf::ProcessEvents();
}

// At the first start, before the first memo writes FENKO.FKN: help keeps the
// FENKO tab through its hot words, ends there, and the next memo goes to FENKO.
TEST_F(MainWindow, HelpReturnsToANotebookNotWrittenYet) {
  fs::remove(home_ / "FENKO.FKN");
  std::string help_before;
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    ASSERT_TRUE(qf::WaitUntilDrawn(w));
    help_before = Stored("FENKOHLP.FKN");
    ASSERT_EQ(w.Pelix1.caption(), "FENKOHLP|FENKO|");
    ChooseMenu(session, w, "ﾍﾙﾌﾟ(&H)", "ﾍﾙﾌﾟ(&H)");
    // The hyper-note window of the memo shown (a new one after the last closed).
    auto help = [] { return &fh::TheForm<notebook::Form2>(); };
    ASSERT_TRUE(qf::IsShown(*help()));
    EXPECT_EQ(w.Pelix1.caption(), "FENKOHLP|FENKO|");
    qf::ClickWidget(help()->Label2[1]);  // the hot word ボタン
    qf::ProcessEvents();
    EXPECT_EQ(w.Text2.text(), "ボタン");
    EXPECT_EQ(w.Pelix1.caption(), "FENKOHLP|FENKO|");
    ClickListRow(session, w, 0, true);  // the contents again
    ASSERT_TRUE(qf::IsShown(*help()));
    qf::ClickWidget(help()->Label2[12]);  // ヘルプを終わる
    qf::ProcessEvents();
    EXPECT_EQ(w.CurrentFile(), "FENKO.FKN");
    EXPECT_EQ(w.Pelix1.caption(), "FENKOHLP|FENKO|");
    EXPECT_EQ(w.Pelix1.get("CurrTab"), 2);
    qf::TypeIntoWidget(w.Text2, "first");
    qf::TypeIntoWidget(w.Text1, "memo");
    qf::ClickWidget(w.Command3D3);
    qf::ProcessEvents();
  }
  EXPECT_EQ(Stored("FENKO.FKN").rfind("[first] ", 0), 0u) << Stored("FENKO.FKN");
  EXPECT_EQ(Stored("FENKOHLP.FKN"), help_before);
}

// The list highlights a row only while the boxes show its memo, and the quit
// button ends the program whenever both boxes are empty.
TEST_F(MainWindow, TheListHighlightsTheRowOfTheMemoShown) {
  WriteNotebook(home_ / "SHOP.FKN", "[牛乳] 96/04/02 10:00\r\n二本\r\n");
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
  notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
  ASSERT_TRUE(qf::WaitUntilDrawn(w));
  const QColor highlight = qf::ToQColor(0x8000000D);
  const int middle_of_row0 = w.Grid1.rowHeightTwips() / 15 / 2;
  // Far right in the title column, clear of the title's glyphs.
  auto row0 = [&] { return PixelOf(session, w.Grid1, 150, middle_of_row0); };
  EXPECT_NE(row0(), highlight);
  ClickListRow(session, w, 0, false);
  EXPECT_EQ(qf::ShownText(w.Text2), "一");
  EXPECT_EQ(w.Command3D4.caption(), "ｸﾘｱ");
  EXPECT_EQ(row0(), highlight);
  int x = 0, y = 0;
  ASSERT_TRUE(w.Pelix1.tabPoint(3, x, y));
  qf::ClickWidgetAt(w.Pelix1, x, y);
  qf::ProcessEvents();
  ASSERT_EQ(w.CurrentFile(), "SHOP.FKN");
  EXPECT_EQ(qf::ShownText(w.Text2), "");
  EXPECT_EQ(w.Command3D4.caption(), "終了");
  EXPECT_NE(row0(), highlight);
  // FENKO_WINDOW_PNG=FILE keeps a picture of the window to look at.
  if (const char* png = std::getenv("FENKO_WINDOW_PNG")) {
    EXPECT_TRUE(qf::SaveWindowPicture(w, png));
  }
}

// An empty notebook shows its list empty, white and ruled, as any list.
TEST_F(MainWindow, AnEmptyNotebookShowsAnEmptyList) {
  WriteNotebook(home_ / "FENKO.FKN", "");
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
  notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
  ASSERT_TRUE(qf::WaitUntilDrawn(w));
  ASSERT_TRUE(w.Rows().empty());
  ASSERT_TRUE(qf::IsShown(w.Grid1));
  const int row_height = w.Grid1.rowHeightTwips() / 15;
  EXPECT_EQ(PixelOf(session, w.Grid1, 150, row_height / 2), QColor(Qt::white));
  EXPECT_EQ(PixelOf(session, w.Grid1, 150, row_height - 1), QColor(128, 128, 128));  // the row's rule
  if (const char* png = std::getenv("FENKO_WINDOW_PNG")) {
    EXPECT_TRUE(qf::SaveWindowPicture(w, png));
  }
}

// A schedule memo's title box shows the memo's date and time after its title,
// on the box's one line.
TEST_F(MainWindow, TheTitleBoxShowsAScheduleMemosStamp) {
  WriteNotebook(home_ / "FENKO.FKN", "[〆歯医者の予約] 27/01/15 10:00\r\n保険証\r\n");
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
  notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
  ASSERT_TRUE(qf::WaitUntilDrawn(w));
  ClickListRow(session, w, 0, false);
  ASSERT_EQ(w.Text2.text(), "〆歯医者の予約 27/01/15 10:00");
  auto* box = qobject_cast<QPlainTextEdit*>(session.frontEnd().widget(w.Text2));
  ASSERT_NE(box, nullptr);
  QTextCursor end(box->document());
  end.movePosition(QTextCursor::End);
  const QRect last = box->cursorRect(end);
  EXPECT_TRUE(box->viewport()->rect().contains(last)) << last.x() << "," << last.y();
  if (const char* png = std::getenv("FENKO_WINDOW_PNG")) {
    EXPECT_TRUE(qf::SaveWindowPicture(w, png));
  }
}

}  // namespace
