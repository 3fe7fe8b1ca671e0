// The help window: one small window that shows the topic WinHelp opened.
#include "formshost/control_host_qt/control_widget.h"
#include "formshost/help.h"

#include <QPointer>
#include <QTextBrowser>

namespace fh::control_host_qt {

void InstallHelpViewer() {
  fh::SetHelpViewer([](const fh::HelpTopic& topic) {
    static QPointer<QTextBrowser> view;
    if (!view) {
      view = new QTextBrowser;
      view->setAttribute(Qt::WA_DeleteOnClose);
      view->resize(420, 300);
    }
    view->setWindowTitle(QString::fromStdString(topic.title) + " - PELIX.HLP");
    view->setPlainText(QString::fromStdString(topic.title + "\n\n" + topic.text));
    view->show();
    view->raise();
  });
}

}  // namespace fh::control_host_qt
