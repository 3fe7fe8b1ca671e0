// The application's style, with the icons a menu bar makes as it is built
// (its button for menus that do not fit) read only when one is drawn: reading
// an icon's file makes Qt load and ask every image plug-in, every window with
// a menu bar builds one, and a menu bar seldom overflows.
#pragma once

#include <QApplication>
#include <QProxyStyle>

namespace fh::forms_qt {

class LazyIconStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
};

// Wraps the application's current style; nothing changes in how anything looks.
void UseLazyStandardIcons(QApplication& app);

}  // namespace fh::forms_qt
