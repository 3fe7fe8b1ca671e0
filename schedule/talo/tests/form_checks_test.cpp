// Every form of the schedule program in its real window (offscreen), as a
// user meets it: each text fits its control, the controls lie inside their
// form and apart, the window fits a 1024 × 768 screen and has no maximise
// button it should not have, a screen reader hears a name and the right role
// of each control, and Esc closes a form with a cancel button as the button
// would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "calendar_window.h"
#include "edit_dialog.h"
#include "entry_dialog.h"
#include "formshost/datetime.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/test_driver.h"
#include "jump_dialog.h"
#include "test_support/temp_folder.h"

namespace {

namespace qf = fh::forms_qt;

struct Row {
  const char* form;
  // Shows the form (modeless) beside the calendar; the form shown.
  std::function<fh::Form&(schedule::talo::TaloFrm&)> open;
  qf::Overlaps overlaps;
  bool escape_closes;
  // The window has a maximise button: as the design gives it, or (where the
  // design is silent) as the form has it now.
  bool maximise;
};

class FormChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("FENKO_HOME", home_.path().c_str(), 1);
    fh::Clock::simulate(fh::At(fh::MakeDate(1996, 4, 10)));
    fh::App.setTitle("Talo");
    fh::App.setCommand("");
  }
  void TearDown() override { fh::Clock::useRealTime(); }

  void Check(const Row& row) {
    SCOPED_TRACE(row.form);
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<schedule::talo::TaloFrm>().show(); });
    schedule::talo::TaloFrm& calendar = fh::TheForm<schedule::talo::TaloFrm>();
    fh::Form* form = nullptr;
    fh::Dispatch([&] { form = &row.open(calendar); });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(qf::WaitUntilDrawn(*form));
    EXPECT_EQ(
        qf::FormAsAUserMeetsIt(*form, {row.overlaps, row.maximise, row.escape_closes}, "talo-" + std::string(row.form)),
        "");
  }

  fh::testing::TempFolder home_{"talo-form-checks"};
};

TEST_F(FormChecks, EveryFormAsAUserMeetsIt) {
  const Row rows[] = {
      {"TaloFrm", [](schedule::talo::TaloFrm& w) -> fh::Form& { return w; }, {}, false, false},
      {"Form1 entry",
       [](schedule::talo::TaloFrm&) -> fh::Form& {
         fh::TheForm<schedule::talo::Form1>().show();
         return fh::TheForm<schedule::talo::Form1>();
       },
       {},
       true,
       true},
      {"Form2 jump",
       [](schedule::talo::TaloFrm&) -> fh::Form& {
         fh::TheForm<schedule::talo::Form2>().show();
         return fh::TheForm<schedule::talo::Form2>();
       },
       {},
       true,
       true},
      {"Sed edit",
       [](schedule::talo::TaloFrm&) -> fh::Form& {
         fh::TheForm<schedule::talo::Sed>().show();
         return fh::TheForm<schedule::talo::Sed>();
       },
       {},
       true,
       false},
  };
  for (const Row& row : rows) Check(row);
}

}  // namespace
