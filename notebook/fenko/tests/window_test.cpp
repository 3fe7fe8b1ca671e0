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
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/desktop_dialogs.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/forms_qt/test_driver.h"
#include "hyper_note.h"
#include "main_window.h"
#include "sticky_window.h"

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

// A memo added with the keyboard alone: the title and the text typed as keys,
// Tab on through every picture button to the register button, Space on it;
// then the sticky-note button, reached by Tab, pins the memo with Enter.
TEST_F(MainWindow, AMemoIsAddedWithTheKeyboardAlone) {
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    fh::Dispatch([&] { w.Text2.setFocus(); });
    qf::TypeIntoWidget(w.Text2, "key");
    auto tab_to = [&](const fh::Control& target, std::set<int>* buttons) {
      for (int step = 0; step < 60 && !target.hasFocus(); ++step) {
        qf::PressKeyInWindow(w, fh::vbKeyTab);
        qf::ProcessEvents();
        for (int i = 0; buttons && i < 10; ++i)
          if (w.Image3[i].hasFocus()) buttons->insert(i);
      }
      return target.hasFocus();
    };
    ASSERT_TRUE(tab_to(w.Text1, nullptr));
    qf::TypeIntoWidget(w.Text1, "typed");
    std::set<int> passed;
    ASSERT_TRUE(tab_to(w.Command3D3, &passed));
    for (int step = 0; step < 60 && passed.size() < 10; ++step) {
      ASSERT_TRUE(tab_to(w.Text1, &passed));
      ASSERT_TRUE(tab_to(w.Command3D3, &passed));
    }
    EXPECT_EQ(passed.size(), 10u);
    qf::PressKeyInWindow(w, fh::vbKeySpace);
    qf::ProcessEvents();
    ASSERT_EQ(w.Grid1.rows(), 2);
    EXPECT_EQ(w.Grid1.cell(0, 0), "key");

    fh::Dispatch([&] {
      w.Grid1.setRow(0);
      w.ShowMemo();
    });
    ASSERT_TRUE(tab_to(w.Image3[4], nullptr));
    qf::PressKeyInWindow(w, fh::vbKeyReturn);
    qf::ProcessEvents();
    fh::Form* sticky = fh::FindForm("Form6");
    ASSERT_NE(sticky, nullptr);
    EXPECT_TRUE(qf::IsShown(*sticky));
    EXPECT_EQ(notebook::Sticky(1).Text1.text(), "typed");
  }
  const std::string stored = Stored("FENKO.FKN");
  EXPECT_EQ(stored.rfind("[key] ", 0), 0u) << stored;
  EXPECT_NE(stored.find("\r\ntyped\r\n"), std::string::npos) << stored;
}

// The picture buttons' tip, under real pointer moves: it shows over a button
// and goes as soon as the pointer leaves it, wherever it goes.
TEST_F(MainWindow, ThePictureButtonsTipGoesWhenThePointerLeavesTheButton) {
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    ASSERT_TRUE(qf::WaitUntilDrawn(w));
    QWidget* button = session.frontEnd().widget(w.Image3[1]);
    QWidget* window = button->window();
    QWidget* tip = session.frontEnd().widget(w.Label2);
    ASSERT_TRUE(button && tip);
    int tab_x = 0, tab_y = 0;
    ASSERT_TRUE(w.Pelix1.tabPoint(2, tab_x, tab_y));
    QWidget* tabs = session.frontEnd().widget(w.Pelix1);
    QWidget* menus = window->findChild<QMenuBar*>();
    QWidget* memo = session.frontEnd().widget(w.Text1);
    ASSERT_TRUE(tabs && menus && memo);
    const struct {
      const char* name;
      QPoint to;  // in the window
    } leaves[] = {
        {"the tab strip", tabs->mapTo(window, QPoint(tab_x, tab_y))},
        {"the menu bar", menus->mapTo(window, menus->rect().center())},
        {"the memo text", memo->mapTo(window, memo->rect().center())},
    };
    for (const auto& leave : leaves) {
      QTest::mouseMove(window, button->mapTo(window, button->rect().center()));
      qf::ProcessEvents();
      EXPECT_TRUE(w.Label2.visible()) << leave.name;
      EXPECT_TRUE(tip->isVisible()) << leave.name;
      EXPECT_EQ(w.Label2.caption(), "何でもメモ") << leave.name;
      if (const char* png = std::getenv("FENKO_TIP_PNG")) qf::SaveWindowPicture(w, png);
      QTest::mouseMove(window, leave.to);
      qf::ProcessEvents();
      EXPECT_FALSE(w.Label2.visible()) << leave.name;
      EXPECT_FALSE(tip->isVisible()) << leave.name;
    }
  }
}

// Answers the next message box with OK and keeps what it said.
class NextMessage {
 public:
  NextMessage() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !text_.empty()) return;
      if (const char* png = std::getenv("FENKO_MESSAGE_PNG")) box->grab().save(png);
      text_ = box->text().toStdString();
      box->accept();
    });
    timer_.start(20);
  }
  const std::string& text() const { return text_; }

 private:
  QTimer timer_;
  std::string text_;
};

// The editor and the recorder really start, as stand-ins that note their
// arguments; a recorder that cannot start says so.
TEST_F(MainWindow, TheEditorAndTheRecorderStartOrSaySoWhenTheyCannot) {
  const fs::path bin = home_ / "bin", noted = home_ / "noted.txt";
  fs::create_directories(bin);
  for (const char* program : {"stand-in-editor", "stand-in-recorder"}) {
    std::ofstream(bin / program) << "#!/bin/sh\necho \"$0 $*\" >> \"" << noted.string() << "\"\n";
    fs::permissions(bin / program, fs::perms::owner_all);
  }
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  ::setenv("VISUAL", "stand-in-editor --wait", 1);
  ::setenv("FENKO_WAVE_OUTPUTS", "1", 1);
  std::ofstream(home_ / "Fenko.ini", std::ios::binary) << "[Fenko]\r\nSound =stand-in-recorder\r\n";
  auto noted_lines = [&](std::size_t count) {
    std::vector<std::string> lines;
    for (int wait = 0; wait < 500; ++wait) {
      lines.clear();
      std::ifstream in(noted);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= count) break;
      qf::ProcessEvents();
      ::usleep(10'000);
    }
    return lines;
  };
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    fh::input::MenuChoose(w.mnMemo);
    EXPECT_EQ(noted_lines(1), (std::vector<std::string>{(bin / "stand-in-editor").string() + " --wait " +
                                                        (home_ / "FENKO.FKN").string()}));
    qf::ClickWidget(w.Image3[0]);
    qf::ProcessEvents();
    const std::vector<std::string> lines = noted_lines(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with((bin / "stand-in-recorder").string() + " " + home_.string())) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(".WAV")) << lines[1];

    fh::Dispatch([&] { w.settings.sound = "no-such-recorder"; });
    NextMessage message;
    qf::ClickWidget(w.Image3[0]);
    qf::ProcessEvents();
    EXPECT_EQ(message.text(), "録音ソフトを起動できません\n\nno-such-recorder");
  }
  ::setenv("PATH", path.c_str(), 1);
  ::unsetenv("VISUAL");
  ::unsetenv("FENKO_WAVE_OUTPUTS");
}

}  // namespace
