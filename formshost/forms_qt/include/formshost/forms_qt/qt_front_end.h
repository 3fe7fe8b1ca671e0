// The Qt front end of the forms model: a top-level window per form, a widget
// per control, message and input boxes as dialogs, modal forms in nested event
// loops. A program starts it through runner.h, tests drive it through
// test_driver.h; neither needs Qt in the caller.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "formshost/forms/application.h"
#include "formshost/forms/frontend.h"
#include "formshost/forms_qt/runner.h"

class QEventLoop;

namespace fh::forms_qt {

class QtFrontEnd : public FrontEnd {
 public:
  QtFrontEnd();
  ~QtFrontEnd() override;

  void formLoaded(Form& form) override;
  void formShown(Form& form, bool modal) override;
  void formHidden(Form& form) override;
  void formUnloaded(Form& form) override;
  void controlAdded(Control& control) override;
  void controlRemoved(Control& control) override;
  void changed(Object& object, PropertyId property) override;
  void zOrder(Object& object, bool front) override;
  void listChanged(ListControl& list, const ListChange& change) override;
  void focusChanged(Form& form, Control* control) override;
  void refresh(Object& object) override;
  void dragChanged(Control* source) override;  // drag_tracker.cpp
  void runModal(Form& form) override;
  int messageBox(const MessageBoxRequest& request) override;
  std::string inputBox(const InputBoxRequest& request) override;
  void setScreenPointer(int pointer) override;
  void doEvents() override;
  void quit() override;
  void desktopColoursChanged() override;
  int screenWidthPixels() const override;
  int screenHeightPixels() const override;
  int frameWidth(const Form& form) const override;
  int frameHeight(const Form& form) const override;

  // The form's top-level window and a control's widget (nullptr when none).
  QWidget* window(const Form& form) const;
  QWidget* widget(const Object& object) const;
  // Whether the program has ended (quit was called).
  bool ended() const { return ended_; }
  // The loop that quit() ends besides the modal ones (the runner's main loop).
  void setMainLoop(QEventLoop* loop) { mainLoop_ = loop; }

 private:
  void makePeer(Control& control);
  // Tab moves the focus through the widgets in the model's TabIndex order.
  void syncTabOrder(Form& form);
  struct Modal {
    Form* form;
    QEventLoop* loop;
  };
  std::vector<Modal> modals_;
  QEventLoop* mainLoop_ = nullptr;
  bool ended_ = false;
  bool pointerOverridden_ = false;
};

}  // namespace fh::forms_qt
