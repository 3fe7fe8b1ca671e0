// The main window in the Qt front end (offscreen): it opens with the folder's
// notebooks as tabs, and a click on another tab lists that notebook.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "formshost/codepage.h"
#include "formshost/qtforms/test_driver.h"
#include "main_window.h"

namespace {

namespace fs = std::filesystem;
namespace qf = fh::qtforms;

void WriteNotebook(const fs::path& p, const std::string& utf8) {
  std::ofstream(p, std::ios::binary) << fh::ToCp932(utf8);
}

TEST(MainWindow, AClickOnATabListsThatNotebook) {
  const fs::path home = fs::temp_directory_path() / ("fenko-qt-window-" + std::to_string(::getpid()));
  fs::create_directories(home);
  ::setenv("FENKO_HOME", home.c_str(), 1);
  WriteNotebook(home / "FENKO.FKN", "[一] 96/04/01 09:00\r\nいち\r\n");
  WriteNotebook(home / "SHOP.FKN", "[牛乳] 96/04/02 10:00\r\n二本\r\n[卵] 96/04/02 10:05\r\n十個\r\n");
  fh::App.setCommand("");
  {
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::form<fenko::Form1>().show(); });
    fenko::Form1& w = fh::form<fenko::Form1>();
    ASSERT_TRUE(qf::IsShown(w));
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
    // FENKO_WINDOW_PNG=FILE keeps a picture of the window to look at.
    if (const char* png = std::getenv("FENKO_WINDOW_PNG")) {
      EXPECT_TRUE(qf::SaveWindowPicture(w, png));
    }
  }
  fs::remove_all(home);
}

}  // namespace
