// The drivers of a real-window run never wait for ever: a dialog that does
// not show, or that its answer does not close, is a fault when the wait ends,
// and the dialogs open are closed so that the run goes on.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "../src/script_window.h"

namespace fh::forms_qt {
namespace {

struct Case {
  const char* what;
  bool dialogWanted;  // the driver looks for the dialog shown, or for another one
  bool answerCloses;  // its answer presses the dialog's button, or does nothing
  std::vector<std::string> faults;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ModalDriverWaits : public testing::TestWithParam<Case> {};

TEST_P(ModalDriverWaits, AndTheDialogEndsEitherWay) {
  const Case& c = GetParam();
  QDialog dialog;
  auto* ok = new QPushButton("OK", &dialog);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  std::vector<std::string> faults;
  ModalDriver driver(
      "the dialog", [&](QWidget& w) { return c.dialogWanted && &w == &dialog; },
      [&](QWidget&) {
        if (c.answerCloses) ClickInWindow(*ok, QRectF(ok->rect()).center());
      },
      [&](const std::string& m) { faults.push_back(m); }, 200);
  const int result = dialog.exec();
  EXPECT_EQ(faults, c.faults);
  EXPECT_EQ(result, c.faults.empty() ? QDialog::Accepted : QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(RealWindow, ModalDriverWaits,
                         testing::Values(Case{"answered", true, true, {}},
                                         Case{"not closed", true, false, {"the dialog did not close"}},
                                         Case{"not shown", false, false, {"the dialog did not show"}}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace fh::forms_qt
