/*
 * Builds a modal message box or input box from a request, blocks until the user answers and hands
 * the answer back as a plain value. A message box gets its buttons from the request's list of
 * result codes, and the button that ends it is turned back into its code. An input box returns the
 * typed text. Prompts of both go through the same text conversion and are shown as plain text.
 */
#include "dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "formshost/forms_qt/mapping.h"

namespace fh::forms_qt {

namespace {

const char* ButtonText(int result) {
  switch (result) {
    case vbOK:
      return "OK";
    case vbCancel:
      return "キャンセル";
    case vbAbort:
      return "中止";
    case vbRetry:
      return "再試行";
    case vbIgnore:
      return "無視";
    case vbYes:
      return "はい";
    case vbNo:
      return "いいえ";
    default:
      // An unknown code still gets a button, and clicking it returns that code.
      return "?";
  }
}

QMessageBox::Icon IconOf(int icon) {
  switch (icon) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Converts with the multi-line setting, so that a prompt can span several lines.
QString Lines(const std::string& text) { return ToWidgetText(text, true); }

}  // namespace

int ShowMessageBox(const MessageBoxRequest& request, QWidget* parent) {
  QMessageBox box(parent);
  box.setObjectName("MessageBox");
  box.setWindowTitle(QString::fromStdString(request.title));
  // Without this Qt guesses the format, and a prompt holding tags could be rendered as rich text.
  box.setTextFormat(Qt::PlainText);
  box.setText(Lines(request.prompt));
  box.setIcon(IconOf(request.icon()));
  std::vector<int> results = request.results();
  std::vector<QPushButton*> buttons;
  // With this role Qt doesn't pick No as the escape button by itself, so Esc leaves a Yes/No box
  // open.
  for (int r : results) {
    // Roles only place the buttons; the order stays as added.
    buttons.push_back(box.addButton(ButtonText(r), QMessageBox::ActionRole));
    buttons.back()->setObjectName(QString("MessageBoxButton%1").arg(r));
  }
  // An index past the end falls back to the first button: with two buttons, 2 becomes 0. The
  // request must give at least one result, as an entry is read either way.
  int def = request.defaultButton() < static_cast<int>(buttons.size()) ? request.defaultButton() : 0;
  box.setDefaultButton(buttons[static_cast<std::size_t>(def)]);
  // Esc and the close box answer Cancel, or OK when it is the only button;
  // Yes/No and Abort/Retry/Ignore want a button.
  for (std::size_t i = 0; i < results.size(); ++i)
    if (results[i] == vbCancel || results.size() == 1) box.setEscapeButton(buttons[i]);
  box.exec();
  // `buttons` and `results` run in parallel, so the clicked button's index finds its code.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return results[i];
  // Reached when the box ended without a click on record: OK/Cancel then gives vbCancel, Yes/No
  // the request's default result.
  return box.escapeButton() ? results[static_cast<std::size_t>(
                                  std::find(buttons.begin(), buttons.end(), box.escapeButton()) - buttons.begin())]
                            : request.defaultResult();
}

std::string ShowInputBox(const InputBoxRequest& request, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName("InputBox");
  dialog.setWindowTitle(QString::fromStdString(request.title));
  // The layout makes the dialog the parent of the widgets placed in it, so they go when the dialog
  // leaves scope.
  auto* grid = new QGridLayout(&dialog);
  auto* prompt = new QLabel(Lines(request.prompt));
  prompt->setTextFormat(Qt::PlainText);
  prompt->setWordWrap(true);
  prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  prompt->setMinimumWidth(260);
  auto* buttons = new QVBoxLayout;
  auto* ok = new QPushButton("OK");
  auto* cancel = new QPushButton("キャンセル");
  ok->setObjectName("InputBoxOK");
  cancel->setObjectName("InputBoxCancel");
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* edit = new QLineEdit(QString::fromStdString(request.defaultText));
  edit->setObjectName("InputBoxEdit");
  // Typing replaces the default text at once, as the field also gets the focus below.
  edit->selectAll();
  grid->addWidget(prompt, 0, 0);
  grid->addLayout(buttons, 0, 1);
  grid->addWidget(edit, 1, 0, 1, 2);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  edit->setFocus();
  // Cancel, Esc and OK on an empty field all return an empty string; the caller can't tell them
  // apart.
  return dialog.exec() == QDialog::Accepted ? edit->text().toStdString() : std::string();
}

}  // namespace fh::forms_qt
