// The peer of a custom control of a control library: the control host's own
// widget (ControlWidget) paints it through the raster DC and hands it the
// mouse; the control passes the mouse on to the host's default procedure,
// which raises the model's mouse events, Click and DblClick, so the peer
// routes no mouse events itself. Child controls sit inside the widget.
#include "formshost/forms/custom_control.h"
#include "formshost/forms/frontend.h"
#include "formshost/qt/control_widget.h"
#include "peers.h"

namespace fh::qtforms {

namespace {

class CustomControlPeer : public ControlPeer {
 public:
  CustomControlPeer(QtFrontEnd& fe, CustomControl& c, QWidget* parent)
      : ControlPeer(fe, c, new fh::qt::ControlWidget(c.handle(), parent)) {
    routeKeys(widget_);
  }

 protected:
  void syncKind(PropertyId) override { widget_->update(); }
};

const PeerRegistration kCustomControl{"CustomControl", MakerFor<CustomControlPeer, CustomControl>()};

}  // namespace

}  // namespace fh::qtforms
