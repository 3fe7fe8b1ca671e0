// The peer of a custom control of a control library: the control host's own
// widget (ControlWidget) paints it through the raster DC and hands it the
// mouse; the control passes the mouse on to the host's default procedure,
// which raises the model's mouse events, Click and DblClick, so the peer
// routes no mouse events itself. Child controls sit inside the widget.
#include "accessibility.h"
#include "formshost/control_host_qt/control_widget.h"
#include "formshost/forms/custom_control.h"
#include "formshost/forms/frontend.h"
#include "formshost/runtime_error.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

class CustomControlPeer : public ControlPeer {
 public:
  CustomControlPeer(QtFrontEnd& fe, CustomControl& c, QWidget* parent)
      : ControlPeer(fe, c, new fh::control_host_qt::ControlWidget(c.handle(), parent)) {
    routeKeys(widget_);
    // A row of tabs tells screen readers its tabs ("|" between the texts) and
    // the current one (CurrTab counts from 1).
    SetPageTabs(widget_, [&c] {
      PageTabs tabs;
      const std::string caption = c.caption();
      std::size_t start = 0;
      for (std::size_t bar; (bar = caption.find('|', start)) != std::string::npos; start = bar + 1)
        tabs.texts.push_back(caption.substr(start, bar - start));
      if (start < caption.size()) tabs.texts.push_back(caption.substr(start));
      try {
        const int count = c.get("Tabs");
        if (count >= 0 && static_cast<int>(tabs.texts.size()) > count)
          tabs.texts.resize(static_cast<std::size_t>(count));
        tabs.current = c.get("CurrTab") - 1;
      } catch (const RuntimeError&) {
        // A control without tabs: its caption's parts, none current.
      }
      return tabs;
    });
  }

 protected:
  void syncKind(PropertyId) override { widget_->update(); }
};

const PeerRegistration kCustomControl{Kind::CustomControl, MakerFor<CustomControlPeer, CustomControl>()};

}  // namespace

}  // namespace fh::forms_qt
