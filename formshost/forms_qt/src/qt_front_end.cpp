/*
 * Carries the model's calls to Qt widgets: loading a form hangs a peer on it and on its controls,
 * later changes are passed to those peers' sync, and unloading drops them. The peers are owned by
 * the model objects, so widgets are looked up through the object each time, and an object without
 * a peer is skipped. Modal forms run nested event loops listed in modals_, which hiding, unloading
 * or quitting ends.
 */
#include "formshost/forms_qt/qt_front_end.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QScreen>
#include <algorithm>
#include <map>
#include <vector>

#include "dialogs.h"
#include "formshost/control_host_qt/pointer.h"
#include "formshost/forms/controls.h"
#include "formshost/forms_qt/mapping.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

// Labels, images, lines and shapes are drawn on their container, under the
// controls that have windows of their own.
bool Graphical(Kind k) { return k == Kind::Label || k == Kind::Image || k == Kind::Line || k == Kind::Shape; }

FormPeer* FormPeerOf(const Form& form) { return dynamic_cast<FormPeer*>(form.peer.get()); }

// A modal widget comes first, so that a box asked for while a modal form is up belongs to that
// form. With neither a modal nor an active window the result is null.
QWidget* DialogParent() {
  QWidget* w = QApplication::activeModalWidget();
  return w ? w : QApplication::activeWindow();
}

}  // namespace

// Menus, drags and the cursor position take the pointer from the events.
QtFrontEnd::QtFrontEnd() { fh::control_host_qt::FollowPointer(); }

// Override cursors are kept by the application, not by this object, so ours would outlive it.
QtFrontEnd::~QtFrontEnd() {
  if (pointerOverridden_) QApplication::restoreOverrideCursor();
}

void QtFrontEnd::makePeer(Control& control) {
  if (control.kind() == Kind::Menu) return;
  auto peer = MakeControlPeer(*this, control, ContainerWidgetOf(control));
  if (!peer) return;
  QtPeer* p = peer.get();
  // The peer is attached before its first sync, so that code reached from the sync finds it on the
  // control.
  control.peer = std::move(peer);
  p->sync({});
}

// The form's peer must come first, since the controls' widgets are created inside its window.
void QtFrontEnd::formLoaded(Form& form) {
  auto peer = std::make_unique<FormPeer>(*this, form);
  FormPeer* fp = peer.get();
  form.peer = std::move(peer);
  for (Control* c : form.controls()) makePeer(*c);
  const auto& controls = form.controls();
  // Each lower() puts a widget beneath the ones lowered before, so the walk runs backwards: with
  // labels A and B in that order, B is lowered first and A then goes below it, which keeps the
  // form's order.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if (Graphical((*it)->kind()))
      if (QWidget* w = widget(**it)) w->lower();
  BuildMenus(*this, form);
  fp->sync({});
  syncTabOrder(form);
}

void QtFrontEnd::syncTabOrder(Form& form) {
  std::vector<Control*> order;
  for (Control* c : form.controls())
    if (c->canFocus() && widget(*c)) order.push_back(c);
  // Controls with equal tab indexes keep the form's order. Indexes A 2, B 0, C 1 give B, C, A,
  // linked below as the pairs B-C and C-A.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(widget(*order[i - 1]), widget(*order[i]));
}

void QtFrontEnd::formShown(Form& form, bool modal) {
  FormPeer* fp = FormPeerOf(form);
  if (!fp || !fp->window()) return;
  FormWindow* w = fp->window();
  fp->syncGeometry();
  Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
  if (w->windowModality() != modality) {
    // Qt ignores a change of modality while a window is visible; it takes effect when the window
    // is hidden and shown again.
    w->hide();
    w->setWindowModality(modality);
  }
  w->show();
  w->raise();
  w->activateWindow();
  if (Control* active = form.activeControl()) focusChanged(form, active);
}

void QtFrontEnd::formHidden(Form& form) {
  if (QWidget* w = window(form)) w->hide();
  // This only asks the loop to end; runModal removes the entry once exec() has returned.
  for (auto& m : modals_)
    if (m.form == &form) m.loop->quit();
}

void QtFrontEnd::formUnloaded(Form& form) {
  for (auto& m : modals_)
    if (m.form == &form) m.loop->quit();
  for (Control* c : form.controls()) c->peer.reset();
  form.peer.reset();
}

void QtFrontEnd::controlAdded(Control& control) {
  if (!FormPeerOf(control.form())) return;
  if (control.kind() == Kind::Menu) {
    BuildMenus(*this, control.form());
    return;
  }
  makePeer(control);
  if (Graphical(control.kind()))
    if (QWidget* w = widget(control)) w->lower();
  syncTabOrder(control.form());
}

