// The demo's common dialog in real (offscreen) windows: the desktop's file
// dialog and the font dialog, answered or cancelled as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "demo_form.h"
#include "formshost/forms_qt/desktop_dialogs.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace {

namespace fs = std::filesystem;

// Runs `user` on the dialog once it is shown (from the dialog's own loop).
void WhenShown(std::function<void(QDialog&)> user) {
  // Call this before the code that opens the dialog, since that call returns only after the dialog
  // closes. The timer polls every 10 ms until a visible modal dialog turns up, so each call needs
  // a dialog to follow.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, user] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
      // Stopped before user runs, so that an event loop entered from there cannot fire it again.
      // deleteLater is needed because the timer is still emitting its own signal.
      timer->stop();
      timer->deleteLater();
      user(*d);
    }
  });
  timer->start(10);
}

// Gives each test a shown form, the desktop's dialogs and a folder of its own.
class DesktopDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Front end and dialog provider must be in place before Start shows the form.
    fh::SetFrontEnd(&frontEnd_);
    fh::SetDialogProvider(&fh::forms_qt::DesktopDialogs());
    demo::Start();
    // The process id keeps test programs running side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("demo_dialogs_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The form ends and pending events run while the front end is still set; the pointer to
    // frontEnd_ is cleared before that member is destroyed.
    fh::End();
    QApplication::processEvents();
    fh::SetDialogProvider(nullptr);
    fh::SetFrontEnd(nullptr);
    fs::remove_all(dir_);
  }
  demo::DemoFrm& form() { return fh::TheForm<demo::DemoFrm>(); }
  fh::forms_qt::QtFrontEnd frontEnd_;
  fs::path dir_;
};

TEST_F(DesktopDialogs, TheSaveDialogAddsTheDefaultExtensionAndTheDrawingIsWritten) {
  fh::Dispatch([&] { form().Draw.Click.raise(); });
  WhenShown([this](QDialog& d) {
    auto& files = static_cast<QFileDialog&>(d);
    EXPECT_EQ(files.windowTitle(), "BMPファイル保存");
    EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
    // The name has no extension, so the ".BMP" expected below can only come from the dialog's
    // default extension.
    files.selectFile(QString::fromStdString((dir_ / "drawing").string()));
    d.accept();
  });
  fh::Dispatch([&] { form().SavePic.Click.raise(); });
  EXPECT_EQ(form().CMDialog1.fileName(), (dir_ / "drawing.BMP").string());
  EXPECT_TRUE(fs::exists(dir_ / "drawing.BMP"));
  // Reading the file back must give the same image, which checks the content as well as the name.
  EXPECT_TRUE(fh::LoadPicture(dir_ / "drawing.BMP") == form().Picture1.image());
}

TEST_F(DesktopDialogs, CancelRaisesTheCancelErrorInEveryKind) {
  for (int action : {fh::cdlOpen, fh::cdlSave, fh::cdlColor, fh::cdlFont}) {
    // Armed anew in each round, because the timer serves one dialog only.
    WhenShown([](QDialog& d) { d.reject(); });
    form().CMDialog1.setCancelError(true);
    // Starts at 0 in each round, so a dialog that raises nothing fails the check.
    int error = 0;
    try {
      // Calls setAction directly, since the form's own handlers catch the cancel error.
      form().CMDialog1.setAction(action);
    } catch (const fh::RuntimeError& e) {
      error = e.number;
    }
    EXPECT_EQ(error, 32755) << action;
  }
}

TEST_F(DesktopDialogs, TheFontDialogKeepsTheProgramsNameAndReturnsTheEffects) {
  form().Text1.setFont(fh::Font{"ＭＳ 明朝", 12});
  WhenShown([](QDialog& d) {
    auto& fonts = static_cast<QFontDialog&>(d);
    // Changes the dialog's current font instead of making a new one, so name and size stay as the
    // program gave them.
    QFont f = fonts.currentFont();
    f.setStrikeOut(true);
    f.setUnderline(true);
    fonts.setCurrentFont(f);
    d.findChild<QCheckBox*>("bold")->setChecked(true);  // IPA Mincho has no bold face of its own
    d.accept();
  });
  fh::Dispatch([&] { form().ChooseFont.Click.raise(); });
  EXPECT_EQ(form().Text1.font().name, "ＭＳ 明朝");
  EXPECT_EQ(form().Text1.font().size, 12);
  EXPECT_TRUE(form().Text1.font().strikethru);
  EXPECT_TRUE(form().Text1.font().underline);
  EXPECT_TRUE(form().Text1.font().bold);
  // Italic was not touched, so it must come back unset.
  EXPECT_FALSE(form().Text1.font().italic);
}

// Qt's own parts of the dialogs speak Japanese, like the program around them.
TEST_F(DesktopDialogs, QtsOwnTextsAreJapanese) {
  QStringList shown;
  WhenShown([&shown](QDialog& d) {
    for (const QAbstractButton* b : d.findChildren<QAbstractButton*>()) shown << b->text();
    for (const QLabel* l : d.findChildren<QLabel*>()) shown << l->text();
    d.reject();
  });
  // With CancelError off, the reject above does not throw out of setAction.
  form().CMDialog1.setCancelError(false);
  form().CMDialog1.setAction(fh::cdlOpen);
  // The button text may carry a mnemonic, so both forms count; a failure prints all the texts
  // found.
  EXPECT_TRUE(shown.contains("開く(&O)") || shown.contains("開く")) << shown.join("|").toStdString();
  EXPECT_TRUE(shown.contains("キャンセル")) << shown.join("|").toStdString();
  EXPECT_FALSE(shown.contains("Cancel")) << shown.join("|").toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform when constructed; a platform already
  // set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Needed before the first dialog is built, for the test of the Japanese texts.
  fh::forms_qt::UseJapaneseQtTexts();
  return RUN_ALL_TESTS();
}
