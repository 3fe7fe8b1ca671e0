// The tab control library in the widget, when libpelix.so was built with
// this test: a click on another tab raises Change with CurrTab already new.
#include "formshost/control_host_qt/control_widget.h"
#include "formshost/program_files.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "pelix_beside.h"

#include <filesystem>

namespace {

TEST(PelixWidget, AClickOnATabRaisesChangeWithCurrTabAlreadyNew) {
  const MODEL* model = fh::control_host_qt::testing::FreshHostWithPelix();
  if (model == nullptr) GTEST_SKIP() << "libpelix.so not built";
  HWND form = fh::CreateTopWindow(400, 300);
  fh::SetMessageHandler(form, [](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    return msg == WM_CTLCOLOR ? GetStockObject(LTGRAY_BRUSH) : 0;
  });
  {
    std::unique_ptr<fh::control_host_qt::ControlWidget> w(
        fh::control_host_qt::ControlWidget::create(model, form, 300, 200));
    w->show();
    HCTL ctl = w->control();
    int tabs = fh::PropertyIndex(model, "Tabs"), curr = fh::PropertyIndex(model, "CurrTab");
    fh::SetProperty(ctl, tabs, 3);
    fh::SetCaption(ctl, "一|二|三");
    std::vector<int32_t> atChange;
    fh::SetEventHandler(ctl, [&](uint16_t e) {
      if (e == 0) atChange.push_back(fh::GetProperty(ctl, curr));
    });
    (void)w->grab();  // paints once, which lays out the row
    // Tabs of 720 twips (48 px) along the top: the second one spans x 48..96.
    QPointF at(72, 16);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &press);
    EXPECT_EQ(atChange, std::vector<int32_t>{2});
    EXPECT_EQ(fh::GetProperty(ctl, curr), 2);
  }
  fh::ResetHost();
}

}  // namespace
