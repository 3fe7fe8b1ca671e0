// The style the programs run under: the menu bar's overflow icons are read
// when drawn, and every icon looks as under the style it wraps.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <memory>

#include "../src/lazy_icon_style.h"

namespace fh::forms_qt {
namespace {

QImage Drawn(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

TEST(LazyIconStyle, StandardIconsLookAsUnderTheStyleItWraps) {
  const std::unique_ptr<QStyle> plain(QStyleFactory::create("Fusion"));
  LazyIconStyle lazy_style(QStyleFactory::create("Fusion"));
  const QStyle& lazy = lazy_style;
  for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                           QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
    SCOPED_TRACE(which);
    const QIcon icon = lazy.standardIcon(which);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), plain->standardIcon(which).actualSize(QSize(16, 16)));
    EXPECT_EQ(Drawn(icon), Drawn(plain->standardIcon(which)));
    EXPECT_EQ(Drawn(QIcon(icon)), Drawn(plain->standardIcon(which))) << "a copy draws alike";
  }
}

}  // namespace
}  // namespace fh::forms_qt
