/*
 * Delays reading the two tool bar extension icons until one is drawn or measured. LazyIconStyle
 * wraps a LazyStandardIcon engine in the QIcon it returns for them, and the engine asks the base
 * style at first use and keeps the answer; other icons come straight from the proxied style.
 */
#include "lazy_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QStyleFactory>

namespace fh::forms_qt {

namespace {

// A standard icon of `style`, asked of it the first time it is needed.
class LazyStandardIcon : public QIconEngine {
 public:
  LazyStandardIcon(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // The copy starts unread and asks the style for itself.
  QIconEngine* clone() const override { return new LazyStandardIcon(style_, which_); }

 private:
  const QIcon& icon() {
    // The option and widget of the first request are not kept, as they may be gone by now. `read_`
    // also keeps a style that answers with an empty icon from being asked again.
    if (!read_) icon_ = style_->standardIcon(which_);
    read_ = true;
    return icon_;
  }

  // Not owned: the style has to outlive the icons made from it.
  const QStyle* style_;
  QStyle::StandardPixmap which_;
  bool read_ = false;
  QIcon icon_;
};

}  // namespace

QIcon LazyIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
    return QIcon(new LazyStandardIcon(baseStyle(), which));
  return QProxyStyle::standardIcon(which, option, widget);
}

void UseLazyStandardIcons(QApplication& app) {
  // The proxy owns its base, so it gets a style of its own of the same kind.
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) app.setStyle(new LazyIconStyle(base));
}

}  // namespace fh::forms_qt