void QtFrontEnd::controlRemoved(Control& control) {
  // The menu item is still among the form's items here, so it is named as leaving; otherwise the
  // rebuild would give it a new action.
  if (control.kind() == Kind::Menu && FormPeerOf(control.form())) BuildMenus(*this, control.form(), &control);
  control.peer.reset();
}

void QtFrontEnd::changed(Object& object, PropertyId property) {
  if (QtPeer* p = PeerOf(object)) p->sync(property);
  if (property == prop::TabIndex && object.kind() != Kind::Form && FormPeerOf(object.form()))
    syncTabOrder(object.form());
  // A menu shown or hidden may make or drop the menu bar, which moves the client area.
  if (object.kind() == Kind::Menu && property == prop::Visible)
    if (FormPeer* fp = FormPeerOf(object.form())) fp->syncGeometry();
}

// The model's values have not changed; reporting BackColor as changed makes the peers sync against
// the new desktop colours.
void QtFrontEnd::desktopColoursChanged() {
  for (Form* form : Forms()) {
    changed(*form, prop::BackColor);
    for (Control* c : form->controls()) changed(*c, prop::BackColor);
  }
}

void QtFrontEnd::listChanged(ListControl& list, const ListChange& change) {
  if (QtPeer* p = PeerOf(list)) p->listChanged(change);
}

void QtFrontEnd::zOrder(Object& object, bool front) {
  QWidget* w = object.kind() == Kind::Form ? window(static_cast<Form&>(object)) : widget(object);
  if (!w) return;
  if (front)
    w->raise();
  else
    w->lower();
}

void QtFrontEnd::focusChanged(Form& form, Control* control) {
  (void)form;
  if (!control) return;
  // A widget that already has the focus, as after a click on it, is left alone, so no second focus
  // change starts.
  if (QWidget* w = widget(*control))
    if (!w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

void QtFrontEnd::refresh(Object& object) {
  if (QWidget* w = object.kind() == Kind::Form ? window(static_cast<Form&>(object)) : widget(object)) w->update();
}

void QtFrontEnd::runModal(Form& form) {
  // After quit() has run, or with the form hidden or unloaded already, no later call may come to
  // end the loop, so none is started.
  if (ended_ || !form.isLoaded() || !form.visible()) return;
  QEventLoop loop;
  modals_.push_back({&form, &loop});
  loop.exec();
  // The loop lives on this stack frame, so its entry must go before the return. It is found by
  // address, because nested calls may have entries of their own.
  std::erase_if(modals_, [&](const Modal& m) { return m.loop == &loop; });
}

int QtFrontEnd::messageBox(const MessageBoxRequest& request) { return ShowMessageBox(request, DialogParent()); }

std::string QtFrontEnd::inputBox(const InputBoxRequest& request) { return ShowInputBox(request, DialogParent()); }

// At most one override cursor is on Qt's stack: the first special pointer pushes it, a second one
// replaces it, and vbDefault pops it. A repeated vbDefault does nothing.
void QtFrontEnd::setScreenPointer(int pointer) {
  if (pointer == vbDefault) {
    if (pointerOverridden_) QApplication::restoreOverrideCursor();
    pointerOverridden_ = false;
  } else if (pointerOverridden_) {
    QApplication::changeOverrideCursor(QCursor(CursorFor(pointer)));
  } else {
    QApplication::setOverrideCursor(QCursor(CursorFor(pointer)));
    pointerOverridden_ = true;
  }
}

void QtFrontEnd::doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtFrontEnd::quit() {
  // Set before the loops are told to quit, so that a runModal call made while they unwind returns
  // at once.
  ended_ = true;
  for (auto& m : modals_) m.loop->quit();
  if (mainLoop_) mainLoop_->quit();
}

int QtFrontEnd::screenWidthPixels() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : FrontEnd::screenWidthPixels();
}

int QtFrontEnd::screenHeightPixels() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : FrontEnd::screenHeightPixels();
}

int QtFrontEnd::frameWidth(const Form& form) const { return PixelsToTwips(2 * BorderPixels(form)); }

// Border and caption are 0 pixels here, so the result is the menu bar's height in twips, and 0 for
// a form without a window.
int QtFrontEnd::frameHeight(const Form& form) const {
  FormPeer* fp = FormPeerOf(form);
  int menu = fp && fp->window() ? fp->window()->menuBarHeight() : 0;
  return PixelsToTwips(2 * BorderPixels(form) + CaptionPixels(form) + menu);
}

QWidget* QtFrontEnd::window(const Form& form) const {
  FormPeer* fp = FormPeerOf(form);
  return fp ? fp->window() : nullptr;
}

QWidget* QtFrontEnd::widget(const Object& object) const {
  QtPeer* p = PeerOf(object);
  return p ? p->widget() : nullptr;
}

}  // namespace fh::forms_qt
