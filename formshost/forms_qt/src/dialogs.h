// Message and input boxes as Qt dialogs (private).
#pragma once

#include <QWidget>
#include <string>

#include "formshost/forms/frontend.h"

namespace fh::forms_qt {

int ShowMessageBox(const MessageBoxRequest& request, QWidget* parent);
std::string ShowInputBox(const InputBoxRequest& request, QWidget* parent);

}  // namespace fh::forms_qt
