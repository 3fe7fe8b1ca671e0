// The demo form in a real (offscreen) window: every control has its widget,
// drawings show in the picture box's widget, a file drop of the desktop
// reaches the form's code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "demo_form.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace {

class DemoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::SetFrontEnd(&frontEnd_);
    demo::Start();
  }
  void TearDown() override {
    fh::End();
    QApplication::processEvents();
    fh::SetFrontEnd(nullptr);
  }
  demo::DemoFrm& form() { return fh::TheForm<demo::DemoFrm>(); }
  fh::forms_qt::QtFrontEnd frontEnd_;
};

TEST_F(DemoWindow, EveryVisibleControlHasAWidget) {
  for (fh::Control* c : form().controls()) {
    QWidget* w = frontEnd_.widget(*c);
    if (c->visible()) {
      ASSERT_NE(w, nullptr) << c->name();
      EXPECT_TRUE(w->isVisible()) << c->name();
    }
  }
  EXPECT_TRUE(frontEnd_.window(form())->isVisible());
}

TEST_F(DemoWindow, TheTabControlShowsItsChildAndTakesAClickOnATab) {
  QWidget* tabs = frontEnd_.widget(form().Pelix1);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(frontEnd_.widget(form().TabLabel)->parentWidget(), tabs);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frontEnd_.window(form())));
  tabs->repaint();  // the tab control lays its row out while it paints
  int x = 0, y = 0;
  ASSERT_TRUE(form().Pelix1.tabPoint(3, x, y));
  QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(x, y));
  EXPECT_EQ(form().Pelix1.get("CurrTab"), 3);
  EXPECT_EQ(form().TabLabel.caption(), "タブ 3");
}

TEST_F(DemoWindow, TheDrawingShowsInThePictureBox) {
  fh::Dispatch([&] { form().Draw.Click.raise(); });
  QApplication::processEvents();
  QImage shown = frontEnd_.widget(form().Picture1)->grab().toImage();
  // Inside the one-pixel border: the red box at (10, 10) and the yellow filled box at (70, 10).
  EXPECT_EQ(shown.pixelColor(1 + 10, 1 + 10), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(1 + 80, 1 + 20), QColor(255, 255, 0));
  EXPECT_EQ(shown.pixelColor(1 + 30, 1 + 80), QColor(255, 255, 255));
}

TEST_F(DemoWindow, FilesDroppedOnTheWindowReachTheFormsCode) {
  QWidget* window = frontEnd_.window(form());
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/会議 メモ.txt"), QUrl::fromLocalFile("/tmp/𠮷.bmp")});
  QPoint at(20, 20);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  ASSERT_EQ(form().List1.listCount(), 2);
  EXPECT_EQ(form().List1.list(0), "/tmp/会議 メモ.txt");
  EXPECT_EQ(form().List1.list(1), "/tmp/𠮷.bmp");
  EXPECT_EQ(form().Text2.text(), "☆");
  // The rows are a line of the list's font high, as the text metrics measure it.
  auto* list = qobject_cast<QListWidget*>(frontEnd_.widget(form().List1));
  ASSERT_NE(list, nullptr);
  const fh::Font& f = form().List1.font();
  EXPECT_EQ(list->visualItemRect(list->item(1)).height(),
            fh::ScreenTextMetrics().lineHeight(fh::TextFont{f.name, f.size}));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
