// The peer of the multimedia control: the bar behind its nine buttons (the
// buttons are child command buttons with peers of their own).
#include <QFrame>

#include "formshost/forms/mm_control.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

class MMControlPeer : public ControlPeer {
 public:
  MMControlPeer(QtFrontEnd& fe, MMControl& c, QWidget* parent) : ControlPeer(fe, c, new QFrame(parent)) {
    static_cast<QFrame*>(widget_.data())->setFrameShape(QFrame::NoFrame);
  }
};

const PeerRegistration kMMControl{Kind::MMControl, MakerFor<MMControlPeer, MMControl>()};

}  // namespace

}  // namespace fh::forms_qt
