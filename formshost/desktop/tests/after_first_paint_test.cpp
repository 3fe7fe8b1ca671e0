// Work a program puts off until its first window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "formshost/desktop.h"
#include "test_support/wait.h"

namespace {

// Counts every paintEvent, whether it comes from render() or from the shown window.
class CountedPaints : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

void ProcessEvents() { QCoreApplication::processEvents(); }

TEST(AfterFirstPaint, RunsOnceTheShownWindowIsPaintedAndOnlyOnce) {
  CountedPaints window;
  window.resize(120, 80);
  // -1 is no possible count, so it shows that the callback has not run.
  int runs = 0, paints_before = -1;
  fh::desktop::AfterFirstPaint(
      [&] {
        ++runs;
        paints_before = window.paints;
      },
      fh::testing::kPatience);
  // Drawn into a picture while hidden: no window shows yet.
  QImage picture(120, 80, QImage::Format_RGB32);
  window.render(&picture);
  ASSERT_EQ(window.paints, 1);
  // The callback runs two zero timers after a paint, so a hidden paint taken for a real one would
  // show within these rounds.
  for (int i = 0; i < 5; ++i) ProcessEvents();
  EXPECT_EQ(runs, 0);

  window.show();
  ASSERT_TRUE(fh::testing::WaitUntil([&] { return runs > 0; }, ProcessEvents));
  // One paint came from render(), so a second proves that the shown window was painted before the
  // callback.
  EXPECT_GE(paints_before, 2);
  const int seen = window.paints;
  window.update();
  ASSERT_TRUE(fh::testing::WaitUntil([&] { return window.paints > seen; }, ProcessEvents));
  for (int i = 0; i < 5; ++i) ProcessEvents();
  EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, RunsWhenItsTimeIsUpWithoutAnyWindow) {
  bool ran = false;
  fh::desktop::AfterFirstPaint([&] { ran = true; }, std::chrono::milliseconds(1));
  // Even a time that is already up needs the event loop to fire.
  EXPECT_FALSE(ran);
  EXPECT_TRUE(fh::testing::WaitUntil([&] { return ran; }, ProcessEvents));
}

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before QApplication picks its platform; a value from outside is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
